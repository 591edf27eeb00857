// Start-up probes, run as whole processes by board_bench and play_bench: each starts,
// shows its main window, waits until it is exposed, prints the time from its launch (given
// by the runner in TAVERNIX_PROBE_LAUNCH_NS, monotonic clock) and the CPU time its UI thread
// spent until then, the shared libraries loaded when the window was first exposed and its
// peak memory, exits.
//   tavernix_startup_probe [--play]  the game as main() builds it, the name box answered
//                                    at once and the first deal's ticket asked of a closed
//                                    port; --play also plays the stock and drags runs
//   bare_window_probe                a bare QMainWindow with the same fixed board
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <ctime>

#ifdef TAVERNIX_GAME_PROBE
#include "BenchServices.h"
#include "platform/AfterFirstExpose.h"
#include "platform/LateAudio.h"
#include "platform/LateHttpClient.h"
#include "platform/Modules.h"
#include "platform/Pictures.h"
#include "platform/QtTexts.h"
#include "platform/QtUrlOpener.h"
#include "platform/QuietStyle.h"

#include <QDirIterator>
#include <QTranslator>
#endif

namespace {

long ShownUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long launch = qEnvironmentVariable("TAVERNIX_PROBE_LAUNCH_NS").toLongLong();
    return static_cast<long>((now.tv_sec * 1000000000LL + now.tv_nsec - launch) / 1000);
}

// CPU time of the UI thread so far: the work on the path to the window, whatever else the
// machine is busy with.
long UiThreadCpuUs()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<long>(used.tv_sec * 1000000L + used.tv_nsec / 1000);
}

long PeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Shared libraries mapped now: the distinct files with ".so" in their names.
long LibrariesLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QByteArray> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) >= 0)
            files.insert(line.mid(path));
    }
    return static_cast<long>(files.size());
}

// The libraries loaded when the first window is exposed, counted while that event is
// delivered: what the game queues behind it (the sound stack) has not started yet.
class FirstExposeCount final : public QObject {
public:
    FirstExposeCount() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (libraries < 0 && event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed())
            libraries = LibrariesLoaded();
        return false;
    }
    long libraries = -1;
};

#ifdef TAVERNIX_GAME_PROBE
// Decoded size of every picture delivered with the game, at one pixel per pixel (the
// high-density variants are not loaded on such a screen).
long PicturesKb()
{
    qint64 bytes = 0;
    QDirIterator it(QStringLiteral(":/pictures"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        if (!name.contains(QLatin1Char('@')))
            bytes += QImage(name).sizeInBytes();
    }
    return static_cast<long>(bytes / 1024);
}

void Play(Form1& form)
{
    QWindow* window = form.windowHandle();
    auto at = [&form](const QWidget& box) { return box.mapTo(&form, QPoint(10, 5)); };
    for (int round = 0; round < 2; ++round) {
        while (form.Pile_Count[1] > 0) {
            const int top = form.Stock_List[static_cast<std::size_t>(form.Pile_Count[1])];
            const QPoint p = at(form.PicCard((top / 100 - 1) * 13 + top % 100));
            QTest::mouseClick(window, Qt::RightButton, {}, p);
        }
        QTest::mouseClick(window, Qt::RightButton, {}, at(form.PicInterface(0)));
    }
    for (int k = 7; k <= 13; ++k) {
        const int top = form.PileList(k)[static_cast<std::size_t>(form.Pile_Count[k])];
        const QPoint p = at(form.PicCard((top / 100 - 1) * 13 + top % 100));
        QTest::mousePress(window, Qt::LeftButton, {}, p);
        for (int step = 1; step <= 40; ++step)
            QTest::mouseMove(window, p + QPoint(step * 3, step * 4));
        QTest::mouseRelease(window, Qt::LeftButton, {}, p + QPoint(120, 160));
    }
}
#endif

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const FirstExposeCount count;
#ifdef TAVERNIX_GAME_PROBE
    QApplication::setStyle(new QuietStyle);
    QApplication::setApplicationName(QStringLiteral("Tavernix"));
    QTranslator qt_texts;
    InstallUkrainianQtTexts(qt_texts);
    LateAudio audio(OpenAudioModule);
    const AfterFirstExpose after_first_window([&audio] {
        audio.Start();
        QApplication::setWindowIcon(LoadPicture(QStringLiteral("icon")));
    });
    LateHttpClient http(OpenHttpModule);
    QtUrlOpener opener;
    QuietDialogs dialogs;
    Random random;
    Form1 form(GameServices{dialogs, audio.Sound(), audio.Music(), http, opener, random,
                            QApplication::applicationDirPath(),
                            QStringLiteral("http://127.0.0.1:9/"), QString(), QString(), [] {}});
    form.Form_Load();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 2;
    std::printf("shown_us %ld\ncpu_us %ld\nlibraries %ld\n", ShownUs(), UiThreadCpuUs(),
                count.libraries);
    if (argc > 1 && QByteArrayLiteral("--play") == argv[1]) {
        Play(form);
        const long peak = PeakKb();
        std::printf("peak_kb %ld\npictures_kb %ld\n", peak, PicturesKb());
    } else {
        std::printf("peak_kb %ld\n", PeakKb());
    }
#else
    QMainWindow window;
    auto* board = new QWidget(&window);
    board->setFixedSize(798, 552);
    QPalette palette = board->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    board->setPalette(palette);
    board->setAutoFillBackground(true);
    window.setCentralWidget(board);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    std::printf("shown_us %ld\ncpu_us %ld\nlibraries %ld\n", ShownUs(), UiThreadCpuUs(),
                count.libraries);
    std::printf("peak_kb %ld\n", PeakKb());
#endif
    return 0;
}
