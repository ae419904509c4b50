#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine::log {
namespace {

void platformLog(Level level, std::string_view line) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Sink& currentSink() {
    static Sink sink = platformLog;
    return sink;
}

bool& verboseFlag() {
    static bool verbose = true;
    return verbose;
}

void write(Level level, std::string_view line) {
    if (level == Level::Info && !verboseFlag()) return;
    currentSink()(level, line);
}

}  // namespace

void info(std::string_view line) { write(Level::Info, line); }
void warning(std::string_view line) { write(Level::Warning, line); }
void error(std::string_view line) { write(Level::Error, line); }

Sink setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : Sink(platformLog);
    return previous;
}

void setVerbose(bool verbose) { verboseFlag() = verbose; }

}  // namespace engine::log
