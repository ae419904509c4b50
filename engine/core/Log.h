#pragma once
// The program's log. Lines go to the platform log only (standard error on the desktop, logcat on Android),
// never to the player's screen. Tests replace the sink to read what was logged.

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

// Debug lines are diagnostics for developers (shown with the runner's --verbose); Info lines say what the
// program does; Warning and Error lines always show.
enum class Level { Debug, Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void debug(std::string_view line);
void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// Replaces where lines go; an empty sink restores the platform log. Returns the previous sink.
Sink setSink(Sink sink);

// The lowest level that reaches the sink: Info by default, Warning for the runner's --quiet, Debug for its
// --verbose. Warnings and errors always pass, whatever is asked.
void setMinimumLevel(Level level);
Level minimumLevel();

}  // namespace engine::log
