// The game settings asset refuses values no game could mean, naming the file and the field, and reads the rest.
#include "game/progress/GameSettings.h"

#include "support/TempFolder.h"
#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace game {
namespace {

struct RangeCase {
    std::string name;
    std::string asset;
    std::string field;  // the field the error names; empty when the asset reads
};
// The test names are made from this output, so each case name must be unique and hold only
// letters, digits or underscores.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class SettingsRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SettingsRanges, AreCheckedWhenTheAssetIsRead) {
    const RangeCase& c = GetParam();
    // Each case writes its own asset into a fresh folder, so no settings carry over from another
    // case.
    engine::testsupport::TempFolder content("brawler-settings");
    content.write("assets/GameSettings.json", c.asset);
    engine::World world(content.path());
    registerProgressTypes(world.types());
    // An empty field marks a readable asset. It has to return here, since the code below expects
    // an error and every string contains the empty one.
    if (c.field.empty()) {
        EXPECT_NO_THROW((void)world.resources().requireAsset("GameSettings"));
        return;
    }
    try {
        (void)world.resources().requireAsset("GameSettings");
        // Without this line an asset that was wrongly accepted would pass the test, as no check in
        // the handler would run.
        FAIL() << "the asset was read";
    } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("GameSettings.json"), std::string::npos) << what;
        EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
}

// The first case takes both ends of the volume range, 1 and 0, and must read. Each of the others
// sets a single field out of range, so the error can only be about that field; a volume of 50, for
// instance, is refused and not taken as a percentage.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsRanges,
    ::testing::Values(
        RangeCase{"FullVolumes", R"({"type": "GameSettings", "MusicVolume": 1, "SFXVolume": 0})", ""},
        RangeCase{"MusicVolumeOfFifty", R"({"type": "GameSettings", "MusicVolume": 50})", "MusicVolume"},
        RangeCase{"NegativeEffectsVolume", R"({"type": "GameSettings", "SFXVolume": -0.5})", "SFXVolume"},
        RangeCase{"NegativeTimeScale", R"({"type": "GameSettings", "timeScale": -1})", "timeScale"},
        RangeCase{"HugeTimeScale", R"({"type": "GameSettings", "timeScale": 1e6})", "timeScale"},
        RangeCase{"NoFrames", R"({"type": "GameSettings", "framerate": 0})", "framerate"}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace game
