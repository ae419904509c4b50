/*
 * Turns the parsed JSON of one animator controller into an AnimatorController, replacing names by
 * indices and checking each rule on the way. A Reader works in a fixed order: parameters, then
 * states, which may name a parameter, then the default state and the transitions, which name both.
 * The entries are appended to controller_, and index() runs after each of the first two lists so
 * that the next can look names up. The first mistake throws, so a caller never receives a
 * half-built controller.
 */
#include "engine/anim/ControllerReader.h"

#include "engine/anim/JsonEntry.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Reserved: readState refuses it as a state's name, so in "from" it can only mean any state.
constexpr std::string_view AnyStateName = "any";

struct ModeName {
    std::string_view name;
    ConditionMode mode;
    bool takesValue;
};

// One table serves both the lookup in readCondition and the suggestions in its error message.
// takesValue decides whether "value" is required or forbidden.
constexpr std::array<ModeName, 7> Modes{{{"set", ConditionMode::Set, false},
                                         {"true", ConditionMode::True, false},
                                         {"false", ConditionMode::False, false},
                                         {"greater", ConditionMode::Greater, true},
                                         {"less", ConditionMode::Less, true},
                                         {"equals", ConditionMode::Equals, true},
                                         {"notEquals", ConditionMode::NotEquals, true}}};

// The rule for which tests suit which parameter. Floats have no equality test, and bools and
// triggers have no numeric ones. readCondition enforces it on loading.
bool modeFits(ConditionMode mode, ParameterType type) {
    switch (type) {
        case ParameterType::Trigger: return mode == ConditionMode::Set;
        case ParameterType::Bool: return mode == ConditionMode::True || mode == ConditionMode::False;
        case ParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case ParameterType::Int:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less || mode == ConditionMode::Equals ||
                   mode == ConditionMode::NotEquals;
    }
    return false;
}

// Lists the fitting modes in table order, quoted for an error message: a float parameter gives
// "greater", "less".
std::string modesFor(ParameterType type) {
    std::string list;
    for (const ModeName& m : Modes)
        if (modeFits(m.mode, type)) list += (list.empty() ? "\"" : ", \"") + std::string(m.name) + "\"";
    return list;
}

// Holds the controller under construction and serves for one read, which moves the result out. It
// keeps only a reference to the clip lookup, so it must not outlive the call that made it.
class Reader {
public:
    Reader(const nlohmann::json& json, std::string name, const std::string& file, const ClipLookup& clipNamed)
        : top_(json, file, ""), clipNamed_(clipNamed) {
        controller_.name = std::move(name);
        controller_.file = file;
    }

    AnimatorController read() {
        top_.allowOnly({"generatedBy", "parameters", "states", "defaultState", "transitions"});
        if (top_.has("generatedBy")) top_.text("generatedBy");  // the tool that makes the file; only checked
        if (top_.has("parameters")) forEach("parameters", [&](const JsonEntry& e) { readParameter(e); });
        controller_.index();  // states look up parameters by name
        const nlohmann::json& states = top_.array("states");
        if (states.empty()) top_.fail("states", "a controller needs at least one state");
        forEach("states", [&](const JsonEntry& e) { readState(e); });
        controller_.index();  // transitions look up states by name
        // "any" is not accepted here; it goes through the ordinary lookup and fails, since no
        // state can bear that name.
        controller_.defaultState = stateNamed(top_, "defaultState", false);
        if (top_.has("transitions")) forEach("transitions", [&](const JsonEntry& e) { readTransition(e); });
        // The explicit move is needed because a returned member would otherwise be copied.
        return std::move(controller_);
    }

private:
    template <class Read>
    void forEach(std::string_view key, Read read) {
        const nlohmann::json& list = top_.array(key);
        // Each entry carries its place, such as states[2], so an error raised while reading it can
        // name it.
        for (std::size_t i = 0; i < list.size(); ++i) read(JsonEntry(list[i], top_.file(), top_.element(key, i)));
    }

    void readParameter(const JsonEntry& e) {
        e.allowOnly({"name", "type", "default"});
        AnimatorParameter p;
        p.name = e.text("name");
        // Compared with the parameters read so far, as index() runs only after the whole list. The
        // second of two equal names is the one reported.
        for (const AnimatorParameter& other : controller_.parameters)
            if (other.name == p.name) e.fail("name", "a parameter \"" + p.name + "\" is already declared");
        const std::string type = e.text("type");
        if (type == "trigger") p.type = ParameterType::Trigger;
        else if (type == "bool") p.type = ParameterType::Bool;
        else if (type == "float") p.type = ParameterType::Float;
        else if (type == "int") p.type = ParameterType::Int;
        else e.fail("type", "expected trigger, bool, float or int, found \"" + type + "\"");
        if (e.has("default")) {
            switch (p.type) {
                // fail throws, so this case does not run on into the next.
                case ParameterType::Trigger: e.fail("default", "a trigger has no default; it starts clear");
                case ParameterType::Bool: p.defaultFlag = e.flag("default", false); break;
                case ParameterType::Float: p.defaultFloat = e.number("default"); break;
                case ParameterType::Int: p.defaultInt = e.integer("default"); break;
            }
        }
        controller_.parameters.push_back(std::move(p));
    }

    // Resolves the clip before the loop flag, because the clip supplies that flag's default. The
    // state keeps a pointer to the clip and does not own it, so the clip must live as long as the
    // controller is played.
    void readState(const JsonEntry& e) {
        e.allowOnly({"name", "clip", "speed", "loop", "speedParameter"});
        AnimatorState s;
        s.name = e.text("name");
        if (s.name == AnyStateName) e.fail("name", "\"any\" stands for any state in transitions; name it otherwise");
        for (const AnimatorState& other : controller_.states)
            if (other.name == s.name) e.fail("name", "a state \"" + s.name + "\" is already declared");
        const std::string clipName = e.text("clip");
        s.clip = clipNamed_(clipName);
        if (!s.clip) e.fail("clip", "there is no clip \"" + clipName + "\" (animations/clips/" + clipName + ".json)");
        s.speed = e.number("speed", 1.0f);
        // 0 is allowed and holds the state still: playFor then makes no step.
        if (s.speed < 0.0f) e.fail("speed", "must be 0 or more");
        s.loop = e.flag("loop", s.clip->loop);
        if (e.has("speedParameter")) {
            s.speedParameter = parameterNamed(e, "speedParameter");
            // playFor reads this parameter as a float and multiplies the speed by it, so another
            // type would give it a field that its setter never fills.
            if (controller_.parameters[static_cast<std::size_t>(s.speedParameter)].type != ParameterType::Float)
                e.fail("speedParameter", "must name a float parameter");
        }
        controller_.states.push_back(std::move(s));
    }

    void readTransition(const JsonEntry& e) {
        e.allowOnly({"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset",
                     "canTransitionToSelf"});
        AnimatorTransition t;
        t.from = stateNamed(e, "from", true);
        t.to = stateNamed(e, "to", false);
        t.hasExitTime = e.flag("hasExitTime", false);
        // Refused rather than ignored, so that an exit time without its switch does not go
        // unnoticed.
        if (e.has("exitTime") && !t.hasExitTime) e.fail("exitTime", "is only read with \"hasExitTime\": true");
        t.exitTime = e.number("exitTime", 1.0f);
        // There is no upper limit: above 1 it counts whole loops, so 2.5 means two and a half
        // plays of the clip.
        if (t.exitTime < 0.0f) e.fail("exitTime", "must be 0 or more");
        t.duration = e.number("duration", 0.0f);
        if (t.duration < 0.0f) e.fail("duration", "must be 0 or more seconds");
        t.offset = e.number("offset", 0.0f);
        if (t.offset < 0.0f || t.offset > 1.0f) e.fail("offset", "must lie from 0 to 1");
        // The key is refused here even when it is false, since chooseTransition consults the flag
        // only for any-state transitions.
        if (e.has("canTransitionToSelf") && t.from != AnimatorTransition::AnyState)
            e.fail("canTransitionToSelf", "only a transition from \"any\" state can have it");
        t.canTransitionToSelf = e.flag("canTransitionToSelf", false);
        if (e.has("conditions")) {
            const nlohmann::json& list = e.array("conditions");
            for (std::size_t i = 0; i < list.size(); ++i)
                t.conditions.push_back(readCondition(JsonEntry(list[i], e.file(), e.element("conditions", i))));
        }
        // An empty "conditions" array counts as none. With neither test, applies would return true
        // on each call.
        if (t.conditions.empty() && !t.hasExitTime)
            e.fail("conditions", "a transition needs conditions or an exit time, or it would fire every frame");

        // The position the transition is about to take. The lists hold indices rather than
        // pointers, which would dangle when the vector grows. They fill in file order, and
        // chooseTransition tries them in that order, so an earlier transition has priority over a
        // later one in the same list.
        const int index = static_cast<int>(controller_.transitions.size());
        if (t.from == AnimatorTransition::AnyState)
            controller_.anyStateTransitions.push_back(index);
        else
            controller_.states[static_cast<std::size_t>(t.from)].transitions.push_back(index);
        controller_.transitions.push_back(std::move(t));
    }

    // Needs the parameter first, since its type decides which modes are valid and how "value" is
    // read.
    TransitionCondition readCondition(const JsonEntry& e) {
        e.allowOnly({"parameter", "mode", "value"});
        TransitionCondition c;
        c.parameter = parameterNamed(e, "parameter");
        const AnimatorParameter& p = controller_.parameters[static_cast<std::size_t>(c.parameter)];
        const std::string mode = e.text("mode");
        const ModeName* found = nullptr;
        for (const ModeName& m : Modes)
            if (m.name == mode) found = &m;
        // An unknown mode and one that does not suit the type give the same message, which names
        // the modes that would work.
        if (!found || !modeFits(found->mode, p.type))
            e.fail("mode", "\"" + mode + "\" does not test a " + std::string(parameterTypeName(p.type)) +
                               " parameter; use " + modesFor(p.type));
        c.mode = found->mode;
        if (found->takesValue)
            c.threshold = p.type == ParameterType::Int ? static_cast<double>(e.integer("value"))
                                                       : static_cast<double>(e.number("value"));
        else if (e.has("value"))
            e.fail("value", "mode \"" + mode + "\" takes no value");
        return c;
    }

    // Turns the name under `key` into an index into controller_.parameters; a negative search
    // result becomes an error, so callers can index without checking.
    int parameterNamed(const JsonEntry& e, std::string_view key) const {
        const std::string name = e.text(key);
        const int index = controller_.findParameter(name);
        if (index < 0) e.fail(key, "there is no parameter \"" + name + "\"");
        return index;
    }

    // A state's index; AnyState for "any" when `anyAllowed`.
    int stateNamed(const JsonEntry& e, std::string_view key, bool anyAllowed) const {
        const std::string name = e.text(key);
        if (anyAllowed && name == AnyStateName) return AnimatorTransition::AnyState;
        const int index = controller_.findState(name);
        if (index < 0) e.fail(key, "there is no state \"" + name + "\"");
        return index;
    }

    JsonEntry top_;
    const ClipLookup& clipNamed_;
    AnimatorController controller_;
};

}  // namespace

AnimatorController readController(const nlohmann::json& json, std::string name, const std::string& file,
                                  const ClipLookup& clipNamed) {
    return Reader(json, std::move(name), file, clipNamed).read();
}

}  // namespace engine
