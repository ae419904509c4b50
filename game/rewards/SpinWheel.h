#pragma once
// The prize wheel. A spin draws its prize first (weighted by the prizes' priorities), then turns the wheel for
// 3 to 8 full turns plus the prize's angle along one of the speed curves, 1.5 seconds a turn, so it stops with
// that prize under the pointer; then it announces and pays the prize. While it turns, every other spin request
// is ignored, a paid one included (no charge). A paid spin costs 100 coins through the coin service; with fewer
// the wheel stays still and the buy warning shows, as in the shops. The space bar spins for free.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/maths/AnimationCurve.h"

#include <string>
#include <vector>

namespace game {

class RG_Reward;

class SpinWheel : public engine::Component {
public:
    static constexpr std::string_view typeName = "SpinWheel";
    static void describe(engine::TypeBuilder<SpinWheel>& type) {
        type.field("prize", &SpinWheel::prize)
            .field("animationCurves", &SpinWheel::animationCurves)
            .field("_rewardSprites", &SpinWheel::_rewardSprites)
            .field("_rewardTexts", &SpinWheel::_rewardTexts)
            .field("rewardPanel", &SpinWheel::rewardPanel)
            .field("rewardPanelsprite", &SpinWheel::rewardPanelsprite)
            .field("rewardPaneltext", &SpinWheel::rewardPaneltext)
            .field("buyWarning", &SpinWheel::buyWarning)
            .operation("Spin", &SpinWheel::Spin);
    }

    static constexpr int PaidSpinPrice = 100;
    static constexpr double SecondsPerTurn = 1.5;

    std::vector<std::string> prize;  // RG_Reward assets in wheel order
    std::vector<AnimationCurve> animationCurves;  // normalised time to normalised rotation
    std::vector<engine::Handle<engine::UiImage>> _rewardSprites;  // one per prize
    std::vector<engine::Handle<engine::Text>> _rewardTexts;       // one per prize
    engine::Handle<engine::SceneObject> rewardPanel;
    engine::Handle<engine::UiImage> rewardPanelsprite;
    engine::Handle<engine::Text> rewardPaneltext;
    engine::Handle<engine::SceneObject> buyWarning;  // shown for a moment when a paid spin finds too few coins

    // 1: a paid spin (100 coins first, refused with the buy warning when they are not there); anything else
    // spins for free. Ignored while the wheel turns.
    void Spin(int paid);
    bool isSpinning() const { return spinning; }
    int drawnPrize() const { return itemNumber; }
    // The index drawn from the table: prize i with probability priority(i) / sum of priorities.
    int draw();

protected:
    void start() override;
    void update() override;

private:
    engine::Routine SpinTheWheel(double duration, float targetAngle);
    void GiveReward();

    bool spinning = false;
    int anglePerItem = 0;
    int randomTime = 0;
    int itemNumber = 0;
    std::vector<const RG_Reward*> prizes_;
    std::vector<int> _probabilityList;
};

}  // namespace game
