#pragma once
// The belt list of the adventure mode: one button per belt, in belt order, each with its lock image. The
// first time the list is shown, the belts beyond "beltunlock" (1 when missing) are locked: not pressable, with
// their lock image shown. A belt button calls Selectbelt with its belt number; the scene then opens that
// belt's level list.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/progress/Selections.h"

#include <vector>

namespace game {

class Beltselection : public engine::Component, public selections::Beltselection {
public:
    static constexpr std::string_view typeName = "Beltselection";
    static void describe(engine::TypeBuilder<Beltselection>& type) {
        type.field("beltButtons", &Beltselection::beltButtons)
            .field("beltLockedImg", &Beltselection::beltLockedImg)
            .operation("Selectbelt", &Beltselection::Selectbelt);
    }

    std::vector<engine::Handle<engine::Button>> beltButtons;       // in belt order
    std::vector<engine::Handle<engine::SceneObject>> beltLockedImg;  // parallel to beltButtons

    // beltNum := the belt's number, from 1.
    void Selectbelt(int _beltType);

protected:
    // The lock display, once, when the list is first shown (in that same frame).
    void onEnable() override;

private:
    bool locksShown_ = false;
};

}  // namespace game
