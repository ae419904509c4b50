#pragma once
// Records every log line while alive, for tests that check what was logged; the previous sink comes back
// afterwards.

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::testsupport {

class LogCapture {
public:
    LogCapture()
        : previous_(log::setSink([this](log::Level level, std::string_view line) {
              lines_.emplace_back(level, std::string(line));
          })) {}
    ~LogCapture() { log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when one line of `level` contains every fragment.
    bool has(log::Level level, const std::vector<std::string>& fragments) const { return count(level, fragments) > 0; }
    // Lines of `level` that contain every fragment.
    int count(log::Level level, const std::vector<std::string>& fragments) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& entry) {
            return entry.first == level && std::all_of(fragments.begin(), fragments.end(), [&](const auto& f) {
                       return entry.second.find(f) != std::string::npos;
                   });
        }));
    }
    // Lines of `level`.
    std::size_t count(log::Level level) const {
        return static_cast<std::size_t>(
            std::count_if(lines_.begin(), lines_.end(), [&](const auto& entry) { return entry.first == level; }));
    }
    // Every line.
    std::size_t count() const { return lines_.size(); }
    std::string dump() const {
        std::string text;
        for (const auto& entry : lines_) text += entry.second + "\n";
        return text;
    }

private:
    std::vector<std::pair<log::Level, std::string>> lines_;
    log::Sink previous_;
};

}  // namespace engine::testsupport
