#pragma once
// Scenes by name or build index, loaded at once (at the start of the next frame) or in the background.
//
// A background load spreads its work over frames at frame point 1, a bounded number of objects a frame, so
// runs stay deterministic: progress rises to 0.9 while the file is read and its objects are built and checked,
// and reaches 1 (done) when the scene is activated, which waits for allowSceneActivation. A load whose file
// is broken fails with the error logged, and the current scene goes on untouched.
// Activating destroys the old scene's objects (except those kept across loads), flushes the progress store,
// then the new objects awake and are enabled in file order and every component starts.
// A scene file is {"objects": [...]}, optionally with "generatedBy": "tools/NAME.py" naming the tool that writes it.

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
struct SceneDocument;
class TreeReader;
class World;

// A scene load in progress, as returned by loadSceneAsync.
class SceneLoad {
public:
    SceneLoad();
    ~SceneLoad();

    const std::string& scene() const { return scene_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // While false the load stops at 0.9 and the scene is not activated.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    enum class Stage { Reading, Building, Ready, Finished };
    std::string scene_;
    int buildIndex_ = -1;
    bool immediate_ = false;
    Stage stage_ = Stage::Reading;
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
    std::unique_ptr<SceneDocument> document_;  // the parsed file, while its objects are built
    std::size_t nextRoot_ = 0;
    std::unique_ptr<TreeReader> reader_;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // The scenes of the build, in order: index 0 is the first scene of a run.
    void setBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view scene) const;

    // Loads at the start of the next frame. A scene not in the build list is refused with a log line
    // (the returned load has failed).
    std::shared_ptr<SceneLoad> loadScene(std::string_view scene);
    std::shared_ptr<SceneLoad> loadScene(int buildIndex);
    // Loads over the coming frames; never nullptr (a refused request comes back failed).
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view scene);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    // Reads and activates a scene now, outside the frame; returns the error, empty on success.
    [[nodiscard]] std::string loadNow(std::string_view scene);

    const std::string& activeScene() const { return activeScene_; }
    int activeSceneIndex() const { return activeIndex_; }
    // The load in progress, if any.
    const std::shared_ptr<SceneLoad>& currentLoad() const { return load_; }

    // Raised after a scene has been activated and its components started, with the scene's name.
    Event<const std::string&> sceneActivated;

    // A check of a read scene's object trees, before any of them goes live: it throws ContentError for
    // content that reads well but cannot work (modules above the core add theirs, such as the user
    // interface's). Checks run in the order added, on every scene read.
    using SceneCheck = void (*)(const std::string& file, const std::vector<SceneObject*>& roots);
    void addSceneCheck(SceneCheck check);

    // Objects read per frame by a background load.
    static constexpr std::size_t ObjectsPerFrame = 64;

    // Frame point 1; the world calls it.
    void advance();

private:
    std::shared_ptr<SceneLoad> request(std::string_view scene, bool immediate);
    std::shared_ptr<SceneLoad> requestIndex(int buildIndex, bool immediate);
    bool work(SceneLoad& load, std::size_t budget);
    void activate(SceneLoad& load);

    World& world_;
    std::vector<std::string> buildList_;
    std::string activeScene_;
    int activeIndex_ = -1;
    std::shared_ptr<SceneLoad> load_;
    std::vector<SceneCheck> checks_;
};

}  // namespace engine
