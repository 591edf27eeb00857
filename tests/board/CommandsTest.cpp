/*
 * Walks the real menu bar against kMenuTree, then checks that each New command deals at its level
 * and stops the celebration, and how the name command treats each answer.
 */
#include "board/MenuTree.h"
#include "support/GameFixture.h"
#include "ui/NamePrompt.h"

#include <QMenu>
#include <QMenuBar>
#include <map>
#include <string>

// The menu bar, the New commands and the name command.
class CommandsTest : public GameFixture {};

namespace {

// The real menu bar walked into (depth, object name, caption) rows.
void Walk(const QList<QAction*>& actions, int depth,
          std::vector<std::tuple<int, QString, QString>>& rows)
{
    // Depth-first, each parent row before its submenu's rows, which is the order the rows are
    // compared with kMenuTree in.
    for (QAction* action : actions) {
        rows.emplace_back(depth, action->objectName(), action->text());
        if (action->menu())
            Walk(action->menu()->actions(), depth + 1, rows);
    }
}

}  // namespace

TEST_F(CommandsTest, MenuBarIsTheTreeWithOnlySoundsAndMusicChecked)
{
    Start();
    std::vector<std::tuple<int, QString, QString>> rows;
    // Top-level menus start at depth 1, matching the table's depths.
    Walk(form->menuBar()->actions(), 1, rows);
    // A count mismatch stops here, before rows[i] and kMenuTree[i] are indexed together.
    ASSERT_EQ(rows.size(), kMenuTree.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuEntry& entry = kMenuTree[i];
        EXPECT_EQ(std::get<0>(rows[i]), entry.depth) << entry.name;
        EXPECT_EQ(std::get<1>(rows[i]), QString::fromLatin1(entry.name));
        EXPECT_EQ(std::get<2>(rows[i]), QString::fromUtf8(entry.caption));
        // entry.item is a pointer to a Form1 member, read through the form.
        const MenuItem* item = (*form).*entry.item;
        ASSERT_NE(item, nullptr) << entry.name;
        // Only the Sounds and Music switches start checked; every other item must be unchecked.
        const bool switch_item = item == form->Sounds || item == form->Music;
        EXPECT_EQ(item->Checked(), switch_item) << entry.name;
        EXPECT_TRUE(item->Action()->isEnabled());
        // Keys as desktop games have them; F2 sits on the New item of the level being played.
        const std::map<std::string, QKeySequence> keys = {
            {"One_New", QKeySequence(Qt::Key_F2)},
            {"Rules", QKeySequence(Qt::Key_F1)},
            {"Exit", QKeySequence(QStringLiteral("Ctrl+Q"))}};
        // Items missing from the map must have no shortcut at all.
        const auto key = keys.find(entry.name);
        EXPECT_EQ(item->Action()->shortcut(), key == keys.end() ? QKeySequence() : key->second)
            << entry.name;
        EXPECT_FALSE(item->Action()->isSeparator());
    }
    // A few rows in full, so a wrong table cannot pass by agreeing with itself.
    EXPECT_EQ(rows[0], std::make_tuple(1, QString("Game"), QString("Гра")));
    EXPECT_EQ(rows[3], std::make_tuple(3, QString("Two_New"), QString("Дві карти")));
    EXPECT_EQ(rows[9], std::make_tuple(2, QString("Name_G"), QString("Ім'я гравця")));
    EXPECT_EQ(rows[16], std::make_tuple(2, QString("Autors"), QString("Розробники")));
}

TEST_F(CommandsTest, NewCommandsDealAtTheirLevelWithoutAskingAndStopTheCelebration)
{
    Start();
    const struct {
        MenuItem* Form1::*item;
        int level;
    } cases[] = {{&Form1::Two_New, 2}, {&Form1::Three_New, 3}, {&Form1::One_New, 1}};
    for (const auto& c : cases) {
        // State a New command must reset: the celebration timer on, Image1 visible, and time on
        // the clock.
        form->Timer2.SetEnabled(true);
        form->Image1->SetVisible(true);
        form->Game_Time = 42.0f;
        sound.played.clear();
        ((*form).*c.item)->Click();
        EXPECT_EQ(form->Level, c.level);
        EXPECT_FALSE(form->Timer2.Enabled());
        EXPECT_FALSE(form->Image1->Visible());
        EXPECT_EQ(form->Game_Time, 0.0f);
        EXPECT_EQ(SoundNames(), QStringList{"cards.wav"});
        ExpectCardsConsistent();
        // One clock tick writes the caption, which names the level as the card count.
        form->Timer1_Timer();
        EXPECT_TRUE(form->Caption().contains(QStringLiteral(", %1 card(s), ").arg(c.level)));
    }
    // The only name prompt is the one Start shows; the New commands never ask.
    EXPECT_EQ(dialogs.inputs.size(), 1u);
}

TEST_F(CommandsTest, NameCommandAnswers)
{
    const struct {
        std::optional<QString> answer;  // nullopt: Cancel
        QString name;
    } cases[] = {
        {QString(), "Anonymous"},
        {std::nullopt, "Anonymous"},
        {QStringLiteral("Name_Gamer"), "Anonymous"},
        {QStringLiteral("Name of the Player"), "Name of the Player"},
        {QStringLiteral(" "), " "},
    };
    // Answers the name prompt of the first deal inside Start.
    dialogs.answers = {QStringLiteral("Ірина")};
    Start();
    for (const auto& c : cases) {
        form->Player_Name = QStringLiteral("Ірина");
        // One queued answer per click.
        dialogs.answers = {c.answer};
        form->Name_G->Click();
        EXPECT_EQ(form->Player_Name, c.name) << c.answer.value_or("<cancel>").toStdString();
        // The box opens preset with the current name, with the shared prompt and a 50-character
        // limit.
        EXPECT_EQ(dialogs.inputs.back().preset, "Ірина");
        EXPECT_EQ(dialogs.inputs.back().prompt, NamePrompt());
        EXPECT_EQ(dialogs.inputs.back().max_length, 50);
    }
    // Confirming the preset keeps the name; the game and its level go on.
    form->Player_Name = QStringLiteral("Ірина");
    form->Level = 3;
    // Copied to show that the name command leaves the deal untouched.
    const auto stock = form->Stock_List;
    form->Name_G->Click();
    EXPECT_EQ(form->Player_Name, "Ірина");
    EXPECT_EQ(form->Level, 3);
    EXPECT_EQ(form->Stock_List, stock);
    EXPECT_TRUE(form->Timer1.Enabled());
    form->Timer1_Timer();
    EXPECT_TRUE(form->Caption().startsWith("Tavernix (Ірина, 3 card(s), "));
}
