// The fighters' animation content: the controller every fighter plays declares the parameters the combat code
// sets, sends each attack trigger to its clip, and its clips call the operations the combat code listens for at
// the right moments. The behaviour is checked on a bare skeleton (bones without meshes) playing the shipped
// controller, frame by frame.

#include "AnimTestSupport.h"

#include "engine/anim/AnimationLibrary.h"

#include <filesystem>
#include <map>

namespace engine::testing {
namespace {

// Two kinds of check share the tables below. The first reads the loaded data directly: parameters
// by name, any-state transitions by trigger, clip events by operation. The second builds a World
// in FighterPlay, with a CombatEar and an Animator on one object, and steps it at 60 frames a
// second. A test there sets parameters, lets time pass, then compares the current state and the
// calls the ear has counted. The Attacks table drives both kinds, so a row added to it is checked
// as data and also played.
const std::string Controller = "Fighter";

AnimationLibrary& shipped() { return AnimationLibrary::forContentDir(BRAWLER_CONTENT_DIR); }
const AnimatorController& fighter() { return shipped().controller(Controller); }

// Matches the whole operation name and ignores the event's time and argument. A clip without
// events gives 0, so the same call can assert that an operation is present or that it is absent.
int countOf(const AnimationClip& clip, std::string_view operation) {
    return static_cast<int>(std::count_if(clip.events.begin(), clip.events.end(),
                                          [&](const AnimationEvent& e) { return e.operation == operation; }));
}

// The clip of the state an any-state transition on `trigger` leads to; nullptr when none does.
const AnimationClip* clipStartedBy(const AnimatorController& controller, std::string_view trigger) {
    // The controller links its parts by index: the any-state list holds positions in transitions,
    // and a transition holds positions in parameters and states. The first match in list order
    // wins, and any further conditions on that transition are not looked at.
    for (int index : controller.anyStateTransitions) {
        const AnimatorTransition& t = controller.transitions[static_cast<std::size_t>(index)];
        for (const TransitionCondition& c : t.conditions)
            if (c.mode == ConditionMode::Set &&
                controller.parameters[static_cast<std::size_t>(c.parameter)].name == trigger)
                return controller.states[static_cast<std::size_t>(t.to)].clip;
    }
    return nullptr;
}

// ----------------------------------------------------------------------------------------------------------------
// The files.

struct ParameterCase {
    const char* name;
    ParameterType type;
};

// "Defend" and "Death" are each set both ways by the combat code (a held block and a one-off block; the
// fighter's death flag and an enemy's death trigger). The animator lets a bool take a trigger and a trigger take
// a bool, so each is declared once, with the type its transitions need.
const ParameterCase Parameters[] = {
    {"Idle", ParameterType::Trigger},         {"Hit1", ParameterType::Trigger},
    {"Hit2", ParameterType::Trigger},         {"Defend", ParameterType::Trigger},
    {"Pickup", ParameterType::Trigger},       {"JumpUp", ParameterType::Trigger},
    {"KnockDown_Up", ParameterType::Trigger}, {"KnockDown_Down", ParameterType::Trigger},
    {"KnockDown_End", ParameterType::Trigger}, {"StandUp", ParameterType::Trigger},
    {"GroundHit", ParameterType::Trigger},    {"Dancinghiphop", ParameterType::Trigger},
    {"Dance", ParameterType::Trigger},        {"Combo1", ParameterType::Trigger},
    {"Combo2", ParameterType::Trigger},       {"Run", ParameterType::Bool},
    {"Death", ParameterType::Bool},           {"isGrounded", ParameterType::Bool},
    {"Falling", ParameterType::Bool},         {"JumpInProgress", ParameterType::Bool},
    {"JumpKickActive", ParameterType::Bool},  {"isDead", ParameterType::Bool},
    {"IsDancing", ParameterType::Bool},       {"MovementSpeed", ParameterType::Float},
};

TEST(FighterContent, DeclaresEveryParameterTheCombatCodeSets) {
    const AnimatorController& controller = fighter();
    for (const ParameterCase& p : Parameters) {
        SCOPED_TRACE(p.name);
        const int index = controller.findParameter(p.name);
        // This has to stop the test: a negative index means the name was not found, and the cast
        // below would turn it into a huge subscript.
        ASSERT_GE(index, 0);
        EXPECT_EQ(controller.parameters[static_cast<std::size_t>(index)].type, p.type);
    }
}

// One row serves the data check and the played check. The trigger is also the name of the state
// expected while the attack plays, and it becomes part of the GoogleTest name, so it must be
// unique and made of letters, digits and underscores only.
struct AttackCase {
    std::string trigger;
    // Written out because the trigger does not always give it: SpecialPower plays
    // Fighter_PowerMove.
    std::string clip;
    int impacts;  // Check4Hit events: the jump kick hits through its own routine, the special power through its object
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AttackCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const AttackCase& attack, std::ostream* out) { *out << attack.trigger; }

const AttackCase Attacks[] = {
    {"Punch1", "Fighter_Punch1", 1},           {"Punch2", "Fighter_Punch2", 1},
    {"Punch3", "Fighter_Punch3", 1},           {"Kick1", "Fighter_Kick1", 1},
    {"Kick2", "Fighter_Kick2", 1},             {"Kick3", "Fighter_Kick3", 1},
    {"RunningPunch", "Fighter_RunningPunch", 1}, {"RunningKick", "Fighter_RunningKick", 1},
    {"GroundPunch", "Fighter_GroundPunch", 1}, {"GroundKick", "Fighter_GroundKick", 1},
    {"JumpKick", "Fighter_JumpKick", 0},       {"MegaCombo", "Fighter_MegaCombo", 1},
    {"SpecialPower", "Fighter_PowerMove", 0}, {"WeaponAttack", "Fighter_WeaponAttack", 1},
};

TEST(FighterContent, EachAttackTriggerPlaysItsClipWithOneImpactInsideIt) {
    const AnimatorController& controller = fighter();
    for (const AttackCase& attack : Attacks) {
        SCOPED_TRACE(attack.trigger);
        // Checked apart from the transition, so that an undeclared parameter can be told from a
        // declared one that no any-state transition uses.
        ASSERT_GE(controller.findParameter(attack.trigger), 0);
        const AnimationClip* clip = clipStartedBy(controller, attack.trigger);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, attack.clip);
        EXPECT_EQ(countOf(*clip, "Check4Hit"), attack.impacts);
        // The combat code schedules the end of every attack from the attack's duration; a Ready event as well
        // would end the next link of a chain the moment it starts.
        EXPECT_EQ(countOf(*clip, "Ready"), 0);
        for (const AnimationEvent& e : clip->events) {
            EXPECT_GE(e.time, 0.0f) << e.operation;
            EXPECT_LE(e.time, clip->length) << e.operation;
            if (e.operation == "Check4Hit") {
                EXPECT_GT(e.time, 0.0f);  // an impact at the very start or end could never be seen swinging
                // The last quarter of the clip must be free of impacts: in a clip of 0.4 s the hit
                // has to come before 0.3 s.
                EXPECT_LT(e.time, 0.75f * clip->length);
            }
        }
    }
}

// The limits are inclusive and in seconds. The chain test further down leans on them: it sends the
// next trigger 0.25 s into Punch1, which a punch of at least 0.35 s is still playing.
TEST(FighterContent, TimingsStayGameLike) {
    for (const char* punch : {"Fighter_Punch1", "Fighter_Punch2", "Fighter_Punch3"}) {
        EXPECT_GE(shipped().clip(punch).length, 0.35f) << punch;
        EXPECT_LE(shipped().clip(punch).length, 0.5f) << punch;
    }
    for (const char* kick : {"Fighter_Kick1", "Fighter_Kick2", "Fighter_Kick3"}) {
        EXPECT_GE(shipped().clip(kick).length, 0.5f) << kick;
        EXPECT_LE(shipped().clip(kick).length, 0.6f) << kick;
    }
}

TEST(FighterContent, EffectEventsNameWhatTheGameHas) {
    const std::filesystem::path sounds = std::filesystem::path(BRAWLER_CONTENT_DIR) / "sounds";
    // Goes through the states rather than the clip files, so a clip that no state plays is not
    // looked at, and one shared by two states is checked twice.
    for (const AnimatorState& state : fighter().states) {
        SCOPED_TRACE(state.clip->name);
        for (const AnimationEvent& e : state.clip->events) {
            // Null when the argument holds another type, so the assertions below check the type
            // and guard the dereference at once. Events that take no text pass through with a null
            // here.
            const std::string* text = std::get_if<std::string>(&e.argument);
            if (e.operation == "PlaySFX") {
                ASSERT_NE(text, nullptr);
                // The argument is the file name without its extension: "FootStep" needs
                // sounds/FootStep.wav.
                EXPECT_TRUE(std::filesystem::exists(sounds / (*text + ".wav"))) << *text;
            }
            if (e.operation == "SpecialPower") {
                ASSERT_NE(text, nullptr);
                EXPECT_FALSE(text->empty());
            }
            if (e.operation == "CamShake") {
                // Asserted before the value is read, because std::get throws when the variant
                // holds another type.
                ASSERT_TRUE(std::holds_alternative<float>(e.argument));
                EXPECT_GT(std::get<float>(e.argument), 0.0f);
            }
        }
    }
    // The loop above would also pass if no clip had a SpecialPower event, so its presence is
    // counted here.
    EXPECT_EQ(countOf(shipped().clip("Fighter_PowerMove"), "SpecialPower"), 1);
}

// ----------------------------------------------------------------------------------------------------------------
// Playing it.

// Notes the operations the fighter's clips call, as the unit's animator bridge would receive them.
class CombatEar : public Component {
public:
    static constexpr std::string_view typeName = "CombatEar";
    static void describe(TypeBuilder<CombatEar>& type) {
        // An event finds its method through the name given here. The parameter lists agree with
        // the argument types checked above: text for PlaySFX and SpecialPower, a float for
        // CamShake.
        type.operation("Check4Hit", &CombatEar::Check4Hit)
            .operation("Ready", &CombatEar::Ready)
            .operation("PlaySFX", &CombatEar::PlaySFX)
            .operation("SpecialPower", &CombatEar::SpecialPower)
            .operation("CamShake", &CombatEar::CamShake)
            .operation("ShowDustEffectJump", &CombatEar::ShowDustEffectJump)
            .operation("ShowDustEffectLand", &CombatEar::ShowDustEffectLand);
    }

    // Calls with a text argument are counted per text, under keys such as "PlaySFX FootStep"; the
    // bare name "PlaySFX" stays at 0. Nothing clears the counts during a test.
    std::map<std::string, int> heard;

    void Check4Hit() { ++heard["Check4Hit"]; }
    void Ready() { ++heard["Ready"]; }
    void PlaySFX(std::string name) { ++heard["PlaySFX " + name]; }
    void SpecialPower(std::string name) { ++heard["SpecialPower " + name]; }
    void CamShake(float) { ++heard["CamShake"]; }
    void ShowDustEffectJump() { ++heard["ShowDustEffectJump"]; }
    void ShowDustEffectLand() { ++heard["ShowDustEffectLand"]; }

    // Uses find because operator[] would insert a missing key and cannot be called on a const map.
    int count(const std::string& call) const {
        const auto it = heard.find(call);
        return it == heard.end() ? 0 : it->second;
    }
};

class FighterPlay : public ::testing::Test {
protected:
    FighterPlay() {
        registerAnimationTypes(world_.types());
        world_.types().add<CombatEar>();
        SceneObject& model = world_.createObject("Model");
        // Builds the skeleton from the controller's own bone paths, so the clips find their bones
        // here without a mesh.
        for (const std::string& path : fighter().bonePaths) {
            SceneObject* parent = &model;
            std::size_t begin = 0;
            while (begin <= path.size()) {
                // The last part of a path has no slash after it, so npos is cut down to the path's
                // size. "Hips/ArmL" gives "Hips" with begin moving to 5, then "ArmL" with begin
                // moving to 10, past the size of 9, which ends the loop.
                const std::size_t slash = std::min(path.find('/', begin), path.size());
                const std::string name = path.substr(begin, slash - begin);
                SceneObject* child = parent->find(name);
                // Paths share their beginnings, so a bone made for an earlier path is reused.
                // Creating it again would leave two siblings of the same name.
                parent = child ? child : &world_.createObject(name, parent);
                begin = slash + 1;
            }
        }
        ear_ = model.addComponent<CombatEar>();
        animator_ = model.addComponent<Animator>();
        animator_->setController(Controller);
        // Six frames let the animator settle in its default state before the test body acts.
        seconds(0.1);
    }
    // The members outlive this body, so the log can still be read here. GoogleTest destroys the
    // fixture before it closes the test, so a failure raised here counts against that test.
    ~FighterPlay() override {
        EXPECT_EQ(log_.count(log::Level::Warning, {}), 0) << log_.dump();
        EXPECT_EQ(log_.count(log::Level::Error, {}), 0) << log_.dump();
    }

    // Rounds to whole frames, so 0.15 s is 9 frames and anything under half a frame runs none. The
    // callback runs before each frame, so what it sets is there when that frame is worked out.
    void seconds(double duration, const std::function<void()>& eachFrame = {}) {
        const int frames = static_cast<int>(std::lround(duration * 60.0));
        for (int i = 0; i < frames; ++i) {
            if (eachFrame) eachFrame();
            world_.frame(1.0 / 60.0);
        }
    }
    bool playing(std::string_view state) const { return animator_->currentStateInfo().isName(state); }
    std::string_view current() const { return animator_->currentStateInfo().name; }

    // Declared first so that it is listening while the world and the system are built, and is
    // destroyed after them. The system refers to the world, so it must stay declared below it.
    LogCapture log_;
    World world_{BRAWLER_CONTENT_DIR};
    AnimationSystem system_{world_};
    CombatEar* ear_ = nullptr;
    Animator* animator_ = nullptr;
};

TEST_F(FighterPlay, WalksRunsAndStopsByMovementSpeedAndRun) {
    EXPECT_TRUE(playing("Idle"));
    animator_->setFloat("MovementSpeed", 0.2f);  // a grounded body's own fall speed is not a walk
    seconds(0.3);
    EXPECT_TRUE(playing("Idle")) << current();
    animator_->setFloat("MovementSpeed", 3.0f);
    seconds(0.3);
    EXPECT_TRUE(playing("Walk")) << current();
    animator_->setBool("Run", true);
    animator_->setFloat("MovementSpeed", 6.0f);
    seconds(0.3);
    EXPECT_TRUE(playing("Run")) << current();
    // The count covers the walk as well as the run, so either may have supplied the step.
    EXPECT_GE(ear_->count("PlaySFX FootStep"), 1);
    animator_->setBool("Run", false);
    animator_->setFloat("MovementSpeed", 0.0f);
    seconds(0.3);
    EXPECT_TRUE(playing("Idle")) << current();
}

TEST_F(FighterPlay, JumpsFallsAndLandsByTheGroundFlags) {
    animator_->setTrigger("JumpUp");
    // No frame passes between the trigger and this flag, so the animator sees both together.
    animator_->setBool("isGrounded", false);
    seconds(0.3);
    EXPECT_TRUE(playing("JumpUp")) << current();
    animator_->setBool("Falling", true);
    seconds(0.4);
    EXPECT_TRUE(playing("Falling")) << current();
    seconds(1.0);
    EXPECT_TRUE(playing("Falling")) << current();  // however long the fall
    animator_->setBool("isGrounded", true);
    animator_->setBool("Falling", false);
    // Kept short to catch the landing before it goes on to Idle by itself.
    seconds(0.15);
    EXPECT_TRUE(playing("Land")) << current();
    seconds(0.5);
    EXPECT_TRUE(playing("Idle")) << current();
    // The counts span the whole jump, so a state that looped or was entered twice would show as
    // extra dust.
    EXPECT_EQ(ear_->count("ShowDustEffectJump"), 1);
    EXPECT_EQ(ear_->count("ShowDustEffectLand"), 1);
}

// Each row gets its own fixture, so the ear starts from zero for every attack.
class FighterAttack : public FighterPlay, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(FighterAttack, PlaysOnceHitsAtItsImpactAndReturnsToIdle) {
    const AttackCase& attack = GetParam();
    const bool airborne = attack.trigger == "JumpKick";
    // Set before any frame sees the trigger, because the ground flag is what ends a jump kick.
    if (airborne) animator_->setBool("isGrounded", false);
    animator_->setTrigger(attack.trigger);
    seconds(0.1);
    EXPECT_TRUE(playing(attack.trigger)) << current();
    if (airborne) {
        seconds(1.5);
        EXPECT_TRUE(playing("JumpKick")) << "a jump kick lasts until landing, not " << current();
        animator_->setBool("isGrounded", true);
    }
    // Waits for one full play and half a second more for the return. A clip that looped would
    // still be playing or would have hit a second time. For the jump kick the wait starts at the
    // landing.
    seconds(shipped().clip(attack.clip).length + 0.5);
    EXPECT_TRUE(playing("Idle")) << current();
    EXPECT_EQ(ear_->count("Check4Hit"), attack.impacts);
    EXPECT_EQ(ear_->count("Ready"), 0);
}

struct ByTrigger {
    // Ends the test's name with the trigger instead of a row number, as in
    // PlaysOnceHitsAtItsImpactAndReturnsToIdle/Punch1.
    std::string operator()(const ::testing::TestParamInfo<AttackCase>& test) const { return test.param.trigger; }
};

INSTANTIATE_TEST_SUITE_P(FighterContent, FighterAttack, ::testing::ValuesIn(Attacks), ByTrigger());

TEST_F(FighterPlay, TheNextLinkOfAChainInterruptsThePunchPlaying) {
    animator_->setTrigger("Punch1");
    seconds(0.25);
    animator_->setTrigger("Punch2");
    seconds(0.1);
    EXPECT_TRUE(playing("Punch2")) << current();
    // The one hit is Punch1's; Punch2 is 0.1 s in and must not have landed its own yet.
    EXPECT_EQ(ear_->count("Check4Hit"), 1);
    seconds(0.15);
    animator_->setTrigger("Punch2");  // the same link again restarts it
    seconds(0.1);
    EXPECT_TRUE(playing("Punch2")) << current();
    // Without a restart Punch2 would have been playing for 0.35 s, at least 0.7 of a punch that
    // lasts 0.5 s at most. Restarted, it is only about 0.1 s in.
    EXPECT_LT(animator_->currentStateInfo().normalizedTime, 0.5f);
    seconds(0.1);
    // One hit from Punch1 and one from each of the two starts of Punch2.
    EXPECT_EQ(ear_->count("Check4Hit"), 3);
}

TEST_F(FighterPlay, AHeldBlockStaysUpWithoutEndingTheMoveAndDropsWhenReleased) {
    // Runs before each of the 120 frames, so the parameter is set again and again as long as the
    // block is held.
    const auto hold = [&] { animator_->setBool("Defend", true); };
    seconds(2.0, hold);
    EXPECT_TRUE(playing("Defend") || playing("DefendHold")) << current();
    EXPECT_EQ(ear_->count("Ready"), 0);
    // "Defend" is declared as a trigger, so false here withdraws the one set before the last
    // frame.
    animator_->setBool("Defend", false);
    seconds(0.5);
    EXPECT_TRUE(playing("Idle")) << current();
}

TEST_F(FighterPlay, AOneOffBlockEndsWithReadyAndGoesBackToIdle) {
    animator_->setTrigger("Defend");
    seconds(0.3);
    EXPECT_TRUE(playing("Defend")) << current();
    seconds(0.5);
    // Set once instead of every frame, the same parameter must now report the end of the move, and
    // only once.
    EXPECT_EQ(ear_->count("Ready"), 1);
    EXPECT_TRUE(playing("Idle")) << current();
}

TEST_F(FighterPlay, KnockDownFliesFallsLiesAndStandsUp) {
    const std::pair<const char*, const char*> steps[] = {
        {"KnockDown_Up", "KnockDown_Up"}, {"KnockDown_Down", "KnockDown_Down"},
        {"KnockDown_End", "KnockDown_End"}, {"GroundHit", "GroundHit"}, {"StandUp", "StandUp"}};
    // Each step starts from the state the last one left, so the order of the list is part of the
    // test. Every state must still be current 0.4 s after its trigger.
    for (const auto& [trigger, state] : steps) {
        animator_->setTrigger(trigger);
        seconds(0.4);
        EXPECT_TRUE(playing(state)) << trigger << " left it in " << current();
    }
    // No trigger follows StandUp, so the return to Idle has to come from the controller itself.
    seconds(1.0);
    EXPECT_TRUE(playing("Idle")) << current();
}

TEST_F(FighterPlay, TheDeadStayDownWhateverIsTriggered) {
    for (const char* flag : {"Death", "isDead"}) {
        SCOPED_TRACE(flag);
        // The second pass begins with a fighter still dead from the first. Both flags have to be
        // cleared, and Idle triggered, to bring it back.
        animator_->setBool("Death", false);
        animator_->setBool("isDead", false);
        animator_->setTrigger("Idle");
        seconds(0.3);
        animator_->setBool(flag, true);
        seconds(0.3);
        EXPECT_TRUE(playing("Death")) << current();
        // Idle is among them on purpose: it revives the fighter once the flags are clear, so here
        // the flag alone must be holding it down.
        for (const char* trigger : {"Hit1", "KnockDown_Up", "Punch1", "StandUp", "Idle", "Dancinghiphop"}) {
            animator_->setTrigger(trigger);
            seconds(0.2);
        }
        EXPECT_TRUE(playing("Death")) << current();
    }
}

TEST_F(FighterPlay, DancesUntilToldOtherwise) {
    for (const char* start : {"Dancinghiphop", "Dance"}) {
        SCOPED_TRACE(start);
        animator_->setTrigger(start);
        // Both triggers lead to the same Dance state, which must still be current after 300
        // frames.
        seconds(5.0);
        EXPECT_TRUE(playing("Dance")) << current();
        animator_->setTrigger("Idle");
        seconds(0.3);
        EXPECT_TRUE(playing("Idle")) << current();
    }
    // No dance trigger is sent this time, so the flag alone has to lead back to Dance.
    animator_->setBool("IsDancing", true);
    animator_->setTrigger("Hit1");  // a stray trigger interrupts, the flag brings the dance back
    seconds(1.0);
    EXPECT_TRUE(playing("Dance")) << current();
}

TEST_F(FighterPlay, TheMenuCombosPlayThreeMovesEach) {
    for (const char* combo : {"Combo1", "Combo2"}) {
        SCOPED_TRACE(combo);
        // The ear keeps counting across both combos, so only the difference belongs to this one:
        // the total goes from 0 to 3, then from 3 to 6.
        const int before = ear_->count("Check4Hit");
        animator_->setTrigger(combo);
        seconds(0.2);
        EXPECT_TRUE(playing(std::string(combo) + "_1")) << current();
        seconds(2.0);
        EXPECT_TRUE(playing("Idle")) << current();
        EXPECT_EQ(ear_->count("Check4Hit") - before, 3);
    }
}

}  // namespace
}  // namespace engine::testing
