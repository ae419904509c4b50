#pragma once
// The small device services the game asks of the platform: a unique device identifier, whether the
// internet can be reached, opening a web address in the browser, and whether a program may end itself. The core defines what it asks; the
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
    // Whether the program may end itself (a desktop's programs do; a phone's apps are left through the system's
    // own controls, and a game that quits there looks as if it had crashed).
    virtual bool canQuit() = 0;
};

// True for an address this program is willing to hand to the browser.
[[nodiscard]] bool isOpenableUrl(const std::string& url);

// A fake: fixed identifier, settable reachability and quitting (none, as on a phone), and a record of the
// addresses it was asked to open.
class FakeDeviceServices final : public DeviceServices {
public:
    std::string uniqueIdentifier() override { return identifier; }
    Reachability reachability() override { return reachable; }
    bool openUrl(const std::string& url) override;
    bool canQuit() override { return quittable; }

    std::string identifier = "test-device";
    Reachability reachable = Reachability::ViaLocalAreaNetwork;
    bool quittable = false;
    std::vector<std::string> opened;
};

}  // namespace engine
