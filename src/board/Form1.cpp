/*
 * Builds the main window and shows the table's outcomes on it. The constructor gives every control
 * array a factory that creates PictureBox or Image children of the zoomable board, routes card
 * mouse events to Form1's handlers, and creates the four timers with their periods on the shared
 * tick source. It then assigns the lazily decoded pictures. Width, Height, WindowLeft and
 * WindowTop turn the zoomed board's pixel geometry into twips. ShowOutcome plays an outcome's
 * sounds, moves the changed elements through ShowPlaces, and ends a won game.
 */
#include "board/Form1.h"

#include "audio/SoundFile.h"
#include "platform/Pictures.h"
#include "platform/Random.h"
#include "records/Form3.h"
#include "ui/Form2.h"
#include "ui/Form4.h"

#include <QCloseEvent>
#include <algorithm>
#include <cmath>

namespace {

ZoomBoard* MakeBoard(QWidget* parent)
{
    auto* board = new ZoomBoard(parent, kBoardWidth, kBoardHeight);
    QPalette palette = board->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    board->setPalette(palette);
    // Without auto-fill, the green palette colour would not be painted behind the cards.
    board->setAutoFillBackground(true);
    return board;
}

}  // namespace

Form1::Form1(GameServices services)
    : services_(std::move(services)), records(services_.http, services_.records_base),
      playlist(services_.media, services_.random, services_.app_folder), board(MakeBoard(this)),
      PicCard([this](int index) {
          // Run for each index the array creates. Every box is parented to the board, and each
          // handler gets the index back from the box, so one lambda serves every card.
          auto* box = new PictureBox(board, index);
          box->on_mouse_down = [this](int i, int b, int s, float x, float y) {
              PicCard_MouseDown(i, b, s, x, y);
          };
          box->on_mouse_move = [this](int i, int b, int s, float x, float y) {
              PicCard_MouseMove(i, b, s, x, y);
          };
          box->on_mouse_up = [this](int i, int b, int s, float x, float y) {
              PicCard_MouseUp(i, b, s, x, y);
          };
          box->on_double_click = [this](int i, int b, int s, float x, float y) {
              PicCard_DblClick(i, b, s, x, y);
          };
          return box;
      }),
      PicInterface([this](int index) {
          auto* box = new PictureBox(board, index);
          // Interface boxes react only to the mouse button's release.
          box->on_mouse_up = [this](int i, int b, int s, float x, float y) {
              PicInterface_MouseUp(i, b, s, x, y);
          };
          return box;
      }),
      ImgCards([this](int) { return new Image(board); }),
      ImgCardP([this](int) { return new Image(board); }),
      ImgCardK([this](int) { return new Image(board); }),
      ImgCardB([this](int) { return new Image(board); }),
      ImgCardC([this](int) { return new Image(board); }), Image1(new Image(board)),
      Timer1([this] { Timer1_Timer(); }, 100, services_.ticks),
      Timer2([this] { Timer2_Timer(); }, 50, services_.ticks),
      mmc1_status([this] { MMC1_StatusUpdate(); }, 1000, services_.ticks),
      finish_run([this] { FinishStep(); }, kFinishFrameMs, services_.ticks), MMC1(services_.media),
      Inet1(services_.http)
{
    setWindowTitle(QStringLiteral("Tavernix"));
    setCentralWidget(board);  // at its own size at each start; zoomed when the window grows

    // The pictures as delivered with the window, one array per suit, each decoded when first
    // shown.
    static const char* const kSuitMarkers[4] = {"found_spades", "found_clubs", "found_diamonds",
                                                "found_hearts"};
    // Each array holds that suit's faces at 1..13, pictured as card_N with N = s*13 + r, and its
    // marker at 14. For example, s = 1 and r = 12 give card_25.
    ControlArray<Image>* suits[4] = {&ImgCardP, &ImgCardK, &ImgCardB, &ImgCardC};
    for (int s = 0; s < 4; ++s) {
        for (int i = 1; i <= 14; ++i)
            suits[s]->Load(i);
        for (int r = 1; r <= 13; ++r)
            (*suits[s])(r).SetPicture(
                LazyPicture::Named(QStringLiteral("card_%1").arg(s * 13 + r)));
        (*suits[s])(14).SetPicture(LazyPicture::Named(QString::fromLatin1(kSuitMarkers[s])));
    }
    // Index 0 of these three arrays holds the back, stock and empty-column pictures rather than a
    // card.
    ImgCardP(0).SetPicture(LazyPicture::Named(QStringLiteral("back")));
    ImgCardK(0).SetPicture(LazyPicture::Named(QStringLiteral("stock")));
    ImgCardB(0).SetPicture(LazyPicture::Named(QStringLiteral("empty_column")));

    Image1->SetBounds(0, 0, kVictoryWidth, kVictoryHeight);
    Image1->SetStretch(true);
    Image1->SetPicture(LazyPicture::Named(QStringLiteral("victory")));

    PicCard(0).SetSize(kCardWidth, kCardHeight);
    BuildMenus();
}

Form1::~Form1() = default;

// The window's extent in the board's twips: at the board's own size the outer size, larger
// the board is zoomed and centred, so the window reaches from a margin left of and above the
// board's corner to its far edges.
int Form1::Width() const
{
    const Zoom& zoom = board->CurrentZoom();
    // lround rounds half-twips away from zero.
    return static_cast<int>(std::lround(zoom.Twips(frameGeometry().width() - zoom.Origin().x())));
}

int Form1::Height() const
{
    const Zoom& zoom = board->CurrentZoom();
    return static_cast<int>(std::lround(zoom.Twips(frameGeometry().height() - zoom.Origin().y())));
}

float Form1::WindowLeft() const
{
    // The result is negative: a board offset of 30 pixels puts the window's left edge Twips(30)
    // left of the board's corner.
    return -board->CurrentZoom().Twips(board->CurrentZoom().Origin().x());
}

float Form1::WindowTop() const
{
    return -board->CurrentZoom().Twips(board->CurrentZoom().Origin().y());
}

// The path is plain concatenation, so relative must start with "/", as SoundFile's paths do.
QString Form1::GameFile(const QString& relative) const { return services_.app_folder + relative; }

NextRandom Form1::Next()
{
    // Captures services_.random by reference, so the returned function is usable only while this
    // Form1 lives.
    return [&random = services_.random] { return random.Rnd(); };
}

PictureBox* Form1::ElementBox(int element) const
{
    // Numbers below kMarkerElement are cards, and the rest index PicInterface from zero. Find
    // gives null for an index not loaded, and ShowPlaces skips it.
    return element < kMarkerElement ? PicCard.Find(element)
                                    : PicInterface.Find(element - kMarkerElement);
}

void Form1::ShowPlaces(const Outcome& done)
{
    std::vector<int> raised;
    for (int element : done.changed) {
        PictureBox* box = ElementBox(element);
        if (!box)
            continue;
        const Place& place = ElementPlace(element);
        box->Move(place.left, place.top);
        box->SetVisible(place.visible);
        box->SetEnabled(place.enabled);
        if (element < kMarkerElement) {
            // A face-down card shows ImgCards(0); a face-up card shows the image with its own
            // element number.
            if (const Image* face = ImgCards.Find(place.face_up ? element : 0))
                box->SetPicture(face->Picture());
        }
        // Only elements placed above the earlier front are re-stacked. With front_before 10 and
        // changed elements at z 12 and 11, they are raised 11 first, then 12, leaving 12 on top.
        if (place.z > done.front_before)
            raised.push_back(element);
    }
    // Brought to the front in the order the table did it.
    std::sort(raised.begin(), raised.end(),
              [this](int a, int b) { return ElementPlace(a).z < ElementPlace(b).z; });
    for (int element : raised)
        ElementBox(element)->ZOrder();
    if (done.repaint)
        repaint();
}

void Form1::ShowOutcome(const Outcome& done)
{
    // An action's sound starts before its cards are shown moved.
    for (Sound sound : done.sounds)
        Play_Sound(GameFile(SoundFile(sound)));
    ShowPlaces(done);
    if (done.won) {
        // The clock stops before Win runs, so the game's time no longer advances while the win is
        // shown.
        Timer1.SetEnabled(false);
        Win();
    }
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Exit_Game's own close() re-enters here, and leaving_ makes that second call return at once.
    event->accept();
    Form_QueryUnload();
}
