/*
 * Passes every line through one level filter to one replaceable sink. Both settings are
 * function-local statics, built on first use, so a line logged during another file's static
 * initialization already finds them ready.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine::log {
namespace {

void platformLog(Level level, std::string_view line) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: "
                         : level == Level::Debug   ? "debug: "
                                                   : "";
    // A string_view need not end in a null character, so its length goes in as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Sink& currentSink() {
    static Sink sink = platformLog;
    return sink;
}

Level& minimum() {
    static Level level = Level::Info;
    return level;
}

void write(Level level, std::string_view line) {
    if (level < minimum()) return;
    currentSink()(level, line);
}

}  // namespace

void debug(std::string_view line) { write(Level::Debug, line); }
void info(std::string_view line) { write(Level::Info, line); }
void warning(std::string_view line) { write(Level::Warning, line); }
void error(std::string_view line) { write(Level::Error, line); }

Sink setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    // Calling an empty std::function would throw std::bad_function_call, so the platform log takes
    // its place.
    currentSink() = sink ? std::move(sink) : Sink(platformLog);
    return previous;
}

// Relies on the order of the enum's values: asking for Error stores Warning, the lower of the two.
void setMinimumLevel(Level level) { minimum() = std::min(level, Level::Warning); }

Level minimumLevel() { return minimum(); }

}  // namespace engine::log
