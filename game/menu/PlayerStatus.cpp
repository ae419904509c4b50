/*
 * Draws the shown fighter's stats and next prices from the progress store. It keeps no copy of the
 * values, so whoever changes the store or the shown fighter has to call
 * Updatesliderandtextforplayer again, as PlayerUpgradeSystem does after a sale.
 */
#include "game/menu/PlayerStatus.h"

#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/menu/PlayerUpgradeSystem.h"
#include "game/menu/StatusText.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

namespace game {

void PlayerStatus::awake() { instance = this; }

// Relies on PlayerUpgradeSystem's awake, which sets its instance and stores missing starting
// values.
void PlayerStatus::start() { Updatesliderandtextforplayer(); }

void PlayerStatus::Updatesliderandtextforplayer() {
    using namespace menu;
    const int p = selections::characterSelection::currentPlayer;
    const engine::KeyValueStore& store = world().store();
    const float damage = store.getFloat(keys::indexed(keys::Playerdmglevel, p));
    const int health = store.getInt(keys::indexed(keys::Playerhealthlevel, p));
    const float speed = store.getFloat(keys::indexed(keys::Playerspeedlevel, p));
    setText(damage1, twoDecimals(damage));
    setText(dura1, std::to_string(health) + " ");
    setText(speed1, twoDecimals(speed));
    setSlider(damageslider1, damage);
    setSlider(duraslider1, static_cast<float>(health));
    setSlider(speedslider1, speed);

    const PlayerUpgradeSystem* upgrades = PlayerUpgradeSystem::instance.get();
    const PlayerUpgradeManager* ladder = upgrades ? upgrades->ladderOf(p) : nullptr;
    // Without a ladder the values above are already drawn, and only the price labels keep their
    // text.
    if (!ladder) return;
    // The stored count of bought steps doubles as the index of the next price: after 2 damage
    // steps it points to the third entry.
    showNextPrice(playercurrdamageprice, ladder->PlayerDamage, store.getInt(keys::indexed(keys::Playerdamage, p)),
                  LastPricedStep);
    showNextPrice(playercurrduraprice, ladder->PlayerHealth, store.getInt(keys::indexed(keys::Playerhealth, p)),
                  LastPricedStep);
    showNextPrice(playercurrspeedprice, ladder->PlayerSpeed, store.getInt(keys::indexed(keys::Playerspeed, p)),
                  LastPricedStep);
}

}  // namespace game
