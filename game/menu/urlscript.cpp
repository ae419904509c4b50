/*
 * Ties a button to a link asset looked up by name: start takes the icon from it and openurl hands
 * its address to the device.
 */
#include "game/menu/urlscript.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/DeviceServices.h"
#include "engine/ui/UiImage.h"
#include "game/level/SceneLists.h"
#include "game/menu/UrlScriptable.h"

namespace game {

// Looks the asset up at each call and logs a missing one, so callers only need to test for null
// and leave.
const UrlScriptable* urlscript::link() const {
    const auto* asset = world().resources().load<UrlScriptable>(Urllist);
    if (!asset)
        engine::log::error(describeOwner(*this) + ": Urllist names \"" + Urllist +
                           "\", which is no UrlScriptable asset in content/assets");
    return asset;
}

void urlscript::start() {
    const UrlScriptable* asset = link();
    // An asset without an icon leaves the image's own sprite in place.
    if (!asset || asset->icon.empty()) return;
    if (auto* image = getComponent<engine::UiImage>()) image->sprite = asset->icon;
}

void urlscript::openurl() {
    const UrlScriptable* asset = link();
    if (!asset) return;
    if (!world().device().openUrl(asset->Url))
        engine::log::warning(describeOwner(*this) + ": the link of \"" + Urllist +
                             "\" was not opened; only http and https addresses are");
}

}  // namespace game
