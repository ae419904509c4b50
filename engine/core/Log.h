#pragma once
// The program's log. Lines go to the platform log only (standard error on the desktop, logcat on Android),
// never to the player's screen. Tests replace the sink to read what was logged.

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// Replaces where lines go; an empty sink restores the platform log. Returns the previous sink.
Sink setSink(Sink sink);

// Drops Info lines when false (the runner's --quiet); warnings and errors always pass.
void setVerbose(bool verbose);

}  // namespace engine::log
