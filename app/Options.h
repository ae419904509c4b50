#pragma once
// The runner's command-line flags: what they mean, how they are read, and the help text listing them.

#include "app/Parsed.h"
#include "engine/core/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// The window's size in window units, from --window WxH.
struct WindowSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Everything the command line can ask of one run. An empty optional means the flag was not given.
struct Options {
    bool headless = false;                           // no window, null renderer and audio, fixed frame time
    bool fixedFrames = false;                        // fixed 1/60 s frames in a window too
    std::optional<std::int64_t> frames;              // stop after this many frames; always above 0
    std::optional<std::uint32_t> seed;               // the random seed
    std::optional<std::filesystem::path> saveDir;    // where the progress store lives; never empty
    std::optional<std::string> scene;                // the scene to start in; never empty
    std::optional<std::filesystem::path> script;     // an automation script to run; never empty
    bool offline = false;                            // network reachability reports none
    std::optional<engine::DateTime> clock;           // the local clock's start; it then runs with real time
    bool quiet = false;                              // drop info log lines
    bool autoplay = false;                           // the bot plays the fighter for the whole run
    bool verbose = false;                            // show debug log lines too; never with quiet
    std::optional<std::filesystem::path> screenshot; // a PNG of the last frame, written when the run ends
    std::optional<std::filesystem::path> audioOut;   // the sound played, written as a wave file
    std::optional<std::filesystem::path> ads;        // the simulated ad networks' settings
    std::optional<WindowSize> window;                // the window's size; each side from MinWindowSide up
    bool fullscreen = false;                         // open fullscreen (desktop-sized, borderless)
    bool showHelp = false;                           // print usageText() and exit
    bool showVersion = false;                        // print the version and exit

    friend bool operator==(const Options&, const Options&) = default;
};

// The smallest window side --window accepts, and the largest.
inline constexpr int MinWindowSide = 320;
inline constexpr int MaxWindowSide = 16384;

// The options, or the first thing wrong with the command line, naming the flag and the value.
using OptionsResult = Parsed<Options>;

// Reads the arguments after the program name. Each flag is accepted as `--flag value` or `--flag=value`, at
// most once; an unknown flag, a missing or malformed value, or a stray word is an error.
OptionsResult parseOptions(std::span<const std::string> args);

// The same for main()'s arguments; argv[0], the program name, is skipped.
OptionsResult parseOptions(int argc, const char* const* argv);

// The --help text: a usage line and every flag with its value and a one-line description.
std::string usageText();

// Every flag name ("--frames", ...), in the order the help lists them.
std::vector<std::string_view> optionFlagNames();

}  // namespace app
