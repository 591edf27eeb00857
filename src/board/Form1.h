#pragma once

#include "audio/Playlist.h"
#include "board/GameServices.h"
#include "model/Table.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/MenuItem.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"
#include "platform/ZoomBoard.h"
#include "records/HotTenClient.h"

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Form2;
class Form3;
class Form4;
class MediaPlayer;
class HttpClient;

// The card table's window: a view over the Table it is. The handlers pass the mouse, the
// timers and the menu to the table, copy the changed places to the picture boxes, play the
// sounds and write the caption. Positions are in twips from the top-left corner of the board
// (the client area).
class Form1 : public QMainWindow, public Table {
    Q_OBJECT
    GameServices services_;  // first: the members below are made from it

public:
    explicit Form1(GameServices services);
    ~Form1() override;

    static constexpr int kMaxNameLength = 50;  // the record has room for 50
    // Finishing by itself, each card travels this many frames: one card home every 68 ms.
    static constexpr int kFinishFrames = 4;
    static constexpr int kFinishFrameMs = 17;

    // Outer size of the window in twips (frame included, as the drag margins expect), from
    // the board's corner; a zoomed board leaves a margin left of and above it, where the
    // window begins at WindowLeft() and WindowTop() (0 at the board's own size).
    int Width() const;
    int Height() const;
    float WindowLeft() const;
    float WindowTop() const;
    QString Caption() const { return windowTitle(); }

    QString Player_Name;         // "Anonymous" when none was given
    std::int16_t Hot_Level = 1;  // level whose Hot Ten the records window shows
    HotTenClient records;        // the Hot Ten table and the last submission
    Playlist playlist;           // the background music

    // ---- Controls ----------------------------------------------------------------------
    ZoomBoard* board;  // the client area; owned by this window
    ControlArray<PictureBox> PicCard;
    ControlArray<PictureBox> PicInterface;
    ControlArray<Image> ImgCards;
    ControlArray<Image> ImgCardP;
    ControlArray<Image> ImgCardK;
    ControlArray<Image> ImgCardB;
    ControlArray<Image> ImgCardC;
    Image* Image1;      // the victory picture
    Timer Timer1;       // game clock, 100 ms
    Timer Timer2;       // victory celebration, 50 ms
    Timer mmc1_status;  // the music device's status notification, 1 s
    Timer finish_run;   // the game finishing by itself: one frame of a card's way home
    MediaPlayer& MMC1;
    HttpClient& Inet1;

    // Menu items (owned by menu_items_).
    MenuItem* Game = nullptr;
    MenuItem* New = nullptr;
    MenuItem* One_New = nullptr;
    MenuItem* Two_New = nullptr;
    MenuItem* Three_New = nullptr;
    MenuItem* Hot_Ten = nullptr;
    MenuItem* One = nullptr;
    MenuItem* Two = nullptr;
    MenuItem* Three = nullptr;
    MenuItem* Name_G = nullptr;
    MenuItem* Exit = nullptr;
    MenuItem* Options = nullptr;
    MenuItem* Sounds = nullptr;
    MenuItem* Music = nullptr;
    MenuItem* About = nullptr;
    MenuItem* Rules = nullptr;
    MenuItem* Autors = nullptr;

    // ---- Start-up and deal ---------------------------------------------------------------
    void Form_Load();
    void New_Game();
    QString GameFile(const QString& relative) const;  // application folder + relative path
    // The records server's ticket of this deal, empty when the game dealt its own. Only a
    // game dealt from a ticket can enter the Hot Ten.
    const QString& Ticket() const { return deal_ticket_; }
    bool Ranked() const { return !deal_ticket_.isEmpty(); }

    // ---- Play: the table's rules, shown --------------------------------------------------
    void PicCard_MouseDown(int index, int button, int shift, float x, float y);
    void PicCard_MouseMove(int index, int button, int shift, float x, float y);
    void PicCard_MouseUp(int index, int button, int shift, float x, float y);
    void PicInterface_MouseUp(int index, int button, int shift, float x, float y);
    void PicCard_DblClick(int index, int button, int shift, float x, float y);
    void Timer1_Timer();
    QString GameCaption() const;
    // Copies what an action changed to the picture boxes, plays its sounds, and stops the
    // clock and celebrates when it won the game.
    void ShowOutcome(const Outcome& done);
    // Once the game is decided the cards go home on their own: the table moves each, and its
    // picture travels there one frame per tick of finish_run; the clock runs on until the
    // last one goes, and the win shows when it lands.
    void FinishStep();
    bool Finishing() const { return finish_run.Enabled(); }

    // ---- Victory and records -------------------------------------------------------------
    void One_Click();
    void Two_Click();
    void Three_Click();
    void Records();
    void Win();
    void Send_Record();
    void Timer2_Timer();
    Form3& RecordsWindow();

    // ---- Sound and music -----------------------------------------------------------------
    void Play_Sound(const QString& path);
    void Sounds_Click();
    void Music_Click();
    void MMC1_StatusUpdate();
    void Music_Change();

    // ---- Commands and information windows ------------------------------------------------
    void One_New_Click();
    void Two_New_Click();
    void Three_New_Click();
    void Name_G_Click();
    void Exit_Click();
    void Form_QueryUnload();
    void Exit_Game();
    void Rules_Click();
    void Autors_Click();
    Form4& RulesWindow();
    Form2& AutorsWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void ShowLevelKey();
    void StartNewGame(int level);
    bool IgnoresCards() const;
    void FinishIfDecided();
    void StopFinishing();
    PictureBox* ElementBox(int element) const;
    void ShowPlaces(const Outcome& done);
    NextRandom Next();

    std::vector<std::unique_ptr<MenuItem>> menu_items_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
    bool leaving_ = false;
    std::optional<Outcome> landing_;  // the card on its way home, shown when it lands
    int flight_frame_ = 0;
    std::unique_ptr<PicturesAhead> pictures_ahead_;

    QString deal_ticket_;
};
