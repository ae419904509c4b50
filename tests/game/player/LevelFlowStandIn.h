#pragma once
// Stands in for the level's manager behind LevelHooks, so the fighter's tests need no level scene: it registers
// as the level flow when it awakes and notes what the fighter tells it.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/LevelHooks.h"

#include <optional>

namespace game::testing {

class LevelFlowStandIn : public engine::Component, public ILevelFlow {
public:
    static constexpr std::string_view typeName = "LevelFlowStandIn";
    static void describe(engine::TypeBuilder<LevelFlowStandIn>&) {}

    bool over = false;
    bool fell = false;
    std::optional<glm::vec3> revivePosition;
    glm::quat reviveRotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool isLevelOver() const override { return over; }
    void fighterFell() override { fell = true; }
    void markRevivePoint(glm::vec3 position, glm::quat rotation) override {
        revivePosition = position;
        reviveRotation = rotation;
    }
    void showrevivepanel() override { ++revivePanelsAsked; }
    void increaseprogress() override { ++progressSteps; }

    int revivePanelsAsked = 0;
    int progressSteps = 0;

protected:
    void awake() override { LevelHooks::setLevel(this); }
};

}  // namespace game::testing
