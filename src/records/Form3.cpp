/*
 * Builds the records dialog once, in the constructor. Fixed twip layouts and the shared records
 * fonts go onto the heading, the level title and ten rows of name and time labels, and a click on
 * any label hides the dialog. Each show restarts Timer1 at 500 ms, and each tick flips the title's
 * visibility, so it blinks. The background picture is painted unscaled at the top-left corner.
 */
#include "records/Form3.h"

#include "platform/Pictures.h"
#include "platform/Twips.h"
#include "records/RecordsFonts.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

struct LabelLook {
    float left;
    float top;
    int width;
    int height;
    Label::Align align;
    QFont font;
    QColor color;
};

// Labels are transparent so the painted picture shows through them.
void Apply(Label& label, const LabelLook& look)
{
    label.SetBounds(look.left, look.top, look.width, look.height);
    label.SetAlignment(look.align);
    label.SetFont(look.font);
    label.SetForeColor(look.color);
    label.SetTransparent(true);
}

}  // namespace

Form3::Form3(QWidget* parent, TickSource* ticks)
    : QDialog(parent), Label1([this](int index) { return new Label(this, index); }),
      LblName([this](int index) { return new Label(this, index); }),
      LblScore([this](int index) { return new Label(this, index); }),
      Timer1([this] { Timer1_Timer(); }, 0, ticks), picture_(LoadPicture(QStringLiteral("records")))
{
    setWindowTitle(QStringLiteral("Tavernix - Records"));
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    setModal(true);

    const RecordsFonts& fonts = LoadedRecordsFonts();
    Label1.Load(1);
    Apply(Label1(1), {120, 0, 7815, 615, Label::Align::Center, fonts.heading, QColor(64, 0, 64)});
    Label1(1).SetCaption(QStringLiteral("ГАРЯЧА ДЕСЯТКА"));
    // The label starts at the window's top edge; its letters keep clear of their panel's border.
    Label1(1).setContentsMargins(0, 6, 0, 0);
    Apply(Label1(0),
          {1800, 720, 4455, 495, Label::Align::Center, fonts.title, QColor(128, 0, 128)});
    Label1(0).SetCaption(QStringLiteral("Рівень"));
    for (int i = 0; i <= 9; ++i) {
        // Rows are 360 apart and times sit 120 lower than names: row 9's name spans 4440..4815,
        // inside the 5040-high window.
        const float row = 360.0f * static_cast<float>(i);
        Apply(LblName.Load(i),
              {120, 1200 + row, 6885, 375, Label::Align::Left, fonts.name, QColor(0, 0, 64)});
        Apply(LblScore.Load(i),
              {6720, 1320 + row, 1215, 375, Label::Align::Right, fonts.score, QColor(192, 0, 0)});
        LblName(i).SetCaption(QStringLiteral(" %1. ").arg(i + 1));
        LblScore(i).SetCaption(QStringLiteral("0.0"));
    }
    // Times come after the names so that they lie on top where the two overlap.
    for (int i = 0; i <= 9; ++i)
        LblScore(i).raise();

    // Label1 loads only index 1 here, so Exists skips the indices it does not hold.
    for (auto* labels : {&Label1, &LblName, &LblScore})
        for (int i = 0; i <= 9; ++i)
            if (labels->Exists(i))
                (*labels)(i).on_click = [this] { Form_Click(); };
}

void Form3::Timer1_Timer() { Label1(0).SetVisible(!Label1(0).Visible()); }

void Form3::Form_Click() { hide(); }

void Form3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Timer1.SetInterval(500);
    Timer1.SetEnabled(true);
}

void Form3::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

// Accepting the press keeps it from reaching the parent; the release alone decides.
void Form3::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Form3::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the window and released outside leaves it open.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Form_Click();
}
