#pragma once

#include "platform/TwipsControl.h"

#include <QLabel>
#include <functional>

// A label control: keeps its position and size in twips and its own Visible state.
// Captions are always plain text: whatever a records file holds is shown literally.
class Label : public TwipsControl<QLabel> {
    Q_OBJECT
public:
    enum class Align { Left, Right, Center };

    Label(QWidget* parent, int index);

    int Index() const { return index_; }

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    void SetFont(const QFont& font) { setFont(font); }
    QColor ForeColor() const { return fore_color_; }
    void SetForeColor(const QColor& color);
    Align Alignment() const { return align_; }
    void SetAlignment(Align align);
    // A transparent label lets its window's picture show through.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    std::function<void()> on_click;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    QColor fore_color_{Qt::black};
    Align align_ = Align::Left;
    bool transparent_ = false;
};
