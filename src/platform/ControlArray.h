#pragma once

#include <QWidget>
#include <cassert>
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
    // The element, or nullptr when it was never loaded: what event handlers use.
    Control* Find(int index) const
    {
        const auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second;
    }
    // An element known to exist. Asking for one never loaded is a fault of the caller; it
    // gets element 0, the hidden template, rather than an exception thrown through Qt's
    // event handling.
    Control& operator()(int index) const
    {
        assert(Exists(index));
        Control* found = Find(index);
        return found ? *found : *items_.at(0);
    }

private:
    Factory make_;
    std::map<int, Control*> items_;
};
