#pragma once

#include <QDialog>
#include <QPixmap>

// The rules window: the rules picture, closed (hidden) by a click anywhere on it.
class Form4 : public QDialog {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent);

    static constexpr int kClientWidth = 11970;  // twips: 798 px
    static constexpr int kClientHeight = 7455;  // twips: 497 px

    const QPixmap& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};
