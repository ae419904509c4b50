/*
 * Moves a focus between controls by keys or gamepad and presses what it rests on. Each update
 * turns the input into Commands, refreshes scene_, makes sure the focus is on a pressable control,
 * carries out at most one command and then places the highlight. Pressability is decided afresh
 * from the current scene, so anything that may change the interface is followed by another
 * recollect before elements are looked up again. The focus itself is kept as a handle to the
 * object, while element pointers serve only between two recollects.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CancelButton.h"
#include "engine/ui/FocusStart.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using Move = FocusNavigator::Move;

// The gap across the way counts this much more than the distance along it, so a move keeps to its row.
constexpr float SidewaysWeight = 2.5f;
// Rows are read top to bottom in bands of this many pixels when the focus starts at the top left.
constexpr float RowBand = 8.0f;
// Each axis is tested by itself, so a stick at (0.4, 0.4) still counts as centred.
constexpr float StickThreshold = 0.5f;

// The object counts as below itself, and a null object is below nothing.
bool isSameOrBelow(const SceneObject* object, const SceneObject* ancestor) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Window pixels start at the bottom left, so up is positive y.
glm::vec2 directionOf(Move move) {
    switch (move) {
    case Move::Up: return {0.0f, 1.0f};
    case Move::Down: return {0.0f, -1.0f};
    case Move::Left: return {-1.0f, 0.0f};
    case Move::Right: return {1.0f, 0.0f};
    case Move::None: break;
    }
    return {0.0f, 0.0f};
}

// The test is passed in so that fresh presses and held keys share one order of preference: with up
// and right together, up wins.
Move keyDirection(const InputState& input, bool (InputState::*test)(std::string_view) const) {
    if ((input.*test)("up")) return Move::Up;
    if ((input.*test)("down")) return Move::Down;
    if ((input.*test)("left")) return Move::Left;
    if ((input.*test)("right")) return Move::Right;
    return Move::None;
}

bool listed(const std::vector<std::string>& buttons, std::string_view name) {
    for (const auto& b : buttons)
        if (b == name) return true;
    return false;
}

Move padDirection(const std::vector<std::string>& buttons) {
    if (listed(buttons, "dpup")) return Move::Up;
    if (listed(buttons, "dpdown")) return Move::Down;
    if (listed(buttons, "dpleft")) return Move::Left;
    if (listed(buttons, "dpright")) return Move::Right;
    return Move::None;
}

Move stickDirection(glm::vec2 stick) {
    if (std::abs(stick.x) < StickThreshold && std::abs(stick.y) < StickThreshold) return Move::None;
    // The stronger axis decides, and an exact diagonal goes sideways.
    if (std::abs(stick.x) >= std::abs(stick.y)) return stick.x > 0.0f ? Move::Right : Move::Left;
    return stick.y > 0.0f ? Move::Up : Move::Down;
}

}  // namespace

// Besides reading the input this advances held_ and nextRepeat_, so it is meant to run once per
// update: a due repeat is handed out by one call, and the next call finds the timer already moved
// on.
FocusNavigator::Commands FocusNavigator::readInput() {
    const InputState& input = world().input();
    const GamepadState& pad = input.gamepad(0);
    Commands commands;
    for (const PointerEvent& event : input.pointerEvents())
        if (event.phase == PointerPhase::Down) commands.pointerDown = true;
    commands.confirm = input.getKeyDown("return") || input.getKeyDown("keypad enter") || input.getKeyDown("space") ||
                       listed(pad.wentDown, "a");
    commands.cancelByPad = listed(pad.wentDown, "b");
    commands.cancel = input.getKeyDown("escape") || commands.cancelByPad;
    commands.start = listed(pad.wentDown, "start");

    // Unscaled time keeps the repeats at their pace when game time is slowed or stopped.
    const double now = world().time().unscaledTime();
    Move pressed = keyDirection(input, &InputState::getKeyDown);
    if (pressed == Move::None) pressed = padDirection(pad.wentDown);
    const Move held = heldDirection();
    // A fresh press moves at once and starts the long delay. With the default settings a key held
    // from time 0 moves at about 0, 0.4, 0.52 and 0.64 seconds.
    if (pressed != Move::None) {
        commands.move = pressed;
        held_ = pressed;
        nextRepeat_ = now + repeatDelay;
    } else if (held == Move::None) {
        held_ = Move::None;
    } else if (held != held_) {  // the stick pushed over, or another direction taken while one is held
        commands.move = held;
        held_ = held;
        nextRepeat_ = now + repeatDelay;
    } else if (now >= nextRepeat_) {
        commands.move = held;
        // Counted from now and not from the missed deadline, so a long frame yields one step
        // instead of a burst.
        nextRepeat_ = now + repeatInterval;
    }
    return commands;
}

// The sources are asked in order, and the first with a direction wins: keys, then the d-pad, then
// the stick.
FocusNavigator::Move FocusNavigator::heldDirection() const {
    const InputState& input = world().input();
    if (Move keys = keyDirection(input, &InputState::getKey); keys != Move::None) return keys;
    if (Move pad = padDirection(input.gamepad(0).held); pad != Move::None) return pad;
    return stickDirection(input.gamepad(0).leftStick);
}

// Judges an element by the single point at its centre, as if a pointer went down there. A control
// whose middle is covered or outside the window is therefore not pressable, even if an edge of it
// can be seen.
Selectable* FocusNavigator::pressableAt(const UiElement& element) const {
    auto* control = element.object->getComponent<Selectable>();
    if (!control || !control->isInteractable() || element.object->isDestroyPending()) return nullptr;
    const glm::vec2 centre = element.geometry.windowCenter();
    const glm::vec2 screen = world().input().screenSize;
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) return nullptr;
    const UiElement* hit = scene_.topmostRaycastTarget(centre);
    // The topmost hit may be a part inside the control, such as a label, or an object that
    // contains it. A hit on anything unrelated means the control is covered.
    if (!hit || (!isSameOrBelow(hit->object, element.object) && !isSameOrBelow(element.object, hit->object)))
        return nullptr;
    // Being related is not enough: the press must resolve to this very object, or another control
    // would receive it.
    return pointerTargetOf(hit->object) == element.object ? control : nullptr;
}

// Gives nullptr when the focused object is gone, is not among the scene's elements or cannot be
// pressed now; callers take that as a lost focus. The pointer leads into scene_, so look it up
// again after a recollect.
const UiElement* FocusNavigator::focusedElement() const {
    SceneObject* current = focused.get();
    if (!current) return nullptr;
    const UiElement* element = scene_.find(*current);
    return element && pressableAt(*element) ? element : nullptr;
}

bool FocusNavigator::hasPressableStart() const {
    for (const UiElement& element : scene_.elements())
        if (element.object->getComponent<FocusStart>() && pressableAt(element)) return true;
    return false;
}

// Chooses where the focus goes when it has no valid place. One pass tracks both candidates, and a
// marked control beats the top left one wherever it lies.
const UiElement* FocusNavigator::startElement() const {
    const UiElement* marked = nullptr;
    const UiElement* topLeft = nullptr;
    float bestRow = -std::numeric_limits<float>::infinity();
    float bestX = std::numeric_limits<float>::infinity();
    for (const UiElement& element : scene_.elements()) {
        if (!pressableAt(element)) continue;
        if (element.object->getComponent<FocusStart>()) marked = &element;  // the last is drawn on top
        const glm::vec2 centre = element.geometry.windowCenter();
        // Centres at heights 705 and 710 both fall in band 88 and count as one row, so the one
        // further left wins although it may be slightly lower.
        const float row = std::floor(centre.y / RowBand);
        if (row > bestRow || (row == bestRow && centre.x < bestX)) {
            bestRow = row;
            bestX = centre.x;
            topLeft = &element;
        }
    }
    return marked ? marked : topLeft;
}

bool FocusNavigator::pressesOnFirstKey(const UiElement& element) {
    const auto* start = element.object->getComponent<FocusStart>();
    return start && start->pressOnFirstKey;
}

// Refreshes the scene itself, so it also works when called outside update; element pointers taken
// before the call must not be used after it.
SceneObject* FocusNavigator::neighbour(Move move) {
    scene_.recollect(world());
    const UiElement* from = focusedElement();
    if (!from || move == Move::None) return nullptr;
    const glm::vec2 way = directionOf(move);
    const bool horizontal = way.x != 0.0f;
    const WindowRect start = from->geometry.windowBounds();
    SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const UiElement& element : scene_.elements()) {
        if (element.object == from->object || !pressableAt(element)) continue;
        const WindowRect target = element.geometry.windowBounds();
        // The distance between the centres measured along the move; it is negative for controls
        // that lie behind.
        const float along = glm::dot(target.center() - start.center(), way);
        // The gap between the two across the way; 0 when one lies straight that way from the other.
        const float sideways = horizontal ? std::max({0.0f, target.min.y - start.max.y, start.min.y - target.max.y})
                                          : std::max({0.0f, target.min.x - start.max.x, start.min.x - target.max.x});
        // The one-pixel minimum also drops controls centred level with the start, which are not
        // ahead at all.
        if (along < 1.0f || sideways > along) continue;  // not that way, or more aside than ahead
        // A control 100 pixels ahead in the same row scores 100, while one 60 ahead with a gap of
        // 20 to the side scores 110 and loses.
        const float score = along + SidewaysWeight * sideways;
        // On equal scores the element that comes earlier in the scene's list is kept.
        if (score < bestScore) {
            bestScore = score;
            best = element.object;
        }
    }
    return best;
}

template <typename Marker>
bool FocusNavigator::pressMarked() {
    const auto& elements = scene_.elements();
    // Later elements are drawn on top, so walking backwards meets the topmost one first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->object->getComponent<Marker>()) continue;
        Selectable* pressable = pressableAt(*it);
        // A marker on a control that is not a Button, or on one that cannot be pressed, does not
        // end the search; the next one below gets its chance.
        auto* button = pressable ? componentAs<Button>(*pressable) : nullptr;
        if (!button) continue;
        // A press can change the interface, so the walk ends here and does not touch the elements
        // again.
        button->press();
        return true;
    }
    return false;
}

// Confirming a control without a Button, such as a slider, does nothing.
void FocusNavigator::confirmFocused(const UiElement& element) {
    if (auto* button = element.object->getComponent<Button>()) button->press();
}

void FocusNavigator::update() {
    // Read before any early return, so that the held direction and its timer stay current even
    // while the focus is hidden.
    Commands commands = readInput();
    // This comes before the commands, so a key pressed in the same frame can bring the focus back.
    if (commands.pointerDown) showing = false;
    if (!commands.any() && !showing) {
        placeHighlight(nullptr);
        return;  // nothing to follow: no walk over the interface
    }
    scene_.recollect(world());
    if (onlyOnPanels && !hasPressableStart()) {
        showing = false;  // play: the next panel's first key shows its focus before anything is pressed
        if (!commands.start && (!commands.cancel || commands.cancelByPad)) commands = Commands{};
        if (!commands.any()) {  // play: nothing to mark until a panel is up again
            placeHighlight(nullptr);
            return;
        }
    }
    const UiElement* current = focusedElement();
    if (!current) {
        current = startElement();
        // The focus is set even while hidden, so the first key has a control to show. With nothing
        // pressable it becomes empty.
        focused = current ? current->object : nullptr;
    }
    bool acted = false;
    // Cancel and start come ahead of the step that only reveals the focus, so they act on their
    // first press. If both arrive in one frame, only cancel is carried out.
    if (commands.cancel) {
        showing = true;
        pressMarked<CancelButton>();
        acted = true;
    } else if (commands.start) {
        showing = true;
        if (!pressMarked<FocusStart>()) pressMarked<CancelButton>();
        acted = true;
    } else if (commands.any() && !showing && !(current && commands.confirm && pressesOnFirstKey(*current))) {
        showing = true;  // the first key shows where the focus is, without acting
    } else if (current && commands.confirm) {
        showing = true;
        confirmFocused(*current);
        acted = true;
    } else if (current && commands.move != Move::None) {
        auto* slider = current->object->getComponent<Slider>();
        const bool sideways = commands.move == Move::Left || commands.move == Move::Right;
        if (slider && sideways) {
            const float sign = commands.move == Move::Right ? 1.0f : -1.0f;
            // The step is a share of the range: 0.05 on a slider from 0 to 10 moves it by 0.5.
            slider->setValue(slider->value() + sign * sliderStep * (slider->maxValue() - slider->minValue()));
        } else if (SceneObject* next = neighbour(commands.move)) {
            // Without a neighbour that way the focus stays where it is, with no wrap to the other
            // side.
            focused = next;
        }
        acted = true;
    }
    if (acted) {  // a press may have opened or closed a panel
        scene_.recollect(world());
        // If the press removed the focused control, a new one is chosen in this same frame, so the
        // highlight does not vanish for a frame when another is pressable.
        if (!focusedElement()) {
            const UiElement* start = startElement();
            focused = start ? start->object : nullptr;
        }
    }
    // Looked up again because `current` may date from before the last recollect.
    placeHighlight(showing ? focusedElement() : nullptr);
}

// Without this the marker would stay over the last control after the navigator is switched off.
void FocusNavigator::onDisable() { placeHighlight(nullptr); }

void FocusNavigator::placeHighlight(const UiElement* element) {
    RectTransform* rect = highlight.get();
    if (!rect) return;
    SceneObject& marker = rect->object();
    // A marker without a parent has no units to be placed in, so it is hidden as if there were no
    // focus.
    if (!element || !marker.parent()) {
        if (marker.activeSelf()) marker.setActive(false);
        return;
    }
    if (!marker.activeSelf()) marker.setActive(true);
    // The control may sit anywhere in the tree, so its bounds go through window pixels into the
    // units of the marker's own parent.
    const ElementGeometry parent = geometryOf(*marker.parent());
    const WindowRect bounds = element->geometry.windowBounds();
    const auto low = parent.toLocal(bounds.min);
    const auto high = parent.toLocal(bounds.max);
    if (!low || !high) return;
    // With anchors and pivot at the lower left, childGeometry takes anchoredPosition as the offset
    // from the parent's corner and sizeDelta as the full size.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = *low - parent.localMin - glm::vec2(padding);
    // Twice the padding, as the corner has already moved out by one: a control from 100 to 300
    // with padding 6 gets a marker from 94, 212 wide, ending at 306.
    rect->sizeDelta = *high - *low + glm::vec2(2.0f * padding);
}

}  // namespace engine
