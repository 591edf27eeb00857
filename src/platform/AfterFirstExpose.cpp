/*
 * Watches every event of the application until a window is exposed, then stops watching and queues
 * the call once on the event loop.
 */
#include "platform/AfterFirstExpose.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <utility>

AfterFirstExpose::AfterFirstExpose(std::function<void()> call) : call_(std::move(call))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstExpose::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched->isWindowType() &&
        static_cast<QWindow*>(watched)->isExposed()) {
        // Removed first, so a later expose cannot queue the call again.
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued behind the expose, so the window is drawn first.
        QMetaObject::invokeMethod(
            this, [this] { call_(); }, Qt::QueuedConnection);
    }
    // The expose still goes on to the window.
    return false;
}
