/*
 * Loads the content on a worker thread and hands the outcome back through error_ or failure_,
 * which finish() reads only after the join.
 */
#include "app/ContentReading.h"

#include "app/ContentCheck.h"
#include "app/StartupMarks.h"
#include "engine/core/ContentError.h"
#include "engine/core/ProjectSettings.h"
#include "engine/platform/ThreadCLocale.h"

#include <system_error>

namespace app {

ContentReading::ContentReading(engine::World& world) : world_(world) {
    // Setting an empty sink is the way to get hold of the current one, which must be stored before
    // the wrapper that forwards to it goes in.
    previousSink_ = engine::log::setSink({});
    engine::log::setSink([this](engine::log::Level level, std::string_view line) {
        const std::lock_guard<std::mutex> lock(logMutex_);
        previousSink_(level, line);
    });
    try {
        thread_ = std::thread([this] { read(); });
    } catch (const std::system_error&) {
        read();  // no thread to be had: the window waits for the content, as it would have without one
    }
}

ContentReading::~ContentReading() {
    if (!finished_) join();
}

std::string ContentReading::finish() {
    join();
    finished_ = true;
    if (failure_) std::rethrow_exception(failure_);
    return error_;
}

void ContentReading::read() {
    const engine::ThreadCLocale locale;
    try {
        engine::loadProjectSettings(world_);
        checkShippedContent(world_);
        markStartup("the shipped content checked");
    } catch (const engine::ContentError& e) {
        error_ = e.what();
    } catch (...) {
        // An exception leaving a thread's function would terminate the process, so it is kept here
        // for finish() to throw again.
        failure_ = std::current_exception();
    }
}

void ContentReading::join() {
    if (thread_.joinable()) thread_.join();
    // The wrapper uses this object's mutex, so the old sink goes back before the object can die.
    if (previousSink_) engine::log::setSink(std::move(previousSink_));
    previousSink_ = nullptr;
}

}  // namespace app
