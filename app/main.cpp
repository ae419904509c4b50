// The game's entry point: reads the command line and hands over to the runner.

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Printable.h"

#include <csignal>
#include <cstdio>
#include <exception>

namespace {
extern "C" void onStopSignal(int) { app::Runner::requestStop(); }
}  // namespace

namespace {

int runGame(int argc, char** argv) {
    const app::OptionsResult parsed = app::parseOptions(argc, argv);
    if (!parsed.value) {
        std::fprintf(stderr, "brawler: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = *parsed.value;
    if (options.showHelp) {
        std::fputs(app::usageText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("brawler %s\n", BRAWLER_VERSION);
        return 0;
    }
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    return app::Runner(options).run();
}

}  // namespace

// Whatever escapes the runner ends the game with a message and exit code 1, never an abort.
int main(int argc, char** argv) {
    try {
        return runGame(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brawler: %s\n", engine::printable(e.what()).c_str());
    } catch (...) {
        std::fprintf(stderr, "brawler: stopped by an unknown error\n");
    }
    return 1;
}
