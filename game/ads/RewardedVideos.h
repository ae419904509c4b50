#pragma once
// The scene's rewarded videos, as a button of any folder asks for them. What a video pays is the rewards'
// business (game/rewards/RewardedAdManager), and the rewards sit above the level whose complete, fail and revive
// panels offer videos (docs/game-layout.md); so the level reaches them through this header. The scene's
// RewardedAdManager registers itself when it awakes; without one (most tests, the sandbox) current() is nullptr.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <concepts>

namespace game {

// The reward codes a rewarded button sends: what the video pays once network A reports the reward earned.
namespace rewardcode {
constexpr int FreeCoins = 0;
constexpr int Double = 1;    // the level's prize (or its fail prize) doubled
constexpr int Triple = 2;    // the level's prize tripled
constexpr int Nothing = 3;
constexpr int Revive = 4;    // a new fighter where the fallen one lay
constexpr int FreeSpin = 5;  // a free turn of the prize wheel
}  // namespace rewardcode

class IRewardedVideos {
public:
    virtual ~IRewardedVideos() = default;
    // Shows the loaded video for the reward `Num`; with none loaded, starts a load and says no ad is available.
    virtual void ShowRewardedAd(int Num) = 0;
};

class RewardedVideos {
public:
    // The scene's rewarded videos; nullptr when there are none, or once they are destroyed.
    static IRewardedVideos* current() { return owner_ ? videos_ : nullptr; }

    // A later manager (the next scene's) replaces an earlier one.
    template <class Manager>
        requires std::derived_from<Manager, engine::Component> && std::derived_from<Manager, IRewardedVideos>
    static void setCurrent(Manager* manager) {
        owner_ = manager;
        videos_ = manager;
    }

private:
    static inline engine::Handle<engine::Component> owner_;  // tests false once the manager is destroyed
    static inline IRewardedVideos* videos_ = nullptr;
};

}  // namespace game
