#pragma once

#include <QWidget>
#include <functional>
#include <map>

// A control array: element 0 exists from the start; Load(i) adds a hidden copy of it.
// The widgets belong to their parent window, which outlives the array's use of them.
template <class Control> class ControlArray {
public:
    using Factory = std::function<Control*(int index)>;

    explicit ControlArray(Factory make) : make_(std::move(make)) { items_[0] = make_(0); }

    Control& Load(int index)
    {
        Control*& slot = items_[index];
        if (!slot)
            slot = make_(index);
        return *slot;
    }

    bool Exists(int index) const { return items_.count(index) != 0; }
    Control& operator()(int index) const { return *items_.at(index); }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    Factory make_;
    std::map<int, Control*> items_;
};
