/*
 * Qt implementation of Dialogs whose boxes take parent_ as their parent widget. SetParent can
 * change it after construction, and null leaves the boxes top-level.
 */
#pragma once

#include "platform/Dialogs.h"

class QWidget;

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void MsgBox(const QString& text, const QString& title, Icon icon) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& preset,
                     int max_length) override;

private:
    QWidget* parent_;
};
