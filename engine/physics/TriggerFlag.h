#pragma once
// A collider's isTrigger: a bool that counts its changes. Queries must see a flag changed a moment ago, so before
// each one the physics world looks for colliders placed otherwise than their flag says; with the count it looks
// only after some flag changed since it last looked, instead of reading every collider's flag every query.
// It reads and writes as a bool (`collider.isTrigger = true`, `if (collider.isTrigger)`), in content too.

#include <atomic>
#include <cstdint>

namespace engine {

class FieldCodec;

class TriggerFlag {
public:
    // Not explicit, either way: it stands for a bool.
    TriggerFlag(bool on = false) : on_(on) {}
    TriggerFlag(const TriggerFlag& other) : on_(other.on_) {}
    TriggerFlag& operator=(bool on) {
        if (on != on_) {
            on_ = on;
            changes_.fetch_add(1, std::memory_order_relaxed);
        }
        return *this;
    }
    TriggerFlag& operator=(const TriggerFlag& other) { return *this = other.on_; }
    operator bool() const { return on_; }

    // How many times any flag has changed, in any world: colliders are read on another thread too.
    static std::uint64_t changes() { return changes_.load(std::memory_order_relaxed); }
    static const FieldCodec& fieldCodec();

private:
    bool on_;
    static inline std::atomic<std::uint64_t> changes_{0};
};

}  // namespace engine
