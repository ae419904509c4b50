/*
 * Offers a free spin when its timer has run out or a saved grant is waiting, and otherwise the
 * paid one. start() restores the time of the last free spin, fixedUpdate() counts down while the
 * free button is hidden, and UseFreeSpin() restarts the timer. The visibility of the free button
 * is itself the state: once it is shown, the countdown rests until the button is hidden again.
 */
#include "game/rewards/SpinManager.h"

#include "engine/core/Clock.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/progress/ProgressKeys.h"
#include "game/rewards/SpinRules.h"

#include <charconv>
#include <string>

namespace game {

std::uint64_t SpinManager::nowTicks() const {
    return static_cast<std::uint64_t>(world().clock().now().ticks());
}

void SpinManager::start() {
    engine::KeyValueStore& store = world().store();
    bool changed = false;
    // On the first run the timer starts from now, so the player waits a full TimeToOpen for the
    // first free spin.
    if (!store.hasKey(keys::lastFreeSpinUsed)) {
        store.setString(keys::lastFreeSpinUsed, std::to_string(nowTicks()));
        changed = true;
    }
    if (!store.hasKey(keys::hasFreeSpin)) {
        store.setInt(keys::hasFreeSpin, 0);
        changed = true;
    }
    if (changed) flushStore();
    const std::string stored = store.getString(keys::lastFreeSpinUsed);
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), lastFreeSpinUsed);
    // The end check rejects text with a valid beginning: "123abc" parses as 123 but stops at the
    // "a". Empty text and numbers too large for 64 bits fail through the error code.
    if (error != std::errc() || end != stored.data() + stored.size()) {
        // Only this screen writes the key; a value that is no tick count is a damaged save. It is left as it is
        // and the timer counts from now, so no free spin is given away by it.
        engine::log::error(object().path() + ": the saved \"lastFreeSpinUsed\" \"" + stored +
                           "\" is no tick count; the free-spin timer starts from now");
        lastFreeSpinUsed = nowTicks();
    }
    // Only the "not due" case is set here. If a spin is due, fixedUpdate shows the button should
    // the scene have it hidden.
    if (!freeSpinDue()) showFreeSpin(false);
}

bool SpinManager::freeSpinDue() {
    // A saved grant skips the timer and leaves the countdown text as it is.
    if (world().store().getInt(keys::hasFreeSpin, 0) > 0) return true;
    const std::uint64_t elapsed = spin::elapsedMilliseconds(lastFreeSpinUsed, nowTicks());
    // Worked out in double because the unsigned difference would wrap below zero. The test is
    // strict: with TimeToOpen 3, an elapsed 3 gives 0 and is not due, while 4 gives -0.001 and is.
    if ((static_cast<double>(TimeToOpen) - static_cast<double>(elapsed)) / 1000.0 < 0.0) {
        if (engine::Text* text = timeText.get()) text->text = "00:00:00";
        return true;
    }
    return false;
}

void SpinManager::fixedUpdate() {
    const engine::SceneObject* free = FreeSpinBtn.get();
    if (!free || free->activeSelf()) return;
    const std::uint64_t elapsed = spin::elapsedMilliseconds(lastFreeSpinUsed, nowTicks());
    // Written before the check below, which replaces it with "00:00:00" when the timer has run
    // out.
    if (engine::Text* text = timeText.get()) text->text = spin::countdownText(spin::secondsLeft(TimeToOpen, elapsed));
    if (freeSpinDue()) showFreeSpin(true);
}

void SpinManager::showFreeSpin(bool free) {
    if (engine::SceneObject* button = FreeSpinBtn.get()) button->setActive(free);
    if (engine::SceneObject* button = SpinBtn.get()) button->setActive(!free);
}

void SpinManager::UseFreeSpin() {
    lastFreeSpinUsed = nowTicks();
    engine::KeyValueStore& store = world().store();
    store.setString(keys::lastFreeSpinUsed, std::to_string(lastFreeSpinUsed));
    showFreeSpin(false);
    // Clears the grant whatever its value, so a saved 3 is used up by one spin.
    store.setInt(keys::hasFreeSpin, 0);
    flushStore();
    // The wheel turns only after the flush, so quitting during the turn does not bring back a free
    // spin that was saved as used.
    if (SpinWheel* wheel = _spinWheel.get()) wheel->Spin(0);
}

// Passes 1 where the free spin passes 0, and leaves the timer and the saved keys alone.
void SpinManager::UsePaidSpin() {
    if (SpinWheel* wheel = _spinWheel.get()) wheel->Spin(1);
}

void SpinManager::OpenSpinPanel() {
    if (engine::SceneObject* panel = _spinPanel.get()) panel->setActive(true);
    isSpinPanelOpened = true;
}

void SpinManager::CloseSpinPanel() {
    if (engine::SceneObject* panel = _spinPanel.get()) panel->setActive(false);
    isSpinPanelOpened = false;
}

void SpinManager::flushStore() {
    if (!world().store().flush())
        engine::log::error(object().path() + ": the free spin could not be saved yet; it stays pending");
}

}  // namespace game
