#include "platform/MenuItem.h"

MenuItem::MenuItem(QAction* action) : action_(action)
{
    QObject::connect(action_, &QAction::triggered, [this] {
        action_->setChecked(checked_);  // undo Qt's own toggle of a checkable action
        if (on_click)
            on_click();
    });
}

void MenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    if (checked)
        action_->setCheckable(true);
    action_->setChecked(checked);
}
