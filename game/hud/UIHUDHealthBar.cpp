#include "game/hud/UIHUDHealthBar.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/LevelHooks.h"
#include "game/unit/HealthSystem.h"
#include "game/unit/IEnemyPortrait.h"

#include <string>

namespace game {
namespace {
constexpr float EnemyBarHideDelay = 2.0f;  // seconds the bar of a beaten enemy stays up
}  // namespace

void UIHUDHealthBar::onEnable() {
    HealthSystem::onHealthChange.add(this, [this](float percentage, engine::SceneObject* unit) {
        onHealthChange(percentage, unit);
    });
}

void UIHUDHealthBar::onDisable() { HealthSystem::onHealthChange.remove(this); }

void UIHUDHealthBar::start() {
    if (!isPlayer) {
        startRoutine(hideNextFrame());
        return;
    }
    // In a level the chosen fighter is the level's to say; fighterPrototype serves where there is no level.
    if (const ILevelFlow* level = LevelHooks::level()) {
        showFighterOf(level->chosenFighterPrototype());
        return;
    }
    if (fighterPrototype) ShowFighter(fighterPrototype.get());
}

engine::Routine UIHUDHealthBar::hideNextFrame() {
    co_await engine::nextFrame();
    HideOnDestroy();
}

void UIHUDHealthBar::onHealthChange(float percentage, engine::SceneObject* unit) {
    if (!unit) return;
    if (isPlayer) {
        if (unit->compareTag("Player") && HpBar) HpBar->setValue(percentage);
        return;
    }
    if (unit->compareTag("Enemy")) showEnemy(percentage, *unit);
}

void UIHUDHealthBar::showEnemy(float percentage, engine::SceneObject& enemy) {
    setVisualsActive(true);
    if (HpBar) HpBar->setValue(percentage);
    const IEnemyPortrait* portrait = enemy.getComponent<IEnemyPortrait>();
    // Every hit shows the bar again: by reference and only when changed, so that a hit copies no strings.
    static const std::string none;
    const std::string& name = portrait ? portrait->GetEnemyName() : none;
    const std::string& image = portrait ? portrait->GetEnemyImage() : none;
    if (nameField && nameField->text != name) nameField->text = name;
    if (playerPortrait && playerPortrait->sprite != image) playerPortrait->sprite = image;
    if (percentage == 0.0f) invoke("HideOnDestroy", EnemyBarHideDelay);
}

void UIHUDHealthBar::ShowFighter(engine::SceneObject* prototype) {
    fighterPrototype = prototype;
    showFighterOf(prototype);
}

void UIHUDHealthBar::showFighterOf(const engine::SceneObject* prototype) {
    const HealthSystem* health = prototype ? prototype->getComponent<HealthSystem>() : nullptr;
    if (!health) {
        engine::log::warning("The health bar " + object().path() + " was given the fighter " +
                             (prototype ? "'" + prototype->name() + "', which has no HealthSystem" : "none") +
                             "; no portrait or name shown");
        return;
    }
    if (playerPortrait) playerPortrait->sprite = health->HUDPortrait;
    if (nameField) nameField->text = health->PlayerName;
}

void UIHUDHealthBar::HideOnDestroy() { setVisualsActive(false); }

void UIHUDHealthBar::setVisualsActive(bool active) {
    // A visual on the bar's own object or above it is left alone: deactivating it would stop the bar listening.
    auto holdsBar = [this](const engine::SceneObject& visual) {
        for (const engine::SceneObject* o = &object(); o; o = o->parent())
            if (o == &visual) return true;
        return false;
    };
    auto set = [&](engine::Component* visual) {
        if (visual && !holdsBar(visual->object())) visual->object().setActive(active);
    };
    set(HpBar.get());
    set(nameField.get());
    set(playerPortrait.get());
}

}  // namespace game
