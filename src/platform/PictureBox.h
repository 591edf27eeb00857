#pragma once

#include "platform/Mouse.h"
#include "platform/Pictures.h"

#include <QPixmap>
#include <QWidget>

// A picture box: keeps its position exactly in twips (single precision) and its own
// Visible/Enabled state, so game procedures behave the same with or without a screen.
// It paints its picture itself: a disabled card must look like any other card.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, int index);

    int Index() const { return index_; }

    float Left() const { return left_; }
    float Top() const { return top_; }
    void SetLeft(float left);
    void SetTop(float top);
    void Move(float left, float top);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const LazyPicture& Picture() const { return picture_; }
    void SetPicture(const LazyPicture& picture);

    void ZOrder() { raise(); }
    void Refresh() { repaint(); }

    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Place();

    int index_;
    float left_ = 0;
    float top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    LazyPicture picture_;
};
