#pragma once

#include "platform/Pictures.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

// An image control: a picture holder, hidden unless shown. A shown image draws its picture
// from its top-left corner, or stretched over its whole area when Stretch is set.
// An image without a picture can still take clicks (a link area) and carry a pointer shape.
class Image : public QWidget {
    Q_OBJECT
public:
    explicit Image(QWidget* parent);

    float Left() const { return left_; }
    float Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Move(float left, float top);
    void SetBounds(float left, float top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    const LazyPicture& Picture() const { return picture_; }
    void SetPicture(const LazyPicture& picture);

    std::function<void()> Click;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Place();

    float left_ = 0;
    float top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = false;
    bool stretch_ = false;
    LazyPicture picture_;
};
