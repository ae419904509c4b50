/*
 * Runs the whole game as a separate process and judges it by its exit code, its output and the
 * files it leaves in the save folder. Each test makes a TempDir, writes any script, settings or
 * damaged save into it, and only then calls runBinary, which returns once the game has ended. The
 * expected codes are 0 for a normal run, 1 for a script that runs out of frames and 2 for wrong
 * arguments or input files.
 */
#include "RunBinary.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using testing::runBinary;
using testing::TempDir;

TEST(RunnerTest, CommandLineOutcomes) {
    TempDir save;
    const std::string dir = save.path.string();
    // 1e400 is valid JSON but too large for a double, whose limit is about 1.8e308.
    std::ofstream(save.path / "huge.json") << R"({"networkA": {"rewarded": {"videoSeconds": 1e400}}})";
    // Brackets nested 100000 deep must be refused by a depth limit. The unnamed stream closes at
    // the end of the statement, so the file is complete before the game starts.
    std::ofstream(save.path / "deep.json") << std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string mentions;
    };
    // The cases share one save folder, which also holds the two settings files. /dev/zero never
    // ends, so a script read from it must be stopped by a size limit, not by the end of the file.
    const Case cases[] = {
        {{"--help"}, 0, "--frames"},
        {{"--version"}, 0, "brawler 0.1.0"},
        {{"--headless", "--frames", "600", "--save-dir", dir}, 0, ""},
        {{"--frames", "abc"}, 2, "--frames"},
        {{"--fames", "3"}, 2, "--fames"},
        {{"--clock", "2026-12-23"}, 2, "--clock"},
        {{"--headless", "--frames", "5", "--save-dir", dir, "--scene", "Nowhere"},
         2,
         "\"Nowhere\" is not a scene of the game; the scenes are Loading, MainMenu, 01_Game, Sandbox"},
        {{"--headless", "--frames", "5", "--save-dir", dir, "--audio-out", dir + "/out.mp3"}, 2, "ending in .wav"},
        {{"--quiet", "--verbose"}, 2, "--quiet and --verbose"},
        {{"--headless", "--save-dir", dir, "--script", dir + "/missing.script"}, 2, "missing.script"},
        {{"--headless", "--frames", "5", "--save-dir", dir, "--script", dir}, 2, "is a folder"},
        {{"--headless", "--frames", "5", "--save-dir", dir, "--script", "/dev/zero"}, 2, "larger than"},
        {{"--headless", "--frames", "5", "--save-dir", dir, "--audio-out", dir}, 2, "it is a folder"},
        {{"--headless", "--frames", "5", "--save-dir", dir, "--ads", dir + "/huge.json"}, 2, "out of range"},
        {{"--headless", "--frames", "5", "--save-dir", dir, "--ads", dir + "/deep.json"}, 2, "nested deeper"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const auto run = runBinary(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
        EXPECT_NE(run.out.find(c.mentions), std::string::npos) << run.out;
        if (c.exitCode == 2) {  // a wrong value is said once
            // The text was found above, so the first and last places being the same means it
            // occurs exactly once.
            EXPECT_EQ(run.out.find(c.mentions), run.out.rfind(c.mentions)) << "said once: " << run.out;
        }
    }
}

// What a developer sees: the level opened alone is a normal state, said at info level; debug lines (the ad
// facade's events) show only with --verbose.
TEST(RunnerTest, LogLevelsOfAPlainRun) {
    TempDir save;
    const std::vector<std::string> level{"--headless", "--frames", "30", "--save-dir", save.path.string(),
                                         "--scene",    "01_Game"};
    const auto plain = runBinary(level);
    EXPECT_EQ(plain.exitCode, 0) << plain.out;
    // The scene is started directly, without passing through the menu, and the game must mention
    // the missing choice without calling it an error.
    EXPECT_NE(plain.out.find("no belt was chosen"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("error:"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("debug:"), std::string::npos) << plain.out;

    // The same arguments are used for two runs, and only --verbose is added for the second, so the
    // event line can come from nothing else.
    std::vector<std::string> sandbox{"--headless", "--frames", "240", "--save-dir", save.path.string(),
                                     "--scene",    "Sandbox"};
    const auto quietAds = runBinary(sandbox);
    EXPECT_EQ(quietAds.out.find("event received"), std::string::npos) << quietAds.out;
    sandbox.push_back("--verbose");
    const auto verbose = runBinary(sandbox);
    EXPECT_EQ(verbose.exitCode, 0) << verbose.out;
    EXPECT_NE(verbose.out.find("debug: Banner HandleAdLoaded event received"), std::string::npos) << verbose.out;
}

TEST(RunnerTest, EveryBuildSceneStartsAndRuns) {
    for (const char* scene : {"Loading", "MainMenu", "01_Game"}) {
        SCOPED_TRACE(scene);
        // A new folder for each scene, so that the progress.db found below was made by this run
        // and not by the scene before.
        TempDir save;
        const auto run = runBinary({"--headless", "--quiet", "--frames", "120", "--save-dir", save.path.string(),
                                    "--scene", scene});
        EXPECT_EQ(run.exitCode, 0) << run.out;
        EXPECT_TRUE(std::filesystem::exists(save.path / "progress.db"));
    }
}

TEST(RunnerTest, ADamagedSaveIsMovedAsideAndTheGameStillStarts) {
    TempDir save;
    {
        // The inner block closes the stream, so all 4096 bytes are on disk before the game opens
        // the file.
        std::ofstream junk(save.path / "progress.db", std::ios::binary);
        junk << std::string(4096, '\x5a');
    }
    const auto run = runBinary({"--headless", "--frames", "10", "--save-dir", save.path.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The damaged file must be kept under a new name, not deleted, and the output must mention it.
    EXPECT_TRUE(std::filesystem::exists(save.path / "progress.db.broken-1")) << run.out;
    EXPECT_NE(run.out.find("progress.db"), std::string::npos) << run.out;
}

TEST(RunnerTest, AScriptThatDoesNotFinishInTheFrameLimitFails) {
    TempDir save;
    const auto script = save.path / "long.script";
    // The script asks for 100 frames while the run is limited to 10, so it is still waiting when
    // the run ends.
    std::ofstream(script) << "frames 100\n";
    const auto run = runBinary({"--headless", "--frames", "10", "--save-dir", save.path.string(), "--script",
                                script.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("did not finish within 10 frames"), std::string::npos) << run.out;
}

TEST(RunnerTest, AScriptThatHandsOverToThePlayerLeavesTheRunGoing) {
    TempDir save;
    const auto script = save.path / "setup.script";
    // After play the script no longer counts as unfinished, so reaching the limit of 10 frames is
    // a normal end with code 0.
    std::ofstream(script) << "store set int handedOver 1\nplay\n";
    const auto run = runBinary({"--headless", "--frames", "10", "--save-dir", save.path.string(), "--script",
                                script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("did not finish"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(RunnerTest, ABrokenAdSettingsFileNamesTheFieldAndStopsTheRun) {
    testing::TempDir save;
    const auto settings = save.path / "ads.json";
    // The file is well-formed JSON and only the value 2 is refused, so the message has to give the
    // full path to the field, joined with dots.
    std::ofstream(settings) << R"({"networkA": {"banner": {"fillRate": 2}}})";
    const auto run = testing::runBinary({"--headless", "--frames", "5", "--save-dir", save.path.string(), "--ads",
                                         settings.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("networkA.banner.fillRate"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace app
