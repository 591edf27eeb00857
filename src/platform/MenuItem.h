#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <functional>

// A menu item: caption, check mark and click event, over a QAction that its menu owns.
// The check mark changes only when the program sets it, never by itself on a click.
class MenuItem {
public:
    explicit MenuItem(QAction* action);

    QString Caption() const { return action_->text(); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void Click() { action_->trigger(); }
    // The key that clicks the item, shown beside its caption; an empty one for none.
    void SetShortcut(const QKeySequence& key) { action_->setShortcut(key); }
    QAction* Action() const { return action_; }

    std::function<void()> on_click;

private:
    QAction* action_;
    bool checked_ = false;
};
