/*
 * Runs a live game against a scripted local server whose replies come from a per-case function,
 * and checks what the player sees when the records server misbehaves. One table of bad replies
 * drives two tests: opening a records table, and winning a game whose result would be submitted. A
 * third test maps each submission status to the win message shown. A fourth feeds names holding
 * markup and separators into a table. Cases are judged by the messages LiveGame's dialogs record
 * and by the request targets the server logged.
 */
#include "HotTenTexts.h"
#include "LiveGame.h"
#include "ScriptedServer.h"
#include "Tickets.h"
#include "support/ScopedLocale.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

const QString WarningText =
    QStringLiteral("Неможливо завантажити результати!\rПеревірте з'єднання з Інтернет або "
                   "спробуйте повторити дану операцію дещо пізніше...");

// Ten rows from RecordsFile: names P1 to P10 and times 100 to 190.
QByteArray GoodFile()
{
    QList<QByteArray> names;
    QList<QByteArray> times;
    for (int k = 1; k <= 10; ++k) {
        names << "P" + QByteArray::number(k);
        times << QByteArray::number(90 + 10 * k);
    }
    return RecordsFile(names, times);
}

ScriptedServer::Reply Reply(QByteArray body, int status = 200)
{
    ScriptedServer::Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

struct BadCase {
    const char* what;
    std::function<ScriptedServer::Reply()> reply;  // null: nobody listens
};

const BadCase BadCases[] = {
    {"connection refused", nullptr},
    {"404", [] { return Reply("not found", 404); }},
    {"error page",
     [] { return Reply("<html><body><h1>Internal Server Error</h1></body></html>", 500); }},
    {"error page with 200",
     [] { return Reply("<html><body><h1>Service moved</h1></body></html>"); }},
    {"short table", [] { return Reply(GoodFile().left(GoodFile().lastIndexOf(">*<P10"))); }},
    {"100 KB", [] { return Reply(GoodFile() + QByteArray(100 * 1024, ' ')); }},
    {"40 KB of table", [] { return Reply(GoodFile() + QByteArray(40 * 1024, ' ')); }},
    {"binary body", [] { return Reply(GoodFile() + QByteArray("\x00\x01\x02", 3)); }},
    {"slower than the time-out",
     [] {
         ScriptedServer::Reply r;
         r.silent = true;
         return r;
     }},
};

}  // namespace

TEST(BadServer, TheMenuShowsTheWarningWhateverComesBack)
{
    for (const BadCase& bad : BadCases) {
        SCOPED_TRACE(bad.what);
        // Each case builds a fresh server and game, so targets and dialogs start empty.
        ScriptedServer server([&](const QByteArray&) { return bad.reply(); });
        LiveGame game(bad.reply ? server.Base() : RefusingBase(), 300);
        // Returns false because the records window never opens; the warning takes its place.
        EXPECT_FALSE(WhileRecordsOpen(
            *game.form, [&] { game.form->Three->Click(); }, [](Form3&) {}));
        ASSERT_EQ(game.dialogs.messages.size(), 1u);
        EXPECT_EQ(game.dialogs.messages[0].text, WarningText);
        EXPECT_EQ(game.dialogs.messages[0].title, QStringLiteral("Увага!"));
        if (bad.reply) {
            // The deal request comes first, then the download of table 3. Only cases with a
            // listening server log anything.
            EXPECT_EQ(server.targets,
                      (QList<QByteArray>{"/game_deal.php?Level=1", "/internet/one/records_3.dat"}));
        }
        EXPECT_TRUE(game.form->isVisible());  // the game lives on
    }
}

TEST(BadServer, AWinAgainstABadServerIsAnnouncedWithoutASubmission)
{
    for (const BadCase& bad : BadCases) {
        SCOPED_TRACE(bad.what);
        ScriptedServer server([&](const QByteArray&) { return bad.reply(); });
        LiveGame game(bad.reply ? server.Base() : RefusingBase(), 300, QStringLiteral("Тарас"));
        PrepareLastMove(*game.form, 20.5f);
        DragLastKing(*game.form);
        ASSERT_EQ(game.dialogs.messages.size(), 1u);
        EXPECT_EQ(game.dialogs.messages[0].text, kWonOut);
        EXPECT_EQ(game.form->records.Win_Flag, 0);
        // No result is sent when the table could not be read.
        EXPECT_TRUE(server.Submissions() == 0);
        EXPECT_TRUE(game.form->Timer2.Enabled());
    }
}

// No answer is a network problem; any answer but 200 is a refusal, never a place.
TEST(BadServer, ASubmissionIsAcceptedOnlyByA200)
{
    const struct {
        const char* what;
        int status;  // 0: silent, -1: hangs up
        QString message;
    } rows[] = {
        {"silent", 0, kWonNetwork},       {"hangs up", -1, kWonNetwork},
        {"rate-limited", 429, kWonOut},   {"unavailable", 503, kWonOut},
        {"refused record", 403, kWonOut}, {"accepted", 200, kWonIn},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedServer server([&](const QByteArray& target) {
            // The deal gets a ticket and downloads get a good table, so only the save request
            // carries the status under test.
            if (target.startsWith("/game_deal.php"))
                return Reply(TicketOf(1, 5).toLatin1());
            if (!target.startsWith("/game_save.php"))
                return Reply(GoodFile());
            ScriptedServer::Reply r = Reply("try again later", row.status);
            r.silent = row.status == 0;
            r.hang_up = row.status == -1;
            return r;
        });
        LiveGame game(server.Base(), 300, QStringLiteral("Тарас"));
        PrepareLastMove(*game.form, 100.5f);
        DragLastKing(*game.form);
        ASSERT_EQ(game.dialogs.messages.size(), 1u);
        EXPECT_EQ(game.dialogs.messages[0].text, row.message);
        // Exactly one save attempt, whatever comes back.
        EXPECT_EQ(server.Submissions(), 1);
    }
}

TEST(BadServer, NamesWithMarkupOrSeparatorsAreShownAsTheyCome)
{
    // The C locale makes times print with a decimal point, as in "0.0".
    const ScopedLocale c_locale(QLocale::c());
    QList<QByteArray> names;
    QList<QByteArray> times;
    for (int k = 1; k <= 10; ++k) {
        names << "P" + QByteArray::number(k);
        times << QByteArray::number(90 + 10 * k);
    }
    names[0] = "<b>bold</b>";
    names[1] = "<img src=\"file:///etc/hostname\">";
    names[2] = "a>*<b";  // a separator inside a name shifts every later field by one
    names[3] = "&amp; <a href=\"x\">link</a>";
    ScriptedServer server([&](const QByteArray&) { return Reply(RecordsFile(names, times)); });
    LiveGame game(server.Base(), 300);
    const bool shown = WhileRecordsOpen(
        *game.form, [&] { game.form->One->Click(); },
        [](Form3& w) {
            EXPECT_EQ(w.LblName(0).Caption(), QStringLiteral(" 1. <b>bold</b>"));
            EXPECT_EQ(w.LblName(1).Caption(),
                      QStringLiteral(" 2. <img src=\"file:///etc/hostname\">"));
            EXPECT_EQ(w.LblName(2).Caption(), QStringLiteral(" 3. a"));
            EXPECT_EQ(w.LblScore(2).Caption(), QStringLiteral("0.0"));  // "b"
            // From place 4 on, every field comes one late: the name label shows the row before's
            // time (120 is row 3's), and the score reads a name as 0.
            EXPECT_EQ(w.LblName(3).Caption(), QStringLiteral(" 4. 120"));
            EXPECT_EQ(w.LblScore(3).Caption(), QStringLiteral("0.0"));  // the name of place 4
            EXPECT_EQ(w.LblName(9).Caption(), QStringLiteral(" 10. 180"));
            EXPECT_EQ(w.LblScore(9).Caption(), QStringLiteral("0.0"));  // "P10"
            for (int i = 0; i <= 9; ++i)
                EXPECT_EQ(w.LblName(i).textFormat(), Qt::PlainText);
            // Drawn as plain text: the markup's characters take room on the label.
            EXPECT_GT(
                w.LblName(0).sizeHint().width(),
                QFontMetrics(w.LblName(0).font()).horizontalAdvance(QStringLiteral(" 1. bold")));
        });
    EXPECT_TRUE(shown);
    // No warning: a table whose names look odd is still a table.
    EXPECT_TRUE(game.dialogs.messages.empty());
}
