#include "engine/core/DeviceServices.h"

#include <cctype>
#include <string_view>

namespace engine {
namespace {

constexpr std::size_t MaxOpenableUrlLength = 2048;

// Case-insensitive check that `text` starts with the lowercase ASCII `prefix`.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The host of an authority "user@host:port": what follows the last '@', without the port; an IPv6 literal
// keeps its brackets.
std::string_view hostOf(std::string_view authority) {
    const std::size_t at = authority.rfind('@');
    std::string_view hostAndPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (hostAndPort.starts_with('[')) {
        const std::size_t close = hostAndPort.find(']');
        return close == std::string_view::npos || close == 1 ? std::string_view{} : hostAndPort.substr(0, close + 1);
    }
    return hostAndPort.substr(0, hostAndPort.find(':'));
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > MaxOpenableUrlLength) return false;
    // Only printable ASCII: rules out whitespace and control characters, and also non-ASCII bytes, among which
    // UTF-8 hides further invisible and line-breaking characters. Addresses with other text are percent-encoded.
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    std::string_view rest = url;
    if (startsWithIgnoringCase(rest, "https://")) {
        rest.remove_prefix(8);
    } else if (startsWithIgnoringCase(rest, "http://")) {
        rest.remove_prefix(7);
    } else {
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    return !hostOf(authority).empty();
}

bool FakeDeviceServices::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    opened.push_back(url);
    return true;
}

}  // namespace engine
