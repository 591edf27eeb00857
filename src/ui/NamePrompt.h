#pragma once

#include <QString>

// The prompt of the name box, the same at the first deal and in the name command.
inline QString NamePrompt()
{
    return QStringLiteral(
        "Введіть своє ім'я:\r(Під цим ім'ям буде зроблено запис в книзі рекордів, якщо Ви "
        "зберете пасьянс за найменший у порівнянні з іншими гравцями час)");
}
