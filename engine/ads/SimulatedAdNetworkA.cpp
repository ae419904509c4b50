/*
 * Plays network A's banner, interstitial and rewarded video on top of a shared AdSimulation. Each
 * ad is both load client and screen client: load() starts a delayed load, loadFinished() takes in
 * the outcome, and show(), or for a banner the filled load itself, puts the ad on screen. The
 * simulation's calls do not raise listeners directly but post events through later(), which run in
 * the event step of an update. Ads hold the simulation weakly and hand themselves out with
 * shared_from_this(), so they must be owned by a shared_ptr, as the create functions arrange.
 */
#include "engine/ads/SimulatedAdNetworkA.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr AdNetworkId A = AdNetworkId::A;

// The cycle of a full-screen ad: load() moves it to Loading, the outcome to Loaded or back to
// Idle, and show() from Loaded to Idle, so one load allows one showing.
enum class LoadState { Idle, Loading, Loaded };

// Runs `raise` on the ad at the next update; the posted event keeps the ad alive until then.
template <class Ad, class Raise>
void postTo(AdSimulation& simulation, std::shared_ptr<Ad> ad, Raise raise) {
    // `raise` receives the ad by reference, so the lambdas passed in capture only values such as a
    // message, not the ad.
    simulation.post([ad = std::move(ad), raise] { raise(*ad); });
}

void warnNetworkGone(const std::string& what) {
    log::warning("ad network A is no longer running: " + what + " ignored");
}

// Has no show(): the first filled load puts it on screen, where it stays until destroy(). The
// simulation shares ownership meanwhile, so dropping the game's pointer does not take the banner
// down.
class SimulatedBanner final : public BannerAd,
                              public AdSimulation::LoadClient,
                              public AdSimulation::ScreenClient,
                              public std::enable_shared_from_this<SimulatedBanner> {
public:
    SimulatedBanner(std::weak_ptr<AdSimulation> simulation, std::string unitId, BannerPosition position)
        : simulation_(std::move(simulation)), unitId_(std::move(unitId)), position_(position) {}

    void load(const AdRequest&) override {
        const auto simulation = simulation_.lock();
        if (!simulation) return warnNetworkGone("loading a banner");
        if (destroyed_) {
            log::warning("ad network A: a destroyed banner cannot load again (" + unitId_ + ")");
            return;
        }
        simulation->record(A, "load banner", unitId_);
        simulation->startLoad(shared_from_this(), A, AdKind::Banner);
    }

    void destroy() override {
        if (destroyed_) return;
        // Set before the network is looked up, so the banner falls silent even when the simulation
        // is gone, and a second destroy() does nothing.
        destroyed_ = true;
        const auto simulation = simulation_.lock();
        if (!simulation) return;
        simulation->record(A, "destroy banner", unitId_);
        // Without this a pending load could still finish and put the destroyed banner on screen.
        simulation->cancelLoad(this);
        // Removing the banner releases the simulation's pointer to it, and screenId_ is written
        // afterwards, so the caller must hold a pointer of its own during destroy().
        if (screenId_) simulation->removeBanner(screenId_);
        screenId_ = 0;
    }

    void loadFinished(const std::optional<std::string>& failure) override {
        const auto simulation = simulation_.lock();
        if (!simulation) return;
        if (failure) {
            // The message is copied because the event runs after `failure` is gone. A failed
            // reload leaves a banner that is already up in place.
            later([message = *failure](SimulatedBanner& ad) { ad.failedToLoad.raise(message); });
            return;
        }
        // A reload of a visible banner keeps its screen entry and just raises `loaded` again;
        // without the test a second strip would appear.
        if (!screenId_) screenId_ = simulation->showBanner(shared_from_this(), A, unitId_, position_);
        later([](SimulatedBanner& ad) { ad.loaded.raise(); });
    }

    // Listeners learn of the banner through `loaded`, so appearing raises nothing more. The
    // simulation calls dismissed() for the full-screen slot only.
    void appeared() override {}
    void dismissed(bool) override {}

    // A click opens the advertiser's page in another app and the player comes back: all three at once.
    void clicked() override {
        later([](SimulatedBanner& ad) { ad.opening.raise(); });
        later([](SimulatedBanner& ad) { ad.leavingApplication.raise(); });
        later([](SimulatedBanner& ad) { ad.closed.raise(); });
    }

private:
    // A destroyed banner is silent, even about what happened before.
    template <class Raise>
    void later(Raise event) {
        const auto simulation = simulation_.lock();
        if (!simulation) return;
        postTo(*simulation, shared_from_this(), [event](SimulatedBanner& ad) {
            // The flag is tested on delivery, not on posting, so a `loaded` already queued when
            // destroy() is called is dropped.
            if (!ad.destroyed_) event(ad);
        });
    }

    std::weak_ptr<AdSimulation> simulation_;
    std::string unitId_;
    BannerPosition position_;
    bool destroyed_ = false;
    // The id from showBanner(), or 0 while the banner is not on screen.
    std::uint64_t screenId_ = 0;
};

// Loading and showing are separate steps here. The state changes inside loadFinished(), shortly
// before listeners hear `loaded` in the same update.
class SimulatedInterstitial final : public InterstitialAd,
                                    public AdSimulation::LoadClient,
                                    public AdSimulation::ScreenClient,
                                    public std::enable_shared_from_this<SimulatedInterstitial> {
public:
    SimulatedInterstitial(std::weak_ptr<AdSimulation> simulation, std::string unitId)
        : simulation_(std::move(simulation)), unitId_(std::move(unitId)) {}

    void load(const AdRequest&) override {
        const auto simulation = simulation_.lock();
        if (!simulation) return warnNetworkGone("loading an interstitial");
        simulation->record(A, "load interstitial", unitId_);
        // Loading again gives up an ad that was ready: isLoaded() is false until the new load
        // ends.
        state_ = LoadState::Loading;
        simulation->startLoad(shared_from_this(), A, AdKind::Interstitial);
    }

    bool isLoaded() const override { return state_ == LoadState::Loaded; }

    void show() override {
        const auto simulation = simulation_.lock();
        if (!simulation) return warnNetworkGone("showing an interstitial");
        simulation->record(A, "show interstitial", unitId_);
        // Also refuses an ad that is still loading. The game gets only a log warning, no event.
        if (state_ != LoadState::Loaded) {
            log::warning("ad network A: the interstitial for " + unitId_ + " is not loaded; nothing shown");
            return;
        }
        // Cleared before the ad is handed over, so a second show() is refused even while the first
        // still waits for the slot. A new load may start while this ad is on screen.
        state_ = LoadState::Idle;  // used up
        simulation->showFullScreen(shared_from_this(), AdKind::Interstitial, A, unitId_);
    }

    void loadFinished(const std::optional<std::string>& failure) override {
        if (failure) {
            state_ = LoadState::Idle;
            later([message = *failure](SimulatedInterstitial& ad) { ad.failedToLoad.raise(message); });
        } else {
            state_ = LoadState::Loaded;
            later([](SimulatedInterstitial& ad) { ad.loaded.raise(); });
        }
    }

    // Raised when the ad gets the slot, which can be long after show() if others are ahead of it.
    void appeared() override { later([](SimulatedInterstitial& ad) { ad.opening.raise(); }); }
    void dismissed(bool) override { later([](SimulatedInterstitial& ad) { ad.closed.raise(); }); }
    // The ad stays on screen after a click; `closed` follows only when it is closed or skipped.
    void clicked() override { later([](SimulatedInterstitial& ad) { ad.leavingApplication.raise(); }); }

private:
    // Does nothing once the simulation is gone, so late calls on a kept ad raise no events.
    template <class Raise>
    void later(Raise event) {
        if (const auto simulation = simulation_.lock()) postTo(*simulation, shared_from_this(), event);
    }

    std::weak_ptr<AdSimulation> simulation_;
    std::string unitId_;
    LoadState state_ = LoadState::Idle;
};

// A full showing raises `opening`, `started`, `earnedReward` and `closed` in that order; a skipped
// video goes without `earnedReward`.
class SimulatedRewarded final : public RewardedAd,
                                public AdSimulation::LoadClient,
                                public AdSimulation::ScreenClient,
                                public std::enable_shared_from_this<SimulatedRewarded> {
public:
    SimulatedRewarded(std::weak_ptr<AdSimulation> simulation, std::string unitId)
        : simulation_(std::move(simulation)), unitId_(std::move(unitId)) {}

    void load(const AdRequest&) override {
        const auto simulation = simulation_.lock();
        if (!simulation) return warnNetworkGone("loading a rewarded video");
        simulation->record(A, "load rewarded video", unitId_);
        state_ = LoadState::Loading;
        simulation->startLoad(shared_from_this(), A, AdKind::RewardedVideo);
    }

    bool isLoaded() const override { return state_ == LoadState::Loaded; }

    void show() override {
        const auto simulation = simulation_.lock();
        if (!simulation) return warnNetworkGone("showing a rewarded video");
        simulation->record(A, "show rewarded video", unitId_);
        if (state_ != LoadState::Loaded) {
            // Unlike the interstitial, a refused show is reported to listeners, at the next event
            // delivery rather than inside this call.
            later([](SimulatedRewarded& ad) { ad.failedToShow.raise("The ad is not loaded"); });
            return;
        }
        state_ = LoadState::Idle;  // used up
        simulation->showFullScreen(shared_from_this(), AdKind::RewardedVideo, A, unitId_);
    }

    void loadFinished(const std::optional<std::string>& failure) override {
        if (failure) {
            state_ = LoadState::Idle;
            later([message = *failure](SimulatedRewarded& ad) { ad.failedToLoad.raise(message); });
        } else {
            state_ = LoadState::Loaded;
            later([](SimulatedRewarded& ad) { ad.loaded.raise(); });
        }
    }

    // Posted as two events, so an exception from an `opening` listener does not keep `started`
    // from being heard.
    void appeared() override {
        later([](SimulatedRewarded& ad) { ad.opening.raise(); });
        later([](SimulatedRewarded& ad) { ad.started.raise(); });
    }

    void videoFinished() override {
        const auto simulation = simulation_.lock();
        if (!simulation) return;
        // The reward is copied into the event as the video ends; with the default settings it is
        // 10 "coins".
        const AdKindSettings& settings = simulation->settings().rewardedA;
        const AdReward reward{settings.rewardType, settings.rewardAmount};
        later([reward](SimulatedRewarded& ad) { ad.earnedReward.raise(reward); });
    }

    // The flag is not passed on: listeners tell a watched video from a skipped one by whether
    // `earnedReward` came before `closed`.
    void dismissed(bool) override { later([](SimulatedRewarded& ad) { ad.closed.raise(); }); }

private:
    template <class Raise>
    void later(Raise event) {
        if (const auto simulation = simulation_.lock()) postTo(*simulation, shared_from_this(), event);
    }

    std::weak_ptr<AdSimulation> simulation_;
    std::string unitId_;
    LoadState state_ = LoadState::Idle;
};

}  // namespace

// The network counts as initialised at once, but `onComplete` runs at the next event delivery, not
// inside this call. Calling an empty std::function would throw, hence the test in the event.
void SimulatedAdNetworkA::initialise(std::function<void()> onComplete) {
    simulation_->record(A, "initialise");
    initialised_ = true;
    simulation_->post([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// The record gets the ids as one string: "a" and "b" become "a, b". The vector is moved only after
// the loop has read it.
void SimulatedAdNetworkA::setTestDeviceIds(std::vector<std::string> deviceIds) {
    std::string list;
    for (const std::string& id : deviceIds) list += (list.empty() ? "" : ", ") + id;
    simulation_->record(A, "setTestDeviceIds", list);
    testDeviceIds_ = std::move(deviceIds);
}

// The size is ignored. Creating an ad neither loads nor records anything; the game must call
// load() on it.
std::shared_ptr<BannerAd> SimulatedAdNetworkA::createBanner(std::string unitId, BannerSize, BannerPosition position) {
    return std::make_shared<SimulatedBanner>(simulation_, std::move(unitId), position);
}

std::shared_ptr<InterstitialAd> SimulatedAdNetworkA::createInterstitial(std::string unitId) {
    return std::make_shared<SimulatedInterstitial>(simulation_, std::move(unitId));
}

std::shared_ptr<RewardedAd> SimulatedAdNetworkA::createRewarded(std::string unitId) {
    return std::make_shared<SimulatedRewarded>(simulation_, std::move(unitId));
}

}  // namespace engine
