#pragma once

#include "board/GameServices.h"
#include "board/MainModule.h"
#include "platform/ControlArray.h"
#include "platform/Image.h"
#include "platform/MenuItem.h"
#include "platform/PictureBox.h"
#include "platform/Timer.h"

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Form2;
class Form3;
class Form4;
class MediaPlayer;
class HttpClient;

// The card table: the main window, its board state and every game procedure.
// Positions are in twips from the top-left corner of the board (the client area).
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(GameServices services);
    ~Form1() override;

    static constexpr int Board_Width = 11970;  // twips: 798 px
    static constexpr int Board_Height = 8280;  // twips: 552 px
    static constexpr int Card_Width = 1260;
    static constexpr int Card_Height = 1680;
    static constexpr int Drag_Capacity = 13;    // a whole run from King to Ace
    static constexpr int Max_Name_Length = 50;  // the record has room for 50

    // Outer size of the window in twips (frame included, as the drag margins expect).
    int Width() const;
    int Height() const;
    QString Caption() const { return windowTitle(); }

    GameServices Services;
    MainModule Main;

    // ---- Board state -------------------------------------------------------------------
    std::array<std::int16_t, 53> Deck_List{};     // 1..52
    std::array<std::int16_t, 25> Stock_List{};    // 1..24
    std::array<std::int16_t, 25> Waste_List{};    // 1..24
    std::array<std::int16_t, 14> Found_List_1{};  // 0..13, entry 0 stays 0
    std::array<std::int16_t, 14> Found_List_2{};
    std::array<std::int16_t, 14> Found_List_3{};
    std::array<std::int16_t, 14> Found_List_4{};
    // Column k has room for its k - 1 face-down cards under a whole run of 13.
    std::vector<std::int16_t> Column_List_1, Column_List_2, Column_List_3, Column_List_4,
        Column_List_5, Column_List_6, Column_List_7;
    std::array<std::int16_t, 14> Pile_Count{};  // piles 1..13
    std::array<std::int16_t, 14> Slot_X{};
    std::array<std::int16_t, 14> Slot_Y{};

    // The card list of pile 1..13, entry 0 included.
    std::span<std::int16_t> Pile_List(int pile);

    // Current-card registers.
    std::int16_t Card_Code = 0;
    std::int16_t Pic_Index = 0;

    // The pick-up record of a drag.
    std::int16_t Drag_Source = 0;
    std::int16_t Drag_Count = 0;
    std::array<std::int16_t, Drag_Capacity + 1> Drag_Pics{};
    std::array<std::int16_t, Drag_Capacity + 1> Drag_Codes{};
    std::array<float, Drag_Capacity + 1> Drag_Left{};
    std::array<float, Drag_Capacity + 1> Drag_Top{};
    std::int16_t Grab_Left = 0;
    std::int16_t Grab_Top = 0;
    std::int16_t Grab_X = 0;
    std::int16_t Grab_Y = 0;
    std::int16_t Grab_Pos = 0;

    // Drop rules.
    std::int16_t Target_Pile = 0;
    std::int16_t Move_Suit = 0;
    std::int16_t Move_Rank = 0;
    std::int16_t Top_Suit = 0;
    std::int16_t Top_Rank = 0;

    std::int16_t Hot_Level = 1;  // level whose Hot Ten the records window shows
    std::int16_t Cur_Track = 0;  // music track now loaded, 1..11

    // ---- Controls ----------------------------------------------------------------------
    QWidget* Board;  // the client area; owned by this window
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
    Timer MMC1_Status;  // the music device's status notification, 1 s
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

    // ---- Table model and deal ----------------------------------------------------------
    void Form_Load();
    void New_Game();
    void Trans_Card_To_Image();
    void Trans_Image_To_Card();
    void Rnd_Card();
    QString Game_File(const QString& relative) const;  // application folder + relative path

    // ---- Stock, drag and clock -----------------------------------------------------------
    void PicCard_MouseDown(int index, int button, int shift, float x, float y);
    void PicCard_MouseMove(int index, int button, int shift, float x, float y);
    void PicCard_MouseUp(int index, int button, int shift, float x, float y);
    void PicInterface_MouseUp(int index, int button, int shift, float x, float y);
    void Turn_Stock(int index);
    void Return_Cards();
    void Card_Over();
    void Clear_Drag();
    void Timer1_Timer();
    QString Game_Caption() const;
    void Check();

    // ---- Drop rules --------------------------------------------------------------------
    void Find_Target_Pile(float left, float top);
    bool Drop_On_Foundation();
    bool Drop_On_Column();

    // ---- Victory and records -------------------------------------------------------------
    void One_Click();
    void Two_Click();
    void Three_Click();
    void Records();
    void Fetch_Records(int level);
    void Split_Records();
    bool Hot_Text_Valid() const;
    void Win();
    void Send_Record();
    void Timer2_Timer();
    Form3& Records_Window();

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
    Form4& Rules_Window();
    Form2& Autors_Window();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build_Menus();
    void Start_New_Game(int level);

    std::vector<std::unique_ptr<MenuItem>> menu_items_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
    bool leaving_ = false;
};
