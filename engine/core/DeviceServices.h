#pragma once
// The small device services the game asks of the platform: a unique device identifier, whether the
// internet can be reached, and opening a web address in the browser. The core defines what it asks; the
// platform answers (DesktopDeviceServices), and the fake here stands in for tests and for a world that was
// given no device.

#include <string>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    // A stable identifier of this device (or installation), the same on every call and every run.
    virtual std::string uniqueIdentifier() = 0;
    virtual Reachability reachability() = 0;
    // Opens an http or https address in the browser. Any other scheme, or an address with spaces or control
    // characters, is refused with a log line and false. Never passes the address through a shell.
    [[nodiscard]] virtual bool openUrl(const std::string& url) = 0;
};

// True for an address this program is willing to hand to the browser.
[[nodiscard]] bool isOpenableUrl(const std::string& url);

// A fake: fixed identifier, settable reachability, and a record of the addresses it was asked to open.
class FakeDeviceServices final : public DeviceServices {
public:
    std::string uniqueIdentifier() override { return identifier; }
    Reachability reachability() override { return reachable; }
    bool openUrl(const std::string& url) override;

    std::string identifier = "test-device";
    Reachability reachable = Reachability::ViaLocalAreaNetwork;
    std::vector<std::string> opened;
};

}  // namespace engine
