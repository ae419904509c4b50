/*
 * Carries out script commands against the running world. Most methods look up an object,
 * component, store key or service, act on it at once, and report a failure as text, with an empty
 * string meaning success; lookups return a value or an error instead. Scene loading is the
 * exception that spans frames: the request keeps its load in load_, and the two query methods read
 * it later. The screenshotter and the bot are optional and have to be set before the commands that
 * use them can succeed.
 */
#include "app/EngineScriptContext.h"

#include "app/Autoplay.h"
#include "app/StrictNumber.h"

#include "engine/ads/SimulatedAdNetworks.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/SelectionFields.h"

namespace app {
namespace {

// A failed lookup is one with no value; the text says why.
ScriptLookup fail(std::string error) { return {std::nullopt, std::move(error)}; }

// Where an object stands, for "Transform.position.x" and "Transform.localPosition.z": the transform is part
// of every object rather than a component, so scripts reach it under this reserved name.
ScriptLookup readTransform(const engine::SceneObject& object, const std::string& field) {
    // "position.x" splits at index 8 into "position" and "x". Without a dot the axis stays empty,
    // so a whole vector ends in the last failure below rather than being returned.
    const std::size_t dot = field.find('.');
    const std::string vector = field.substr(0, dot);
    const std::string axis = dot == std::string::npos ? std::string{} : field.substr(dot + 1);
    glm::vec3 value;
    if (vector == "position") value = object.transform().position();
    else if (vector == "localPosition") value = object.transform().localPosition;
    else return fail("Transform has no field " + vector + " (position or localPosition)");
    if (axis == "x") return {double{value.x}, {}};
    if (axis == "y") return {double{value.y}, {}};
    if (axis == "z") return {double{value.z}, {}};
    return fail("Transform." + vector + " has no element " + axis + " (x, y or z)");
}

// Whether an object is there and active, for "Object.exists" and "Object.activeInHierarchy". Only "exists" can
// be read for a missing object: it is false, and so it is for an object already marked for destruction.
ScriptLookup readObject(const engine::SceneObject* object, const std::string& path, const std::string& field) {
    if (field == "exists") return {object && !object->isDestroyPending(), {}};
    if (!object) return fail("no object at " + path);
    if (field == "activeSelf") return {object->activeSelf(), {}};
    if (field == "activeInHierarchy") return {object->activeInHierarchy(), {}};
    return fail("Object has no field " + field + " (exists, activeSelf or activeInHierarchy)");
}

}  // namespace

// Finds the object, the component and the first part of the field by name, then lets the codecs
// walk the remaining dotted parts down to a plain value. Each stage has its own error text, so a
// script's author can see how far the path held.
ScriptLookup EngineScriptContext::readField(const std::string& objectPath, const std::string& component,
                                            const std::string& field) {
    engine::SceneObject* object = world_.find(objectPath);
    // This comes before the check for a missing object, because Object.exists must answer false
    // there instead of failing. A real component called Object takes precedence over the reserved
    // name.
    if (component == "Object" && (!object || !object->getComponent(component)))
        return readObject(object, objectPath, field);
    if (!object) return fail("no object at " + objectPath);
    engine::Component* target = object->getComponent(component);
    // The component lookup goes first here too, so the built-in transform is used only when no
    // component has that name.
    if (!target && component == "Transform") return readTransform(*object, field);
    if (!target) return fail("no " + component + " on " + objectPath);

    const engine::TypeInfo& type = target->type();
    const std::size_t firstDot = field.find('.');
    const std::string first = field.substr(0, firstDot);
    const engine::FieldInfo* info = type.field(first);
    if (!info) return fail(component + " has no field " + first);
    // The address and the codec belong together: one says where the current value lies, the other
    // how to read it. The loop below must replace both in the same step.
    void* address = info->address(type.self(*target));
    const engine::FieldCodec* codec = info->codec;
    std::string walked = first;
    // For "box.min.x" the first dot is at 3 and the next at 7, so the step is the 3 characters
    // "min"; then no dot follows, the step is "x", and the loop ends. A field without a dot skips
    // the loop.
    for (std::size_t at = firstDot; at != std::string::npos;) {
        const std::size_t next = field.find('.', at + 1);
        const std::string step = field.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        auto [childAddress, childCodec] = codec->child(address, step);
        // The part already reached is named, so a wrong last step in "box.min.q" reads as box.min
        // having no element q.
        if (!childAddress) return fail(component + "." + walked + " has no element " + step);
        address = childAddress;
        codec = childCodec;
        walked += "." + step;
        at = next;
    }
    // Stopping at a structured value, such as a whole vector, gives no plain value and is reported
    // with its type name.
    auto value = codec->value(address);
    if (!value) return fail(component + "." + field + " is a " + codec->typeName() + ", not a plain value");
    return {std::visit([](auto&& v) -> ScriptValue { return v; }, *value), {}};
}

ScriptLookup EngineScriptContext::readStore(const std::string& key) {
    auto stored = world_.store().find(key);
    if (!stored) return fail("no key " + key);
    return {std::visit(
                [](auto&& v) -> ScriptValue {
                    using V = std::decay_t<decltype(v)>;
                    // Stored numbers are widened to the script's double and 64-bit integer; other
                    // types pass through unchanged. Widening keeps the float's rounding, so a
                    // stored 0.1 reads as about 0.1000000015.
                    if constexpr (std::is_same_v<V, float>) return static_cast<double>(v);
                    else if constexpr (std::is_same_v<V, std::int32_t>) return std::int64_t{v};
                    else return v;
                },
                *stored),
            {}};
}

std::string EngineScriptContext::requestSceneLoad(const std::string& scene) {
    // Each request replaces the load kept before, so the two queries below speak of the latest one
    // only. A failure known at once is returned here; a later one shows up in sceneLoadFailure().
    load_ = world_.scenes().loadScene(scene);
    return load_->failed() ? load_->error() : std::string{};
}

// Before the first request there is no load, which counts as not finished and, below, as not
// failed.
bool EngineScriptContext::sceneLoadFinished() { return load_ && load_->isDone(); }

std::string EngineScriptContext::sceneLoadFailure() { return load_ && load_->failed() ? load_->error() : std::string{}; }

void EngineScriptContext::storeSetInt(const std::string& key, std::int32_t value) { world_.store().setInt(key, value); }

void EngineScriptContext::storeSetFloat(const std::string& key, float value) { world_.store().setFloat(key, value); }

void EngineScriptContext::storeSetString(const std::string& key, const std::string& value) {
    world_.store().setString(key, value);
}

bool EngineScriptContext::storeFlush() { return world_.store().flush(); }

ScriptContext::PressPoint EngineScriptContext::pressPoint(const std::string& objectPath) {
    engine::SceneObject* object = world_.find(objectPath);
    if (!object) return {std::nullopt, "no object at " + objectPath};
    engine::UiSystem* ui = engine::UiSystem::of(world_);
    if (!ui) return {std::nullopt, "this run has no user interface"};
    const auto centre = ui->screenPointOf(*object);
    if (!centre) return {std::nullopt, objectPath + " has no place on screen"};
    // A point and a reason can come back together: the object has a place on screen, yet the user
    // interface objects to a press there. A caller has to look at both parts.
    return {*centre, ui->checkPressable(*object).reason};
}

void EngineScriptContext::pushPointer(int pointer, engine::PointerPhase phase, glm::vec2 position) {
    world_.input().pointer({pointer, phase, position});
}

void EngineScriptContext::pushFocusLost() { world_.input().focusLost(); }

void EngineScriptContext::pushKey(const std::string& key, bool down) {
    if (down)
        world_.input().keyDown(key);
    else
        world_.input().keyUp(key);
}

void EngineScriptContext::pushGamepadButton(const std::string& button, bool down) {
    // Pad 0 is marked connected by each gamepad method here, so a script can use it with no real
    // pad attached; none of them marks it disconnected again.
    world_.input().gamepad(0).connected = true;
    world_.input().gamepadButton(0, button, down);
}

void EngineScriptContext::setGamepadStick(glm::vec2 stick) {
    engine::GamepadState& pad = world_.input().gamepad(0);
    pad.connected = true;
    // This overwrites the stick's state and no method here centres it by itself, so letting go
    // means setting it to zero.
    pad.leftStick = stick;
}

void EngineScriptContext::setGamepadTrigger(bool left, float value) {
    engine::GamepadState& pad = world_.input().gamepad(0);
    pad.connected = true;
    (left ? pad.leftTrigger : pad.rightTrigger) = value;
}

std::string EngineScriptContext::screenshot(const std::filesystem::path& file) {
    if (!screenshotter_) return "screenshots need a window; this run is headless";
    return screenshotter_(file);
}

std::string EngineScriptContext::closeAd(bool skip) {
    engine::SimulatedAdNetworks* ads = engine::SimulatedAdNetworks::find(world_);
    if (!ads) return "this run has no simulated ad networks";
    // Skipping and closing are different requests but share one result type, so the same messages
    // serve both.
    switch (skip ? ads->skip() : ads->close()) {
    case engine::AdScreenResult::Closed: return {};
    case engine::AdScreenResult::NothingOnScreen: return "no full-screen ad is on screen";
    case engine::AdScreenResult::NotClosableYet: return "the ad cannot be closed yet (its video still plays)";
    }
    return {};
}

std::string EngineScriptContext::setSelection(const std::string& name, int value) {
    // The lookup yields the address of the selection itself, and the value is written through it
    // as given. An unknown name changes nothing and lists the known ones, separated by commas.
    int* field = game::selections::find(name);
    if (!field) {
        std::string known;
        for (const auto& entry : game::selections::allFields())
            known += (known.empty() ? "" : ", ") + std::string(entry.name);
        return "no selection called " + name + " (known: " + known + ")";
    }
    *field = value;
    return {};
}

std::string EngineScriptContext::spawnPrototype(const std::string& prototype, const std::string& name,
                                                glm::vec3 position) {
    // Name and prototype are both checked before anything is instantiated, so a refused spawn
    // leaves no object behind.
    if (name.empty() || name.find('/') != std::string::npos)
        return "the object's name \"" + name + "\" must be a plain name without a slash";
    const engine::SceneObject* original = world_.resources().findPrototype(prototype);
    if (!original) return "no prototype called " + prototype + " could be read";
    // The position comes from the script, while the rotation is the prototype's own.
    engine::SceneObject& copy = world_.instantiate(*original, position, original->transform().localRotation);
    copy.setName(name);
    return {};
}

// Looks up the operation in the component's type information and converts the argument's text to
// the kind declared there before making the call. Nothing is called unless the conversion
// succeeds.
std::string EngineScriptContext::callOperation(const std::string& objectPath, const std::string& component,
                                               const std::string& operation, const std::string& argument) {
    engine::SceneObject* object = world_.find(objectPath);
    if (!object) return "no object at " + objectPath;
    engine::Component* target = object->getComponent(component);
    if (!target) return "no " + component + " on " + objectPath;
    const engine::OperationInfo* info = target->type().operation(operation);
    if (!info) return component + " has no operation " + operation;
    engine::OpArg value;
    const auto needs = [&](std::string_view what) { return operation + " takes " + std::string(what); };
    switch (info->argument) {
    case engine::ArgKind::None:
        // The call command passes an omitted argument as an empty string, so empty means none
        // here. For an operation that takes a string, the same omission arrives as an empty string
        // value.
        if (!argument.empty()) return needs("no argument");
        break;
    case engine::ArgKind::Int: {
        const auto number = parseWholeNumber<int>(argument);
        if (!number) return needs("a whole number, not \"" + argument + "\"");
        value = *number;
        break;
    }
    case engine::ArgKind::Float: {
        const auto number = parseFiniteNumber<float>(argument);
        if (!number) return needs("a number, not \"" + argument + "\"");
        value = *number;
        break;
    }
    case engine::ArgKind::String: value = argument; break;
    case engine::ArgKind::Object: return needs("an object, which a script cannot name");
    }
    // The kind was already matched above; a false result here is the component's own refusal and
    // becomes the command's failure.
    if (!target->callOperation(operation, value)) return component + "." + operation + " refused the argument";
    return {};
}

// Unscaled time, so a change of the game's time scale does not alter what scripts count as real
// seconds.
double EngineScriptContext::realTime() { return world_.time().unscaledTime(); }

void EngineScriptContext::log(const std::string& text) { engine::log::info(text); }

std::string EngineScriptContext::setAutoplay(bool on) {
    // Without a bot both on and off fail, even though off would have nothing to stop.
    if (!autoplay_) return "this run has no autoplay";
    autoplay_->setEnabled(on);
    return {};
}

}  // namespace app
