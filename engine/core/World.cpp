#include "engine/core/World.h"

#include "engine/core/Clock.h"
#include "engine/core/DeviceServices.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {
// Shared by every world, so that a tree version seen in one world never turns up in another made later.
std::atomic<std::uint64_t> lastTreeVersion{0};

// A frame hook's bit (Component::FrameHook) and its place in World::running_.
std::size_t frameHookIndex(std::uint8_t bit) { return static_cast<std::size_t>(std::countr_zero(bit)); }
std::uint8_t frameHookBit(std::size_t index) { return static_cast<std::uint8_t>(1u << index); }
}  // namespace

void World::noteTreeChange() { treeVersion_ = viewTreeVersion_ = ++lastTreeVersion; }

namespace {

bool holdsViewAtOrAbove(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->holdsViewRoot()) return true;
    return false;
}

bool holdsViewBelow(const SceneObject& object) {
    for (const SceneObject* child : object.children())
        if (child->holdsViewRoot() || holdsViewBelow(*child)) return true;
    return false;
}

}  // namespace

void World::noteTreeChange(const SceneObject& at, bool wholeSubtree) {
    treeVersion_ = ++lastTreeVersion;
    if (holdsViewAtOrAbove(at) || (wholeSubtree && holdsViewBelow(at))) viewTreeVersion_ = treeVersion_;
}

World::World(std::filesystem::path contentDir)
    : scheduler_(time_),
      types_(std::make_unique<TypeRegistry>()),
      resources_(std::make_unique<Resources>(*this, std::move(contentDir))),
      scenes_(std::make_unique<SceneManager>(*this)),
      ownStore_(std::make_unique<MemoryStore>()),
      ownClock_(std::make_unique<SystemClock>()),
      ownDevice_(std::make_unique<FakeDeviceServices>()),
      store_(ownStore_.get()),
      clock_(ownClock_.get()),
      device_(ownDevice_.get()) {
    noteTreeChange();
}

World::~World() {
    // Everything goes, kept objects too; hooks run so components can let go of what they hold, and the systems
    // they reach are all still there.
    for (auto& object : objects_)
        if (object->live_ && !object->parent_) destroyNow(*object);
    objects_.clear();
    roots_.clear();
    tagged_.clear();
    for (auto& list : running_) list.clear();
    destroySystems();
    scenes_.reset();
    resources_.reset();
}

// Newest first, so that each system can rely on those added before it until its own end. A system that detaches
// itself on the way out finds itself already gone from the list; attached systems are only forgotten.
void World::destroySystems() {
    while (!systems_.empty()) {
        std::unique_ptr<WorldSystem> owned = std::move(systems_.back().owned);
        systems_.pop_back();
        owned.reset();
    }
}

void World::keepSystem(const void* type, std::unique_ptr<WorldSystem> system) {
    // A system that attached itself while it was made (as the engine's modules do) is already in the frame.
    for (SystemSlot& slot : systems_) {
        if (slot.system == system.get()) {
            slot.owned = std::move(system);
            return;
        }
    }
    attach(*system, type);
    systems_.back().owned = std::move(system);
}

void World::attach(WorldSystem& system, const void* type) {
    for (const SystemSlot& slot : systems_) {
        if (slot.system == &system) throw std::logic_error("this system takes part in the world's frame already");
        if (slot.system && slot.type == type)
            throw std::logic_error("this world has a system of that type already; a world has one of each");
    }
    systems_.push_back({&system, type, nullptr});
}

void World::detachSystem(WorldSystem& system) {
    const auto found =
        std::find_if(systems_.begin(), systems_.end(), [&](const SystemSlot& slot) { return slot.system == &system; });
    if (found == systems_.end()) return;
    if (found->owned) throw std::logic_error("a system the world keeps goes with the world; it cannot be detached");
    found->system = nullptr;
    if (visitingSystems_ == 0) std::erase_if(systems_, [](const SystemSlot& slot) { return !slot.system; });
}

WorldSystem* World::findSystemOfType(const void* type) const {
    for (const SystemSlot& slot : systems_)
        if (slot.type == type && slot.system) return slot.system;
    return nullptr;
}

void World::missingSystem(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    throw std::logic_error("this world has no " + name + "; add it to the world before its first use");
}

template <class Hook>
void World::forEachSystem(Hook hook) {
    ++visitingSystems_;
    const std::size_t count = systems_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (WorldSystem* system = systems_[i].system) hook(*system);
    if (--visitingSystems_ == 0) std::erase_if(systems_, [](const SystemSlot& slot) { return !slot.system; });
}

template <class Hook>
void World::forEachRunningComponent(std::uint8_t frameHook, Hook hook) {
    const std::size_t index = frameHookIndex(frameHook);
    std::vector<ActiveEntry>& running = running_[index];
    const std::uint64_t newest = nextCreationOrder_ - 1;  // objects created during the phase wait for the next one
    std::uint64_t changesSeen = activeChanges_;
    std::uint64_t lastVisited = 0;
    for (std::size_t i = 0;; ++i) {
        if (activeChanges_ != changesSeen) {
            // A hook switched objects on or off: go on after the last one visited, in creation order, so that an
            // object switched on further along is still reached in this phase.
            changesSeen = activeChanges_;
            i = static_cast<std::size_t>(
                std::upper_bound(running.begin(), running.end(), lastVisited,
                                 [](std::uint64_t order, const ActiveEntry& e) { return order < e.creationOrder; }) -
                running.begin());
        }
        if (i >= running.size() || running[i].creationOrder > newest) break;
        lastVisited = running[i].creationOrder;
        SceneObject& object = *running[i].object;
        if ((object.idleHooks_ & frameHook) || !object.live_ || !object.activeInHierarchy_) continue;
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            Component& component = *object.components_[c];
            if (component.enabled_ && component.started_ && component.live_) hook(component);
            if (!object.activeInHierarchy_) break;  // a hook deactivated its own object
        }
    }
    if (idleFiled_[index]) {
        idleFiled_[index] = false;
        std::erase_if(running, [frameHook](const ActiveEntry& e) { return e.object->idleHooks_ & frameHook; });
        ++activeChanges_;
    }
}

void World::frame(double realSeconds) {
    time_.beginFrame(realSeconds);

    scenes_->advance();                                                           // 1
    startPending();                                                               // 2
    while (time_.nextFixedStepDue()) {                                            // 3
        time_.beginFixedStep();
        forEachRunningComponent(Component::FixedUpdateHook,
                                [](Component& c) { guardHook(c, "physics step", [&] { c.fixedUpdate(); }); });
        forEachSystem([this](WorldSystem& system) { system.physicsStep(*this); });
        scheduler_.resumeFixedStepWaits();
        time_.endFixedStep();
    }
    forEachSystem([this](WorldSystem& system) { system.dispatchInput(*this); });  // 4
    forEachRunningComponent(Component::UpdateHook,
                            [](Component& c) { guardHook(c, "update", [&] { c.update(); }); });  // 5
    scheduler_.resumeFrameWaits();                                                // 6
    forEachSystem([this](WorldSystem& system) { system.animate(*this); });        // 7
    forEachRunningComponent(Component::LateUpdateHook,
                            [](Component& c) { guardHook(c, "late update", [&] { c.lateUpdate(); }); });  // 8
    forEachSystem([this](WorldSystem& system) { system.draw(*this); });           // 9
    scheduler_.resumeEndOfFrameWaits();                                           // 10
    runDestructions();                                                            // 11
    input_.beginFrame();  // this frame's events are spent; the next frame's arrive from now on
}

namespace {
template <class Hook>
void sendToObject(SceneObject& object, const char* name, Hook hook) {
    if (!object.isLive() || !object.activeInHierarchy()) return;
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        guardHook(component, name, [&] { hook(component); });
        if (!object.activeInHierarchy()) return;
    }
}
}  // namespace

// Contact hooks reach disabled components too, as in the common engines; a component that must not react
// while disabled tests its own flag.
void World::sendCollisionEnter(SceneObject& object, const Collision& collision) {
    sendToObject(object, "collision enter", [&](Component& c) { c.onCollisionEnter(collision); });
}

void World::sendTriggerEnter(SceneObject& object, Collider& other) {
    sendToObject(object, "trigger enter", [&](Component& c) { c.onTriggerEnter(other); });
}

void World::sendTriggerEnter2D(SceneObject& object, Collider2D& other) {
    sendToObject(object, "2D trigger enter", [&](Component& c) { c.onTriggerEnter2D(other); });
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    std::vector<std::unique_ptr<SceneObject>> tree;
    tree.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& created = *tree.front();
    adopt(std::move(tree), parent);
    return created;
}

SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent) {
    auto tree = ObjectCopier::copy(original, *this);
    SceneObject& copy = *tree.front();
    adopt(std::move(tree), parent);
    return copy;
}

SceneObject& World::instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                                SceneObject* parent) {
    auto tree = ObjectCopier::copy(original, *this);
    SceneObject& copy = *tree.front();
    // The pose is set before the copy goes live so that its awake already sees it.
    if (parent) {
        copy.parent_ = parent;
        copy.transform_.setPosition(position);
        copy.transform_.setRotation(rotation);
        copy.parent_ = nullptr;
    } else {
        copy.transform_.localPosition = position;
        copy.transform_.localRotation = rotation;
    }
    adopt(std::move(tree), parent);
    return copy;
}

void World::adopt(std::vector<std::unique_ptr<SceneObject>> tree, SceneObject* parent) {
    std::vector<SceneObject*> roots;
    for (auto& object : tree) {
        object->live_ = true;
        object->creationOrder_ = nextCreationOrder_++;
        tagged_.add(*object);
        if (!object->parent_) roots.push_back(object.get());
        objects_.push_back(std::move(object));
    }
    for (SceneObject* root : roots) {
        if (parent) {
            root->parent_ = parent;
            parent->children_.push_back(root);
        } else {
            roots_.push_back(root);  // the newest objects: the list stays in creation order
        }
        // A view shows only objects active in the hierarchy: each one switching on below notes itself.
        noteTreeChange(*root, false);
        refreshActivation(*root);
    }
}

void World::refreshActivation(SceneObject& object) {
    const bool active = object.live_ && object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    noteTreeChange(object, false);  // the children whose activation flips follow, each noting its own
    fileActivation(object);
    for (std::size_t c = 0; c < object.components_.size(); ++c) {
        Component& component = *object.components_[c];
        if (active)
            awakeAndEnable(component);
        else
            disable(component);
        if (object.activeInHierarchy_ != active) return;  // a hook flipped the object again; that call finished it
    }
    if (!active)
        for (auto& component : object.components_) scheduler_.stopAll(component.get());
    for (std::size_t i = 0; i < object.children_.size(); ++i) refreshActivation(*object.children_[i]);
}

namespace {
constexpr auto entryBefore = [](const auto& entry, std::uint64_t order) { return entry.creationOrder < order; };
}  // namespace

void World::fileActivation(SceneObject& object) {
    for (std::size_t index = 0; index < FrameHookCount; ++index) {
        std::vector<ActiveEntry>& running = running_[index];
        const auto place = std::lower_bound(running.begin(), running.end(), object.creationOrder_, entryBefore);
        const bool filed = place != running.end() && place->object == &object;
        if (!object.activeInHierarchy_) {
            if (filed) running.erase(place);  // found idle or not: it may not outlive its entry
        } else if (!filed && !(object.idleHooks_ & frameHookBit(index))) {
            running.insert(place, {&object, object.creationOrder_});  // nearly always at the end
        }
    }
    ++activeChanges_;
}

void World::noteIdleHooks(SceneObject& object) {
    if (!object.live_ || !object.activeInHierarchy_) return;  // filed with its hooks when it is switched on
    for (std::size_t index = 0; index < FrameHookCount; ++index) {
        if (object.idleHooks_ & frameHookBit(index)) {
            idleFiled_[index] = true;  // dropped when the hook's phase ends
            continue;
        }
        // A component added with the hook: the object needs the phase again.
        std::vector<ActiveEntry>& running = running_[index];
        const auto place = std::lower_bound(running.begin(), running.end(), object.creationOrder_, entryBefore);
        if (place == running.end() || place->object != &object) {
            running.insert(place, {&object, object.creationOrder_});
            ++activeChanges_;
        }
    }
}

void World::attachComponent(Component& component) {
    noteTreeChange(*component.object_, false);
    if (component.object_->live_ && component.object_->activeInHierarchy_) awakeAndEnable(component);
}

void World::awakeAndEnable(Component& component) {
    if (component.destroyPending_ && component.awoken_) return;
    if (!component.awoken_) {
        component.awoken_ = true;
        guardHook(component, "awake", [&] { component.awake(); });
        if (!component.object_->activeInHierarchy_) return;  // awake deactivated the object
    }
    if (component.enabled_ && !component.live_) {
        component.live_ = true;
        noteTreeChange(*component.object_, false);
        guardHook(component, "enable", [&] { component.onEnable(); });
        if (!component.started_) pendingStart_.emplace_back(&component);
    }
}

void World::disable(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    noteTreeChange(*component.object_, false);
    guardHook(component, "disable", [&] { component.onDisable(); });
}

void World::startPending() {
    // Starting may create more components; they start in this same pass, after those before them.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i].get();
        if (!component || component->started_ || !component->live_ || component->destroyPending_) continue;
        component->started_ = true;
        guardHook(*component, "start", [&] { component->start(); });
    }
    pendingStart_.clear();
}

void World::destroy(SceneObject& object, float delaySeconds) {
    if (!object.live_) return;
    if (delaySeconds <= 0.0f) {
        object.destroyPending_ = true;
        noteTreeChange(object, true);  // a view leaves out the whole branch
    }
    pendingDestroy_.push_back({Handle<SceneObject>(&object), {}, time_.time() + std::max(delaySeconds, 0.0f)});
}

void World::destroy(Component& component, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        component.destroyPending_ = true;
        noteTreeChange(*component.object_, false);
    }
    pendingDestroy_.push_back({{}, Handle<Component>(&component), time_.time() + std::max(delaySeconds, 0.0f)});
}

void World::dontDestroyOnLoad(SceneObject& object) {
    if (object.parent_) {
        log::warning("only root objects can be kept across scene loads: " + object.path());
        return;
    }
    object.survivesLoad_ = true;
}

void World::runDestructions() {
    const double now = time_.time();
    std::vector<PendingDestroy> due;
    std::erase_if(pendingDestroy_, [&](PendingDestroy& pending) {
        if (pending.due > now + Time::DueTolerance) return false;
        due.push_back(std::move(pending));
        return true;
    });
    for (auto& pending : due) {
        if (SceneObject* object = pending.object.get())
            destroyNow(*object);
        else if (Component* component = pending.component.get())
            destroyNow(*component);
    }
    compactObjects();
}

void World::destroyNow(SceneObject& object) {
    if (!object.live_) return;
    if (object.activeInHierarchy_) {
        object.activeSelf_ = false;
        refreshActivation(object);
    }
    forEachSystem([&](WorldSystem& system) { system.objectDestroyed(*this, object); });
    while (!object.children_.empty()) destroyNow(*object.children_.back());
    for (auto& component : object.components_) {
        scheduler_.stopAll(component.get());
        if (component->awoken_) guardHook(*component, "destroy", [&] { component->onDestroy(); });
        component->anchor_->target = nullptr;
    }
    // A view holds only objects shown when it looked: the deactivation above has noted those already.
    noteTreeChange(object, false);
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    object.live_ = false;
    fileRoot(object);  // out of the roots, if it was one
    tagged_.remove(object, object.tag_);
    object.anchor_->target = nullptr;
    needsCompaction_ = true;
}

void World::destroyNow(Component& component) {
    SceneObject& object = *component.object_;
    disable(component);
    scheduler_.stopAll(&component);
    if (component.awoken_) guardHook(component, "destroy", [&] { component.onDestroy(); });
    component.anchor_->target = nullptr;
    std::erase_if(object.components_, [&](const auto& c) { return c.get() == &component; });
    noteTreeChange(object, false);  // a view may hold the component (a rectangle) even when it was disabled
}

void World::destroySceneObjects() {
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots_)
        if (!root->survivesLoad_) doomed.push_back(root);
    for (SceneObject* object : doomed) destroyNow(*object);
    compactObjects();
}

void World::compactObjects() {
    if (!needsCompaction_) return;
    std::erase_if(objects_, [](const auto& object) { return !object->live_; });
    needsCompaction_ = false;
}

namespace {

// The earliest made object below `object` whose path, from below `object`, is `rest` ("/Child/Name"): each step
// takes a child whose name follows the next slash, so only the branches along the path are looked at.
SceneObject* earliestAlong(const SceneObject& object, std::string_view rest) {
    SceneObject* best = nullptr;
    for (SceneObject* child : object.children()) {
        const std::string& name = child->name();
        if (!child->isLive() || rest.size() < name.size() + 1 || rest[0] != '/' ||
            rest.compare(1, name.size(), name) != 0)
            continue;
        const std::string_view after = rest.substr(name.size() + 1);
        SceneObject* found = after.empty() ? child : earliestAlong(*child, after);
        if (found && (!best || found->creationOrder() < best->creationOrder())) best = found;
    }
    return best;
}

}  // namespace

SceneObject* World::find(std::string_view pathOrName) const {
    if (pathOrName.find('/') == std::string_view::npos) {
        for (const auto& object : objects_)
            if (object->live_ && object->name() == pathOrName) return object.get();
        return nullptr;
    }
    // By path: the first object in creation order whose path() is the text, found by walking down from the
    // roots along the path's names instead of building every object's path.
    SceneObject* best = nullptr;
    for (SceneObject* root : roots_) {
        const std::string& name = root->name();
        if (pathOrName.size() < name.size() + 1 || pathOrName[0] != '/' ||
            pathOrName.compare(1, name.size(), name) != 0)
            continue;
        const std::string_view after = pathOrName.substr(name.size() + 1);
        SceneObject* found = after.empty() ? root : earliestAlong(*root, after);
        if (found && (!best || found->creationOrder() < best->creationOrder())) best = found;
    }
    return best;
}

void World::retag(SceneObject& object, std::string tag) {
    tagged_.remove(object, object.tag_);
    object.tag_ = std::move(tag);
    tagged_.add(object);
}

SceneObject* World::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachWithTag(tag, [&](SceneObject& object) {
        if (!found) found = &object;
    });
    return found;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    forEachWithTag(tag, [&](SceneObject& object) { found.push_back(&object); });
    return found;
}

std::vector<SceneObject*> World::roots() const { return roots_; }

void World::fileRoot(SceneObject& object) {
    const auto byOrder = [](const SceneObject* o, std::uint64_t order) { return o->creationOrder_ < order; };
    const auto place = std::lower_bound(roots_.begin(), roots_.end(), object.creationOrder_, byOrder);
    const bool filed = place != roots_.end() && *place == &object;
    if (object.live_ && !object.parent_) {
        if (!filed) roots_.insert(place, &object);
    } else if (filed) {
        roots_.erase(place);
    }
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->live_; }));
}

}  // namespace engine
