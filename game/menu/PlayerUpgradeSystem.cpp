/*
 * Connects the upgrade buttons to an UpgradeShop, which holds the ladders and does the store work.
 * At awake the ladders are loaded, missing starting values are stored and the three step counters
 * are read back. Each button operation then goes through buy, which gets an offer, climbs the
 * ladder, redraws the panel and buttons and takes the price. The counters describe only the
 * currently shown fighter.
 */
#include "game/menu/PlayerUpgradeSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBurst.h"
#include "engine/core/KeyValueStore.h"
#include "game/level/SceneLists.h"
#include "game/menu/PlayerStatus.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

namespace game {
namespace {

using Stat = PlayerUpgradeSystem::Stat;

constexpr double LevelUpSeconds = 1.0;

int shownFighter() { return selections::characterSelection::currentPlayer; }

// The enum's order is a contract: it has to match the key pairs given to shop_ in the constructor
// and the order of PlayerUpgradeManager::ladders(), or a purchase would raise another stat.
int ladderIndex(Stat stat) { return static_cast<int>(stat); }

}  // namespace

void PlayerUpgradeSystem::describe(engine::TypeBuilder<PlayerUpgradeSystem>& type) {
    type.field("Upgrade", &PlayerUpgradeSystem::Upgrade)
        .field("LevelUpParticle", &PlayerUpgradeSystem::LevelUpParticle)
        .field("buttons", &PlayerUpgradeSystem::buttons)
        .field("buyWarning", &PlayerUpgradeSystem::buyWarning)
        .field("CurrentPriceforHealth", &PlayerUpgradeSystem::CurrentPriceforHealth)
        .field("CurrentPricefordamage", &PlayerUpgradeSystem::CurrentPricefordamage)
        .field("CurrentPriceforspeed", &PlayerUpgradeSystem::CurrentPriceforspeed)
        .operation("Upgradedamage", &PlayerUpgradeSystem::Upgradedamage)
        .operation("Upgradedura", &PlayerUpgradeSystem::Upgradedura)
        .operation("Upgradespeed", &PlayerUpgradeSystem::Upgradespeed)
        .operation("onstartbuttonCheck", &PlayerUpgradeSystem::onstartbuttonCheck)
        .operation("initialvalues", &PlayerUpgradeSystem::initialvalues)
        .operation("buttonoff", &PlayerUpgradeSystem::buttonoff)
        .operation("buttonon", &PlayerUpgradeSystem::buttonon);
}

// Each pair holds the key of the stat's value first and the key of its bought steps second, in the
// order of Stat.
PlayerUpgradeSystem::PlayerUpgradeSystem()
    : shop_("fighter", PlayerUpgradeManager::typeName, keys::Player,
            {{{keys::Playerdmglevel, keys::Playerdamage},
              {keys::Playerhealthlevel, keys::Playerhealth},
              {keys::Playerspeedlevel, keys::Playerspeed}}}) {}

void PlayerUpgradeSystem::awake() {
    instance = this;
    // The ladders come first, because initialvalues takes the starting values from them.
    shop_.loadAll(*this, Upgrade,
                  [this](const std::string& name) { return world().resources().load<PlayerUpgradeManager>(name); });
    initialvalues();
    loadStepCounters();
}

void PlayerUpgradeSystem::start() { onstartbuttonCheck(); }

// The downcast holds because awake's loader fills the shop with PlayerUpgradeManager assets only.
const PlayerUpgradeManager* PlayerUpgradeSystem::ladderOf(int fighter) const {
    return static_cast<const PlayerUpgradeManager*>(shop_.ladderOf(*this, fighter));
}

// Returns a reference, so callers write the field itself. Speed leaves the switch and takes the
// final return, which also gives the function a result on every path.
int& PlayerUpgradeSystem::counter(Stat stat) {
    switch (stat) {
    case Stat::Damage: return CurrentPricefordamage;
    case Stat::Health: return CurrentPriceforHealth;
    case Stat::Speed: break;
    }
    return CurrentPriceforspeed;
}

// Needs to run again whenever currentPlayer changes; otherwise buy would work with the previous
// fighter's step counts.
void PlayerUpgradeSystem::loadStepCounters() {
    for (const Stat stat : {Stat::Damage, Stat::Health, Stat::Speed})
        counter(stat) = shop_.bought(world().store(), ladderIndex(stat), shownFighter());
}

void PlayerUpgradeSystem::initialvalues() { shop_.storeStarts(*this, world().store(), shownFighter()); }

void PlayerUpgradeSystem::onstartbuttonCheck() { shop_.showButtons(*this, world().store(), shownFighter(), buttons); }

void PlayerUpgradeSystem::buttonoff() { UpgradeShop::setButtons(buttons, false); }

void PlayerUpgradeSystem::buttonon() { UpgradeShop::setButtons(buttons, true); }

void PlayerUpgradeSystem::Upgradedamage() { buy(Stat::Damage); }

void PlayerUpgradeSystem::Upgradedura() { buy(Stat::Health); }

void PlayerUpgradeSystem::Upgradespeed() { buy(Stat::Speed); }

void PlayerUpgradeSystem::buy(Stat stat) {
    // A reference, so that climb works on the counter field and not on a copy.
    int& step = counter(stat);
    const auto sale = shop_.offer(*this, shownFighter(), ladderIndex(stat), step, buyWarning);
    // No sale means that neither the store, the counter nor the balance is touched here.
    if (!sale) return;
    GlobalAudioPlayer::PlaySFX("itempur");
    startRoutine(levelUp());
    // Has to precede the redraws below, since both the status panel and the button check read the
    // store.
    shop_.climb(world().store(), *sale, step);

    if (PlayerStatus* status = PlayerStatus::instance.get())
        status->Updatesliderandtextforplayer();
    else
        engine::log::warning(describeOwner(*this) + ": no PlayerStatus in play, so the new values are not shown");
    onstartbuttonCheck();
    sale->coins->SubtractCoins(sale->price);
}

engine::Routine PlayerUpgradeSystem::levelUp() {
    engine::SceneObject* effect = LevelUpParticle.get();
    if (effect) {
        // Switching the object off and on restarts an effect that is still showing from an earlier
        // purchase.
        effect->setActive(false);
        effect->setActive(true);
        if (auto* burst = effect->getComponent<engine::ParticleBurst>()) burst->Play();
    }
    GlobalAudioPlayer::PlaySFX("Power");
    co_await engine::waitSeconds(LevelUpSeconds);
    // The handle is resolved again, because the object may have gone during the one-second wait
    // and the earlier pointer would dangle.
    if (engine::SceneObject* shown = LevelUpParticle.get()) shown->setActive(false);
}

}  // namespace game
