#pragma once
// What a rewarded video pays, and the small result panels shown for a moment after it: reward given, ad skipped,
// no ad available. One per scene that offers rewarded videos, reached through `_instance`.
//
// The free coins go straight into "coins" (no coin event, no flush) and the coin label given as `coinText`
// shows the new balance at once; the label is scene data so this folder needs nothing of the menu's.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/rewards/SpinWheel.h"

namespace game {

class RewardAdPanels : public engine::Component {
public:
    static constexpr std::string_view typeName = "RewardAdPanels";
    static void describe(engine::TypeBuilder<RewardAdPanels>& type) {
        type.field("Reward", &RewardAdPanels::Reward)
            .field("Skipped", &RewardAdPanels::Skipped)
            .field("Failed", &RewardAdPanels::Failed)
            .field("Wheel", &RewardAdPanels::Wheel)
            .field("RewardAmount", &RewardAdPanels::RewardAmount)
            .field("coinText", &RewardAdPanels::coinText)
            .operation("FreeCoinsAdd", &RewardAdPanels::FreeCoinsAdd)
            .operation("SkippedAd", &RewardAdPanels::SkippedAd)
            .operation("NoAdAvailable", &RewardAdPanels::NoAdAvailable);
    }

    using ObjectRef = engine::Handle<engine::SceneObject>;
    ObjectRef Reward;
    ObjectRef Skipped;
    ObjectRef Failed;
    engine::Handle<SpinWheel> Wheel;
    int RewardAmount = 500;
    engine::Handle<engine::Text> coinText;  // the scene's coin label: two spaces and the balance
    static inline engine::Handle<RewardAdPanels> _instance;

    void FreeCoinsAdd();
    void DoubleReward();
    void TrippleReward();
    void FreeSpin();
    void revived();
    void SkippedAd();
    void NoAdAvailable();

protected:
    void start() override;

private:
    engine::Routine ShowFor(ObjectRef panel, double seconds);
    engine::Routine HideAfter(ObjectRef panel, double seconds);
};

}  // namespace game
