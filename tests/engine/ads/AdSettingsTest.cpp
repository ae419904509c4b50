/*
 * Checks the ad settings from their defaults through JSON text to a file on disk. parseAdSettings
 * gets text plus a name used for error reports, and loadAdSettings gets a path; both report bad
 * input as a ContentError that carries the file, the dotted path of the field and a message. The
 * failure tests therefore call the function inside a try, record a failure if it returns, and
 * inspect the exception otherwise.
 */
#include "engine/core/ContentError.h"
#include "engine/ads/AdSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

TEST(AdSettings, DefaultsFillEveryAdAfterHalfASecond) {
    const AdSettings settings = AdSettings::defaults();
    // Pointers, so the loop checks the members of settings themselves. The five share one struct,
    // which is why even the banner has a videoSeconds of 5.
    for (const AdKindSettings* kind : {&settings.bannerA, &settings.interstitialA, &settings.rewardedA,
                                       &settings.videoB, &settings.interstitialC}) {
        EXPECT_EQ(kind->loadDelaySeconds, 0.5);
        EXPECT_EQ(kind->fillRate, 1.0);
        EXPECT_FALSE(kind->failureMessage.has_value());
        EXPECT_EQ(kind->offline, OfflineBehaviour::Fail);
        EXPECT_EQ(kind->videoSeconds, 5.0);
    }
}

TEST(AdSettings, ReadsEveryKeyAndKeepsTheDefaultsOfTheRest) {
    const AdSettings settings = parseAdSettings(R"({
        "networkA": {
            "banner": {"loadDelaySeconds": 2, "fillRate": 0.25},
            "rewarded": {"videoSeconds": 1.5, "rewardType": "gems", "rewardAmount": 3, "offline": "ignore"}
        },
        "networkB": {"video": {"failureMessage": "Internal error"}},
        "networkC": {"interstitial": {"failureMessage": null}}
    })",
                                                "ads.json");
    EXPECT_EQ(settings.bannerA.loadDelaySeconds, 2.0);
    EXPECT_EQ(settings.bannerA.fillRate, 0.25);
    EXPECT_EQ(settings.rewardedA.videoSeconds, 1.5);
    EXPECT_EQ(settings.rewardedA.rewardType, "gems");
    EXPECT_EQ(settings.rewardedA.rewardAmount, 3.0);
    EXPECT_EQ(settings.rewardedA.offline, OfflineBehaviour::Ignore);
    EXPECT_EQ(settings.videoB.failureMessage, "Internal error");
    // An explicit null counts as no forced failure, the same as leaving the key out.
    EXPECT_FALSE(settings.interstitialC.failureMessage.has_value());
    // networkA is in the text but its interstitial is not, so naming a network must not disturb
    // the ads it leaves out.
    EXPECT_EQ(settings.interstitialA.loadDelaySeconds, 0.5);
    // Equal addresses show that of() hands back the member itself and not a copy.
    EXPECT_EQ(&settings.of(AdNetworkId::A, AdKind::Banner), &settings.bannerA);
    EXPECT_EQ(&settings.of(AdNetworkId::B, AdKind::Video), &settings.videoB);
    EXPECT_EQ(&settings.of(AdNetworkId::C, AdKind::Interstitial), &settings.interstitialC);
}

TEST(AdSettings, BadInputNamesTheFileAndTheField) {
    // An empty field means the error concerns the whole text, as when it is not JSON or not an
    // object. The two huge numbers fail at different stages: 1e308 fits a double, so it reaches
    // the range check and is reported with its field, while 1e400 overflows a double and is
    // refused with no field. Key names are case-sensitive: fillrate is unknown where fillRate is
    // read.
    const struct {
        const char* text;
        std::string field;
        std::string messagePart;
    } cases[] = {
        {"{", "", "not valid JSON"},
        {"[]", "", "expected an object"},
        {R"({"networkD": {}})", "networkD", "unknown setting"},
        {R"({"networkA": []})", "networkA", "expected an object"},
        {R"({"networkA": {"video": {}}})", "networkA.video", "banner, interstitial, rewarded"},
        {R"({"networkB": {"interstitial": {}}})", "networkB.interstitial", "unknown setting"},
        {R"({"networkA": {"banner": {"fillrate": 1}}})", "networkA.banner.fillrate", "unknown setting"},
        {R"({"networkA": {"banner": {"fillRate": 1.5}}})", "networkA.banner.fillRate", "from 0 to 1"},
        {R"({"networkA": {"banner": {"fillRate": -0.1}}})", "networkA.banner.fillRate", "from 0 to 1"},
        {R"({"networkA": {"banner": {"fillRate": "full"}}})", "networkA.banner.fillRate", "\"full\""},
        {R"({"networkC": {"interstitial": {"loadDelaySeconds": -1}}})", "networkC.interstitial.loadDelaySeconds",
         "from 0 to 3600"},
        {R"({"networkC": {"interstitial": {"loadDelaySeconds": 1e308}}})", "networkC.interstitial.loadDelaySeconds",
         "from 0 to 3600"},
        {R"({"networkA": {"rewarded": {"videoSeconds": 1e308}}})", "networkA.rewarded.videoSeconds", "at most 3600"},
        {R"({"networkA": {"rewarded": {"videoSeconds": 1e400}}})", "", "out of range"},
        {R"({"networkA": {"interstitial": {"failureMessage": ""}}})", "networkA.interstitial.failureMessage",
         "a message"},
        {R"({"networkA": {"interstitial": {"failureMessage": 3}}})", "networkA.interstitial.failureMessage",
         "a message"},
        {R"({"networkA": {"interstitial": {"offline": "retry"}}})", "networkA.interstitial.offline", "\"ignore\""},
        {R"({"networkA": {"interstitial": {"videoSeconds": 5}}})", "networkA.interstitial.videoSeconds",
         "unknown setting"},
        {R"({"networkA": {"rewarded": {"videoSeconds": 0}}})", "networkA.rewarded.videoSeconds", "above 0"},
        {R"({"networkB": {"video": {"rewardAmount": 5}}})", "networkB.video.rewardAmount", "unknown setting"},
        {R"({"networkA": {"rewarded": {"rewardAmount": -5}}})", "networkA.rewarded.rewardAmount", "0 or more"},
        {R"({"networkA": {"rewarded": {"rewardType": ""}}})", "networkA.rewarded.rewardType", "name of the reward"},
    };
    for (const auto& c : cases) {
        try {
            parseAdSettings(c.text, "tests/ads.json");
            // Reached only if nothing was thrown; it records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "tests/ads.json") << c.text;
            EXPECT_EQ(e.field(), c.field) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.text << " -> " << e.what();
        }
    }
}

class AdSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("ad-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path dir;
};

TEST_F(AdSettingsFileTest, LoadsAFile) {
    // Zero is the low end of the allowed range and differs from the default of 1, so a value that
    // was dropped would be noticed.
    const auto path = write("ads.json", R"({"networkA": {"interstitial": {"fillRate": 0}}})");
    EXPECT_EQ(loadAdSettings(path).interstitialA.fillRate, 0.0);
}

TEST_F(AdSettingsFileTest, AFileThatCannotBeReadIsNamed) {
    // The folder itself exists but holds no text to read, so checking for existence alone would
    // not pass this test.
    for (const auto& path : {dir / "missing.json", dir}) {
        try {
            loadAdSettings(path);
            ADD_FAILURE() << "read " << path;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), path.string());
            EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
        }
    }
}

TEST_F(AdSettingsFileTest, ABadValueInAFileNamesTheFile) {
    // The text is valid JSON with a value of the wrong type, so the path given to the loader must
    // reach errors found after the file was read.
    const auto path = write("broken.json", R"({"networkB": {"video": {"videoSeconds": "long"}}})");
    try {
        loadAdSettings(path);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), path.string());
        EXPECT_EQ(e.field(), "networkB.video.videoSeconds");
    }
}

}  // namespace
}  // namespace engine
