#pragma once
// The running game world: every live scene object, the time, the routines, the scenes, the resources and the
// device services, and the frame loop ("game loop" and "update method" patterns).
//
// One frame, in order:
//   1. A finished scene load is activated (old scene destroyed except the objects kept across loads; the new
//      one's objects awake and are enabled in file order; then every component starts).
//   2. Components created since the last frame start.
//   3. Physics steps, as many as the frame's game time allows (0.02 s each); in each: physics-step hooks,
//      the physics world advances, contact callbacks, routines waiting for a physics step.
//   4. Pointer and key events are dispatched.
//   5. Frame update.
//   6. Routines whose wait is over resume; delayed calls that fell due are made.
//   7. Animators advance; animation events call their operations.
//   8. Late update.
//   9. The frame is drawn (not headless).
//  10. Routines waiting for the end of the frame resume.
//  11. Pending destructions are carried out.
// Within a phase objects run in creation order and components in the order they were added.

#include "engine/core/Handle.h"
#include "engine/core/InputState.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TaggedObjects.h"
#include "engine/core/Tags.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Clock;
class Collider;
class Collider2D;
class DeviceServices;
struct Collision;
class KeyValueStore;
class Resources;
class SceneManager;
class TypeRegistry;

class World {
public:
    // `contentDir` is where scenes, prototypes and assets are read from.
    explicit World(std::filesystem::path contentDir = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- the frame ---
    // Runs one frame of the given real duration.
    void frame(double realSeconds);

    // --- systems: the engine modules taking part in the frame, called at their points in the order added ---
    // Makes a system and keeps it: T(world, args...) when T takes its world first, else T(args...). When the
    // world ends, its objects go first (their destroy hooks still reach every system), then the systems it
    // keeps, newest first. A world has at most one system of each type; a second is a std::logic_error.
    template <class T, class... Args>
    T& addSystem(Args&&... args);
    // A system the world does not keep: the renderer, which outlives the world, or a system its maker keeps
    // and destroys before the world (detaching it then). Found under the type it is attached as.
    template <class T>
    void attachSystem(T& system);
    // Takes an attached system out of the frame; nothing for one that is not there. A system the world keeps
    // goes only with the world (std::logic_error).
    void detachSystem(WorldSystem& system);
    // The system of type T (the type it was added or attached as); nullptr when the world has none.
    template <class T>
    T* findSystem() const;
    // The same for a system the caller cannot do without: a missing one is a std::logic_error naming it.
    template <class T>
    T& system() const;

    // --- objects ---
    // A new, active, empty object, live at once.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A copy of an object's whole tree (a prototype or a live object). References inside the tree are redirected
    // to the copies. The copy awakes and is enabled now; it starts before its first update.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                             SceneObject* parent = nullptr);
    // Destruction happens at the end of the frame, or `delaySeconds` of game time later.
    void destroy(SceneObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component, float delaySeconds = 0.0f);
    // Marks a root object (and so its tree) to be kept when another scene is loaded.
    void dontDestroyOnLoad(SceneObject& object);

    // A live object by path ("/Root/Child"), or by name anywhere when the text has no slash.
    SceneObject* find(std::string_view pathOrName) const;
    // The tag lookups cost what they find, not the size of the world: the world keeps its objects by tag.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Calls visit(SceneObject&) for each object findAllWithTag would list, without building the list (for
    // every-frame use). Objects created during the visit are not visited; an object retagged during it may be
    // visited by its old tag or passed over.
    template <class Visit>
    void forEachWithTag(std::string_view tag, Visit&& visit) const;
    template <class T>
    T* findObjectOfType() const;
    // Live root objects in creation order.
    std::vector<SceneObject*> roots() const;
    // Calls visit(SceneObject&) for each root roots() would list, without building the list. Roots made during
    // the visit are not visited; one that stops being a root during it may make the visit pass over the next.
    template <class Visit>
    void forEachRoot(Visit&& visit) const;
    std::size_t objectCount() const;
    // Changes whenever the shape of the live tree may have changed: an object made live, destroyed, marked for
    // destruction, activated or deactivated in the hierarchy, or moved to another parent; a component added,
    // destroyed, enabled or disabled. Views of the tree retake themselves only when it moved (or, for the user
    // interface, when viewTreeVersion moved). Transforms, names and other fields do not count.
    std::uint64_t treeVersion() const { return treeVersion_; }
    // The same for the parts of the tree a view shows: it changes with every change treeVersion counts that
    // happens in or below an object holding a component that roots a view (Component::rootsView: a canvas), or
    // that makes such an object live, shown, hidden, moved or destroyed. The user interface retakes its elements
    // only when this moved, so effects and enemies coming and going elsewhere cost it nothing.
    std::uint64_t viewTreeVersion() const { return viewTreeVersion_; }

    // --- services ---
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    Layers& layers() { return layers_; }
    const Layers& layers() const { return layers_; }
    Tags& tags() { return tags_; }
    const Tags& tags() const { return tags_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    TypeRegistry& types() { return *types_; }
    const TypeRegistry& types() const { return *types_; }

    // The progress store, the local clock and the device services. Until the runner installs the real ones
    // the world uses stand-ins that touch nothing: a store in memory, the system clock, a fake device.
    KeyValueStore& store() { return *store_; }
    void setStore(KeyValueStore& store) { store_ = &store; }
    Clock& clock() { return *clock_; }
    void setClock(Clock& clock) { clock_ = &clock; }
    DeviceServices& device() { return *device_; }
    void setDevice(DeviceServices& device) { device_ = &device; }
    // Asks whoever runs the world to end the run once this frame is over, as closing the window would (the
    // progress saved, a successful exit). Nothing in the world stops: the request is only a flag it keeps.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // This frame's keys, pointers and gamepads; filled before the frame, cleared at its end.
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }

    // --- contact callbacks, for the physics and user-interface modules ---
    // Calls the hook on every awoken component of the object, when it is active in the hierarchy.
    void sendCollisionEnter(SceneObject& object, const Collision& collision);
    void sendTriggerEnter(SceneObject& object, Collider& other);
    void sendTriggerEnter2D(SceneObject& object, Collider2D& other);

    // --- used by the engine's own modules ---
    // Makes a tree built outside the world (a loaded scene, a copy) live under `parent`; awakes and enables it.
    void adopt(std::vector<std::unique_ptr<SceneObject>> tree, SceneObject* parent);
    // Destroys every live root not kept across scene loads, at once (hooks run now).
    void destroySceneObjects();
    // Starts every component waiting to start.
    void startPending();
    void refreshActivation(SceneObject& object);
    void attachComponent(Component& component);
    void disableComponent(Component& component) { disable(component); }
    // A change to the tree anywhere: both versions move.
    void noteTreeChange();
    // A change at `at` (and, with `wholeSubtree`, at everything below it): the view version moves only when the
    // change reaches a view.
    void noteTreeChange(const SceneObject& at, bool wholeSubtree);
    // The object's idle hooks changed (see SceneObject::idleHooks_).
    void noteIdleHooks(SceneObject& object);
    // Gives a live object another tag and refiles it.
    void retag(SceneObject& object, std::string tag);
    // Files a live object among the roots, or takes it out, as its parent now says (after a move).
    void fileRoot(SceneObject& object);

private:
    struct PendingDestroy {
        Handle<SceneObject> object;
        Handle<Component> component;
        double due;
    };

    // One system in the frame. `type` tells systems apart without RTTI: the address of systemType<T>.
    struct SystemSlot {
        WorldSystem* system;  // nullptr once detached during a frame, until the frame has finished with it
        const void* type;
        std::unique_ptr<WorldSystem> owned;  // empty for an attached system
    };
    template <class T>
    static constexpr char systemType = 0;

    void keepSystem(const void* type, std::unique_ptr<WorldSystem> system);
    void attach(WorldSystem& system, const void* type);
    WorldSystem* findSystemOfType(const void* type) const;
    [[noreturn]] static void missingSystem(const std::type_info& type);
    // Calls hook(WorldSystem&) for each system; systems added meanwhile join from the next call.
    template <class Hook>
    void forEachSystem(Hook hook);
    void destroySystems();

    template <class Hook>
    void forEachRunningComponent(std::uint8_t frameHook, Hook hook);
    void awakeAndEnable(Component& component);
    void disable(Component& component);
    // Puts the object in active_, or takes it out, as its activeInHierarchy_ now says.
    void fileActivation(SceneObject& object);
    void destroyNow(SceneObject& object);
    void destroyNow(Component& component);
    void runDestructions();
    void compactObjects();

    Time time_;
    Scheduler scheduler_;
    Random random_;
    Layers layers_;
    Tags tags_;
    std::unique_ptr<TypeRegistry> types_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<KeyValueStore> ownStore_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<DeviceServices> ownDevice_;
    KeyValueStore* store_;
    Clock* clock_;
    DeviceServices* device_;

    InputState input_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // live objects in creation order
    // The live roots in creation order: lookups by path and walks of the tree start here, not at every object.
    std::vector<SceneObject*> roots_;
    TaggedObjects tagged_;                               // the same, by tag
    // For each frame hook (fixed update, update, late update), the live objects active in the hierarchy that
    // may have something to call for it, in creation order: its phase visits these, not every object (a level
    // holds many hidden layouts, and most of what it shows, its props and its interface, has no frame hooks).
    // An object found idle for a hook once filed stays in that hook's list until the hook's phase ends, which
    // passes over it and then drops it in one sweep (erasing each of a level's objects as its first frame finds
    // them idle would move the list once apiece). activeChanges_ counts the changes that move entries, so a
    // visit knows when a hook switched objects on or off and finds its place again.
    struct ActiveEntry {
        SceneObject* object;
        std::uint64_t creationOrder;
    };
    static constexpr std::size_t FrameHookCount = 3;
    std::array<std::vector<ActiveEntry>, FrameHookCount> running_;
    std::array<bool, FrameHookCount> idleFiled_{};  // whether running_[h] may hold objects found idle for it
    std::uint64_t activeChanges_ = 0;
    std::uint64_t nextCreationOrder_ = 1;
    std::uint64_t treeVersion_ = 0;
    std::uint64_t viewTreeVersion_ = 0;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<SystemSlot> systems_;  // in the order added
    int visitingSystems_ = 0;          // while above 0, a detached system's slot stays (empty) in the list
    bool needsCompaction_ = false;
    bool quitRequested_ = false;
};

template <class T, class... Args>
T& World::addSystem(Args&&... args) {
    static_assert(std::is_base_of_v<WorldSystem, T>, "a world's systems are WorldSystems");
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, World&, Args&&...>)
        made = std::make_unique<T>(*this, std::forward<Args>(args)...);
    else
        made = std::make_unique<T>(std::forward<Args>(args)...);
    T& system = *made;
    keepSystem(&systemType<T>, std::move(made));
    return system;
}

template <class T>
void World::attachSystem(T& system) {
    static_assert(std::is_base_of_v<WorldSystem, T>, "a world's systems are WorldSystems");
    attach(system, &systemType<T>);
}

template <class T>
T* World::findSystem() const {
    return static_cast<T*>(findSystemOfType(&systemType<T>));
}

template <class T>
T& World::system() const {
    if (T* found = findSystem<T>()) return *found;
    missingSystem(typeid(T));
}

template <class Visit>
void World::forEachWithTag(std::string_view tag, Visit&& visit) const {
    const std::vector<SceneObject*>* tagged = tagged_.find(tag);
    if (!tagged) return;
    const std::size_t count = tagged->size();  // objects made during the visit are filed after these
    for (std::size_t i = 0; i < count && i < tagged->size(); ++i) {
        SceneObject& object = *(*tagged)[i];
        if (object.isLive() && object.activeInHierarchy() && object.compareTag(tag)) visit(object);
    }
}

template <class Visit>
void World::forEachRoot(Visit&& visit) const {
    const std::size_t count = roots_.size();  // roots made during the visit wait for the next one
    for (std::size_t i = 0; i < count && i < roots_.size(); ++i) visit(*roots_[i]);
}

template <class T>
T* World::findObjectOfType() const {
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy() || object->isDestroyPending()) continue;
        if (auto* found = object->getComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
