/*
 * Turns a scene name or build index into live objects in the world. A request only makes a load
 * record and puts it in place as the current one; advance() then takes that record through
 * reading, building and ready, and activate() swaps the old scene for the new. loadNow() goes
 * through the same steps in a single call. Manager and caller share the record, so progress and
 * errors show up there as the stages pass. A load that has failed or finished gets no more work.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/Resources.h"
#include "engine/core/TreeReader.h"
#include "engine/core/World.h"

#include <algorithm>
#include <limits>

namespace engine {

struct SceneDocument {
    nlohmann::json json;
};

// Defined here, where SceneDocument and TreeReader are complete types: the header only declares
// them, and a unique_ptr needs the full type to delete what it holds.
SceneLoad::SceneLoad() = default;

SceneLoad::~SceneLoad() = default;

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;

// Gives -1 for a scene that is not listed, and the first position for a name listed twice.
int SceneManager::buildIndexOf(std::string_view scene) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), scene);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::shared_ptr<SceneLoad> SceneManager::request(std::string_view scene, bool immediate) {
    auto load = std::make_shared<SceneLoad>();
    load->scene_ = std::string(scene);
    load->immediate_ = immediate;
    load->buildIndex_ = buildIndexOf(scene);
    if (load->buildIndex_ < 0) {
        load->error_ = "scene \"" + std::string(scene) + "\" is not in the build list";
        log::error(load->error_);
        // A refused load never becomes load_, so a load already under way carries on.
        return load;
    }
    if (load_ && !load_->done_ && !load_->failed())
        log::info("loading " + load->scene_ + " replaces the unfinished load of " + load_->scene_);
    load_ = load;
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::loadScene(std::string_view scene) { return request(scene, true); }

std::shared_ptr<SceneLoad> SceneManager::loadScene(int buildIndex) { return requestIndex(buildIndex, true); }

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view scene) { return request(scene, false); }

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) { return requestIndex(buildIndex, false); }

std::shared_ptr<SceneLoad> SceneManager::requestIndex(int buildIndex, bool immediate) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        auto load = std::make_shared<SceneLoad>();
        load->error_ = "no scene at build index " + std::to_string(buildIndex);
        log::error(load->error_);
        return load;
    }
    return request(buildList_[static_cast<std::size_t>(buildIndex)], immediate);
}

std::string SceneManager::loadNow(std::string_view scene) {
    auto load = request(scene, true);
    if (load->failed()) return load->error_;
    // An immediate load passes from reading straight into building, so with no limit on the budget
    // this one call leaves the load either ready or failed.
    work(*load, std::numeric_limits<std::size_t>::max());
    if (load->failed()) return load->error_;
    activate(*load);
    return {};
}

// Does up to `budget` objects' worth of reading; false when the load failed.
bool SceneManager::work(SceneLoad& load, std::size_t budget) {
    try {
        if (load.stage_ == SceneLoad::Stage::Reading) {
            const std::string file = world_.resources().scenePath(load.scene_).string();
            nlohmann::json document = TreeReader::parseFile(file);
            // Must come before the key check below, which accepts nothing but "objects".
            dropGeneratorNote(document, file);
            if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
                throw ContentError(file, "", "objects", "a scene is an object with an \"objects\" array");
            for (auto it = document.begin(); it != document.end(); ++it)
                if (it.key() != "objects") throw ContentError(file, "", it.key(), "unknown key in a scene file");
            // Kept in the load because its roots may be read over several frames.
            load.document_ = std::make_unique<SceneDocument>(SceneDocument{std::move(document)});
            load.reader_ = std::make_unique<TreeReader>(world_, file);
            load.stage_ = SceneLoad::Stage::Building;
            load.progress_ = 0.1f;
            if (!load.immediate_) return true;  // reading the file was this frame's work
        }
        if (load.stage_ == SceneLoad::Stage::Building) {
            const auto& roots = load.document_->json["objects"];
            // The budget is tested between roots, not inside one. With 64 to spend, roots that
            // count 60 and 50 are both read in the same call, 110 in all.
            std::size_t spent = 0;
            while (load.nextRoot_ < roots.size() && spent < budget) spent += load.reader_->readRoot(roots[load.nextRoot_++]);
            // Counts roots, not objects: 30 of 60 roots give 0.1 + 0.8 * 0.5 = 0.5. The max keeps
            // an empty "objects" array from dividing by zero.
            load.progress_ = 0.1f + 0.8f * static_cast<float>(load.nextRoot_) / static_cast<float>(std::max<std::size_t>(roots.size(), 1));
            if (load.nextRoot_ >= roots.size()) {
                // Waits for the last root, so the checks that follow see the complete set of
                // trees.
                load.reader_->resolveReferences();
                const std::string file = world_.resources().scenePath(load.scene_).string();
                for (SceneCheck check : checks_) check(file, load.reader_->roots());
                load.stage_ = SceneLoad::Stage::Ready;
                load.progress_ = 0.9f;
            }
        }
    } catch (const ContentError& e) {
        load.error_ = e.what();
        load.reader_.reset();  // the half-read objects go without ever having been live
        log::error("cannot load scene " + load.scene_ + ": " + load.error_);
        return false;
    } catch (const std::exception& e) {
        // Anything else is still this file's fault and fails the load the same way.
        load.error_ = world_.resources().scenePath(load.scene_).string() + ": " + printable(e.what());
        load.reader_.reset();
        log::error("cannot load scene " + load.scene_ + ": " + load.error_);
        return false;
    }
    return true;
}

void SceneManager::addSceneCheck(SceneCheck check) {
    for (SceneCheck known : checks_)
        if (known == check) return;  // a second system of the same kind adds nothing new
    checks_.push_back(check);
}

void SceneManager::activate(SceneLoad& load) {
    // The tree must be taken out before the reader is reset, since the reader owns it until then.
    auto tree = load.reader_->take();
    load.reader_.reset();
    load.document_.reset();
    world_.destroySceneObjects();
    // A failed flush is logged where it failed, and its changes stay pending for the next one.
    static_cast<void>(world_.store().flush());
    // Set before the new objects are adopted, so their hooks already see the new scene as the
    // active one.
    activeScene_ = load.scene_;
    activeIndex_ = load.buildIndex_;
    world_.adopt(std::move(tree), nullptr);
    world_.startPending();
    load.stage_ = SceneLoad::Stage::Finished;
    load.progress_ = 1.0f;
    load.done_ = true;
    sceneActivated.raise(activeScene_);
}

void SceneManager::advance() {
    if (!load_ || load_->done_ || load_->failed()) return;
    auto load = load_;  // activation may start another load
    // A background load that becomes ready is activated by a later call, not the one that finished
    // building it. A small scene takes three: one reads the file, one builds, one activates. An
    // immediate load does all of it in one.
    if (load->stage_ == SceneLoad::Stage::Ready) {
        if (load->allowSceneActivation) activate(*load);
        return;
    }
    const std::size_t budget = load->immediate_ ? std::numeric_limits<std::size_t>::max() : ObjectsPerFrame;
    if (!work(*load, budget)) return;
    if (load->immediate_ && load->stage_ == SceneLoad::Stage::Ready) activate(*load);
}

}  // namespace engine
