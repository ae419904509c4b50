#pragma once
// The shared machinery behind the simulated ad networks: loads that finish after a delay, an event queue
// ("event queue" pattern) emptied once per update, and the screen with its banners and its one full-screen
// slot. The networks' ads hold it weakly, so an ad kept past its networks' end only does nothing.
// Time is whatever update() is given; nothing here reads a clock, sleeps or starts a thread.

#include "engine/core/Random.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdSettings.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DeviceServices;

// One thing the game asked of a network, for tests and bug reports.
struct AdCall {
    AdNetworkId network;
    std::string operation;  // "load interstitial", "showVideo", "cacheInterstitial", ...
    std::string subject;    // the unit, game identifier, location or device list; may be empty

    friend bool operator==(const AdCall&, const AdCall&) = default;
};

// What pressing close (or skip) on the full-screen ad did.
enum class AdScreenResult { Closed, NothingOnScreen, NotClosableYet };

class AdSimulation {
public:
    // Told how its load ended: no message for a fill, else the failure message.
    class LoadClient {
    public:
        virtual ~LoadClient() = default;
        virtual void loadFinished(const std::optional<std::string>& failure) = 0;
    };

    // Told what happens to it on the screen.
    class ScreenClient {
    public:
        virtual ~ScreenClient() = default;
        virtual void appeared() = 0;
        virtual void videoFinished() {}
        // `watched`: a video played to its end before it went.
        virtual void dismissed(bool watched) = 0;
        virtual void clicked() {}
    };

    AdSimulation(AdSettings settings, DeviceServices& device, std::uint64_t seed);

    // --- loads ---
    // Starts (or restarts) the client's load with the settings of its network and kind.
    void startLoad(const std::shared_ptr<LoadClient>& client, AdNetworkId network, AdKind kind);
    void cancelLoad(const LoadClient* client);

    // --- events: run at the next update, in the order posted ---
    void post(std::function<void()> event);

    // --- the screen ---
    // Queues a full-screen ad; it appears at once when the slot is free, else when the ads before it close.
    void showFullScreen(std::shared_ptr<ScreenClient> client, AdKind kind, AdNetworkId network, std::string unitId);
    // Puts a banner on screen; returns its id for removeBanner.
    std::uint64_t showBanner(std::shared_ptr<ScreenClient> client, AdNetworkId network, std::string unitId,
                             BannerPosition position);
    void removeBanner(std::uint64_t id);
    AdScreenResult close();
    AdScreenResult skip();
    bool click(std::uint64_t id);
    std::vector<OnScreenAd> screen() const;
    std::optional<OnScreenAd> fullScreenAd() const;
    void setOverlay(AdOverlay* overlay) { overlay_ = overlay; }

    // Loads advance, videos play, then the events posted so far are delivered; events that listeners post
    // wait for the next update. Last the overlay is shown the screen.
    void update(double realSeconds);

    // --- the record of calls ---
    void record(AdNetworkId network, std::string operation, std::string subject = {});
    const std::vector<AdCall>& calls() const { return calls_; }

    const AdSettings& settings() const { return settings_; }

private:
    struct PendingLoad {
        std::weak_ptr<LoadClient> client;
        const LoadClient* key;
        AdNetworkId network;
        AdKind kind;
        double remainingSeconds;
    };

    struct Entry {
        OnScreenAd view;
        double videoSeconds = 0.0;  // 0: not a video
        bool watched = false;       // the video has played to its end
        std::shared_ptr<ScreenClient> client;
    };

    std::optional<std::string> outcome(AdNetworkId network, AdKind kind);
    Entry makeEntry(std::shared_ptr<ScreenClient> client, AdKind kind, AdNetworkId network, std::string unitId);
    void dismissFullScreen(bool watched);
    void bringNextFullScreen();
    static void refreshView(Entry& entry);

    AdSettings settings_;
    DeviceServices& device_;
    Random random_;
    std::vector<PendingLoad> loads_;
    std::vector<std::function<void()>> events_;
    std::vector<Entry> banners_;
    std::optional<Entry> fullScreen_;
    std::deque<Entry> waiting_;
    std::uint64_t nextId_ = 1;
    AdOverlay* overlay_ = nullptr;
    std::vector<AdCall> calls_;
};

}  // namespace engine
