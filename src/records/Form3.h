#pragma once

#include "platform/ControlArray.h"
#include "platform/Label.h"
#include "platform/Timer.h"

#include <QDialog>
#include <QPixmap>

// The Hot Ten window: heading, level title, ten names and ten times over a picture.
// Shown modally; a click anywhere on it hides it.
class Form3 : public QDialog {
    Q_OBJECT
public:
    // `ticks` drives the blink; none: real time.
    explicit Form3(QWidget* parent, TickSource* ticks = nullptr);

    static constexpr int kClientWidth = 8190;   // twips: 546 px
    static constexpr int kClientHeight = 5040;  // twips: 336 px

    ControlArray<Label> Label1;    // 0 level title, 1 heading
    ControlArray<Label> LblName;   // 0..9
    ControlArray<Label> LblScore;  // 0..9
    Timer Timer1;                  // blinks the level title

    void Timer1_Timer();
    void Form_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};
