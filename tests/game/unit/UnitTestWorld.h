#pragma once
// A world for the unit model's tests: its own content folder, the unit, camera, HUD and sound types registered, the
// selections back at their start values, captured log lines, and units built in one line (an object with a
// model child carrying the UnitAnimator). LogicProbe stands in for a unit's logic and FighterProbe for the
// fighter's combat; both note what they hear.

#include "../../engine/audio/AudioTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/progress/Selections.h"
#include "game/unit/IFighterCombat.h"
#include "game/unit/IUnitCombat.h"
#include "game/unit/Weapon.h"
#include "game/unit/UnitAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace game::testing {

// A unit's logic (an enemy's actions): notes the messages "Death" and "Ready" and the impact, "CheckForHit".
class LogicProbe : public engine::Component, public IUnitCombat {
public:
    static constexpr std::string_view typeName = "LogicProbe";
    static void describe(engine::TypeBuilder<LogicProbe>& type) {
        type.operation("Death", &LogicProbe::Death).operation("Ready", &LogicProbe::Ready);
    }

    std::vector<std::string> heard;

    void Death() { heard.emplace_back("Death"); }
    void Ready() { heard.emplace_back("Ready"); }
    void CheckForHit() override { heard.emplace_back("CheckForHit"); }

    int count(const std::string& message) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), message));
    }
};

// The fighter's combat: a LogicProbe that also notes the special power ("InstianteFireBall Fire") and offers the
// projectile launch a weapon bone, a facing and a carried weapon.
class FighterProbe : public LogicProbe, public IFighterCombat {
public:
    static constexpr std::string_view typeName = "FighterProbe";
    static void describe(engine::TypeBuilder<FighterProbe>& type) { type.inherit<LogicProbe>(); }

    engine::Handle<engine::SceneObject> weaponBone;
    DIRECTION facing = DIRECTION::Right;
    std::optional<Weapon> carried;

    void InstianteFireBall(const std::string& name) override { heard.push_back("InstianteFireBall " + name); }
    engine::SceneObject* GetWeaponBone() const override { return weaponBone.get(); }
    DIRECTION GetFacing() const override { return facing; }
    const Weapon* GetCurrentWeapon() const override { return carried ? &*carried : nullptr; }
};

using CaseName = engine::testsupport::CaseName;

// Prints a case by its name in failure messages.
template <class Case>
    requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class UnitTestWorld {
public:
    UnitTestWorld() {
        std::filesystem::create_directories(content.dir() / "prototypes");
        registerUnitTypes(world.types());
        registerCameraTypes(world.types());
        registerHudTypes(world.types());
        registerProgressTypes(world.types());
        selections::resetAll();
    }
    ~UnitTestWorld() { selections::resetAll(); }

    // A live object, active, at `position`.
    engine::SceneObject& spawn(const std::string& name, const std::string& tag = "Untagged",
                               glm::vec3 position = glm::vec3(0.0f), engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.createObject(name, parent);
        object.setTag(tag);
        object.transform().localPosition = position;
        return object;
    }

    // A component whose fields are set before it awakes, as the scene loader does.
    template <class T, class Setup>
    T& add(engine::SceneObject& object, Setup setup) {
        const bool wasActive = object.activeSelf();
        object.setActive(false);
        T& component = *object.addComponent<T>();
        setup(component);
        object.setActive(wasActive);
        return component;
    }
    template <class T>
    T& add(engine::SceneObject& object) {
        return add<T>(object, [](T&) {});
    }

    // The model under a unit: a child "Model" carrying an animator (without a controller) and the UnitAnimator.
    UnitAnimator& model(engine::SceneObject& unit) {
        engine::SceneObject& model = spawn("Model", "Untagged", {}, &unit);
        add<engine::Animator>(model);
        return add<UnitAnimator>(model);
    }

    // Runs `count` frames of `seconds` real time each.
    void frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) world.frame(seconds);
    }

    // Log lines exactly equal to `line`.
    int loggedExactly(const std::string& line) const {
        return static_cast<int>(std::count(log.lines.begin(), log.lines.end(), line));
    }

    engine::testing::TempContent content;
    engine::testing::LogCapture log;
    engine::World world{content.dir()};
};

}  // namespace game::testing
