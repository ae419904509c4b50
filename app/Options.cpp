/*
 * Turns the command line into an Options value, or into one message about the first thing wrong
 * with it. A single table describes the flags, and the parser, the help text and the list of names
 * all read it, so they cannot disagree about which flags exist. For each argument the parser finds
 * the row, refuses a repeat, settles the value and hands it to the row's function, which checks it
 * and writes the field. A failure at any point ends the parse, so half-filled options are not
 * returned. Conflicts between flags are checked only after all arguments have been read.
 */
#include "app/Options.h"

#include "app/InQuotes.h"
#include "app/StrictNumber.h"

#include <algorithm>
#include <array>
#include <limits>

namespace app {
namespace {

// Stores a flag's value in the options; returns what is wrong with the value, or nothing when it is fine.
// Flags without a value are handed an empty value.
using ApplyFlag = std::optional<std::string> (*)(Options&, std::string_view value);

// One command-line flag. A new flag is one more row in the table below (plus its field in Options).
struct OptionFlag {
    // Matched whole and case-sensitively, so a shortened name is an unknown flag.
    std::string_view name;       // with the leading "--"
    std::string_view valueName;  // how the help shows the value; empty when the flag takes none
    std::string_view help;       // one line
    // A plain function pointer, so a row's lambda may capture nothing; it works only through the
    // Options it is handed.
    ApplyFlag apply;
};

// Builds the text an ApplyFlag returns for a bad value. The parser puts the flag's name in front,
// so --frames=0 ends up as: --frames: "0" is not a whole number above 0.
std::optional<std::string> notA(std::string_view value, std::string_view what) {
    return inQuotes(value) + " is not " + std::string(what);
}

// True when `value` has the shape "yyyy/MM/dd HH:mm:ss", whether or not the date in it exists.
bool hasDateTimeForm(std::string_view value) {
    // Here 'd' stands for any digit; every other character must appear exactly as written.
    constexpr std::string_view form = "dddd/dd/dd dd:dd:dd";
    // Equal lengths are what keep value[i] in range in the loop below.
    if (value.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const bool digit = value[i] >= '0' && value[i] <= '9';
        // With 2024/13/01 00:00:00 every position matches, so the form is right even though there
        // is no month 13; 2024/1/01 00:00:00 is one character short and was already refused above.
        if (form[i] == 'd' ? !digit : value[i] != form[i]) return false;
    }
    return true;
}

// The array's size is deduced from its rows, and the parser sizes its record of seen flags from
// it, so a new row needs no count changed. The order of the rows is the order in the help and in
// optionFlagNames.
constexpr std::array flags{
    OptionFlag{"--help", "", "show this help and exit",
               [](Options& o, std::string_view) -> std::optional<std::string> {
                   o.showHelp = true;
                   return std::nullopt;
               }},
    OptionFlag{"--version", "", "show the version and exit",
               [](Options& o, std::string_view) -> std::optional<std::string> {
                   o.showVersion = true;
                   return std::nullopt;
               }},
    OptionFlag{"--headless", "",
               "no window, null renderer and audio, fixed 1/60 s frames, fixed seed unless --seed",
               [](Options& o, std::string_view) -> std::optional<std::string> {
                   o.headless = true;
                   return std::nullopt;
               }},
    OptionFlag{"--fixed-frames", "",
               "every frame moves the game by a fixed 1/60 s, in a window too (a scripted window run then plays as "
               "a headless one does, however loaded the machine)",
               [](Options& o, std::string_view) -> std::optional<std::string> {
                   o.fixedFrames = true;
                   return std::nullopt;
               }},
    OptionFlag{"--frames", "N", "stop after N frames",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   auto frames = parseWholeNumber<std::int64_t>(value);
                   // Zero is refused along with negative numbers, so a stored frame limit is at
                   // least 1.
                   if (!frames || *frames <= 0) {
                       return notA(value, "a whole number above 0");
                   }
                   o.frames = *frames;
                   return std::nullopt;
               }},
    OptionFlag{"--seed", "N", "the random seed, a whole number from 0 to 4294967295",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   // The range in the message comes from the type parsed into; there is no
                   // separate bounds check, so changing the type means changing both texts.
                   auto seed = parseWholeNumber<std::uint32_t>(value);
                   if (!seed) {
                       return notA(value, "a whole number from 0 to 4294967295");
                   }
                   o.seed = *seed;
                   return std::nullopt;
               }},
    OptionFlag{"--save-dir", "DIR", "where the progress store lives (default: the user's data folder)",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   // An empty value can still get here, from --save-dir= or from an empty word
                   // after the flag; the parser only makes sure that a value was given.
                   if (value.empty()) {
                       return notA(value, "a folder");
                   }
                   o.saveDir = std::filesystem::path(value);
                   return std::nullopt;
               }},
    OptionFlag{"--scene", "NAME", "start in that scene instead of build index 0",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   if (value.empty()) {
                       return notA(value, "a scene name");
                   }
                   o.scene = std::string(value);
                   return std::nullopt;
               }},
    OptionFlag{"--script", "FILE", "run an automation script",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   if (value.empty()) {
                       return notA(value, "a file");
                   }
                   o.script = std::filesystem::path(value);
                   return std::nullopt;
               }},
    OptionFlag{"--offline", "", "network reachability reports none",
               [](Options& o, std::string_view) -> std::optional<std::string> {
                   o.offline = true;
                   return std::nullopt;
               }},
    OptionFlag{"--clock", "\"yyyy/MM/dd HH:mm:ss\"",
               "the local clock starts there and advances with the program's real time",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   auto time = engine::DateTime::parse(value);
                   // Tells a well-formed but impossible date apart from text of the wrong shape,
                   // so that the user is not told to use a form already used. This must come
                   // before the general check below, which would catch both cases.
                   if (!time && hasDateTimeForm(value)) {
                       return notA(value, "a date and time that exists (the form is right; the day, month, hour, "
                                          "minute or second is out of range)");
                   }
                   if (!time) {
                       return notA(value, "a date and time of the form \"yyyy/MM/dd HH:mm:ss\"");
                   }
                   o.clock = *time;
                   return std::nullopt;
               }},
    OptionFlag{"--screenshot", "FILE", "write a PNG of the last frame when the run ends (needs a window)",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   if (value.empty()) {
                       return notA(value, "a file");
                   }
                   o.screenshot = std::filesystem::path(value);
                   return std::nullopt;
               }},
    OptionFlag{"--audio-out", "FILE.wav",
               "write the sound the game plays to a 16-bit PCM wave file instead of the speakers",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   // The wave writer writes a RIFF wave whatever the name; another ending would mislead.
                   const std::filesystem::path file(value);
                   // With an error code, is_directory reports trouble by returning false instead
                   // of throwing. A file that does not exist yet is no folder either, so it
                   // passes.
                   std::error_code status;
                   if (std::filesystem::is_directory(file, status)) {
                       return notA(value, "a file to write: it is a folder");
                   }
                   // The ending is compared exactly, so out.WAV is refused. A bare .wav is refused
                   // too: the standard library treats a leading dot as part of the stem, which
                   // leaves no extension.
                   if (file.stem().empty() || file.extension() != ".wav") {
                       return notA(value, "a file name ending in .wav");
                   }
                   o.audioOut = file;
                   return std::nullopt;
               }},
    OptionFlag{"--ads", "FILE", "settings of the simulated ad networks (load delay, fill rate, failures)",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   if (value.empty()) {
                       return notA(value, "a file");
                   }
                   o.ads = std::filesystem::path(value);
                   return std::nullopt;
               }},
    OptionFlag{"--window", "WxH",
               "the window's size, for example 800x600 (default: as saved, else 1280x720; fitted to the screen)",
               [](Options& o, std::string_view value) -> std::optional<std::string> {
                   // For 800x600 the x is at index 3, so the width is read from "800" and the
                   // height from "600". Only a lower-case x separates them.
                   const std::size_t x = value.find('x');
                   const auto width = parseWholeNumber<int>(value.substr(0, x));
                   // The npos test matters: npos + 1 wraps round to 0, so without it a lone "800"
                   // would be read again as the height and accepted as 800x800.
                   const auto height = x == std::string_view::npos ? std::nullopt
                                                                   : parseWholeNumber<int>(value.substr(x + 1));
                   // Takes the optional itself, so a side that is missing or not a number is
                   // refused with the same message as one out of range.
                   const auto fits = [](std::optional<int> side) {
                       return side && *side >= MinWindowSide && *side <= MaxWindowSide;
                   };
                   if (!fits(width) || !fits(height)) {
                       return notA(value, "a size WxH with each side from " + std::to_string(MinWindowSide) +
                                              " to " + std::to_string(MaxWindowSide));
                   }
                   o.window = WindowSize{*width, *height};
                   return std::nullopt;
               }},
    OptionFlag{"--fullscreen", "", "open fullscreen (F11 or Alt+Enter switches back; remembered in the save)",
               [](Options& o, std::string_view) -> std::optional<std::string> {
                   o.fullscreen = true;
                   return std::nullopt;
               }},
    OptionFlag{"--verbose", "", "show debug lines in the log too (diagnostics such as the ad events)",
               [](Options& o, std::string_view) -> std::optional<std::string> {
                   o.verbose = true;
                   return std::nullopt;
               }},
    OptionFlag{"--quiet", "", "drop info lines from the log; warnings and errors still show",
               [](Options& o, std::string_view) -> std::optional<std::string> {
                   o.quiet = true;
                   return std::nullopt;
               }},
    OptionFlag{"--autoplay", "", "a bot plays the fighter through the player's controls for the whole run",
               [](Options& o, std::string_view) -> std::optional<std::string> {
                   o.autoplay = true;
                   return std::nullopt;
               }},
};

// Returns a pointer into the flags table itself, never to a copy; parseOptions depends on that
// when it works out the row's index by subtraction. Null means there is no such flag.
const OptionFlag* findFlag(std::string_view name) {
    auto found = std::find_if(flags.begin(), flags.end(), [&](const OptionFlag& flag) { return flag.name == name; });
    return found == flags.end() ? nullptr : &*found;
}

// The help's placeholder doubles as the rule for parsing: giving a row a valueName makes its value
// compulsory, and leaving it empty makes any value an error.
bool takesValue(const OptionFlag& flag) {
    return !flag.valueName.empty();
}

}  // namespace

OptionsResult parseOptions(std::span<const std::string> args) {
    Options options;
    // One entry per table row, all false at first.
    std::array<bool, flags.size()> seen{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A single dash gets past this test, so -x is reported below as an unknown flag, while a
        // plain word or an empty argument is reported here.
        if (!arg.starts_with("-")) {
            return OptionsResult::failure("unexpected argument " + inQuotes(arg) +
                                          " (flags start with --; see --help)");
        }
        // Only the first '=' splits, so --script=a=b.txt gives the value a=b.txt. Without one,
        // equals is npos and substr takes the whole argument as the name.
        std::size_t equals = arg.find('=');
        std::string_view name = arg.substr(0, equals);
        const OptionFlag* flag = findFlag(name);
        if (flag == nullptr) {
            return OptionsResult::failure("unknown flag " + std::string(name) + " (see --help)");
        }
        const std::string flagName(flag->name);
        auto& flagSeen = seen[static_cast<std::size_t>(flag - flags.data())];
        // A repeat is refused even when both values agree, so no rule is needed for which one
        // wins.
        if (flagSeen) {
            return OptionsResult::failure(flagName + " is given more than once");
        }
        flagSeen = true;

        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
            // What counts is the '=' and not the text after it: --headless= is refused as well.
            if (!takesValue(*flag)) {
                return OptionsResult::failure(flagName + " takes no value, but was given " + inQuotes(value));
            }
        } else if (takesValue(*flag)) {
            // A following flag is not taken as the value: `--scene --headless` is a forgotten scene name.
            if (i + 1 == args.size() || args[i + 1].starts_with("--")) {
                // The end of the arguments is tested first, so args[i + 1] is not read past the
                // last one. Only a double dash marks a flag here: --frames -5 hands -5 to the row,
                // which refuses it, and a value that begins with -- has to be written after '='.
                return OptionsResult::failure(flagName + " needs a value");
            }
            // Moves i onto the value, so the loop's own increment then skips it instead of reading
            // it as a flag.
            value = args[++i];
        }
        if (auto problem = flag->apply(options, value)) {
            return OptionsResult::failure(flagName + ": " + *problem);
        }
    }
    // Checked after the loop, so the order in which the two were given makes no difference.
    if (options.quiet && options.verbose) {
        return OptionsResult::failure("--quiet and --verbose ask for opposite logs; give one of them");
    }
    return OptionsResult::success(options);
}

// Starts at 1 because argv[0] is the program's name. The words are copied into a vector that lives
// until the other overload returns, which is as long as its views into them are needed.
OptionsResult parseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return parseOptions(args);
}

// Goes through the table twice, first to find the widest flag and then to write the lines, so the
// help texts line up whatever rows are added.
std::string usageText() {
    // The width of the flag as printed, with one blank before the placeholder: --frames N is 8 + 1
    // + 1 = 10. It must match what the second loop appends, or the columns drift.
    auto shownWidth = [](const OptionFlag& flag) {
        return flag.name.size() + (takesValue(flag) ? 1 + flag.valueName.size() : 0);
    };
    std::size_t column = 0;
    for (const OptionFlag& flag : flags) {
        column = std::max(column, shownWidth(flag));
    }
    std::string text = "Usage: brawler [flags]\n"
                       "Each flag's value may follow it as the next word or after '=': --frames 600, --frames=600.\n\n";
    for (const OptionFlag& flag : flags) {
        text += "  ";
        text += flag.name;
        if (takesValue(flag)) {
            text += " ";
            text += flag.valueName;
        }
        // Since column is the largest width, the unsigned subtraction cannot go below zero, and
        // the widest row still gets two blanks. That row is --clock at 7 + 1 + 21 = 29, so
        // --frames N is followed by 29 - 10 + 2 = 21.
        text.append(column - shownWidth(flag) + 2, ' ');
        text += flag.help;
        text += "\n";
    }
    return text;
}

// The views point at the string literals in the table, so they stay valid after the vector is
// gone.
std::vector<std::string_view> optionFlagNames() {
    std::vector<std::string_view> names;
    for (const OptionFlag& flag : flags) {
        names.push_back(flag.name);
    }
    return names;
}

}  // namespace app
