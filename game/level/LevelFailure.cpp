// The lost level's end on GameMangaer: the revive offer after the fighter's fall, the fail panel with its
// consolation prize, and the revive that puts a new fighter where the old one fell.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/KeyValueStore.h"
#include "game/enemy/EnemyManager.h"
#include "game/level/GameMangaer.h"
#include "game/level/LevelCalls.h"
#include "game/level/SceneLists.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Selections.h"

#include <string>

namespace game {
namespace {

constexpr int FailPanel = 1;  // panels: the fail panel
constexpr int FailPrizeMin = 50;
constexpr int FailPrizeEnd = 150;  // exclusive
constexpr float ReviveSeconds = 0.2f;
constexpr float EnemiesResumeSeconds = 0.5f;

}  // namespace

// A mode that was not saved reads as 0. Any value other than the three named modes, versus
// included, goes straight to levelfail.
void GameMangaer::showrevivepanel() {
    switch (static_cast<GameMode>(world().store().getInt(keys::ModetoPlay, 0))) {
    case GameMode::Adventure:
    case GameMode::Destruction:
    case GameMode::Monster: setReferenceActive(Revivepanel, true, "Revivepanel", *this); break;
    default: levelfail(); break;  // versus has no revive
    }
}

void GameMangaer::levelfail() {
    GlobalAudioPlayer::PlaySFX("Losesound");
    setReferenceActive(Revivepanel, false, "Revivepanel", *this);
    levelcalls::showInterstitial();
    // front() needs an element, so the list is tested for being empty before its first control is
    // hidden.
    if (world().store().getInt(keys::ModetoPlay, 0) == static_cast<int>(GameMode::Versus) &&
        !failpanelbutton.empty())
        setReferenceActive(failpanelbutton.front(), false, "failpanelbutton element 0", *this);
    activateListElement(panels, FailPanel, "panels", "the fail panel", *this);
    // The end is exclusive, so the prize is 50 to 149. It is kept in the field because For2xReward
    // later takes back and doubles this same amount.
    lvlfailprize = world().random().range(FailPrizeMin, FailPrizeEnd);
    levelcalls::setText(levelfailedtotalprizetext, std::to_string(lvlfailprize), "levelfailedtotalprizetext", *this);
    if (CurrencyManager* coins = CurrencyManager::instance.get())
        coins->AddCoins(lvlfailprize);
    else
        engine::log::error("no CurrencyManager in play: the fail prize cannot be paid");
}

void GameMangaer::Revive() { startRoutine(getrevive()); }

// The fighter appears 0.2 seconds after the start and the enemies wake 0.5 seconds after that,
// about 0.7 seconds in all.
engine::Routine GameMangaer::getrevive() {
    co_await engine::waitSeconds(ReviveSeconds);
    setReferenceActive(Revivepanel, false, "Revivepanel", *this);
    isgamefailed = false;
    const engine::SceneObject* marker = PrevPosbeforRevived.get();
    if (!marker) engine::log::error(describeOwner(*this) + ": PrevPosbeforRevived is not set, so no fighter can be revived");
    const engine::SceneObject* fighter = chosenFighter();
    // The marker gives only the position; the facing comes from the prototype. instantiatedPlayer
    // is replaced here, before onrespawn is raised, so a listener that reads it finds the new
    // fighter.
    if (marker && fighter)
        instantiatedPlayer = &world().instantiate(*fighter, marker->transform().position(), fighter->transform().rotation());
    co_await engine::waitSeconds(EnemiesResumeSeconds);
    onrespawn.raise();
    // Reverses the switching off of the enemies that fighterFell did when the fighter went down.
    EnemyManager::EnableAllEnemyAi();
}

}  // namespace game
