#pragma once

#include <QObject>
#include <functional>

// Runs a call once, from the event loop, after the application's first window has been put
// on the screen: work that window does not need waits until it shows.
class AfterFirstExpose final : public QObject {
public:
    explicit AfterFirstExpose(std::function<void()> call);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> call_;
};
