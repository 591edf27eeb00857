/*
 * Recomputes the board's zoom on each resize. Only when the zoom changed does every direct child
 * that is a TwipsPlaced control place itself again. ZoomOf gives controls that zoom, or the plain
 * unscaled one when their parent is not a board.
 */
#include "platform/ZoomBoard.h"

#include "platform/TwipsControl.h"

ZoomBoard::ZoomBoard(QWidget* parent, int width_twips, int height_twips)
    : QWidget(parent), width_twips_(width_twips), height_twips_(height_twips)
{
    setMinimumSize(TwipsToPixels(width_twips), TwipsToPixels(height_twips));
}

void ZoomBoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const Zoom fitted = Zoom::Fit(size(), width_twips_, height_twips_);
    if (fitted == zoom_)
        return;
    zoom_ = fitted;
    for (QObject* child : children())
        if (auto* control = dynamic_cast<TwipsPlaced*>(child))
            control->Place();
}

const Zoom& ZoomOf(const QWidget* parent)
{
    static const Zoom none;
    const auto* board = qobject_cast<const ZoomBoard*>(parent);
    return board ? board->CurrentZoom() : none;
}
