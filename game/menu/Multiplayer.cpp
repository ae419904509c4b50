/*
 * Presents a randomly drawn opponent beside the player's stored strengths, counts down and then
 * loads the level. Enabling the component fills the player's bars and starts showopponent, which
 * draws the opponent and runs the countdown frame by frame. Respawn starts reroll, a second
 * routine that talks to the first only through the shared fields: stoptime ends the running
 * countdown, and currenttime is refilled for the presentation that reroll starts after its wait.
 */
#include "game/menu/Multiplayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/level/SceneLists.h"
#include "game/menu/LevelLoading.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr double ChoosingSeconds = 0.1;
// Besides timing the overlay, this wait gives the old countdown, which wakes once a frame, time to
// see stoptime before showopponent clears it again.
constexpr double RerollSeconds = 3.0;

}  // namespace

void Multiplayer::describe(engine::TypeBuilder<Multiplayer>& type) {
    type.field("Enemylist", &Multiplayer::Enemylist)
        .field("LoadingScreenforrespwan", &Multiplayer::LoadingScreenforrespwan)
        .field("Oppfoundtxt", &Multiplayer::Oppfoundtxt)
        .field("PlayerAttackFillBar", &Multiplayer::PlayerAttackFillBar)
        .field("PlayerSpeedFillBar", &Multiplayer::PlayerSpeedFillBar)
        .field("PlayerHealthFillBar", &Multiplayer::PlayerHealthFillBar)
        .field("EnemyAttackFillbar", &Multiplayer::EnemyAttackFillbar)
        .field("EnemySpeedFillBar", &Multiplayer::EnemySpeedFillBar)
        .field("EnemyHealthFillBar", &Multiplayer::EnemyHealthFillBar)
        .field("TimerImg", &Multiplayer::TimerImg)
        .field("Coutdown", &Multiplayer::Coutdown)
        .field("i", &Multiplayer::i)
        .field("currenttime", &Multiplayer::currenttime)
        .field("integernum", &Multiplayer::integernum)
        .field("stoptime", &Multiplayer::stoptime)
        .operation("Respawn", &Multiplayer::Respawn);
}

// An unset bar costs only a warning that names it, so the rest of the presentation still runs.
void Multiplayer::setBar(const SliderRef& bar, float value, std::string_view name) {
    if (engine::Slider* target = bar.get())
        target->setValue(value);
    else
        engine::log::warning(describeOwner(*this) + ": " + std::string(name) + " is not set");
}

void Multiplayer::showCountdown(bool shown) {
    if (engine::Text* text = Coutdown.get()) text->setEnabled(shown);
    if (engine::UiImage* ring = TimerImg.get()) ring->setEnabled(shown);
}

// The fighter index is read at each enabling, so the bars follow the current choice. Health is
// stored as an integer, unlike damage and speed, and has to be read with getInt and then converted
// for the slider.
void Multiplayer::onEnable() {
    const engine::KeyValueStore& store = world().store();
    const int fighter = selections::characterSelection::currentPlayer;
    setBar(PlayerAttackFillBar, store.getFloat(keys::indexed(keys::Playerdmglevel, fighter)), "PlayerAttackFillBar");
    setBar(PlayerSpeedFillBar, store.getFloat(keys::indexed(keys::Playerspeedlevel, fighter)), "PlayerSpeedFillBar");
    setBar(PlayerHealthFillBar, static_cast<float>(store.getInt(keys::indexed(keys::Playerhealthlevel, fighter))),
           "PlayerHealthFillBar");
    startRoutine(showopponent());
}

engine::Routine Multiplayer::showopponent() {
    // Cleared first, because a re-roll leaves it set and the countdown loop below would otherwise
    // end before its first pass.
    stoptime = false;
    setReferenceActive(Oppfoundtxt, true, "Oppfoundtxt", *this);
    // The draw below needs at least one element. Returning here also means that no countdown runs
    // and no level loads.
    if (Enemylist.empty()) {
        engine::log::error(describeOwner(*this) + ": Enemylist is empty, so there is no opponent to present");
        co_return;
    }
    i = world().random().range(0, static_cast<int>(Enemylist.size()));
    co_await engine::waitSeconds(ChoosingSeconds);

    // Only the drawn one: one shown earlier in this menu visit (the panel shown again) goes.
    for (const auto& opponent : Enemylist)
        if (engine::SceneObject* shown = opponent.get()) shown->setActive(false);
    activateListElement(Enemylist, i, "Enemylist", "the drawn opponent", *this);
    engine::Random& random = world().random();
    setBar(EnemyAttackFillbar, static_cast<float>(random.range(70, 100)), "EnemyAttackFillbar");
    setBar(EnemySpeedFillBar, static_cast<float>(random.range(60, 100)), "EnemySpeedFillBar");
    setBar(EnemyHealthFillBar, static_cast<float>(random.range(80, 100)), "EnemyHealthFillBar");
    // Published before the countdown, so the choice is in place by the time the level loads.
    selectedenemy = i;

    // currenttime is not reset here: the first presentation uses the field's initial 5 seconds, a
    // later one what reroll put there.
    while (currenttime > 0.0f && !stoptime) {
        showCountdown(true);
        const float frame = world().time().deltaTime();
        currenttime -= frame;
        // The share removed is 0.5 / currenttime per second. With a 0.02 second frame that is
        // about 0.002 of the ring at 5 seconds left and 0.01 at 1 second left.
        if (engine::UiImage* ring = TimerImg.get())  // drains faster as the time runs out
            ring->fillAmount = std::clamp(ring->fillAmount + (-0.5f / currenttime) * frame, 0.0f, 1.0f);
        // 4.6 shows as 5 and 2.4 as 2, so from 0.5 seconds down the label already reads 0 while
        // the loop goes on.
        integernum = static_cast<int>(std::lrint(currenttime));  // halves go to the even neighbour
        if (engine::Text* text = Coutdown.get()) text->text = std::to_string(integernum);
        co_await engine::waitEndOfFrame();
    }
    // Tells a countdown that ran out from one that was stopped: a re-roll at a shown 3 leaves
    // integernum at 3, and this routine ends without loading.
    if (integernum == 0) co_await menu::LoadAsynchronously(world());
}

void Multiplayer::Respawn() {
    GlobalAudioPlayer::PlaySFX("Multisound");
    startRoutine(reroll());
}

engine::Routine Multiplayer::reroll() {
    CurrencyManager* coins = CurrencyManager::instance.get();
    if (!coins) {
        engine::log::error(describeOwner(*this) +
                           ": no CurrencyManager in play, so the balance for a re-roll is unknown");
        co_return;
    }
    // 49 coins end the routine here with the countdown still running; 50 are enough.
    if (coins->GetCoins() < RerollCoins) co_return;
    setReferenceActive(Oppfoundtxt, false, "Oppfoundtxt", *this);
    stoptime = true;
    showCountdown(false);
    // showopponent relies on this refill for its next countdown.
    currenttime = CountdownSeconds;
    setReferenceActive(LoadingScreenforrespwan, true, "LoadingScreenforrespwan", *this);
    // Every opponent is hidden, since the overlay stands for a search whose result is not drawn
    // yet.
    for (const auto& opponent : Enemylist)
        if (engine::SceneObject* shown = opponent.get()) shown->setActive(false);
    co_await engine::waitSeconds(RerollSeconds);
    setReferenceActive(LoadingScreenforrespwan, false, "LoadingScreenforrespwan", *this);
    startRoutine(showopponent());
}

}  // namespace game
