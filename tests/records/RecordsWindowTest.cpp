/*
 * Drives the records window Form3 through the fixture's fake HTTP and dialogs. A level menu item
 * fetches that level's hot-ten file from one folder, and the window lists ten names and times with
 * a blinking level title while the game clock keeps running. Any click, the close box or Escape
 * ends the showing, and a missing or malformed reply gives a single warning and no window. Each
 * test scripts http.reply and reads http.requested, which it clears before the step it checks.
 * Names and Times supply a ten-row table full of awkward entries.
 */
#include "HotTenTexts.h"
#include "LiveGame.h"
#include "platform/Format.h"
#include "records/RecordsFonts.h"
#include "support/GameFixture.h"
#include "support/ScopedLocale.h"

#include <QFontMetricsF>
#include <QLocale>

namespace {

QStringList Names()
{
    // The list includes padded, empty and markup names, to check trimming and that markup is shown
    // as plain text.
    return {QStringLiteral("Тарас"),
            QStringLiteral(" Олена Пчілка "),
            QString(),
            QStringLiteral("<b>x</b>"),
            QStringLiteral("<img src=\"q.png\">"),
            QStringLiteral("Anonymous"),
            QStringLiteral("7"),
            QStringLiteral("8"),
            QStringLiteral("9"),
            QStringLiteral("Десятий")};
}

QStringList Times()
{
    // These times test the display: " 95" has a leading space, "101.26" rounds to "101,3", "abc"
    // shows as "0,0", and "999999" shows blank.
    return {QStringLiteral(" 95"),   QStringLiteral("101.26"), QStringLiteral("abc"),
            QStringLiteral("120"),   QStringLiteral("130"),    QStringLiteral("140"),
            QStringLiteral("150"),   QStringLiteral("160"),    QStringLiteral("170"),
            QStringLiteral("999999")};
}

}  // namespace

class RecordsWindowTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Only the level-2 file gets a table; every other URL gets no answer, so a test that
        // fetches another level sets its own reply.
        http.reply = [](const QString& url) {
            return url.endsWith(QStringLiteral("records_2.dat"))
                       ? Answer(TableText(Names(), Times()))
                       : NoAnswer();
        };
    }

    // As a member this locale lasts the whole test, so displayed times use a decimal comma.
    const ScopedLocale ukrainian_{QLocale(QLocale::Ukrainian, QLocale::Ukraine)};  // decimal comma
};

TEST_F(RecordsWindowTest, ShowsTheAskedTableWhileTheGameGoesOn)
{
    Start();
    Deal(5, 3);
    // Start and Deal have already requested deal tickets; clearing the list leaves only the
    // records fetch to compare.
    http.requested.clear();  // the deals' tickets
    const float time_before = form->Game_Time;
    const bool shown = WhileRecordsOpen(
        *form, [&] { form->Two->Click(); },
        [&](Form3& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Tavernix - Records"));
            EXPECT_EQ(w.Label1(1).Caption(), QStringLiteral("ГАРЯЧА ДЕСЯТКА"));
            EXPECT_EQ(w.Label1(0).Caption(), QStringLiteral("Рівень \"Дві карти\""));
            const char* names[] = {" 1. Тарас",
                                   " 2. Олена Пчілка",
                                   " 3. ",
                                   " 4. <b>x</b>",
                                   " 5. <img src=\"q.png\">",
                                   " 6. Anonymous",
                                   " 7. 7",
                                   " 8. 8",
                                   " 9. 9",
                                   " 10. Десятий"};
            // The tenth time, 999999, shows as an empty score, and "abc" reads as zero.
            const char* scores[] = {"95,0",  "101,3", "0,0",   "120,0", "130,0",
                                    "140,0", "150,0", "160,0", "170,0", ""};
            for (int i = 0; i <= 9; ++i) {
                EXPECT_EQ(w.LblName(i).Caption(), QString::fromUtf8(names[i])) << i;
                EXPECT_EQ(w.LblScore(i).Caption(), QString::fromUtf8(scores[i])) << i;
                // Markup from the server is shown as the characters it is made of.
                EXPECT_EQ(w.LblName(i).textFormat(), Qt::PlainText) << i;
            }
            // The clock of the game behind keeps running.
            EXPECT_TRUE(QTest::qWaitFor([&] { return form->Game_Time > time_before; }, 2000));
        });
    EXPECT_TRUE(shown);
    // Exactly one request is made, to the shared "one" folder for level 2.
    EXPECT_EQ(http.requested,
              QStringList{QStringLiteral("http://records.test/internet/one/records_2.dat")});
    // Hot_Level holds the level shown, while the game itself stays at level 3.
    EXPECT_EQ(form->Hot_Level, 2);
    EXPECT_EQ(form->Level, 3);
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RecordsWindowTest, EachMenuItemFetchesItsOwnLevelFromTheOneFolder)
{
    Start();
    // This reply answers every URL, so each of the three levels gets the table.
    http.reply = [](const QString&) { return Answer(TableText(Names(), Times())); };
    const struct {
        // A pointer to a member picks which menu item each row clicks.
        MenuItem* Form1::*item;
        const char* file;
        const char* title;
    } rows[] = {{&Form1::One, "records_1.dat", "Рівень \"Одна карта\""},
                {&Form1::Two, "records_2.dat", "Рівень \"Дві карти\""},
                {&Form1::Three, "records_3.dat", "Рівень \"Три карти\""}};
    for (const auto& row : rows) {
        http.requested.clear();
        QString title;
        EXPECT_TRUE(WhileRecordsOpen(
            *form, [&] { (form.get()->*row.item)->Click(); },
            [&](Form3& w) { title = w.Label1(0).Caption(); }));
        EXPECT_EQ(title, QString::fromUtf8(row.title));
        EXPECT_EQ(http.requested, QStringList{QStringLiteral("http://records.test/internet/one/") +
                                              QString::fromLatin1(row.file)});
    }
}

TEST_F(RecordsWindowTest, AClickAnywhereOnTheWindowClosesIt)
{
    Start();
    const struct {
        const char* where;
        std::function<QWidget&(Form3&)> widget;  // null: an empty spot of the window
    } rows[] = {
        {"heading", [](Form3& w) -> QWidget& { return w.Label1(1); }},
        {"level title", [](Form3& w) -> QWidget& { return w.Label1(0); }},
        {"first name", [](Form3& w) -> QWidget& { return w.LblName(0); }},
        {"last name", [](Form3& w) -> QWidget& { return w.LblName(9); }},
        {"a time", [](Form3& w) -> QWidget& { return w.LblScore(4); }},
        {"empty spot", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        // This overload takes a closing step as its third callback; the test expects a true result
        // each time, meaning the window was shown and then ended.
        EXPECT_TRUE(WhileRecordsOpen(
            *form, [&] { form->Two->Click(); }, [](Form3&) {},
            [&](Form3& w) {
                if (row.widget) {
                    QWidget& target = row.widget(w);
                    // The blinking title may be hidden at this moment, and a hidden label would
                    // not receive the click.
                    target.show();  // the blinking title may be off right now
                    ClickWindow(w, target.mapTo(&w, QPoint(5, 5)));
                } else {
                    // The window is 546 by 336, and the score labels end at x = 448 + 81 = 529, so
                    // x = 540 lies to the right of every label.
                    ClickWindow(w, QPoint(540, 330));
                }
            }));
    }
    // The close box and the Escape key end the showing in the same way.
    EXPECT_TRUE(WhileRecordsOpen(
        *form, [&] { form->Two->Click(); }, [](Form3&) {}, [](Form3& w) { w.close(); }));
    EXPECT_TRUE(WhileRecordsOpen(
        *form, [&] { form->Two->Click(); }, [](Form3&) {},
        [](Form3& w) { QTest::keyClick(w.windowHandle(), Qt::Key_Escape); }));
}

TEST_F(RecordsWindowTest, AFreePlaceShowsItsNameAndNoTime)
{
    Start();
    const QString free_place = QStringLiteral("вільне місце");
    QStringList names = {QStringLiteral("Тарас"), QStringLiteral("Олена"), QStringLiteral("Ірина")};
    // The seven empty places carry the free-place name.
    while (names.size() < 10)
        names << free_place;
    // Every form of 999999, including "999999.0" and " 999999 ", shows no time, but 99999.9 and
    // 999998.9 are still shown.
    const QStringList times = {QStringLiteral("86.7"),     QStringLiteral("99999.9"),
                               QStringLiteral("999998.9"), QStringLiteral("999999"),
                               QStringLiteral("999999.0"), QStringLiteral(" 999999 "),
                               QStringLiteral("999999"),   QStringLiteral("999999"),
                               QStringLiteral("999999"),   QStringLiteral("999999")};
    http.reply = [&](const QString&) { return Answer(TableText(names, times)); };
    EXPECT_TRUE(WhileRecordsOpen(
        *form, [&] { form->One->Click(); },
        [&](Form3& w) {
            const char* scores[] = {"86,7", "99999,9", "999998,9", "", "", "", "", "", "", ""};
            for (int i = 0; i <= 9; ++i) {
                EXPECT_EQ(w.LblName(i).Caption(), QStringLiteral(" %1. ").arg(i + 1) + names[i]);
                EXPECT_EQ(w.LblScore(i).Caption(), QString::fromUtf8(scores[i])) << i;
            }
        }));
}

TEST_F(RecordsWindowTest, OnlyTheLevelTitleBlinksEveryHalfSecond)
{
    // Switches to fake ticks so the test can fire the title timer itself instead of waiting half a
    // second.
    tick_source = &ticks;
    Start();
    WhileRecordsOpen(
        *form, [&] { form->Two->Click(); },
        [&](Form3& w) {
            EXPECT_TRUE(w.Timer1.Enabled());
            EXPECT_EQ(w.Timer1.Interval(), 500);
            for (int change = 0; change < 2; ++change) {
                // Each tick flips the title's Visible flag, and the widget's real visibility must
                // follow; the heading and all rows stay shown.
                const bool was = w.Label1(0).Visible();
                ASSERT_TRUE(ticks.Fire(w.Timer1));
                EXPECT_NE(w.Label1(0).Visible(), was);
                EXPECT_EQ(w.Label1(0).isVisible(), w.Label1(0).Visible());
                EXPECT_TRUE(w.Label1(1).isVisible());
                for (int i = 0; i <= 9; ++i)
                    EXPECT_TRUE(w.LblName(i).isVisible() && w.LblScore(i).isVisible());
            }
        });
}

TEST_F(RecordsWindowTest, LaysTheLabelsOutInRowsOverThePicture)
{
    Start();
    Form3& w = form->RecordsWindow();
    EXPECT_EQ(w.size(), QSize(546, 336));
    for (int i = 0; i <= 9; ++i) {
        // Top is stored at 15 units per pixel: 1200 / 15 = 80 and 360 / 15 = 24, which matches the
        // pixel geometry on the next lines.
        EXPECT_EQ(w.LblName(i).Top(), 1200 + 360 * i);
        EXPECT_EQ(w.LblScore(i).Top(), 1320 + 360 * i);
        EXPECT_EQ(w.LblName(i).geometry(), QRect(8, 80 + 24 * i, 459, 25));
        EXPECT_EQ(w.LblScore(i).geometry(), QRect(448, 88 + 24 * i, 81, 25));
        EXPECT_TRUE(w.LblName(i).Transparent() && w.LblScore(i).Transparent());
    }
    // For the last row: 1200 + 360 × 9 = 4440 and 1320 + 360 × 9 = 4560.
    EXPECT_EQ(w.LblName(9).Top(), 4440);
    EXPECT_EQ(w.LblScore(9).Top(), 4560);
    EXPECT_EQ(w.Label1(1).geometry(), QRect(8, 0, 521, 41));
    EXPECT_EQ(w.Label1(0).geometry(), QRect(120, 48, 297, 33));
    EXPECT_EQ(w.Label1(1).ForeColor(), QColor(64, 0, 64));
    EXPECT_EQ(w.Label1(0).ForeColor(), QColor(128, 0, 128));
    EXPECT_EQ(w.LblName(0).ForeColor(), QColor(0, 0, 64));
    EXPECT_EQ(w.LblScore(0).ForeColor(), QColor(192, 0, 0));
    EXPECT_EQ(w.LblScore(3).Alignment(), Label::Align::Right);
    EXPECT_EQ(w.Label1(0).Alignment(), Label::Align::Center);

    // The delivered faces are used (not whatever the system has), and every fixed text fits.
    const RecordsFonts& fonts = LoadedRecordsFonts();
    EXPECT_EQ(QFontInfo(fonts.heading).family(), QStringLiteral("Comfortaa"));
    EXPECT_EQ(QFontInfo(fonts.score).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(fonts.name.bold() && fonts.name.italic() && fonts.score.italic());
    EXPECT_FALSE(fonts.heading.italic());
    // The heading and the title keep the size ratio 24 : 15.75 even if both are scaled.
    EXPECT_NEAR(fonts.heading.pointSizeF() / fonts.title.pointSizeF(), 24 / 15.75, 0.01);
    EXPECT_DOUBLE_EQ(fonts.score.pointSizeF(), 14.25);
    EXPECT_LE(QFontMetricsF(w.Label1(1).font()).horizontalAdvance(w.Label1(1).Caption()),
              w.Label1(1).width());
    for (const char* title :
         {"Рівень \"Одна карта\"", "Рівень \"Дві карти\"", "Рівень \"Три карти\""})
        EXPECT_LE(QFontMetricsF(w.Label1(0).font()).horizontalAdvance(QString::fromUtf8(title)),
                  w.Label1(0).width());
    // "86399,9" is used as the widest time the score label must fit.
    EXPECT_LE(QFontMetricsF(w.LblScore(0).font()).horizontalAdvance(QStringLiteral("86399,9")),
              w.LblScore(0).width());
}

TEST_F(RecordsWindowTest, ANonTableReplyOrNoneGivesTheWarningAndNoWindow)
{
    Start();
    // A table first, so the window has been shown once before.
    EXPECT_TRUE(WhileRecordsOpen(
        *form, [&] { form->Two->Click(); }, [](Form3&) {}));
    // Every reply here must be rejected: an empty reply, nine rows only, an HTML error page, a
    // table followed by 32768 spaces, and a table followed by a NUL.
    const QString replies[] = {
        QString(),
        TableText(Names().mid(0, 9), Times().mid(0, 9)),  // a shortened table
        QStringLiteral("<html><body><h1>502 Bad Gateway</h1></body></html>"),
        TableText(Names(), Times()) + QString(32768, QLatin1Char(' ')),
        TableText(Names(), Times()) + QChar(0),
    };
    for (const QString& reply : replies) {
        dialogs.messages.clear();
        http.reply = [&](const QString&) { return Answer(reply); };
        EXPECT_FALSE(WhileRecordsOpen(
            *form, [&] { form->Two->Click(); }, [](Form3&) {}));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Увага!"));
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Неможливо завантажити результати!\rПеревірте з'єднання з "
                                 "Інтернет або спробуйте повторити дану операцію дещо пізніше..."));
        EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::Critical);
        // Hot_Text is left empty after a failure, even though the earlier fetch had filled it.
        EXPECT_TRUE(form->records.Hot_Text.isEmpty());
    }
}

TEST_F(RecordsWindowTest, AFetchCancelsFirstAndAsksNothingWhileATransferStaysBusy)
{
    Start();
    http.cancels = 0;
    EXPECT_TRUE(WhileRecordsOpen(
        *form, [&] { form->Two->Click(); }, [](Form3&) {}));
    EXPECT_EQ(http.cancels, 1);  // nothing was running: the one unconditional cancel
    http.busy = true;
    http.cancels = 0;
    http.requested.clear();
    form->records.Fetch(1);
    // With a transfer busy, two cancels are counted instead of one, no request is made, and
    // Hot_Text keeps the table from the level-2 fetch.
    EXPECT_EQ(http.cancels, 2);
    EXPECT_TRUE(http.requested.isEmpty());
    EXPECT_EQ(form->records.Hot_Text, TableText(Names(), Times()));  // the previous fetch's
}
