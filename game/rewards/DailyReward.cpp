/*
 * Shows one day of the reward calendar. start writes its fixed texts, and UpdateInfo compares the
 * tile's id with the day index it is given to set frame, lock and tick.
 */
#include "game/rewards/DailyReward.h"

#include "engine/core/SceneObject.h"

#include <string>

namespace game {
namespace {

void show(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* found = object.get()) found->setActive(shown);
}

}  // namespace

void DailyReward::start() {
    // id counts from 0, so the first tile reads 1.
    if (engine::Text* day = dayText.get()) day->text = std::to_string(id + 1);
    if (engine::Text* reward = rewardText.get()) reward->text = "+" + std::to_string(rewardCount);
}

void DailyReward::UpdateInfo(int availableReward) {
    engine::Outline* frame = outline.get();
    // Back to the plain frame first, or a tile highlighted earlier would stay so.
    if (frame) {
        frame->effectColor = {1.0f, 1.0f, 1.0f, 1.0f};
        frame->effectDistance = {-2.0f, -2.0f};
    }
    // With availableReward 3, tile 2 is ticked, 3 highlighted and 4 locked.
    if (id == availableReward) {
        if (frame) {
            frame->effectColor = {1.0f, 0.92f, 0.016f, 1.0f};
            frame->effectDistance = {-3.0f, -3.0f};
        }
        show(xlock, false);
        show(tickmark, false);
    } else if (id < availableReward) {
        show(xlock, false);
        show(tickmark, true);
    } else {
        show(xlock, true);
        show(tickmark, false);
    }
}

}  // namespace game
