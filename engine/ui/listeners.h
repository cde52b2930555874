// Lists of callbacks that widgets notify (a button's click list, a slider's value changes).
// The list owns its callbacks; a handle from AddListener removes one again. Invoking runs the
// listeners present when the call began, in the order they were added, so a listener may add,
// remove or replace listeners (even itself) safely.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Listeners {
public:
    using Handle = int;
    using Callback = std::function<void(Args...)>;

    Handle AddListener(Callback callback) {
        const Handle handle = nextHandle_++;
        entries_.push_back({handle, std::move(callback)});
        return handle;
    }
    // False when the handle is not (or no longer) in the list.
    bool RemoveListener(Handle handle) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->handle == handle) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { entries_.clear(); }
    // Replaces any earlier binding: the list holds only this callback afterwards.
    Handle Replace(Callback callback) {
        RemoveAllListeners();
        return AddListener(std::move(callback));
    }
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            if (e.callback) e.callback(args...);
    }
    size_t listenerCount() const { return entries_.size(); }

private:
    struct Entry {
        Handle handle;
        Callback callback;
    };
    std::vector<Entry> entries_;
    Handle nextHandle_ = 1;
};

}  // namespace engine::ui
