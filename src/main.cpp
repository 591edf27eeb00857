#include "board/Form1.h"
#include "platform/AfterFirstExpose.h"
#include "platform/EndSignals.h"
#include "platform/LateAudio.h"
#include "platform/LateHttpClient.h"
#include "platform/Modules.h"
#include "platform/Pictures.h"
#include "platform/QtDialogs.h"
#include "platform/QtTexts.h"
#include "platform/QtUrlOpener.h"
#include "platform/QuietStyle.h"
#include "platform/Random.h"

#include <QApplication>
#include <QTranslator>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// --version and --help are answered before the application object exists: they need no
// display.
std::optional<int> AnswerWithoutWindow(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            std::printf("tavernix %s\n", TAVERNIX_VERSION);
            return 0;
        }
        if (argument == "--help") {
            std::printf("Usage: tavernix [Qt options]\n"
                        "Tavernix, a patience card game with an online Hot Ten.\n\n"
                        "  --help     show this help and exit\n"
                        "  --version  show the version and exit\n\n"
                        "Qt's standard options, such as -platform and -display, apply.\n");
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = AnswerWithoutWindow(argc, argv))
        return *answered;

    QApplication app(argc, argv);
    QApplication::setStyle(new QuietStyle);  // the application takes it over
    QApplication::setApplicationName(QStringLiteral("Tavernix"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tavernix"));

    // Ukrainian texts on the standard dialog buttons.
    QTranslator qt_texts;
    InstallUkrainianQtTexts(qt_texts);

    // Once the first window (the name box) shows, the sound stack opens, and the music and
    // effects asked for meanwhile follow; and the windows get the game's icon, which none of
    // them needs for its first frame.
    LateAudio audio(OpenAudioModule);
    const AfterFirstExpose after_first_window([&audio] {
        audio.Start();
        QApplication::setWindowIcon(LoadPicture(QStringLiteral("icon")));
    });
    LateHttpClient http(OpenHttpModule);
    QtUrlOpener opener;
    QtDialogs dialogs;
    Random random;

    // Leaving ends every event loop, a modal box's too, also before the main one runs.
    bool ended = false;
    Form1 form(GameServices{
        dialogs, audio.Sound(), audio.Music(), http, opener, random,
        QApplication::applicationDirPath(), QStringLiteral(TAVERNIX_RECORDS_BASE),
        QStringLiteral(TAVERNIX_WEB_ADDRESS), QStringLiteral(TAVERNIX_MAIL_ADDRESS), [&ended] {
            ended = true;
            QApplication::exit(0);
        }});
    // A logout, a shutdown or a kill leaves the game as its close box does.
    const EndSignals end_signals([&form] { form.close(); });
    form.Form_Load();  // the name box comes first, before the window, at its default place
    if (ended)
        return 0;
    form.show();
    dialogs.SetParent(&form);
    return QApplication::exec();
}
