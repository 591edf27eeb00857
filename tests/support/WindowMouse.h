#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Real mouse events through the window, so Qt's implicit grab decides who receives
// the moves and the release, as on screen.
class WindowMouse {
public:
    explicit WindowMouse(QWidget& window) : window_(window) {}

    // A point of a child widget, in window coordinates.
    QPoint At(const QWidget& child, QPoint local = {10, 10}) const
    {
        return child.mapTo(&window_, local);
    }

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(window_.windowHandle(), button, Qt::NoModifier, at);
    }
    void Move(QPoint to) { QTest::mouseMove(window_.windowHandle(), to); }
    // Press, release, press and release at once: Qt makes the second press a double-click.
    void DoubleClick(QPoint at)
    {
        QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(window_.windowHandle(), button, Qt::NoModifier, at);
    }

    // Press on a child, move in a few steps by (dx, dy) pixels and release there.
    void Drag(const QWidget& child, QPoint by, QPoint local = {10, 10})
    {
        QPoint at = At(child, local);
        Press(at);
        for (int step = 1; step <= 4; ++step)
            Move(at + by * step / 4);
        Release(at + by);
    }

private:
    QWidget& window_;
};
