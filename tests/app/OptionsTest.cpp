/*
 * Checks how command-line arguments become an Options value, or else an error text naming the flag
 * at fault. The valid cases build their expected Options from the defaults and compare the whole
 * value, while the wrong ones compare the exact message. The last tests tie the help text to the
 * parser: the flags in a table must parse and show the right value name, and each name from
 * optionFlagNames must have a described line.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace app {
namespace {

// Starts from the defaults, so a case states only the fields its flags change. The parameter is a
// plain function pointer, so the lambdas passed in cannot capture anything.
Options with(void (*change)(Options&)) {
    Options options;
    change(options);
    return options;
}

// The arguments are those after the program name, as the vector form of parseOptions takes them.
struct ValidCase {
    std::vector<std::string> args;
    Options expected;
};

TEST(OptionsTest, ReadsEveryFlagInBothForms) {
    // A value may follow its flag as the next argument or after an equals sign, and blanks inside
    // it are kept. The numeric cases sit on the limits: 9223372036854775807 is the largest 64-bit
    // signed number, and 0 and 4294967295 are the two ends of the seed's range.
    const ValidCase cases[] = {
        {{}, Options{}},
        {{"--headless"}, with([](Options& o) { o.headless = true; })},
        {{"--fixed-frames"}, with([](Options& o) { o.fixedFrames = true; })},
        {{"--frames", "600"}, with([](Options& o) { o.frames = 600; })},
        {{"--frames=600"}, with([](Options& o) { o.frames = 600; })},
        {{"--frames", "9223372036854775807"}, with([](Options& o) { o.frames = INT64_MAX; })},
        {{"--seed", "0"}, with([](Options& o) { o.seed = 0; })},
        {{"--seed=4294967295"}, with([](Options& o) { o.seed = 4294967295u; })},
        {{"--save-dir", "/tmp/brawler save"}, with([](Options& o) { o.saveDir = "/tmp/brawler save"; })},
        {{"--scene=Main Menu"}, with([](Options& o) { o.scene = "Main Menu"; })},
        {{"--scene", "Arena"}, with([](Options& o) { o.scene = "Arena"; })},
        {{"--script", "smoke.script"}, with([](Options& o) { o.script = "smoke.script"; })},
        {{"--offline"}, with([](Options& o) { o.offline = true; })},
        {{"--quiet"}, with([](Options& o) { o.quiet = true; })},
        {{"--autoplay"}, with([](Options& o) { o.autoplay = true; })},
        {{"--verbose"}, with([](Options& o) { o.verbose = true; })},
        {{"--fullscreen"}, with([](Options& o) { o.fullscreen = true; })},
        {{"--fullscreen", "--window", "800x600"}, with([](Options& o) {
             // Fullscreen and a window size may be given together, and neither clears the other.
             o.fullscreen = true;
             o.window = WindowSize{800, 600};
         })},
        {{"--audio-out", "out dir/take.2.wav"}, with([](Options& o) { o.audioOut = "out dir/take.2.wav"; })},
        {{"--screenshot", "shot.png"}, with([](Options& o) { o.screenshot = "shot.png"; })},
        {{"--audio-out=out.wav"}, with([](Options& o) { o.audioOut = "out.wav"; })},
        {{"--window", "800x600"}, with([](Options& o) { o.window = WindowSize{800, 600}; })},
        {{"--ads", "ads.json"}, with([](Options& o) { o.ads = "ads.json"; })},
        {{"--help"}, with([](Options& o) { o.showHelp = true; })},
        {{"--version"}, with([](Options& o) { o.showVersion = true; })},
        {{"--clock", "2026/01/31 23:59:58"},
         with([](Options& o) { o.clock = engine::DateTime::fromFields(2026, 1, 31, 23, 59, 58); })},
        {{"--headless", "--frames", "10", "--seed=7", "--quiet"}, with([](Options& o) {
             // Both forms can be mixed in one command line, with flags that take no value in
             // between.
             o.headless = true;
             o.frames = 10;
             o.seed = 7;
             o.quiet = true;
         })},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        OptionsResult result = parseOptions(c.args);
        // Stops the test here on a failed parse, since the next line reads the value.
        ASSERT_TRUE(result) << result.error;
        // Comparing whole Options values also catches a flag that sets its own field correctly but
        // disturbs another.
        EXPECT_TRUE(*result.value == c.expected);
    }
}

TEST(OptionsTest, NamesTheFlagAndValueThatIsWrong) {
    // A next argument starting with two dashes is not taken as a value, so "--seed --headless"
    // lacks one, while "-1" is taken and then refused as a number. 9223372036854775808 and
    // 4294967296 are each one above their limit. With "--fram=3" the error names only the part
    // before the equals sign. A date of the wrong form and one that does not exist, such as 30
    // February, get different messages. A file called just ".wav" is refused although it has the
    // right ending.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frames", "abc"}, R"(--frames: "abc" is not a whole number above 0)"},
        {{"--frames", "12abc"}, R"(--frames: "12abc" is not a whole number above 0)"},
        {{"--frames=0"}, R"(--frames: "0" is not a whole number above 0)"},
        {{"--frames", "-5"}, R"(--frames: "-5" is not a whole number above 0)"},
        {{"--frames", "+5"}, R"(--frames: "+5" is not a whole number above 0)"},
        {{"--frames", "9223372036854775808"}, R"(--frames: "9223372036854775808" is not a whole number above 0)"},
        {{"--frames="}, R"(--frames: "" is not a whole number above 0)"},
        {{"--seed", "-1"}, R"(--seed: "-1" is not a whole number from 0 to 4294967295)"},
        {{"--seed", "4294967296"}, R"(--seed: "4294967296" is not a whole number from 0 to 4294967295)"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--fram"}, "unknown flag --fram (see --help)"},
        {{"--fram=3"}, "unknown flag --fram (see --help)"},
        {{"-h"}, "unknown flag -h (see --help)"},
        {{"frames"}, R"(unexpected argument "frames" (flags start with --; see --help))"},
        {{"--headless=yes"}, R"(--headless takes no value, but was given "yes")"},
        {{"--clock", "2026-01-01"},
         R"(--clock: "2026-01-01" is not a date and time of the form "yyyy/MM/dd HH:mm:ss")"},
        {{"--clock=2026/02/30 00:00:00"},
         R"(--clock: "2026/02/30 00:00:00" is not a date and time that exists (the form is right; the day, month, hour, minute or second is out of range))"},
        {{"--clock", "2026/01/01 24:00:00"},
         R"(--clock: "2026/01/01 24:00:00" is not a date and time that exists (the form is right; the day, month, hour, minute or second is out of range))"},
        {{"--audio-out", "/"}, R"(--audio-out: "/" is not a file to write: it is a folder)"},
        {{"--scene="}, R"(--scene: "" is not a scene name)"},
        {{"--window", "800"}, R"(--window: "800" is not a size WxH with each side from 320 to 16384)"},
        {{"--window=800x-600"}, R"(--window: "800x-600" is not a size WxH with each side from 320 to 16384)"},
        {{"--window", "100x100"}, R"(--window: "100x100" is not a size WxH with each side from 320 to 16384)"},
        {{"--save-dir="}, R"(--save-dir: "" is not a folder)"},
        {{"--script", ""}, R"(--script: "" is not a file)"},
        {{"--window", "800x"}, R"(--window: "800x" is not a size WxH with each side from 320 to 16384)"},
        {{"--window", "800x600x2"}, R"(--window: "800x600x2" is not a size WxH with each side from 320 to 16384)"},
        {{"--quiet", "--frames", "5", "--quiet"}, "--quiet is given more than once"},
        {{"--quiet", "--verbose"}, "--quiet and --verbose ask for opposite logs; give one of them"},
        {{"--fullscreen=yes"}, R"(--fullscreen takes no value, but was given "yes")"},
        {{"--verbose=2"}, R"(--verbose takes no value, but was given "2")"},
        {{"--audio-out", "out.mp3"}, R"(--audio-out: "out.mp3" is not a file name ending in .wav)"},
        {{"--audio-out", "out"}, R"(--audio-out: "out" is not a file name ending in .wav)"},
        {{"--audio-out", "out.WAV.txt"}, R"(--audio-out: "out.WAV.txt" is not a file name ending in .wav)"},
        {{"--audio-out", "sounds/.wav"}, R"(--audio-out: "sounds/.wav" is not a file name ending in .wav)"},
        {{"--audio-out="}, R"(--audio-out: "" is not a file name ending in .wav)"},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        OptionsResult result = parseOptions(args);
        // An error must come without a value, so that a caller cannot go on with half-read
        // options.
        EXPECT_FALSE(result.value.has_value());
        EXPECT_EQ(result.error, expected);
    }
}

TEST(OptionsTest, ReadsMainsArgumentsAfterTheProgramName) {
    // The count passed on includes the program name: 3 here, for one flag and its value.
    const char* argv[] = {"brawler", "--frames", "3"};
    OptionsResult result = parseOptions(3, argv);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.value->frames, 3);
}

// The help line of a flag: "  --name VALUE  description".
std::optional<std::string> helpLine(std::string_view name) {
    // Searches the real help text line by line, so the tests see what a user would see.
    std::istringstream lines(usageText());
    std::string line;
    while (std::getline(lines, line)) {
        // The blank after the name keeps a flag from matching a longer one that begins the same
        // way: "--fram" would not find the line of "--frames".
        if (line.starts_with("  " + std::string(name) + " ")) {
            return line;
        }
    }
    // Lets the caller tell a flag missing from the help apart from one whose line is wrong.
    return std::nullopt;
}

TEST(OptionsTest, HelpDescribesEveryFlagWithItsValue) {
    // Pairs each flag with the value name its help line must show. The one for --clock includes
    // its quotes and the blank between date and time.
    const std::pair<std::string, std::string> expected[] = {
        {"--help", ""},    {"--version", ""},     {"--headless", ""},  {"--frames", "N"},
        {"--seed", "N"},   {"--save-dir", "DIR"}, {"--scene", "NAME"}, {"--script", "FILE"},
        {"--offline", ""}, {"--clock", "\"yyyy/MM/dd HH:mm:ss\""},      {"--quiet", ""},
        {"--autoplay", ""}, {"--fixed-frames", ""},
    };
    for (const auto& [name, valueName] : expected) {
        SCOPED_TRACE(name);
        std::vector<std::string> args{name};
        if (!valueName.empty()) {
            // "1" serves as a number, a folder, a scene name or a file name, since parsing accepts
            // it for each of those flags here. Only --clock needs a value of a special form.
            args.push_back(name == "--clock" ? "2026/01/01 00:00:00" : "1");
        }
        EXPECT_TRUE(parseOptions(args)) << parseOptions(args).error;
        auto line = helpLine(name);
        ASSERT_TRUE(line.has_value()) << usageText();
        // The two blanks at the end prove that nothing else stands between the value name and the
        // description.
        EXPECT_TRUE(line->starts_with("  " + name + (valueName.empty() ? "" : " " + valueName) + "  ")) << *line;
    }
    // Goes through the parser's own list of names, so a flag missing from the table above is still
    // checked for a help line.
    for (std::string_view name : optionFlagNames()) {
        SCOPED_TRACE(name);
        auto line = helpLine(name);
        ASSERT_TRUE(line.has_value()) << usageText();
        // After the flag and its value, two blanks at least, then a description.
        std::size_t gap = line->find("  ", name.size() + 2);
        // The search began at the blank right after the name, past the line's two leading blanks,
        // which would otherwise be found first. For --seed that is index 8: 2 blanks and 6
        // characters.
        ASSERT_NE(gap, std::string::npos) << *line;
        EXPECT_NE(line->find_first_not_of(' ', gap), std::string::npos) << *line;
    }
}

}  // namespace
}  // namespace app
