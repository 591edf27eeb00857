#pragma once

#include "platform/Pictures.h"
#include "platform/TwipsControl.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

// An image control: a picture holder, hidden unless shown. A shown image draws its picture
// from its top-left corner, or stretched over its whole area once SetStretch(true); on a zoomed
// board either way from a drawing as fine as the zoom asks.
// An image without a picture can still take clicks (a link area) and carry a pointer shape.
class Image : public TwipsControl<QWidget> {
    Q_OBJECT
public:
    explicit Image(QWidget* parent);

    void SetStretch(bool stretch);

    const LazyPicture& Picture() const { return picture_; }
    void SetPicture(const LazyPicture& picture);

    std::function<void()> on_click;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool stretch_ = false;
    LazyPicture picture_;
};
