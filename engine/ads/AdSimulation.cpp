/*
 * Runs the loads, the event queue and the screen of the simulated networks, with time moved on by
 * update() alone. A load counts down and ends in the client's loadFinished(); ads then reach the
 * screen through showBanner(), or through a waiting queue that feeds the single full-screen slot.
 * Clients are called directly, in the middle of this work, while functions handed to post() run in
 * a later step of update(), after the loops over loads and banners. Game listeners belong in that
 * second group.
 */
#include "engine/ads/AdSimulation.h"

#include "engine/core/Log.h"
#include "engine/core/DeviceServices.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// Sums of frame durations miss round numbers by a hair; a load due "now" must not wait one more frame.
constexpr double TimeTolerance = 1e-9;
// The record keeps the latest calls only, so long runs do not grow it without end.
constexpr std::size_t MaxRecordedCalls = 1000;

}  // namespace

// The device is kept by reference and asked whenever a load ends, so it must outlive the
// simulation.
AdSimulation::AdSimulation(AdSettings settings, DeviceServices& device, std::uint64_t seed)
    : settings_(std::move(settings)), device_(device), random_(seed) {}

// Dropping the old load first keeps at most one pending per client. Loading again with 0.1 s left
// therefore waits the full delay once more.
void AdSimulation::startLoad(const std::shared_ptr<LoadClient>& client, AdNetworkId network, AdKind kind) {
    cancelLoad(client.get());
    loads_.push_back({client, client.get(), network, kind, settings_.of(network, kind).loadDelaySeconds});
}

// Compares addresses without following them; a client with no pending load is no error.
void AdSimulation::cancelLoad(const LoadClient* client) {
    std::erase_if(loads_, [client](const PendingLoad& load) { return load.key == client; });
}

void AdSimulation::post(std::function<void()> event) { events_.push_back(std::move(event)); }

// The checks run in a fixed order: offline, then the set message, then chance. They run when the
// load ends, so a connection lost during the delay still fails it.
std::optional<std::string> AdSimulation::outcome(AdNetworkId network, AdKind kind) {
    const AdKindSettings& s = settings_.of(network, kind);
    if (s.offline == OfflineBehaviour::Fail && device_.reachability() == Reachability::NotReachable)
        return "Network Error";
    if (s.failureMessage) return *s.failureMessage;
    // Rates of 0 and 1 are settled without drawing a random number. At 0.25, a draw of 0.1 fills
    // the load and 0.6 does not.
    const bool filled = s.fillRate >= 1.0 || (s.fillRate > 0.0 && random_.value() < s.fillRate);
    if (!filled) return "No fill";
    return std::nullopt;
}

AdSimulation::Entry AdSimulation::makeEntry(std::shared_ptr<ScreenClient> client, AdKind kind, AdNetworkId network,
                                            std::string unitId) {
    Entry entry;
    // Ids start at 1 and count up, which leaves 0 free for callers to mean "not on screen".
    entry.view.id = nextId_++;
    entry.view.kind = kind;
    entry.view.network = network;
    entry.view.unitId = std::move(unitId);
    entry.view.title = adTitle(kind, network);
    const bool video = kind == AdKind::RewardedVideo || kind == AdKind::Video;
    entry.videoSeconds = video ? settings_.of(network, kind).videoSeconds : 0.0;
    entry.client = std::move(client);
    refreshView(entry);
    return entry;
}

// Derives the countdown and the close control from the time shown. A 5 s video after 2 s has 3 s
// remaining and cannot be closed; once watched it has 0 and can. Call it after changing
// shownSeconds or `watched`, or the view goes stale.
void AdSimulation::refreshView(Entry& entry) {
    OnScreenAd& view = entry.view;
    const bool playing = entry.videoSeconds > 0.0 && !entry.watched;
    view.remainingSeconds = playing ? std::max(entry.videoSeconds - view.shownSeconds, 0.0) : 0.0;
    view.closeAllowed = view.fullScreen() && !playing;
}

// The ad goes through the queue even when the slot is free, so ads appear in the order they were
// requested.
void AdSimulation::showFullScreen(std::shared_ptr<ScreenClient> client, AdKind kind, AdNetworkId network,
                                  std::string unitId) {
    waiting_.push_back(makeEntry(std::move(client), kind, network, std::move(unitId)));
    if (!fullScreen_) bringNextFullScreen();
}

void AdSimulation::bringNextFullScreen() {
    if (fullScreen_ || waiting_.empty()) return;
    fullScreen_ = std::move(waiting_.front());
    waiting_.pop_front();
    // Told last, with the slot already taken, so a show requested from inside appeared() just
    // joins the queue.
    fullScreen_->client->appeared();
}

// The entry shares ownership of the client, so a banner stays alive while it is on screen. The id
// is read from the last entry after appeared() returns, so appeared() must not add or remove
// banners.
std::uint64_t AdSimulation::showBanner(std::shared_ptr<ScreenClient> client, AdNetworkId network, std::string unitId,
                                       BannerPosition position) {
    Entry entry = makeEntry(std::move(client), AdKind::Banner, network, std::move(unitId));
    entry.view.position = position;
    banners_.push_back(std::move(entry));
    banners_.back().client->appeared();
    return banners_.back().view.id;
}

void AdSimulation::removeBanner(std::uint64_t id) {
    std::erase_if(banners_, [id](const Entry& entry) { return entry.view.id == id; });
}

// Needs an ad in the slot. `watched` is passed by value because the slot it was read from is
// emptied before the client hears it.
void AdSimulation::dismissFullScreen(bool watched) {
    // Taken off the slot first: the client may show the next ad from inside dismissed().
    Entry leaving = std::move(*fullScreen_);
    fullScreen_.reset();
    leaving.client->dismissed(watched);
    // Does nothing if dismissed() already caused the slot to be filled again.
    bringNextFullScreen();
}

AdScreenResult AdSimulation::close() {
    if (!fullScreen_) return AdScreenResult::NothingOnScreen;
    if (!fullScreen_->view.closeAllowed) return AdScreenResult::NotClosableYet;
    dismissFullScreen(fullScreen_->watched);
    return AdScreenResult::Closed;
}

// Unlike close(), this ignores closeAllowed: a video cut short leaves with `watched` false and
// without videoFinished().
AdScreenResult AdSimulation::skip() {
    if (!fullScreen_) return AdScreenResult::NothingOnScreen;
    dismissFullScreen(fullScreen_->watched);
    return AdScreenResult::Closed;
}

// Banners and full-screen ads draw from one id sequence, so an id matches at most one of them. An
// ad still waiting for the slot is not found.
bool AdSimulation::click(std::uint64_t id) {
    if (fullScreen_ && fullScreen_->view.id == id) {
        fullScreen_->client->clicked();
        return true;
    }
    for (Entry& banner : banners_) {
        if (banner.view.id != id) continue;
        banner.client->clicked();
        return true;
    }
    return false;
}

std::vector<OnScreenAd> AdSimulation::screen() const {
    std::vector<OnScreenAd> ads;
    for (const Entry& banner : banners_) ads.push_back(banner.view);
    if (fullScreen_) ads.push_back(fullScreen_->view);
    return ads;
}

std::optional<OnScreenAd> AdSimulation::fullScreenAd() const {
    if (!fullScreen_) return std::nullopt;
    return fullScreen_->view;
}

void AdSimulation::update(double realSeconds) {
    // A negative duration counts as zero, so time cannot run backwards.
    const double step = std::max(realSeconds, 0.0);

    // Loads end in the order they were started; a client may start another one while told.
    std::vector<PendingLoad> due;
    // Due loads are copied out before any client is told, because startLoad() changes loads_. A
    // load started from loadFinished() waits for the next update even with a delay of 0.
    std::erase_if(loads_, [&](PendingLoad& load) {
        load.remainingSeconds -= step;
        if (load.remainingSeconds > TimeTolerance) return false;
        due.push_back(load);
        return true;
    });
    for (const PendingLoad& load : due) {
        const auto client = load.client.lock();
        if (!client) continue;  // nobody holds the ad any more
        client->loadFinished(outcome(load.network, load.kind));
    }

    for (Entry& banner : banners_) banner.view.shownSeconds += step;
    if (fullScreen_) {
        Entry& shown = *fullScreen_;
        shown.view.shownSeconds += step;
        // `watched` flips once, so videoFinished() is called once per showing. What it posts is
        // still delivered in this same update, since the queue is emptied further down.
        if (shown.videoSeconds > 0.0 && !shown.watched &&
            shown.view.shownSeconds + TimeTolerance >= shown.videoSeconds) {
            shown.watched = true;
            shown.view.rewardEarned = shown.view.kind == AdKind::RewardedVideo;
            shown.client->videoFinished();
        }
        refreshView(shown);
    }
    for (Entry& banner : banners_) refreshView(banner);

    std::vector<std::function<void()>> batch;
    // With the queue swapped out, a listener that posts adds to the emptied events_ and cannot
    // disturb this loop.
    batch.swap(events_);
    for (auto& event : batch) {
        // Listeners are game code: one that fails is reported and the others still hear their events.
        try {
            event();
        } catch (const std::exception& e) {
            log::error(std::string("an ad event listener failed: ") + e.what());
        }
    }

    if (overlay_) {
        // Taken after the events, so the overlay sees what listeners just changed. The span refers
        // to this local copy and is valid only during present().
        const std::vector<OnScreenAd> ads = screen();
        overlay_->present(ads);
    }
}

void AdSimulation::record(AdNetworkId network, std::string operation, std::string subject) {
    // At 1000 calls the oldest makes room for the new one.
    if (calls_.size() >= MaxRecordedCalls) calls_.erase(calls_.begin());
    calls_.push_back({network, std::move(operation), std::move(subject)});
}

}  // namespace engine
