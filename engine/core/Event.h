#pragma once
// Static multicast events ("observer"): listeners are added and removed by owner, and raising calls every
// listener in the order added. Adding or removing during a raise is safe: a listener removed during a raise
// is not called after its removal, and one added during a raise is first called by the next raise.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // Adds a listener; `owner` identifies it for removal (usually the component that listens).
    void add(const void* owner, Callback callback) { listeners_.push_back({owner, std::move(callback), true}); }

    // Removes the listener most recently added by `owner`; does nothing when it has none.
    void remove(const void* owner) {
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
            if (it->live && it->owner == owner) {
                it->live = false;
                ++dead_;
                break;
            }
        }
        compactIfIdle();
    }

    bool hasListeners() const { return listeners_.size() > dead_; }

    // A listener that throws ends the raise; the exception reaches the caller and the event stays usable.
    void raise(Args... args) {
        struct Raising {
            Event& event;
            explicit Raising(Event& e) : event(e) { ++event.raising_; }
            ~Raising() {
                --event.raising_;
                event.compactIfIdle();
            }
        } raising(*this);
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].live) {
                Callback callback = listeners_[i].callback;  // the listener may remove itself while running
                callback(args...);
            }
        }
    }

    void clear() {
        for (auto& listener : listeners_) listener.live = false;
        dead_ = listeners_.size();
        compactIfIdle();
    }

private:
    struct Listener {
        const void* owner;
        Callback callback;
        bool live;
    };

    void compactIfIdle() {
        if (raising_ > 0 || dead_ == 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return !l.live; });
        dead_ = 0;
    }

    std::vector<Listener> listeners_;
    std::size_t dead_ = 0;
    int raising_ = 0;
};

}  // namespace engine
