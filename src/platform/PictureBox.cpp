#include "platform/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent, int index) : TwipsControl(parent), index_(index)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    hide();
}

void PictureBox::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    setEnabled(enabled);
}

void PictureBox::SetPicture(const LazyPicture& picture)
{
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_.At(ZoomOf(parentWidget()).Scale(), devicePixelRatioF()));
}

float PictureBox::TwipsX(const QMouseEvent* event) const
{
    return ZoomOf(parentWidget()).Twips(event->position().x());
}

float PictureBox::TwipsY(const QMouseEvent* event) const
{
    return ZoomOf(parentWidget()).Twips(event->position().y());
}

// Qt gives the moves and releases of the buttons down to the widget the first of them was
// pressed on. When that press closed a menu no widget has them, and a box pressed with a
// further button would never hear of its release: such a box holds the mouse itself until
// every button is up.
void PictureBox::NotePress(const QMouseEvent* event)
{
    if (event->buttons() == event->button())
        pressed_first_ = true;
    else if (!pressed_first_ && QWidget::mouseGrabber() != this)
        grabMouse();
}

void PictureBox::NoteRelease(const QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        return;
    pressed_first_ = false;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    NotePress(event);
    if (on_mouse_down)
        on_mouse_down(index_, ButtonCode(event->button()), ShiftCode(event->modifiers()),
                      TwipsX(event), TwipsY(event));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    if (on_mouse_move)
        on_mouse_move(index_, ButtonCode(event->buttons()), ShiftCode(event->modifiers()),
                      TwipsX(event), TwipsY(event));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (on_mouse_up)
        on_mouse_up(index_, ButtonCode(event->button()), ShiftCode(event->modifiers()),
                    TwipsX(event), TwipsY(event));
    NoteRelease(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!on_double_click) {
        mousePressEvent(event);
        return;
    }
    NotePress(event);
    on_double_click(index_, ButtonCode(event->button()), ShiftCode(event->modifiers()),
                    TwipsX(event), TwipsY(event));
}
