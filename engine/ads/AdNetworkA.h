#pragma once
// Ad network A: banners, interstitials and rewarded videos, and a list of test devices.
//
// An ad is a handle the game holds (a shared pointer) with events to subscribe to, like the network's own
// client library. Every event is delivered later, on the main thread, when the networks are advanced once a
// frame (AdNetworks::update) and never from inside the call that caused it, so a caller sees the same order
// as with the real, asynchronous network. An ad nobody holds any more stops loading and raises nothing
// further, except that an ad on screen stays there until it is closed and still reports its closing.

#include "engine/core/Event.h"
#include "engine/ads/AdTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The five events of a banner and of an interstitial.
class AdEvents {
public:
    Event<> loaded;
    Event<const std::string&> failedToLoad;  // with the network's message ("No fill", "Network Error", ...)
    Event<> opening;                          // the ad covers the screen (an interstitial shows, a banner opens)
    Event<> closed;                           // the player is back in the game
    Event<> leavingApplication;               // a click on the ad sent the player to another app
};

// A banner strip. Once loaded it is on screen until destroyed; nothing reloads it.
class BannerAd : public AdEvents {
public:
    virtual ~BannerAd() = default;
    virtual void load(const AdRequest& request) = 0;
    // Takes the banner off the screen for good; later calls on it do nothing. Safe to call twice.
    virtual void destroy() = 0;
};

// A full-screen ad, used once: load, and when loaded, show it.
class InterstitialAd : public AdEvents {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    // True from the loaded event until it is shown.
    virtual bool isLoaded() const = 0;
    // Puts a loaded ad on screen (after any full-screen ad already there); does nothing otherwise.
    virtual void show() = 0;
};

// A video that pays the player when watched to the end; used once like an interstitial.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Puts a loaded video on screen; when none is loaded, reports failedToShow.
    virtual void show() = 0;

    Event<> loaded;
    Event<const std::string&> failedToLoad;
    Event<> opening;
    Event<> started;                        // the video began to play
    Event<const std::string&> failedToShow;
    Event<const AdReward&> earnedReward;    // only once the video has played to its end
    Event<> closed;                         // after the reward when it was earned; alone when closed early
};

class AdNetworkA {
public:
    virtual ~AdNetworkA() = default;
    // Starts the network; `onComplete` is called (later, like every event) once it is ready.
    virtual void initialise(std::function<void()> onComplete) = 0;
    // The devices that receive test ads; replaces the previous list.
    virtual void setTestDeviceIds(std::vector<std::string> deviceIds) = 0;

    virtual std::shared_ptr<BannerAd> createBanner(std::string unitId, BannerSize size, BannerPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(std::string unitId) = 0;
};

}  // namespace engine
