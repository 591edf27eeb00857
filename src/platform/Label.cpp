/*
 * Adapts QLabel to a label control that keeps its own colour, alignment and transparency, and
 * takes mouse presses only when it has an on_click to call.
 */
#include "platform/Label.h"

#include <QMouseEvent>

Label::Label(QWidget* parent, int index) : TwipsControl(parent), index_(index)
{
    // No text selection and no wrapping: the caption stays one line and takes no text clicks.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(false);
    // The defaults go through the setters so the stored fields and the widget agree from the
    // start.
    SetAlignment(Align::Left);
    SetTransparent(false);
    SetVisible(true);
}

void Label::SetForeColor(const QColor& color)
{
    fore_color_ = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

void Label::SetAlignment(Align align)
{
    align_ = align;
    const Qt::Alignment horizontal = align == Align::Left    ? Qt::AlignLeft
                                     : align == Align::Right ? Qt::AlignRight
                                                             : Qt::AlignHCenter;
    // Vertical alignment is always top, whatever the horizontal one.
    setAlignment(horizontal | Qt::AlignTop);
}

void Label::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    // Transparency here is only not filling the background, so the parent's painting shows.
    setAutoFillBackground(!transparent);
}

// A press is taken only by a label that has a click to give, so the window under a plain
// label still sees its clicks.
void Label::mousePressEvent(QMouseEvent* event)
{
    if (on_click && event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

// An ignored release goes on to the parent, as an ignored press does.
void Label::mouseReleaseEvent(QMouseEvent* event)
{
    if (on_click && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        on_click();
    else
        event->ignore();
}
