#pragma once

#include "platform/Twips.h"
#include "platform/ZoomBoard.h"

// A control placed in twips, which its board places again when its zoom changes.
class TwipsPlaced {
public:
    virtual void Place() = 0;

protected:
    ~TwipsPlaced() = default;
};

// What every control keeps for itself: its place and size in twips exactly as set (the
// screen only gets the nearest pixel at its board's zoom), and its own Visible flag, which
// reads the same whether or not its window is on screen.
template <class Widget> class TwipsControl : public Widget, public TwipsPlaced {
public:
    using Widget::Widget;

    float Left() const { return left_; }
    float Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void SetLeft(float left) { Move(left, top_); }
    void SetTop(float top) { Move(left_, top); }
    void Move(float left, float top) { SetBounds(left, top, width_, height_); }
    void SetSize(int width, int height) { SetBounds(left_, top_, width, height); }
    void SetBounds(float left, float top, int width, int height)
    {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        Place();
    }
    void Place() override
    {
        this->setGeometry(ZoomOf(this->parentWidget()).Rect(left_, top_, width_, height_));
    }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible)
    {
        visible_ = visible;
        this->setVisible(visible);
    }

private:
    float left_ = 0;
    float top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = false;
};
