#pragma once
// The components of one kind that are enabled now, in the order they were enabled, kept by the components
// themselves: each joins when enabled and leaves when disabled (which the world also does before destroying
// it). Joining and leaving are constant time, so pooled objects switched on and off every frame cost next to
// nothing; a leaver leaves a hole that the next visit closes, keeping the order.
//
//     list.add(*this, slot_);      // in onEnable
//     list.remove(slot_);          // in onDisable; slot_ is then NotListed
//     list.forEach([](MeshRenderer& r) { ... });

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class RegisteredList {
public:
    static constexpr std::size_t NotListed = static_cast<std::size_t>(-1);

    // Appends `item`; `slot` is where the list keeps its place, updated as the list closes holes, and must stay
    // at the same address while listed (a member of the item).
    void add(T& item, std::size_t& slot) {
        if (slot != NotListed) return;
        // Without visits (headless, nothing gathers) holes would pile up as pooled items come and go.
        if (holes_ > 32 && holes_ * 2 > entries_.size()) closeHoles();
        slot = entries_.size();
        entries_.push_back({&item, &slot});
    }
    void remove(std::size_t& slot) {
        if (slot == NotListed || slot >= entries_.size()) return;
        entries_[slot] = {};
        slot = NotListed;
        ++holes_;
    }

    // Calls visit(T&) for each listed item in the order they joined. The visit must not add or remove items.
    template <class Visit>
    void forEach(Visit&& visit) {
        closeHoles();
        for (const Entry& entry : entries_) visit(*entry.item);
    }
    std::size_t size() const { return entries_.size() - holes_; }

    // Forgets every item, telling each it is no longer listed (the list is going away before them).
    void clear() {
        for (const Entry& entry : entries_)
            if (entry.slot) *entry.slot = NotListed;
        entries_.clear();
        holes_ = 0;
    }

private:
    struct Entry {
        T* item = nullptr;
        std::size_t* slot = nullptr;
    };

    void closeHoles() {
        if (holes_ == 0) return;
        std::size_t kept = 0;
        for (const Entry& entry : entries_) {
            if (!entry.item) continue;
            *entry.slot = kept;
            entries_[kept++] = entry;
        }
        entries_.resize(kept);
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
};

}  // namespace engine
