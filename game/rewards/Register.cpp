// The rewards folder's components: the daily reward calendar and its chest.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/RewardBox.h"

namespace game {
void registerRewardsTypes(engine::TypeRegistry& types) {
    types.add<DailyReward>();
    types.add<RewardBox>();
    types.add<DailyRewardManager>();
}
}  // namespace game
