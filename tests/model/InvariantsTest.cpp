/*
 * Deals seed 77 and confirms Check_Invariants reports nothing. Each case then breaks the table in
 * one way, by writing its lists, counts, slots or card states directly, and expects a report. A
 * second test shows that a carried card away from its pile, at any point, breaks no rule.
 */
#include "ModelFixture.h"

// The card-conservation rule finds each way a board can go wrong.
using InvariantsTest = ModelTest;

TEST_F(InvariantsTest, HoldsAfterADealAndFindsEachFault)
{
    const struct {
        const char* what;
        std::function<void(Table&)> spoil;
    } cases[] = {
        {"a card doubled", [](Table& t) { t.Column_List_2[2] = t.Column_List_2[1]; }},
        {"a card lost", [](Table& t) { t.Pile_Count[13] = 6; }},
        {"a card above the count", [](Table& t) { t.Waste_List[3] = 101; }},
        {"a count past the list", [](Table& t) { t.Pile_Count[7] = 14; }},
        {"a foundation's entry 0 written", [](Table& t) { t.Found_List_2[0] = 201; }},
        {"no card code", [](Table& t) { t.Stock_List[5] = 114; }},
        {"a stock card out of its fan",
         [](Table& t) { t.MoveCard(PictureOf(t.Stock_List[3]), 470, 400); }},
        {"a column card away from its column",
         [](Table& t) { t.MoveCard(PictureOf(t.Column_List_3[3]), 3701, 2590); }},
        {"a buried stock card answering",
         [](Table& t) { t.EnableCard(PictureOf(t.Stock_List[1]), true); }},
        {"a column top face down",
         [](Table& t) { t.TurnCard(PictureOf(t.Column_List_4[4]), false); }},
        {"a card hidden", [](Table& t) { t.ShowCard(PictureOf(t.Column_List_1[1]), false); }},
        {"a lower card in front", [](Table& t) { t.CardToFront(PictureOf(t.Column_List_5[2])); }},
        {"the stock's slot astray", [](Table& t) { t.Slot_X[1] = 1060; }},
        {"the empty-stock marker answering", [](Table& t) { t.EnableMarker(0, true); }},
        {"a pick-up of no top card",
         [](Table& t) {
             // A pick-up from column 7 (pile 13) of entry 3, a card that is not its top.
             t.Drag_Source = 13;
             t.Drag_Count = 1;
             t.Drag_Pics[1] = static_cast<std::int16_t>(PictureOf(t.Column_List_7[3]));
             t.Drag_Codes[1] = t.Column_List_7[3];
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Table for each case, so no spoiling leaks into the next.
        table = Table{};
        Deal(77);
        ASSERT_EQ(table.Check_Invariants(), "");
        c.spoil(table);
        EXPECT_NE(table.Check_Invariants(), "");
    }
}

TEST_F(InvariantsTest, CarriedCardsMayBeAnywhere)
{
    Deal(78);
    Press(TopOf(13));
    // A fractional left and a top far below the piles.
    CarryTo(TopOf(13), 123.5f, 7000);
    EXPECT_EQ(table.Check_Invariants(), "");
    Release(TopOf(13));
    ExpectSettled();
}
