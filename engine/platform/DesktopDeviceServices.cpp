#include "engine/platform/DesktopDeviceServices.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace engine {
namespace {

constexpr std::size_t IdentifierLength = 32;
constexpr std::size_t MaxQuotedLength = 200;

bool isIdentifier(std::string_view text) {
    if (text.size() != IdentifierLength) return false;
    for (const char c : text) {
        const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hexDigit) return false;
    }
    return true;
}

// A printable, double-quoted form of untrusted text for a log line: anything outside printable ASCII is
// written as \xNN, so a hostile address cannot forge log lines or drive the terminal, and long text is cut.
std::string printableQuoted(std::string_view text) {
    constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < MaxQuotedLength; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20 || byte >= 0x7f) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += static_cast<char>(byte);
        }
    }
    out += '"';
    if (text.size() > MaxQuotedLength) out += " (cut, " + std::to_string(text.size()) + " characters in all)";
    return out;
}

std::string randomIdentifier() {
    std::array<std::uint32_t, 4> words{};
    try {
        std::random_device device;
        for (auto& word : words) word = device();
    } catch (const std::exception& failure) {
        // No entropy source: the identifier only has to be unlikely to collide, so time and process id do.
        log::warning(std::string("no random device (") + failure.what() +
                     "); the device identifier is seeded from the time and process id");
        const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        const auto process = static_cast<std::uint64_t>(getpid());
        std::mt19937 fallback(static_cast<std::uint32_t>(ticks ^ (ticks >> 32) ^ process));
        for (auto& word : words) word = fallback();
    }
    constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (const std::uint32_t word : words) {
        for (int shift = 28; shift >= 0; shift -= 4) id += hex[(word >> shift) & 0xf];
    }
    return id;
}

// The identifier stored at `path`, or nothing (with a log line saying why) when there is none to use.
std::optional<std::string> readIdentifier(const std::filesystem::path& path) {
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (error) {
        log::warning("cannot look for the device identifier file " + path.string() + " (" + error.message() +
                     "); using a new identifier");
        return std::nullopt;
    }
    if (!exists) {
        log::info("no device identifier at " + path.string() + " yet; creating one");
        return std::nullopt;
    }
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) {
        log::warning("cannot read the device identifier file " + path.string() + "; using a new identifier");
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!isIdentifier(line)) {
        log::warning("the device identifier file " + path.string() + " holds " + printableQuoted(line) +
                     ", not 32 hexadecimal digits; replacing it with a new identifier");
        return std::nullopt;
    }
    return line;
}

// Writes the identifier through a temporary file and a rename, so a crash never leaves half a file behind.
bool writeIdentifier(const std::filesystem::path& dataDir, const std::filesystem::path& path, const std::string& id) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        log::warning("cannot create " + dataDir.string() + " (" + error.message() +
                     "); the device identifier is kept for this run only");
        return false;
    }
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        out.close();
        if (!out) {
            log::warning("cannot write " + temporary.string() + "; the device identifier is kept for this run only");
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        log::warning("cannot rename " + temporary.string() + " to " + path.string() + " (" + error.message() +
                     "); the device identifier is kept for this run only");
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

DesktopDeviceServices::DesktopDeviceServices(std::filesystem::path dataDir, bool forceOffline)
    : dataDir_(std::move(dataDir)), forceOffline_(forceOffline) {}

std::string DesktopDeviceServices::uniqueIdentifier() {
    if (!identifier_.empty()) return identifier_;
    const std::filesystem::path path = dataDir_ / "device-id";
    if (auto stored = readIdentifier(path)) {
        identifier_ = std::move(*stored);
    } else {
        identifier_ = randomIdentifier();
        writeIdentifier(dataDir_, path, identifier_);
    }
    return identifier_;
}

Reachability DesktopDeviceServices::reachability() {
    if (forceOffline_) return Reachability::NotReachable;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        log::warning(std::string("cannot list the network interfaces (") + std::strerror(errno) +
                     "); treating the internet as unreachable");
        return Reachability::NotReachable;
    }
    // A configured, working interface other than loopback is as much as can be known without sending traffic.
    constexpr unsigned Needed = IFF_UP | IFF_RUNNING;
    bool connected = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !connected; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        connected = (entry->ifa_flags & Needed) == Needed && (entry->ifa_flags & IFF_LOOPBACK) == 0 &&
                    (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return connected ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

bool DesktopDeviceServices::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log::warning("refused to open address: " + printableQuoted(url));
        return false;
    }
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        log::error("cannot prepare to start xdg-open; the address was not opened");
        return false;
    }
    // The browser's chatter stays out of the game's terminal and log, and it never reads the game's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Straight exec of xdg-open with the address as one argument: no shell ever sees it.
    const int failure = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        log::error("cannot start xdg-open (" + std::string(std::strerror(failure)) + "); the address " +
                   printableQuoted(url) + " was not opened");
        return false;
    }
    // xdg-open may live as long as the browser it starts, so waiting here could freeze the game. A detached
    // thread reaps it whenever it ends; unlike ignoring SIGCHLD this touches no process-wide state, and unlike
    // polling later it leaves no zombie behind when no further address is opened.
    try {
        std::thread([child] {
            while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& error) {
        log::warning(std::string("cannot start a thread to reap xdg-open (") + error.what() +
                     "); it stays a zombie process until the game exits");
    }
    return true;
}

}  // namespace engine
