#pragma once
// The platform's answer to the core's DeviceServices on a desktop machine.

#include "engine/core/DeviceServices.h"

#include <filesystem>
#include <string>

namespace engine {

// The desktop's services: an identifier generated once and kept in `dataDir`, reachability from the
// machine's network interfaces (or none when `forceOffline`), the browser through xdg-open, and quitting.
class DesktopDeviceServices final : public DeviceServices {
public:
    DesktopDeviceServices(std::filesystem::path dataDir, bool forceOffline);
    std::string uniqueIdentifier() override;
    Reachability reachability() override;
    bool openUrl(const std::string& url) override;
    bool canQuit() override { return true; }

private:
    std::filesystem::path dataDir_;
    bool forceOffline_;
    std::string identifier_;
};

}  // namespace engine
