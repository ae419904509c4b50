#pragma once
// Plays an animator controller on a segmented model: this object is the model's root, and the bones its clips
// key are child objects found by path ("Hips/Spine/ArmR"), found when the animator starts and found again
// whenever one is missing. Each frame (frame point 7) the AnimationSystem advances it by the game time times
// `speed`: states play, transitions are taken, the pose is written to the bones (only the channels the clips
// key), root motion is applied, and the events crossed call their operation on this object, through
// sendMessage, on every component that has it. At time scale 0 nothing advances and no event fires. During a
// blend both states play and fire their events; a bone only one of them keys blends with its own pose (its local
// transform when the animator found it).
//
// Parameters are set by name; a name the controller lacks, or one of another type, does nothing and is logged as
// a warning once per controller and name. Triggers and bools may be used for one another: setTrigger on a bool
// sets it, setBool on a trigger sets or clears it. Each time the animator is enabled it starts over in the
// default state with every parameter at its default.
//
// Root motion: the movement the playing clips give the root is reported each frame by deltaPosition() and
// deltaRotation(). With applyRootMotion it is applied: to this object's local transform, or, when a root-motion
// handler is set, by that handler instead (a unit's logic hands the movement to its parent object that way).
// Without applyRootMotion the deltas are still reported, and a component may read them in its late update.

#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    static constexpr std::string_view typeName = "Animator";
    static void describe(TypeBuilder<Animator>& type) {
        type.field("controller", &Animator::controllerName_)
            .field("applyRootMotion", &Animator::applyRootMotion)
            .field("speed", &Animator::speed)
            .operation("setTrigger", &Animator::setTrigger)
            .operation("resetTrigger", &Animator::resetTrigger)
            .operation("play", static_cast<void (Animator::*)(const std::string&)>(&Animator::play));
    }

    // Applies the clips' root motion (see the header comment).
    bool applyRootMotion = false;
    // Multiplies the game time the animator advances by; 0 or below holds it still.
    float speed = 1.0f;

    // The controller, by name (animations/controllers/NAME.json); read when the animator awakes.
    const std::string& controllerName() const { return controllerName_; }
    // Changes the controller at once and starts over in its default state. One that cannot be read is logged as
    // an error naming the file and the entry, and the animator then holds still.
    void setController(std::string name);
    // nullptr when none is set or it could not be read.
    const AnimatorController* controller() const { return controller_; }

    // --- parameters ---
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;  // false for an unknown name
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;  // 0 for an unknown name
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;  // 0 for an unknown name

    // --- states ---
    // Jumps to the state at once, at `normalizedTime` (0 its start), dropping any blend. Events at the starting
    // time fire with the next advance. An unknown state is logged as a warning once and changes nothing.
    void play(const std::string& state);
    void play(const std::string& state, float normalizedTime);
    // The state playing; during a blend, the one blending out.
    AnimatorStateInfo currentStateInfo() const;
    // The state blending in; empty without a blend.
    AnimatorStateInfo nextStateInfo() const;
    bool isInTransition() const;

    // --- root motion, of the last frame ---
    // In the parent's space: the clips' movement turned and scaled by this object's local rotation and scale.
    glm::vec3 deltaPosition() const { return deltaPosition_; }
    // Relative to this object's local rotation.
    glm::quat deltaRotation() const { return deltaRotation_; }
    // Called instead of moving this object when applyRootMotion is set; an empty handler restores the default.
    using RootMotionHandler = std::function<void(Animator&)>;
    void setRootMotionHandler(RootMotionHandler handler) { rootMotionHandler_ = std::move(handler); }

    // --- for the AnimationSystem ---
    // One frame of `gameSeconds`: advance, pose the bones, apply root motion, fire the events crossed.
    void animate(float gameSeconds);
    // False until the animator has started, as every component gets no frame hooks before its start.
    bool hasStarted() const { return startedPlaying_; }
    // The order animators first awoke in, which is the order they animate in.
    std::uint64_t awakeOrder() const { return awakeOrder_; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    struct BoneSlot {
        Handle<SceneObject> object;
        bool warned = false;  // missing once already
    };

    void loadController();
    void restart();
    // The parameter's index when the controller has it with a type usable as `wanted`; -1 (and a warning once)
    // otherwise.
    int parameterFor(const std::string& name, ParameterType wanted) const;
    void warnOnce(const std::string& key, const std::string& message) const;
    AnimatorStateInfo infoOf(const StatePlayback& playback) const;
    SceneObject* bone(std::size_t index);
    void resolveBones();
    void poseBones();
    // fromPose_ blended into toPose_.
    const Pose& blend(float weight);
    // Reports this frame's root motion and, with applyRootMotion, applies it.
    void takeRootMotion(const RootMotionDelta& moved, bool advancing);
    void fireEvents();

    std::string controllerName_;
    std::string loadedName_;  // the name the last load tried
    bool loadTried_ = false;
    const AnimatorController* controller_ = nullptr;
    AnimatorParameters parameters_;
    AnimatorStateMachine machine_;
    std::vector<BoneSlot> bones_;
    Pose restPose_;  // each bone's local transform when it was found
    Pose fromPose_, toPose_, blendedPose_;
    std::vector<const AnimationEvent*> events_;
    std::vector<const AnimationEvent*> firing_;
    glm::vec3 deltaPosition_{0.0f};
    glm::quat deltaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    RootMotionHandler rootMotionHandler_;
    std::uint64_t awakeOrder_ = 0;
    bool startedPlaying_ = false;
};

}  // namespace engine
