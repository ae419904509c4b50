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
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Tags.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/Input.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Collider;
class Collider2D;
class DeviceServices;
struct Collision;
class ProgressStore;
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
    // Engine modules taking part in the frame; not owned, called in the order added.
    void addSystem(WorldSystem& system);
    void removeSystem(WorldSystem& system);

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
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Calls visit(SceneObject&) for each object findAllWithTag would list, without building the list (for
    // every-frame use). Objects created during the visit are not visited.
    template <class Visit>
    void forEachWithTag(std::string_view tag, Visit&& visit) const;
    template <class T>
    T* findObjectOfType() const;
    // Live root objects in creation order.
    std::vector<SceneObject*> roots() const;
    // Calls visit(SceneObject&) for each root roots() would list, without building the list.
    template <class Visit>
    void forEachRoot(Visit&& visit) const;
    std::size_t objectCount() const;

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
    ProgressStore& store() { return *store_; }
    void setStore(ProgressStore& store) { store_ = &store; }
    Clock& clock() { return *clock_; }
    void setClock(Clock& clock) { clock_ = &clock; }
    DeviceServices& device() { return *device_; }
    void setDevice(DeviceServices& device) { device_ = &device; }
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

private:
    struct PendingDestroy {
        Handle<SceneObject> object;
        Handle<Component> component;
        double due;
    };

    template <class Hook>
    void forEachRunningComponent(Hook hook);
    void awakeAndEnable(Component& component);
    void disable(Component& component);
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
    std::unique_ptr<ProgressStore> ownStore_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<DeviceServices> ownDevice_;
    ProgressStore* store_;
    Clock* clock_;
    DeviceServices* device_;

    InputState input_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // live objects in creation order
    std::vector<Handle<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<WorldSystem*> systems_;
    bool needsCompaction_ = false;
};

template <class Visit>
void World::forEachWithTag(std::string_view tag, Visit&& visit) const {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& object = *objects_[i];
        if (object.isLive() && object.activeInHierarchy() && object.compareTag(tag)) visit(object);
    }
}

template <class Visit>
void World::forEachRoot(Visit&& visit) const {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& object = *objects_[i];
        if (object.isLive() && !object.parent()) visit(object);
    }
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
