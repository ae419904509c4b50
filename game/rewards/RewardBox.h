#pragma once
// The reward chest. Each time it is shown it counts its amount up on `cardsFoundText` (steps by what is left,
// one step every 0.01 seconds of game time) and then pays it into the progress store, flushed at once:
// coins through the coin service (with its coin event, so the menu's coin label follows; `TotalCashText` shows
// the new balance), experience to "Xp". Its type and amount are read at the end of the frame in which it was shown, so a claim may set them
// just after showing it. OkBtn, shown when the payment is done, hides it again.
//
// A chest of type `card` has no sequence of its own: it clears the counter and keeps no OK button.

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

enum class RewardType { xp = 0, coins = 1, card = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::RewardType> {
    static constexpr std::string_view typeName = "RewardType";
    static constexpr engine::EnumEntry<game::RewardType> entries[] = {
        {"xp", game::RewardType::xp}, {"coins", game::RewardType::coins}, {"card", game::RewardType::card}};
};

namespace game {

class RewardBox : public engine::Component {
public:
    static constexpr std::string_view typeName = "RewardBox";
    static void describe(engine::TypeBuilder<RewardBox>& type) {
        type.field("mRewardType", &RewardBox::mRewardType)
            .field("cardsFoundText", &RewardBox::cardsFoundText)
            .field("CharacterCard", &RewardBox::CharacterCard)
            .field("CoinsCard", &RewardBox::CoinsCard)
            .field("XpCard", &RewardBox::XpCard)
            .field("TotalCashText", &RewardBox::TotalCashText)
            .field("TotalCashText2", &RewardBox::TotalCashText2)
            .field("highlightCash", &RewardBox::highlightCash)
            .field("Cashtogive", &RewardBox::Cashtogive)
            .field("OkBtn", &RewardBox::OkBtn)
            .field("Rewarded", &RewardBox::Rewarded)
            .operation("OK", &RewardBox::OK);
    }

    using ObjectRef = engine::Handle<engine::SceneObject>;
    using TextRef = engine::Handle<engine::Text>;

    RewardType mRewardType = RewardType::xp;
    TextRef cardsFoundText;  // the running counter
    ObjectRef CharacterCard;
    ObjectRef CoinsCard;
    ObjectRef XpCard;
    TextRef TotalCashText;   // the balance
    TextRef TotalCashText2;  // "+" and the amount, once paid
    ObjectRef highlightCash;  // optional: shown around the balance while the payment settles
    int Cashtogive = 0;
    ObjectRef OkBtn;
    bool Rewarded = false;  // set when closed

    // Bound to OkBtn: marks the chest rewarded and hides it.
    void OK();

    // Seconds between two counter values, and the pauses of the payment.
    static constexpr double StepSeconds = 0.01;

protected:
    void onEnable() override;

private:
    engine::Routine OpenSequence();
    engine::Routine CoinFill();
    engine::Routine XpFill();
    // Shows the counter from 0 to Cashtogive.
    engine::Routine Count();
    void flushStore(const char* what);
};

}  // namespace game
