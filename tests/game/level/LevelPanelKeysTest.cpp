// What each key and gamepad button does on each panel of the shipped level, as a desktop player meets them:
// the objective panel at the level's start, the pause panel opened with Escape, the interstitial that the pause
// brings up, and the revive, fail and level-complete panels as the game opens them during play. One row per
// panel and input: the control it presses, the control framed afterwards and what is on screen afterwards.

#include "LevelEndScene.h"

#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiAdOverlay.h"

#include <cctype>
#include <functional>
#include <memory>
#include <sstream>

namespace game::testing {
namespace {

enum class Panel { Objective, Pause, Interstitial, Revive, Fail, Complete };

const char* nameOf(Panel panel) {
    switch (panel) {
    case Panel::Objective: return "Objective";
    case Panel::Pause: return "Pause";
    case Panel::Interstitial: return "Interstitial";
    case Panel::Revive: return "Revive";
    case Panel::Fail: return "Fail";
    case Panel::Complete: return "Complete";
    }
    return "";
}

struct PanelKeyCase {
    Panel panel;
    const char* before;    // inputs used on the panel before, space-separated ("up" only shows the focus frame)
    const char* input;     // a key, or "pad " and a gamepad button
    const char* pressed;   // the control the input pressed; "" for none
    const char* framed;    // the control framed afterwards; "" when no frame shows
    const char* onScreen;  // the panels up afterwards ("Ad" a full-screen ad, "Quit" the run asked to end; a
                           // scene's name when the level was left; the objective panel again when it restarted)
};

std::string caseName(const ::testing::TestParamInfo<PanelKeyCase>& info) {
    std::string name = nameOf(info.param.panel);
    bool upper = true;
    const std::string before = info.param.before;
    for (const char c : (before.empty() ? "" : before + " then ") + info.param.input) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

void PrintTo(const PanelKeyCase& c, std::ostream* out) {
    *out << nameOf(c.panel) << ", " << (*c.before ? std::string(c.before) + " then " : "") << c.input;
}

class PanelKeys : public LevelEndScene, public ::testing::WithParamInterface<PanelKeyCase> {
protected:
    PanelKeys() {
        env.device.quittable = true;  // the desktop's pause panel, with its quit control
        env.networks.setOverlay(std::make_unique<engine::UiAdOverlay>(
            env.world, engine::UiAdOverlay::Controls{[this] { static_cast<void>(env.networks.close()); },
                                                     [this](std::uint64_t id) { env.networks.click(id); }}));
    }

    // Presses and releases a key or a gamepad button, then lets a few frames pass.
    void use(const std::string& input) {
        engine::InputState& keys = env.world.input();
        const bool pad = input.starts_with("pad ");
        const std::string name = pad ? input.substr(4) : input;
        pad ? keys.gamepadButton(0, name, true) : keys.keyDown(name);
        env.world.frame(LevelTestWorld::Frame);
        pad ? keys.gamepadButton(0, name, false) : keys.keyUp(name);
        env.run(0.05);
    }
    bool adUp() const { return env.networks.fullScreenAd().has_value(); }
    // Closes full-screen ads as the networks would on their close control, until none comes for a while.
    void closeAds() {
        for (int i = 0; i < 30; ++i) {
            if (adUp()) static_cast<void>(env.networks.close());
            env.world.frame(LevelTestWorld::Frame);
        }
        ASSERT_FALSE(adUp());
    }
    engine::FocusNavigator& navigator() const { return *env.at("/Canvas").getComponent<engine::FocusNavigator>(); }

    // Brings the level to the row's panel: through the player's keys to play and to the pause, a fall for the
    // revive offer, the manager's own calls for the fail and the win (as the fighter's refusal and the last wave).
    void open(Panel panel) {
        env.start("01_Game", 0, {0, 1, 1, 0, 0});
        ASSERT_EQ(env.loadError, "");
        env.run(0.1);
        ASSERT_TRUE(env.shown("/Canvas/ObjectivePanel"));
        if (panel == Panel::Objective) return;
        use("return");  // the player's own start
        env.run(1.0);   // long enough for the first interstitial to have loaded
        ASSERT_FALSE(env.shown("/Canvas/ObjectivePanel"));
        switch (panel) {
        case Panel::Pause:
        case Panel::Interstitial:
            use("escape");
            for (int i = 0; i < 120 && panel == Panel::Interstitial && !adUp(); ++i)
                env.world.frame(LevelTestWorld::Frame);
            if (panel == Panel::Pause) closeAds();
            ASSERT_TRUE(env.shown("/Canvas/PausePanel"));
            ASSERT_EQ(adUp(), panel == Panel::Interstitial);
            break;
        case Panel::Revive:
            fighter().getComponent<HealthSystem>()->SubstractHealth(10000.0f);
            env.run(3.2);
            ASSERT_TRUE(env.shown(Revive));
            break;
        case Panel::Fail:
            env.manager().levelfail();
            closeAds();
            ASSERT_TRUE(env.shown(Fail));
            break;
        case Panel::Complete:
            winAndOpenPanel();
            closeAds();
            break;
        case Panel::Objective: break;
        }
    }

    // Notes every press of a button on screen now, by the button's object name.
    void listenToButtons() {
        std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& object) {
            if (auto* button = object.getComponent<engine::Button>()) {
                button->clicked.add(this,
                                    [this, name = object.name()] { pressed_ += (pressed_.empty() ? "" : ",") + name; });
            }
            for (engine::SceneObject* child : object.children()) walk(*child);
        };
        for (engine::SceneObject* root : env.world.roots()) walk(*root);
    }

    std::string framed() const {
        const engine::FocusNavigator& focus = navigator();
        const engine::SceneObject* object = focus.focused.get();
        return focus.highlight->object().activeInHierarchy() && object ? object->name() : "";
    }
    std::string onScreen() {
        const std::pair<const char*, const char*> panels[] = {{"Objective", "/Canvas/ObjectivePanel"},
                                                              {"Pause", "/Canvas/PausePanel"},
                                                              {"Revive", Revive},
                                                              {"Fail", Fail},
                                                              {"Complete", Complete}};
        std::string up;
        const auto add = [&](const std::string& name) { up += (up.empty() ? "" : "+") + name; };
        if (const std::string& scene = env.world.scenes().activeScene(); scene != "01_Game")
            add(scene);  // the level was left
        else
            for (const auto& [name, path] : panels)
                if (env.at(path).activeInHierarchy()) add(name);
        if (adUp()) add("Ad");
        if (env.world.quitRequested()) add("Quit");
        return up;
    }

    std::string pressed_;
};

TEST_P(PanelKeys, DoWhatTheTableSays) {
    const PanelKeyCase& c = GetParam();
    open(c.panel);
    if (HasFatalFailure()) return;
    std::istringstream before(c.before);
    for (std::string input; before >> input;) use(input);
    listenToButtons();
    use(c.input);
    EXPECT_EQ(pressed_, c.pressed);
    EXPECT_EQ(framed(), c.framed);
    EXPECT_EQ(onScreen(), c.onScreen);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Level, PanelKeys, ::testing::Values(
    // The objective panel takes the first confirm at once; B has no way back there, Escape and directions show.
    PanelKeyCase{Panel::Objective, "", "return",    "StartButton", "", ""},
    PanelKeyCase{Panel::Objective, "", "space",     "StartButton", "", ""},
    PanelKeyCase{Panel::Objective, "", "pad a",     "StartButton", "", ""},
    PanelKeyCase{Panel::Objective, "", "pad start", "StartButton", "", ""},
    PanelKeyCase{Panel::Objective, "", "escape",    "", "StartButton", "Objective"},
    PanelKeyCase{Panel::Objective, "", "pad b",     "", "StartButton", "Objective"},
    PanelKeyCase{Panel::Objective, "", "down",      "", "StartButton", "Objective"},
    PanelKeyCase{Panel::Objective, "", "pad dpup",  "", "StartButton", "Objective"},
    // The pause panel, opened with Escape, shows its focus on RESUME.
    PanelKeyCase{Panel::Pause, "", "return",      "ResumeButton", "", ""},
    PanelKeyCase{Panel::Pause, "", "space",       "ResumeButton", "", ""},
    PanelKeyCase{Panel::Pause, "", "pad a",       "ResumeButton", "", ""},
    PanelKeyCase{Panel::Pause, "", "escape",      "ResumeButton", "", ""},
    PanelKeyCase{Panel::Pause, "", "pad b",       "ResumeButton", "", ""},
    PanelKeyCase{Panel::Pause, "", "pad start",   "ResumeButton", "", ""},
    PanelKeyCase{Panel::Pause, "", "down",        "", "RestartButton", "Pause"},
    PanelKeyCase{Panel::Pause, "", "up",          "", "ResumeButton", "Pause"},
    PanelKeyCase{Panel::Pause, "", "left",        "", "ResumeButton", "Pause"},
    PanelKeyCase{Panel::Pause, "", "right",       "", "ResumeButton", "Pause"},
    PanelKeyCase{Panel::Pause, "", "pad dpdown",  "", "RestartButton", "Pause"},
    PanelKeyCase{Panel::Pause, "", "pad dpright", "", "ResumeButton", "Pause"},
    PanelKeyCase{Panel::Pause, "down down", "down", "", "QuitButton", "Pause"},
    PanelKeyCase{Panel::Pause, "down down down", "return", "QuitButton", "QuitButton", "Pause+Quit"},
    PanelKeyCase{Panel::Pause, "down down down", "pad a", "QuitButton", "QuitButton", "Pause+Quit"},
    // The interstitial over the pause panel: its close is its only control.
    PanelKeyCase{Panel::Interstitial, "", "escape",    "Close", "ResumeButton", "Pause"},
    PanelKeyCase{Panel::Interstitial, "", "pad b",     "Close", "ResumeButton", "Pause"},
    PanelKeyCase{Panel::Interstitial, "", "pad start", "Close", "ResumeButton", "Pause"},
    PanelKeyCase{Panel::Interstitial, "", "return",    "Close", "ResumeButton", "Pause"},
    PanelKeyCase{Panel::Interstitial, "", "pad a",     "Close", "ResumeButton", "Pause"},
    PanelKeyCase{Panel::Interstitial, "", "down",      "", "Panel", "Pause+Ad"},  // the ad itself, to tap
    PanelKeyCase{Panel::Interstitial, "", "pad dpup",  "", "Close", "Pause+Ad"},
    // The revive offer, opened by the game during play: a jump or a confirm only shows the focus.
    PanelKeyCase{Panel::Revive, "", "space",     "", "ReviveButton", "Revive"},
    PanelKeyCase{Panel::Revive, "", "return",    "", "ReviveButton", "Revive"},
    PanelKeyCase{Panel::Revive, "", "pad a",     "", "ReviveButton", "Revive"},
    PanelKeyCase{Panel::Revive, "", "right",     "", "ReviveButton", "Revive"},
    PanelKeyCase{Panel::Revive, "", "escape",    "NoThanksButton", "Close", "Fail+Ad"},  // the fail's interstitial
    PanelKeyCase{Panel::Revive, "", "pad b",     "NoThanksButton", "Close", "Fail+Ad"},
    PanelKeyCase{Panel::Revive, "", "pad start", "ReviveButton", "", "Revive+Ad"},
    PanelKeyCase{Panel::Revive, "up", "right",       "", "NoThanksButton", "Revive"},
    PanelKeyCase{Panel::Revive, "up", "pad dpright", "", "NoThanksButton", "Revive"},
    PanelKeyCase{Panel::Revive, "up", "left",        "", "ReviveButton", "Revive"},
    PanelKeyCase{Panel::Revive, "up", "return",      "ReviveButton", "", "Revive+Ad"},
    PanelKeyCase{Panel::Revive, "up", "pad a",       "ReviveButton", "", "Revive+Ad"},
    // The fail panel.
    PanelKeyCase{Panel::Fail, "", "space",     "", "RestartButton", "Fail"},
    PanelKeyCase{Panel::Fail, "", "return",    "", "RestartButton", "Fail"},
    PanelKeyCase{Panel::Fail, "", "pad a",     "", "RestartButton", "Fail"},
    PanelKeyCase{Panel::Fail, "", "pad dpup",  "", "RestartButton", "Fail"},
    PanelKeyCase{Panel::Fail, "", "escape",    "HomeButton", "", "MainMenu+Ad"},
    PanelKeyCase{Panel::Fail, "", "pad b",     "HomeButton", "", "MainMenu+Ad"},
    PanelKeyCase{Panel::Fail, "", "pad start", "RestartButton", "", "Objective+Ad"},
    PanelKeyCase{Panel::Fail, "up", "up",          "", "DoubleRewardButton", "Fail"},
    PanelKeyCase{Panel::Fail, "up", "pad dpup",    "", "DoubleRewardButton", "Fail"},
    PanelKeyCase{Panel::Fail, "up", "right",       "", "DoubleRewardButton", "Fail"},
    PanelKeyCase{Panel::Fail, "up", "down",        "", "RestartButton", "Fail"},
    PanelKeyCase{Panel::Fail, "up", "return",      "RestartButton", "", "Objective+Ad"},
    // The level-complete panel: the jump still tapped as it opens presses nothing.
    PanelKeyCase{Panel::Complete, "", "space",     "", "NextButton", "Complete"},
    PanelKeyCase{Panel::Complete, "", "return",    "", "NextButton", "Complete"},
    PanelKeyCase{Panel::Complete, "", "pad a",     "", "NextButton", "Complete"},
    PanelKeyCase{Panel::Complete, "", "left",      "", "NextButton", "Complete"},
    PanelKeyCase{Panel::Complete, "", "escape",    "HomeButton", "", "MainMenu+Ad"},
    PanelKeyCase{Panel::Complete, "", "pad b",     "HomeButton", "", "MainMenu+Ad"},
    PanelKeyCase{Panel::Complete, "", "pad start", "NextButton", "", "Objective+Ad"},  // level 2 under an ad
    PanelKeyCase{Panel::Complete, "up", "left",       "", "HomeButton", "Complete"},
    PanelKeyCase{Panel::Complete, "up", "pad dpleft", "", "HomeButton", "Complete"},
    PanelKeyCase{Panel::Complete, "up", "right",      "", "NextButton", "Complete"},
    PanelKeyCase{Panel::Complete, "up", "space",      "NextButton", "", "Objective+Ad"},
    PanelKeyCase{Panel::Complete, "up", "pad a",      "NextButton", "", "Objective+Ad"}),
    caseName);
// clang-format on

}  // namespace
}  // namespace game::testing
