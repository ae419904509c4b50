// The rewards folder's components and data assets: the daily reward calendar and its chest, the prize wheel, the
// rewarded videos and their panels.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/RG_Reward.h"
#include "game/rewards/RewardAdPanels.h"
#include "game/rewards/RewardBox.h"
#include "game/rewards/RewardedAdManager.h"
#include "game/rewards/SpinManager.h"
#include "game/rewards/SpinWheel.h"
#include "game/rewards/SpinWheelSound.h"

namespace game {
void registerRewardsTypes(engine::TypeRegistry& types) {
    types.add<DailyReward>();
    types.add<RewardBox>();
    types.add<DailyRewardManager>();
    types.add<RG_Reward>();
    types.add<SpinWheel>();
    types.add<SpinManager>();
    types.add<SpinWheelSound>();
    types.add<RewardAdPanels>();
    types.add<RewardedAdManager>();
}
}  // namespace game
