/*
 * Plays a controller that the animator only points to: parameters_ holds the values, machine_ the
 * playing states, and the sampled poses end up in the transforms of child objects. Loading sizes
 * bones_ and restPose_ to the controller's bone list, so one index means the same bone there and
 * in the poses. A frame runs in a fixed order: advance, pose, root motion, events. While
 * controller_ is null, the parameter, state and frame calls do nothing or return defaults.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <exception>

namespace engine {
namespace {

// Counts from 1 for all worlds together, so no two animators share an order, and 0 remains the
// mark of one that has not awoken.
std::uint64_t nextAwakeOrder() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Triggers and bools are both stored as a flag and stand in for each other; float and int must
// match exactly.
bool usableAs(ParameterType actual, ParameterType wanted) {
    const auto isFlag = [](ParameterType t) { return t == ParameterType::Trigger || t == ParameterType::Bool; };
    return actual == wanted || (isFlag(actual) && isFlag(wanted));
}

}  // namespace

// --- life cycle ---

void Animator::awake() {
    awakeOrder_ = nextAwakeOrder();
    // Comparing names also catches a controller name that changed after an earlier load.
    if (!loadTried_ || loadedName_ != controllerName_) loadController();  // setController may have loaded it
}

void Animator::onEnable() {
    // Restarting before joining the system means the first frame after enabling already plays from
    // the default state.
    restart();
    if (AnimationSystem* system = AnimationSystem::of(world())) system->add(*this);
}

void Animator::onDisable() {
    if (AnimationSystem* system = AnimationSystem::of(world())) system->remove(*this);
}

void Animator::start() {
    startedPlaying_ = true;
    if (controllerName_.empty()) log::warning("Animator on " + object().path() + " has no controller");
    // The system skips an animator until hasStarted(), so the rest poses are taken here before its
    // first frame writes to the bones.
    resolveBones();
}

void Animator::setController(std::string name) {
    controllerName_ = std::move(name);
    loadController();
    // Before start() the bones are left for start() to find. Afterwards they are looked up at
    // once, and their rest poses are the local transforms they have at this moment.
    if (startedPlaying_) resolveBones();
}

void Animator::loadController() {
    controller_ = nullptr;
    loadTried_ = true;
    loadedName_ = controllerName_;
    // The slots follow the previous controller's bone numbering and cannot be kept. If loading
    // fails, they stay empty and controller_ stays null, the state the other methods test for.
    bones_.clear();
    restPose_.clear();
    if (controllerName_.empty()) return;
    try {
        controller_ = &AnimationLibrary::forContentDir(world().resources().contentDir()).controller(controllerName_);
    } catch (const ContentError& e) {
        log::error("Animator on " + object().path() + ": " + e.what());
        return;
    }
    bones_.assign(controller_->bonePaths.size(), BoneSlot{});
    restPose_.assign(controller_->bonePaths.size(), BonePose{});
    restart();
}

// Puts the parameters and state machine back to the controller's defaults and the reported root
// motion to none. Bone transforms are not touched; the next poseBones() writes them.
void Animator::restart() {
    if (!controller_) return;
    parameters_.reset(*controller_);
    machine_.reset(*controller_);
    deltaPosition_ = glm::vec3(0.0f);
    deltaRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// --- parameters ---

void Animator::warnOnce(const std::string& key, const std::string& message) const {
    // Needs a controller, which callers check first. The set of keys already warned about lives in
    // the shared controller, so a second animator using it does not repeat the warning.
    if (controller_->firstWarningAbout(key))
        log::warning("Animator on " + object().path() + ": controller \"" + controller_->name + "\" " + message);
}

int Animator::parameterFor(const std::string& name, ParameterType wanted) const {
    if (!controller_) return -1;
    const int index = controller_->findParameter(name);
    if (index < 0) {
        // The "parameter " prefix keeps this key apart from that of a state with the same name.
        warnOnce("parameter " + name, "has no parameter \"" + name + "\"");
        return -1;
    }
    const ParameterType actual = controller_->parameters[static_cast<std::size_t>(index)].type;
    if (!usableAs(actual, wanted)) {
        warnOnce("parameter " + name, "has \"" + name + "\" as a " + std::string(parameterTypeName(actual)) +
                                          ", not a " + std::string(parameterTypeName(wanted)));
        return -1;
    }
    return index;
}

void Animator::setTrigger(const std::string& name) {
    if (const int i = parameterFor(name, ParameterType::Trigger); i >= 0) parameters_.setFlag(i, true);
}

void Animator::resetTrigger(const std::string& name) {
    if (const int i = parameterFor(name, ParameterType::Trigger); i >= 0) parameters_.setFlag(i, false);
}

void Animator::setBool(const std::string& name, bool value) {
    if (const int i = parameterFor(name, ParameterType::Bool); i >= 0) parameters_.setFlag(i, value);
}

bool Animator::getBool(const std::string& name) const {
    const int i = parameterFor(name, ParameterType::Bool);
    return i >= 0 && parameters_.flag(i);
}

void Animator::setFloat(const std::string& name, float value) {
    if (const int i = parameterFor(name, ParameterType::Float); i >= 0) parameters_.setReal(i, value);
}

float Animator::getFloat(const std::string& name) const {
    const int i = parameterFor(name, ParameterType::Float);
    return i >= 0 ? parameters_.real(i) : 0.0f;
}

void Animator::setInteger(const std::string& name, int value) {
    if (const int i = parameterFor(name, ParameterType::Int); i >= 0) parameters_.setWhole(i, value);
}

int Animator::getInteger(const std::string& name) const {
    const int i = parameterFor(name, ParameterType::Int);
    return i >= 0 ? parameters_.whole(i) : 0;
}

// --- states ---

void Animator::play(const std::string& state) { play(state, 0.0f); }

void Animator::play(const std::string& state, float normalizedTime) {
    if (!controller_) return;
    const int index = controller_->findState(state);
    if (index < 0) {
        warnOnce("state " + state, "has no state \"" + state + "\"");
        return;
    }
    machine_.play(index, normalizedTime);
}

// Reports the clip's own length, not adjusted for the state's or the animator's speed.
AnimatorStateInfo Animator::infoOf(const StatePlayback& playback) const {
    const AnimatorState& state = machine_.stateOf(playback);
    return {state.name, static_cast<float>(machine_.normalizedTime(playback)), state.clip->length, state.loop};
}

AnimatorStateInfo Animator::currentStateInfo() const {
    return controller_ ? infoOf(machine_.current()) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::nextStateInfo() const {
    return controller_ && machine_.next() ? infoOf(*machine_.next()) : AnimatorStateInfo{};
}

bool Animator::isInTransition() const { return controller_ && machine_.next().has_value(); }

// --- one frame ---

void Animator::animate(float gameSeconds) {
    if (!controller_) return;
    // A frame of 0.02 s at speed 0.5 advances 0.01 s; a speed of 0 or below gives no positive time
    // and so no advance.
    const double seconds = static_cast<double>(gameSeconds) * static_cast<double>(speed);
    const bool advancing = seconds > 0.0;
    events_.clear();
    const RootMotionDelta moved = advancing ? machine_.advance(seconds, parameters_, events_) : RootMotionDelta{};
    // Runs even when time stands still, so a play() made at speed 0 still shows its pose.
    poseBones();
    takeRootMotion(moved, advancing);
    fireEvents();
}

// Returns the bone's object, looking it up by path only while the slot's handle is empty. A
// destroyed bone is therefore searched for again on the next use, and a replacement brings its own
// rest pose. Returns nullptr when the path finds nothing.
SceneObject* Animator::bone(std::size_t index) {
    BoneSlot& slot = bones_[index];
    if (SceneObject* known = slot.object.get()) return known;
    const std::string& path = controller_->bonePaths[index];
    SceneObject* found = object().find(path);
    if (!found) {
        // The search repeats on each use, but the warning comes once per slot until a controller
        // is loaded again.
        if (!slot.warned)
            log::warning("Animator on " + object().path() + ": no bone \"" + path + "\" below it (controller \"" +
                         controller_->name + "\")");
        slot.warned = true;
        return nullptr;
    }
    slot.object = found;
    const Transform& t = found->transform();
    restPose_[index] = {t.localPosition, t.localRotation, t.localScale,
                        BonePose::Position | BonePose::Rotation | BonePose::Scale};
    return found;
}

void Animator::resolveBones() {
    if (!controller_) return;
    for (std::size_t i = 0; i < bones_.size(); ++i) bone(i);
}

void Animator::poseBones() {
    const std::size_t count = bones_.size();
    const auto sample = [&](const StatePlayback& playback, Pose& pose) {
        samplePose(machine_.stateOf(playback), count, machine_.clipTime(playback), pose);
    };
    // Three cases follow: a running blend mixes current and next, a state just left is mixed out
    // completely, and otherwise the current state is used unblended.
    const Pose* pose = &fromPose_;
    if (const auto& next = machine_.next()) {
        sample(machine_.current(), fromPose_);
        sample(*next, toPose_);
        pose = &blend(machine_.blendWeight());
    } else if (const auto& left = machine_.blendedOut()) {
        sample(*left, fromPose_);
        sample(machine_.current(), toPose_);
        // Weight 1 gives the current state's pose in full, while bones keyed only by the state
        // just left are still written, back to their rest pose.
        pose = &blend(1.0f);
    } else {
        sample(machine_.current(), fromPose_);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const BonePose& p = (*pose)[i];
        // Bones that no playing clip keys keep whatever transform other code gave them.
        if (!p.channels) continue;
        SceneObject* target = bone(i);
        if (!target) continue;
        Transform& t = target->transform();
        if (p.has(BonePose::Position)) t.localPosition = p.position;
        if (p.has(BonePose::Rotation)) t.localRotation = p.rotation;
        if (p.has(BonePose::Scale)) t.localScale = p.scale;
    }
}

const Pose& Animator::blend(float weight) {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (fromPose_[i].channels | toPose_[i].channels) bone(i);  // a blend needs the bones' own pose
    // Must follow the loop above, since bone() fills restPose_ for bones found only now.
    blendPoses(fromPose_, toPose_, weight, restPose_, blendedPose_);
    return blendedPose_;
}

void Animator::takeRootMotion(const RootMotionDelta& moved, bool advancing) {
    Transform& t = transform();
    // Scale comes before rotation. With a scale of 2 and a quarter turn about y, a movement of (0,
    // 0, 1) becomes (0, 0, 2) and then (2, 0, 0). The rotation used is the one from before this
    // frame's turn.
    deltaPosition_ = t.localRotation * (t.localScale * moved.position);
    deltaRotation_ = moved.rotation;
    if (!advancing || !applyRootMotion) return;
    if (!rootMotionHandler_) {
        t.localPosition += deltaPosition_;
        // Normalising keeps rounding errors from building up over many frames of multiplication.
        t.localRotation = glm::normalize(t.localRotation * deltaRotation_);
        return;
    }
    try {
        // The deltas are already stored, so the handler can read them from the animator it
        // receives.
        rootMotionHandler_(*this);
    } catch (const std::exception& e) {  // the frame's events still fire
        log::error("the root-motion handler of " + object().path() + " failed: " + e.what());
    }
}

void Animator::fireEvents() {
    if (events_.empty()) return;
    firing_.swap(events_);  // an operation may call back into the animator; this frame's list stays apart
    for (const AnimationEvent* event : firing_) {
        if (!enabled() || !object().activeInHierarchy()) break;  // an operation switched the animator off
        // Each event has its own try, so a failing operation does not hold back the events after
        // it.
        try {
            object().sendMessage(event->operation, event->argument);
        } catch (const std::exception& e) {
            log::error("animation event " + event->operation + " on " + object().path() + " failed: " + e.what());
        }
    }
    firing_.clear();
}

}  // namespace engine
