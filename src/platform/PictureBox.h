#pragma once

#include "platform/Mouse.h"
#include "platform/Pictures.h"
#include "platform/TwipsControl.h"

#include <QPixmap>
#include <QWidget>

// A picture box: keeps its position exactly in twips (single precision) and its own
// Visible/Enabled state, so game procedures behave the same with or without a screen.
// It paints its picture itself: a disabled card must look like any other card.
class PictureBox : public TwipsControl<QWidget> {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, int index);

    int Index() const { return index_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const LazyPicture& Picture() const { return picture_; }
    void SetPicture(const LazyPicture& picture);

    void ZOrder() { raise(); }

    MouseHandler on_mouse_down;
    MouseHandler on_mouse_move;
    MouseHandler on_mouse_up;
    MouseHandler on_double_click;  // the second press of a double-click; else a press

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The pointer inside the box, in twips of the board.
    float TwipsX(const QMouseEvent* event) const;
    float TwipsY(const QMouseEvent* event) const;
    void NotePress(const QMouseEvent* event);
    void NoteRelease(const QMouseEvent* event);

    int index_;
    bool enabled_ = true;
    bool pressed_first_ = false;  // took the first press of the buttons now down
    LazyPicture picture_;
};
