/*
 * The rules window: a fixed-size dialog that paints the rules picture loaded at construction and
 * hides itself on a left click inside.
 */
#include "ui/Form4.h"

#include "platform/Pictures.h"
#include "platform/Twips.h"

#include <QMouseEvent>
#include <QPainter>

Form4::Form4(QWidget* parent) : QDialog(parent), picture_(LoadPicture(QStringLiteral("rules")))
{
    setWindowTitle(QStringLiteral("Tavernix - Rules"));
    // Twips are converted to pixels to give the client size.
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
}

void Form4::paintEvent(QPaintEvent*) { QPainter(this).drawPixmap(0, 0, picture_); }

void Form4::mouseReleaseEvent(QMouseEvent* event)
{
    // Hidden, not destroyed: the next showing finds it loaded.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        hide();
}
