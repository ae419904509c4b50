/*
 * Keeps one video in stock for a simulated network. An accepted initialise creates the video
 * object and starts its load, the simulation reports the outcome through loadFinished, and
 * showVideo puts a loaded video on the screen. Its dismissal starts the next load, so the cycle
 * keeps itself going until a load fails; after that the next showVideo call restarts it.
 */
#include "engine/ads/SimulatedAdNetworkB.h"

#include "engine/core/Log.h"

namespace engine {

// The one video the network keeps at hand: fetched, shown, fetched again.
class SimulatedAdNetworkB::Video final : public AdSimulation::LoadClient,
                                         public AdSimulation::ScreenClient,
                                         public std::enable_shared_from_this<Video> {
public:
    Video(std::weak_ptr<AdSimulation> simulation, std::string gameId)
        : simulation_(std::move(simulation)), gameId_(std::move(gameId)) {}

    void fetch() {
        const auto simulation = simulation_.lock();
        // One load at a time: a call while a load is running or a video is waiting changes
        // nothing.
        if (!simulation || loading_ || ready_) return;
        loading_ = true;
        simulation->startLoad(shared_from_this(), AdNetworkId::B, AdKind::Video);
    }

    bool ready() const { return ready_; }
    bool loading() const { return loading_; }

    void show(AdSimulation& simulation) {
        // Cleared before the show, because the fetch made on dismissal returns early while this
        // flag is set.
        ready_ = false;
        simulation.showFullScreen(shared_from_this(), AdKind::Video, AdNetworkId::B, gameId_);
    }

    void loadFinished(const std::optional<std::string>& failure) override {
        loading_ = false;
        // A failure leaves both flags false, which is what lets a later fetch start again.
        ready_ = !failure;
        if (failure) log::info("ad network B: no video fetched: " + *failure);
    }

    void appeared() override {}
    void dismissed(bool) override { fetch(); }

private:
    // Weak because the simulation is handed shared pointers to this object; a strong pointer back
    // could keep both alive for good.
    std::weak_ptr<AdSimulation> simulation_;
    std::string gameId_;
    bool loading_ = false;
    bool ready_ = false;
};

SimulatedAdNetworkB::SimulatedAdNetworkB(std::shared_ptr<AdSimulation> simulation)
    : simulation_(std::move(simulation)) {}

SimulatedAdNetworkB::~SimulatedAdNetworkB() = default;

void SimulatedAdNetworkB::initialise(const std::string& gameId) {
    simulation_->record(AdNetworkId::B, "initialise", gameId);
    if (gameId.empty()) {
        log::warning("ad network B: initialise refused: the game identifier is empty");
        return;
    }
    // The same identifier keeps the current video and its load, while a different one below
    // replaces the video object.
    if (video_ && gameId == gameId_) return;  // already running for this game
    gameId_ = gameId;
    video_ = std::make_shared<Video>(simulation_, gameId);
    video_->fetch();
}

bool SimulatedAdNetworkB::isReady() const { return video_ && video_->ready(); }

void SimulatedAdNetworkB::showVideo() {
    simulation_->record(AdNetworkId::B, "showVideo", gameId_);
    if (!video_) {
        log::info("ad network B: not initialised; no video shown");
        return;
    }
    if (!video_->ready()) {
        log::info("ad network B: no video ready; nothing shown");
        video_->fetch();  // a failed fetch is tried again on the next show
        return;
    }
    video_->show(*simulation_);
}

}  // namespace engine
