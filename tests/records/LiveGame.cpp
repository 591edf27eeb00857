#include "LiveGame.h"

#include "TableLayout.h"
#include "support/WindowMouse.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

LiveGame::LiveGame(const QString& base, int timeout_ms, const QString& player) : http(timeout_ms)
{
    QDir(app_dir.path()).mkpath(QStringLiteral("gamedata/sound"));
    for (const char* name : {"cards.wav", "click_B1.wav", "click_B2.wav", "win.wav"}) {
        QFile file(app_dir.path() + QStringLiteral("/gamedata/sound/") + QString::fromLatin1(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    dialogs.answers.push_back(player);
    form = std::make_unique<Form1>(
        GameServices{dialogs, sound, media, http, opener, random, app_dir.path(), base,
                     QStringLiteral("https://web.test/"), QStringLiteral("mail@web.test"), [] {}});
    form->Form_Load();
    form->mmc1_status.SetEnabled(false);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

LiveGame::~LiveGame() = default;

void PrepareLastMove(Form1& form, float time)
{
    Layout layout;
    layout.foundations = {13, 13, 13, 12};
    layout.columns[0].up = {413};
    layout.stock_from_leftovers = false;
    EXPECT_TRUE(LayOutTable(form, layout));
    form.ShowOutcome(form.TakeOutcome());
    form.Timer1.SetEnabled(false);
    form.Game_Time = time;
}

void DragLastKing(Form1& form)
{
    const PictureBox& king = form.PicCard(52);
    const QPoint by((form.Slot_X[6] - static_cast<int>(king.Left())) / 15,
                    (form.Slot_Y[6] - static_cast<int>(king.Top())) / 15);
    WindowMouse(form).Drag(king, by);
}

void ClickWindow(QWidget& window, QPoint at)
{
    WindowMouse mouse(window);
    mouse.Press(at);
    mouse.Release(at);
}

bool WhileRecordsOpen(Form1& form, const std::function<void()>& open,
                      const std::function<void(Form3&)>& inspect,
                      const std::function<void(Form3&)>& close)
{
    Form3& form3 = form.RecordsWindow();
    bool shown = false;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!form3.isVisible() || shown)
            return;
        shown = true;
        probe.stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form3));
        inspect(form3);
        if (close)
            close(form3);
        else
            ClickWindow(form3, QPoint(540, 330));
        EXPECT_FALSE(form3.isVisible()) << "the click did not close the records window";
        form3.hide();  // never leave the test waiting on a window that stayed open
    });
    probe.start();
    open();
    return shown;
}
