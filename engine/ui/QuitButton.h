#pragma once
// Lets a control end the program: a button's binding calls Quit, and the run ends once the frame is over, as
// when the window is closed (the progress saved). Where the platform does not let a program end itself (a
// phone, whose apps are left through the system's own controls) the control's object hides itself when it
// first becomes active, so no player meets a button that cannot work.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class QuitButton : public Component {
public:
    static constexpr std::string_view typeName = "QuitButton";
    static void describe(TypeBuilder<QuitButton>& type) { type.operation("Quit", &QuitButton::Quit); }

    // Asks the world's runner to end the run at the end of this frame.
    void Quit();

protected:
    void awake() override;
};

}  // namespace engine
