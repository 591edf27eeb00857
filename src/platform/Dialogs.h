#pragma once

#include <QString>

// The modal message box and text-input box. Tests replace them with a scripted fake.
class Dialogs {
public:
    enum class Icon { None, Critical };

    virtual ~Dialogs() = default;
    virtual void MsgBox(const QString& text, const QString& title, Icon icon) = 0;
    // A carriage return in the prompt breaks the line. Returns "" when cancelled.
    // The answer can never be longer than max_length.
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& preset,
                             int max_length) = 0;
};
