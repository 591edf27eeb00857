#pragma once

#include "model/Layout.h"
#include "model/MoveLog.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The next number of the process's random generator, uniform in [0, 1).
using NextRandom = std::function<float()>;

// The sound effects the rules ask for.
enum class Sound {
    Shuffle,  // a deal, and the waste turned back into the stock
    Turn,     // cards turned from the stock
    Drop,     // every handled release of carried cards
};

// Where a card or a slot marker stands and how it shows, in twips.
struct Place {
    float left = 0;
    float top = 0;
    bool visible = false;
    bool enabled = true;  // only an enabled picture answers the mouse
    bool face_up = false;
    std::uint32_t z = 0;  // stacking order: the higher lies in front
};

// What one action did, for the window to show and play. Elements are the cards by
// picture index 1..52 and the slot markers 0..11 as Table::kMarkerElement + marker.
struct Outcome {
    std::vector<Sound> sounds;
    std::vector<int> changed;  // elements whose place changed, each once
    // Changed elements whose z is above this were brought to the front, in order of z.
    std::uint32_t front_before = 0;
    bool repaint = false;      // show the change at once, not at the next paint
    bool won = false;          // all four foundations are complete: the clock stops
    std::string_view refused;  // the rule that refused a move or a pick-up; empty otherwise
};

// The card table: the board state and the rules of play, in plain numbers. The names of
// the state are the game's own (piles 1 stock, 2 waste, 3..6 foundations, 7..13 columns;
// lists indexed from 1, 0 for an empty entry). The actions return what happened; every
// rule reads card positions from here, never from a screen.
class Table {
public:
    static constexpr int kDragCapacity = 13;  // a whole run from King to Ace
    static constexpr int kMarkerElement = 53;

    // ---- Board state -----------------------------------------------------------------
    std::array<std::int16_t, 53> Deck_List{};     // 1..52
    std::array<std::int16_t, 25> Stock_List{};    // 1..24
    std::array<std::int16_t, 25> Waste_List{};    // 1..24
    std::array<std::int16_t, 14> Found_List_1{};  // 0..13, entry 0 stays 0
    std::array<std::int16_t, 14> Found_List_2{};
    std::array<std::int16_t, 14> Found_List_3{};
    std::array<std::int16_t, 14> Found_List_4{};
    // Column k has room for its k - 1 face-down cards under a whole run of 13.
    std::array<std::int16_t, 14> Column_List_1{};
    std::array<std::int16_t, 15> Column_List_2{};
    std::array<std::int16_t, 16> Column_List_3{};
    std::array<std::int16_t, 17> Column_List_4{};
    std::array<std::int16_t, 18> Column_List_5{};
    std::array<std::int16_t, 19> Column_List_6{};
    std::array<std::int16_t, 20> Column_List_7{};
    std::array<std::int16_t, 14> Pile_Count{};  // piles 1..13
    std::array<std::int16_t, 14> Slot_X{};
    std::array<std::int16_t, 14> Slot_Y{};

    // Current-card registers.
    std::int16_t Card_Code = 0;
    std::int16_t Pic_Index = 0;

    // The pick-up record of a drag.
    std::int16_t Drag_Source = 0;
    std::int16_t Drag_Count = 0;
    std::array<std::int16_t, kDragCapacity + 1> Drag_Pics{};
    std::array<std::int16_t, kDragCapacity + 1> Drag_Codes{};
    std::array<float, kDragCapacity + 1> Drag_Left{};
    std::array<float, kDragCapacity + 1> Drag_Top{};
    std::int16_t Grab_Left = 0;
    std::int16_t Grab_Top = 0;
    std::int16_t Grab_X = 0;
    std::int16_t Grab_Y = 0;
    std::int16_t Grab_Pos = 0;

    // The drop's working values.
    std::int16_t Target_Pile = 0;
    std::int16_t Move_Suit = 0;
    std::int16_t Move_Rank = 0;
    std::int16_t Top_Suit = 0;
    std::int16_t Top_Rank = 0;

    std::int16_t Level = 1;       // cards turned per stock turn, 1..3
    float Game_Time = 0;          // seconds, a whole number of tenths
    std::int16_t Deal_Count = 1;  // the name is asked while this is 1

    // The pile 1..13 that holds card `pic` (a picture index) and its entry there; {0, 0} for
    // a number that is no card.
    std::pair<int, int> Locate(int pic) const;

    // The card list of pile 1..13, entry 0 included; empty for any other number.
    std::span<std::int16_t> PileList(int pile);
    std::span<const std::int16_t> PileList(int pile) const;

    // ---- Card and marker places ------------------------------------------------------
    const Place& CardPlace(int pic) const;       // picture index 1..52
    const Place& MarkerPlace(int marker) const;  // 0 stock, 1..4 foundations, 5..11 columns
    const Place& ElementPlace(int element) const;

    void MoveCard(int pic, float left, float top);
    void ShowCard(int pic, bool visible);
    void EnableCard(int pic, bool enabled);
    void TurnCard(int pic, bool face_up);
    void CardToFront(int pic);
    void MoveMarker(int marker, float left, float top);
    void ShowMarker(int marker, bool visible);
    void EnableMarker(int marker, bool enabled);
    void MarkerToFront(int marker);

    // ---- Actions: each returns what it did -------------------------------------------
    // Steps of a new deal up to the name prompt, then the clock reset: shuffles with `next`,
    // lays out stock and columns, places the markers, clears the pick-up record.
    Outcome Deal(const NextRandom& next);
    // The same deal from SeedRandom(seed): one seed, one deal, wherever it is made.
    Outcome Deal(std::uint64_t seed);
    // A mouse press on card `pic` (button 1 left, 2 right, 4 middle) at (x, y) inside it.
    Outcome Press(int pic, int button, float x, float y);
    // A pointer move over the grabbed card with `buttons` held; the window's outer size
    // sets the margins.
    Outcome Carry(int pic, int buttons, float x, float y, int window_width, int window_height);
    // The release of `button` on card `pic`: the drop.
    Outcome Release(int pic, int button);
    // Any button released on slot marker 0..11.
    Outcome ReleaseOnMarker(int marker, int button);
    // The second press of a double-click on card `pic`: a press, after which a card picked
    // up alone goes onto the foundation that takes it, as a drop there would. When none takes
    // it the press stands, and the release that follows is an ordinary drop.
    Outcome PressTwice(int pic, int button, float x, float y);
    // Card `pic`, alone on top of the waste or a column, goes onto the foundation that takes
    // it, as a drop there would; nothing moves when none does or the card is not alone.
    Outcome SendHome(int pic);
    // The moves by pile numbers that a replay or a solver makes, each done by the same
    // procedures as its mouse action and logged the same way; a refused one changes nothing
    // and says why in `refused`.
    // The top `count` cards of pile `from` (2 or 7..13) onto pile `to` (3..13): a pick-up of
    // the lowest of them and a drop onto `to`.
    Outcome Move(int from, int count, int to);
    // The right button on the top stock card.
    Outcome Turn();
    // The right button released on the empty-stock marker.
    Outcome TurnBack();
    // The victory hides the twelve markers.
    Outcome HideMarkers();
    // One tick of the game clock: a tenth more, kept on whole tenths.
    void Tick();

    // ---- The move log ----------------------------------------------------------------
    // Every change of the board since the last deal, by the player or the game, in order:
    // stock turns that moved cards, the waste turned back, and accepted moves of cards.
    const std::vector<MoveEntry>& Moves() const { return moves_; }
    // The game clock in whole tenths, as the log writes it.
    int ClockTenths() const;

    // ---- Finishing by itself ---------------------------------------------------------
    // Stock and waste are empty, nothing is carried and every card left in the columns
    // lies face up: the rest can only go home.
    bool Decided() const;
    // The card to send home next: of the column tops a foundation takes, the lowest rank
    // (the leftmost column of equals); 0 when none fits.
    int NextHome() const;
    // The foundation pile 3..6 of the suit of picture index `pic`.
    static int HomeOf(int pic);
    // Whether foundation `pile` takes the card `code` now: its suit's Ace on an empty one,
    // else the next rank of the card on top.
    bool FoundationTakes(int pile, int code) const;

    // ---- The procedures the actions are made of --------------------------------------
    // What they did collects until the next action, or until TakeOutcome.
    Outcome TakeOutcome();
    void Trans_Card_To_Image();
    void Trans_Image_To_Card();
    void Rnd_Card(const NextRandom& next);
    void TurnStock(int pic);
    void TurnWasteBack();
    void PickUp(int pic, float x, float y);
    void Return_Cards();
    void Card_Over();
    void ClearDrag();
    void Find_Target_Pile(float left, float top);
    bool DropOnColumn();
    bool DropOnFoundation();
    void Check();

    // The card-conservation rule: every code in exactly one list at an entry within its
    // pile's count, entries above the count 0, and every card not being carried where its
    // pile puts it. Empty when it holds, else what is wrong.
    std::string Check_Invariants() const;

private:
    void PressOn(int pic, int button, float x, float y);
    bool DropCarriedHome();
    void Log(MoveEntry::Kind kind, int from, int count, int to);
    bool Refuse(std::string_view why);

    Place& Element(int element);
    void Touch(int element);
    void Begin();
    Outcome Finish();

    std::array<Place, kMarkerElement + 12> places_{};
    std::array<bool, kMarkerElement + 12> touched_{};
    std::uint32_t front_ = 0;  // the z of the frontmost element
    Outcome pending_;
    std::vector<MoveEntry> moves_;
};
