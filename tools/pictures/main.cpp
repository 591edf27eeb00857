// Writes every picture of the game as PNG files; run by the build.

#include "Art.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <utility>

// Exit codes: 2 when an option is absent; 1 for missing fonts or a folder or file that cannot be
// written; 0 once every picture is saved.
int main(int argc, char* argv[])
{
    // Created first, so fonts and painting are available to the drawing code called below.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the pictures of Tavernix."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                 QStringLiteral("dir"));
    const QCommandLineOption web(QStringLiteral("web"), QStringLiteral("Developers' web site."),
                                 QStringLiteral("address"));
    const QCommandLineOption mail(QStringLiteral("mail"),
                                  QStringLiteral("Developers' mail address."),
                                  QStringLiteral("address"));
    parser.addOptions({out, web, mail});
    parser.process(app);

    QTextStream err(stderr);
    // All three options take values and have no defaults, so each one must be given.
    if (!parser.isSet(out) || !parser.isSet(web) || !parser.isSet(mail)) {
        err << "tavernix-pictures: --out, --web and --mail are all needed\n";
        return 2;
    }
    // A silent font fallback would quietly spoil the texts, so refuse to draw without them.
    if (const QString missing = tavernix::art::MissingFonts(); !missing.isEmpty()) {
        err << "tavernix-pictures: missing fonts: " << missing << '\n';
        return 1;
    }
    // mkpath(".") creates the folder and any missing parents, and it also succeeds when the folder
    // already exists.
    const QDir dir(parser.value(out));
    if (!dir.mkpath(QStringLiteral("."))) {
        err << "tavernix-pictures: cannot create " << dir.path() << '\n';
        return 1;
    }
    auto pictures = tavernix::art::AllPictures(parser.value(web), parser.value(mail));
    // The desktop icons are appended, so one loop writes everything into the same folder.
    for (auto& icon : tavernix::art::DesktopIcons())
        pictures.push_back(std::move(icon));
    // Each picture is drawn only when its turn comes. The first failed save ends the run, and
    // files written before it stay on disk.
    for (const auto& picture : pictures) {
        const QString path = dir.filePath(picture.file_name);
        if (!picture.draw().save(path, "PNG")) {
            err << "tavernix-pictures: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
