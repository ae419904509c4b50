#include "game/menu/PlayerUpgradeSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleBurst.h"
#include "engine/core/KeyValueStore.h"
#include "game/level/SceneLists.h"
#include "game/menu/BuyWarning.h"
#include "game/menu/PlayerStatus.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

namespace game {
namespace {

using Stat = PlayerUpgradeSystem::Stat;

constexpr double LevelUpSeconds = 1.0;

// Per stat: its value key, its step key and its button.
struct StatRow {
    Stat stat;
    std::string_view valueKey;
    std::string_view stepKey;
    int button;
};

constexpr StatRow Rows[] = {{Stat::Damage, keys::Playerdmglevel, keys::Playerdamage, 0},
                            {Stat::Health, keys::Playerhealthlevel, keys::Playerhealth, 1},
                            {Stat::Speed, keys::Playerspeedlevel, keys::Playerspeed, 2}};

const StatRow& rowOf(Stat stat) { return Rows[static_cast<int>(stat)]; }

const std::vector<int>& pricesOf(const PlayerUpgradeManager& ladder, Stat stat) {
    switch (stat) {
    case Stat::Damage: return ladder.PlayerDamage;
    case Stat::Health: return ladder.PlayerHealth;
    case Stat::Speed: break;
    }
    return ladder.PlayerSpeed;
}

int shownFighter() { return selections::characterSelection::currentPlayer; }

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

void PlayerUpgradeSystem::awake() {
    instance = this;
    ladders_.clear();
    for (const std::string& name : Upgrade) {
        const auto* ladder = world().resources().load<PlayerUpgradeManager>(name);
        if (!ladder) {
            engine::log::error(describeOwner(*this) + ": Upgrade names \"" + name +
                               "\", which is no PlayerUpgradeManager asset in content/assets");
        } else if (const std::string problem = ladder->problem(); !problem.empty()) {
            engine::log::error(describeOwner(*this) + ": the asset \"" + name + "\": " + problem);
            ladder = nullptr;
        }
        ladders_.push_back(ladder);
    }
    initialvalues();
    loadStepCounters();
}

void PlayerUpgradeSystem::start() { onstartbuttonCheck(); }

const PlayerUpgradeManager* PlayerUpgradeSystem::ladderOf(int fighter) const {
    if (fighter < 0 || fighter >= static_cast<int>(ladders_.size())) {
        engine::log::error(describeOwner(*this) + ": Upgrade has no ladder for fighter " + std::to_string(fighter) +
                           " (it has " + std::to_string(ladders_.size()) + ")");
        return nullptr;
    }
    return ladders_[static_cast<std::size_t>(fighter)];
}

int& PlayerUpgradeSystem::counter(Stat stat) {
    switch (stat) {
    case Stat::Damage: return CurrentPricefordamage;
    case Stat::Health: return CurrentPriceforHealth;
    case Stat::Speed: break;
    }
    return CurrentPriceforspeed;
}

void PlayerUpgradeSystem::loadStepCounters() {
    const engine::KeyValueStore& store = world().store();
    for (const StatRow& row : Rows) counter(row.stat) = store.getInt(keys::indexed(row.stepKey, shownFighter()), 0);
}

void PlayerUpgradeSystem::initialvalues() {
    const int p = shownFighter();
    const PlayerUpgradeManager* ladder = ladderOf(p);
    if (!ladder) return;
    engine::KeyValueStore& store = world().store();
    const std::string damage = keys::indexed(keys::Playerdmglevel, p);
    const std::string health = keys::indexed(keys::Playerhealthlevel, p);
    const std::string speed = keys::indexed(keys::Playerspeedlevel, p);
    if (!store.hasKey(damage)) store.setFloat(damage, ladder->Initalvalofdamage);
    if (!store.hasKey(health)) store.setInt(health, ladder->Initialvalofhealth);
    if (!store.hasKey(speed)) store.setFloat(speed, ladder->initailvalofspeed);
}

bool PlayerUpgradeSystem::isUnlocked(int _playerNo) const {
    return world().store().getInt(keys::indexed(keys::Player, _playerNo), 0) == 1;
}

bool PlayerUpgradeSystem::isMaxed(Stat stat, int _playerNo) const {
    const PlayerUpgradeManager* ladder = ladderOf(_playerNo);
    if (!ladder) return true;  // nothing to sell
    const int bought = world().store().getInt(keys::indexed(rowOf(stat).stepKey, _playerNo), 0);
    return bought >= static_cast<int>(pricesOf(*ladder, stat).size());
}

void PlayerUpgradeSystem::setButtons(bool shown) {
    for (const ObjectRef& button : buttons)
        if (engine::SceneObject* target = button.get()) target->setActive(shown);
}

void PlayerUpgradeSystem::onstartbuttonCheck() {
    setButtons(true);
    const int p = shownFighter();
    const bool owned = isUnlocked(p);
    for (const StatRow& row : Rows) {
        if (owned && !isMaxed(row.stat, p)) continue;
        if (row.button < static_cast<int>(buttons.size()))
            if (engine::SceneObject* button = buttons[static_cast<std::size_t>(row.button)].get())
                button->setActive(false);
    }
}

void PlayerUpgradeSystem::buttonoff() { setButtons(false); }

void PlayerUpgradeSystem::buttonon() { setButtons(true); }

void PlayerUpgradeSystem::Upgradedamage() { buy(Stat::Damage); }

void PlayerUpgradeSystem::Upgradedura() { buy(Stat::Health); }

void PlayerUpgradeSystem::Upgradespeed() { buy(Stat::Speed); }

void PlayerUpgradeSystem::buy(Stat stat) {
    const int p = shownFighter();
    const PlayerUpgradeManager* ladder = ladderOf(p);
    if (!ladder) return;
    const std::vector<int>& prices = pricesOf(*ladder, stat);
    int& step = counter(stat);
    if (step < 0 || step >= static_cast<int>(prices.size())) {
        engine::log::warning(describeOwner(*this) + ": fighter " + std::to_string(p) + " has no step " +
                             std::to_string(step) + " on that ladder to sell");
        return;
    }
    CurrencyManager* coins = CurrencyManager::instance.get();
    if (!coins) {
        engine::log::error(describeOwner(*this) + ": no CurrencyManager in play, so nothing can be bought");
        return;
    }
    const int price = prices[static_cast<std::size_t>(step)];
    if (coins->GetCoins() < price) {
        startRoutine(menu::showBuyWarning(buyWarning));
        return;
    }
    GlobalAudioPlayer::PlaySFX("itempur");
    startRoutine(levelUp());

    engine::KeyValueStore& store = world().store();
    const StatRow& row = rowOf(stat);
    const std::string valueKey = keys::indexed(row.valueKey, p);
    const auto index = static_cast<std::size_t>(step);
    switch (stat) {
    case Stat::Damage: store.setFloat(valueKey, store.getFloat(valueKey) + ladder->damagevalues[index]); break;
    case Stat::Health: store.setInt(valueKey, store.getInt(valueKey) + ladder->healthvalues[index]); break;
    case Stat::Speed: store.setFloat(valueKey, store.getFloat(valueKey) + ladder->speedvalues[index]); break;
    }
    ++step;
    store.setInt(keys::indexed(row.stepKey, p), step);

    if (PlayerStatus* status = PlayerStatus::instance.get())
        status->Updatesliderandtextforplayer();
    else
        engine::log::warning(describeOwner(*this) + ": no PlayerStatus in play, so the new values are not shown");
    onstartbuttonCheck();
    coins->SubtractCoins(price);
}

engine::Routine PlayerUpgradeSystem::levelUp() {
    engine::SceneObject* effect = LevelUpParticle.get();
    if (effect) {
        effect->setActive(false);
        effect->setActive(true);
        if (auto* burst = effect->getComponent<engine::ParticleBurst>()) burst->Play();
    }
    GlobalAudioPlayer::PlaySFX("Power");
    co_await engine::waitSeconds(LevelUpSeconds);
    if (engine::SceneObject* shown = LevelUpParticle.get()) shown->setActive(false);
}

}  // namespace game
