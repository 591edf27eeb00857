#include "board/Form1.h"

#include "platform/Pictures.h"
#include "platform/Twips.h"
#include "records/Form3.h"
#include "ui/Form2.h"
#include "ui/Form4.h"

#include <QCloseEvent>
#include <QLayout>
#include <QScreen>

namespace {

// Column k keeps its k - 1 face-down cards under a whole run from King to Ace.
std::vector<std::int16_t> ColumnList(int k)
{
    return std::vector<std::int16_t>(static_cast<std::size_t>(k + 12 + 1), 0);
}

QWidget* MakeBoard(QWidget* parent)
{
    auto* board = new QWidget(parent);
    board->setFixedSize(TwipsToPixels(Form1::Board_Width), TwipsToPixels(Form1::Board_Height));
    QPalette palette = board->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    board->setPalette(palette);
    board->setAutoFillBackground(true);
    return board;
}

}  // namespace

Form1::Form1(GameServices services)
    : Services(std::move(services)), Column_List_1(ColumnList(1)), Column_List_2(ColumnList(2)),
      Column_List_3(ColumnList(3)), Column_List_4(ColumnList(4)), Column_List_5(ColumnList(5)),
      Column_List_6(ColumnList(6)), Column_List_7(ColumnList(7)), Board(MakeBoard(this)),
      PicCard([this](int index) {
          auto* box = new PictureBox(Board, index);
          box->MouseDown = [this](int i, int b, int s, float x, float y) {
              PicCard_MouseDown(i, b, s, x, y);
          };
          box->MouseMove = [this](int i, int b, int s, float x, float y) {
              PicCard_MouseMove(i, b, s, x, y);
          };
          box->MouseUp = [this](int i, int b, int s, float x, float y) {
              PicCard_MouseUp(i, b, s, x, y);
          };
          return box;
      }),
      PicInterface([this](int index) {
          auto* box = new PictureBox(Board, index);
          box->MouseUp = [this](int i, int b, int s, float x, float y) {
              PicInterface_MouseUp(i, b, s, x, y);
          };
          return box;
      }),
      ImgCards([this](int) { return new Image(Board); }),
      ImgCardP([this](int) { return new Image(Board); }),
      ImgCardK([this](int) { return new Image(Board); }),
      ImgCardB([this](int) { return new Image(Board); }),
      ImgCardC([this](int) { return new Image(Board); }), Image1(new Image(Board)),
      Timer1([this] { Timer1_Timer(); }, 100), Timer2([this] { Timer2_Timer(); }, 50),
      MMC1_Status([this] { MMC1_StatusUpdate(); }, 1000), MMC1(Services.media), Inet1(Services.http)
{
    setWindowTitle(QStringLiteral("Tavernix"));
    setWindowIcon(LoadPicture(QStringLiteral("icon")));
    setCentralWidget(Board);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The pictures as delivered with the window, one array per suit, each decoded when first
    // shown.
    static const char* const suit_markers[4] = {"found_spades", "found_clubs", "found_diamonds",
                                                "found_hearts"};
    ControlArray<Image>* suits[4] = {&ImgCardP, &ImgCardK, &ImgCardB, &ImgCardC};
    for (int s = 0; s < 4; ++s) {
        for (int i = 1; i <= 14; ++i)
            suits[s]->Load(i);
        for (int r = 1; r <= 13; ++r)
            (*suits[s])(r).SetPicture(
                LazyPicture::Named(QStringLiteral("card_%1").arg(s * 13 + r)));
        (*suits[s])(14).SetPicture(LazyPicture::Named(QString::fromLatin1(suit_markers[s])));
    }
    ImgCardP(0).SetPicture(LazyPicture::Named(QStringLiteral("back")));
    ImgCardK(0).SetPicture(LazyPicture::Named(QStringLiteral("stock")));
    ImgCardB(0).SetPicture(LazyPicture::Named(QStringLiteral("empty_column")));

    Image1->SetBounds(0, 0, 12015, 8295);
    Image1->SetStretch(true);
    Image1->SetPicture(LazyPicture::Named(QStringLiteral("victory")));

    PicCard(0).SetSize(Card_Width, Card_Height);
    Build_Menus();
}

Form1::~Form1() = default;

int Form1::Width() const { return frameGeometry().width() * TwipsPerPixel; }

int Form1::Height() const { return frameGeometry().height() * TwipsPerPixel; }

std::span<std::int16_t> Form1::Pile_List(int pile)
{
    switch (pile) {
    case 1: return Stock_List;
    case 2: return Waste_List;
    case 3: return Found_List_1;
    case 4: return Found_List_2;
    case 5: return Found_List_3;
    case 6: return Found_List_4;
    case 7: return Column_List_1;
    case 8: return Column_List_2;
    case 9: return Column_List_3;
    case 10: return Column_List_4;
    case 11: return Column_List_5;
    case 12: return Column_List_6;
    case 13: return Column_List_7;
    default: return {};
    }
}

QString Form1::Game_File(const QString& relative) const { return Services.appFolder + relative; }

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    Form_QueryUnload();
}
