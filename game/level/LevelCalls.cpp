/*
 * Gives the level's sequences one-line calls that tolerate missing objects. The text reference and
 * the ad facade are resolved anew on each call, and an absent one costs a warning and that step
 * alone. The calling sequence therefore runs on to its panels and prizes.
 */
#include "game/level/LevelCalls.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/level/SceneLists.h"
#include "game/progress/GlobalAudioPlayer.h"
#include "game/ads/AdsManager.h"

namespace game::levelcalls {

void setText(const engine::Handle<engine::Text>& text, const std::string& value, std::string_view fieldName,
             const engine::Component& owner) {
    if (engine::Text* target = text.get())
        target->text = value;
    else
        engine::log::warning(describeOwner(owner) + ": " + std::string(fieldName) + " is not set");
}

void showInterstitial() {
    if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowInter();
    else
        engine::log::warning("no AdsManager in play: the interstitial is skipped");
}

void showVideoAd() {
    if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowNetB();
    else
        engine::log::warning("no AdsManager in play: the video ad is skipped");
}

void click() { GlobalAudioPlayer::PlaySFX("btnclick"); }

}  // namespace game::levelcalls
