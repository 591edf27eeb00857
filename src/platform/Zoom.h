#pragma once

#include "platform/Twips.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

// How a board laid out in twips is shown: one uniform scale (1 at the board's own size) and
// the pixel at which its top-left corner lies, so a larger window shows it centred and
// whole. At scale 1 and origin (0, 0) every conversion is the plain one of 15 twips a pixel.
class Zoom {
public:
    Zoom() = default;
    Zoom(double scale, QPoint origin) : scale_(scale), origin_(origin) {}

    // The largest scale, never below 1, at which a board of the given twips fits into
    // `area` pixels, and the origin that centres it there.
    static Zoom Fit(QSize area, int board_width, int board_height)
    {
        const int width = TwipsToPixels(board_width);
        const int height = TwipsToPixels(board_height);
        double scale = std::min(static_cast<double>(area.width()) / width,
                                static_cast<double>(area.height()) / height);
        scale = std::max(scale, 1.0);
        const Zoom sized(scale, {});
        return Zoom(scale, QPoint(std::max(0, (area.width() - sized.Length(board_width)) / 2),
                                  std::max(0, (area.height() - sized.Length(board_height)) / 2)));
    }

    double Scale() const { return scale_; }
    QPoint Origin() const { return origin_; }

    // A length in twips as whole pixels on screen.
    int Length(double twips) const
    {
        return static_cast<int>(std::lround(twips * scale_ / kTwipsPerPixel));
    }
    // A control's rectangle: its corner from the origin, its size from its own size alone, so
    // a carried card keeps its pixel size wherever it goes.
    QRect Rect(double left, double top, int width, int height) const
    {
        return {origin_.x() + Length(left), origin_.y() + Length(top), Length(width),
                Length(height)};
    }
    // A length in pixels as twips on the board.
    float Twips(double pixels) const
    {
        return static_cast<float>(pixels * kTwipsPerPixel / scale_);
    }

    bool operator==(const Zoom& other) const
    {
        return scale_ == other.scale_ && origin_ == other.origin_;
    }

private:
    double scale_ = 1.0;
    QPoint origin_;
};
