/*
 * Shows the Hot Ten of a chosen level, announces a victory and runs the celebration that scatters
 * card faces. Records and Win both fetch the table through records and call Split before reading
 * names and times. Win sends a record only for a ranked deal after Compare sets Win_Flag to 1. It
 * then resets the clock and starts Timer2, which makes the cards ignore the mouse until it stops.
 */
#include "audio/SoundFile.h"
#include "board/Form1.h"
#include "model/Convert.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "records/Form3.h"

namespace {

// Any level other than 1 or 2 gets the third caption.
QString LevelName(int level)
{
    switch (level) {
    case 1: return QStringLiteral("Одна карта");
    case 2: return QStringLiteral("Дві карти");
    default: return QStringLiteral("Три карти");
    }
}

}  // namespace

void Form1::One_Click()
{
    Hot_Level = 1;
    Records();
}

void Form1::Two_Click()
{
    Hot_Level = 2;
    Records();
}

void Form1::Three_Click()
{
    Hot_Level = 3;
    Records();
}

// An empty Hot_Text is taken as a failed fetch: only the error box shows and the records window
// stays closed.
void Form1::Records()
{
    records.Fetch(Hot_Level);
    if (records.Hot_Text.isEmpty()) {
        services_.dialogs.MsgBox(
            QStringLiteral("Неможливо завантажити результати!\rПеревірте з'єднання з Інтернет або "
                           "спробуйте повторити дану операцію дещо пізніше..."),
            QStringLiteral("Увага!"), Dialogs::Icon::Critical);
        return;
    }
    records.Split();
    Form3& form3 = RecordsWindow();
    // Rows 0..9 show places 1..10, since Hot_Name and Hot_Time are read from index 1.
    for (int i = 0; i <= 9; ++i) {
        const auto place = static_cast<std::size_t>(i + 1);
        form3.LblName(i).SetCaption(QStringLiteral(" %1. ").arg(i + 1) + records.Hot_Name[place]);
        form3.LblScore(i).SetCaption(PlaceTime(records.Hot_Time[place]));
    }
    form3.Label1(0).SetCaption(QStringLiteral("Рівень \"") + LevelName(Hot_Level) +
                               QLatin1Char('"'));
    form3.exec();
}

// Made on first use and kept, so every later call reuses the same window.
Form3& Form1::RecordsWindow()
{
    if (!form3_)
        form3_ = std::make_unique<Form3>(this, services_.ticks);
    return *form3_;
}

// Win_Flag is cleared before the fetch, so a failed fetch leaves it 0 and the plain message shows.
void Form1::Win()
{
    setWindowTitle(GameCaption());
    records.Win_Flag = 0;
    records.Fetch(Level);
    if (!records.Hot_Text.isEmpty()) {
        records.Split();
        records.Compare(Game_Time, Player_Name);
        // Reply and status are cleared so that a value from an earlier submission cannot decide
        // this message.
        records.Send_Reply.clear();
        records.Send_Status = 0;
        // An unranked game has nothing to prove its time with: no record is sent.
        if (records.Win_Flag == 1 && Ranked())
            Send_Record();
    }
    // The clock is reset only after Send_Record, which reads Game_Time.
    ResetClock();

    // Only the server's 200 puts the record in the table; any other answer refused it.
    QString message = QStringLiteral("Ви перемогли, але не потрапили в Гарячу десятку!");
    // Win_Flag 1 with status 200 gives the Hot Ten message, and Win_Flag 1 with status 0 gives the
    // network one. Every other case gives the plain message.
    if (records.Win_Flag == 1 && records.Send_Status == 200)
        message = QStringLiteral("Ви перемогли і потрапили в Гарячу десятку!");
    else if (records.Win_Flag == 1 && records.Send_Status == 0)
        message = QStringLiteral(
            "Ви перемогли, але не потрапили в Гарячу десятку через проблеми з мережею Інтернет.");
    services_.dialogs.MsgBox(message, QStringLiteral("Перемога!"), Dialogs::Icon::None);

    // HideMarkers' outcome is shown before Timer2 starts; from then on IgnoresCards holds.
    ShowPlaces(HideMarkers());
    Timer2.SetEnabled(true);
    Play_Sound(GameFile(WinSoundFile()));
    Image1->lower();  // the cards stay in front of the picture
    Image1->SetVisible(true);
}

void Form1::Send_Record()
{
    records.Send_Record(Level, Player_Name, Game_Time, deal_ticket_,
                        QString::fromLatin1(EncodeMoves(Moves())));
}

// The celebration throws card faces onto the window; the table's own places stay as the
// game left them, and the next deal lays everything out anew.
void Form1::Timer2_Timer()
{
    // RandomIndex maps Rnd's value to 1..52; for example 0.5 gives Fix(26) + 1 = 27. A box or
    // image that is not found skips this tick.
    const int n = RandomIndex(services_.random.Rnd(), 52);
    PictureBox* card = PicCard.Find(n);
    const Image* face = ImgCards.Find(n);
    if (!card || !face)
        return;
    card->SetPicture(face->Picture());
    // Anywhere in the window, the margins of a zoomed board included.
    const float left = WindowLeft();
    const float top = WindowTop();
    const float r_left = services_.random.Rnd();
    card->SetLeft(left + static_cast<float>(Fix(
                             static_cast<double>(r_left * (static_cast<float>(Width()) - left -
                                                           static_cast<float>(card->Width()))))));
    const float r_top = services_.random.Rnd();
    card->SetTop(top + static_cast<float>(Fix(
                           static_cast<double>(r_top * (static_cast<float>(Height()) - top -
                                                        static_cast<float>(kBottomMargin) *
                                                            static_cast<float>(card->Height()))))));
    card->ZOrder();
}
