#pragma once

#include "platform/Zoom.h"

#include <QWidget>

// A board laid out in twips for one size: that size is its smallest and the size it asks
// for; larger, it shows its controls at the zoom that fits, centred, on its own background.
class ZoomBoard : public QWidget {
    Q_OBJECT
public:
    ZoomBoard(QWidget* parent, int width_twips, int height_twips);

    const Zoom& CurrentZoom() const { return zoom_; }
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int width_twips_;
    int height_twips_;
    Zoom zoom_;
};

// The zoom a control is shown at: its board's, or none when its parent is no board.
const Zoom& ZoomOf(const QWidget* parent);
