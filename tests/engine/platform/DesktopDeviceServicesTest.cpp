/*
 * Runs the desktop device services against a throw-away folder and checks the stored identifier,
 * the forced offline state and the refusal of addresses. The fixture makes the folder and swaps in
 * a log sink that gathers the lines above Info level, so a test can count warnings as well as look
 * at results. Persistence is checked by building a second service on the same folder, which can
 * agree with the first only through the device-id file. Both the folder and the sink are undone
 * after each test.
 */
#include "engine/platform/DesktopDeviceServices.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

// The length check is needed as well: an empty string has no wrong character and would pass the
// search alone.
bool isLowercaseHexIdentifier(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A fresh, empty folder per test, and a record of what was logged meanwhile.
class DesktopDeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "device-services-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so pattern holds the folder's path
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previousSink_ = log::setSink([this](log::Level level, std::string_view line) {
            // Errors count here too, so an empty warnings_ means nothing but Info was logged.
            if (level != log::Level::Info) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        // The installed sink captures this fixture, so it must be gone before the fixture is
        // destroyed.
        log::setSink(previousSink_);
        std::filesystem::remove_all(root_);
    }

    std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path root_;
    std::vector<std::string> warnings_;
    log::Sink previousSink_;
};

TEST_F(DesktopDeviceServicesTest, IdentifierIsCreatedOnceAndKept) {
    // Three levels are missing, so the service has to create the whole chain before it can write.
    const std::filesystem::path dataDir = root_ / "not" / "yet" / "there";
    std::string first;
    {
        DesktopDeviceServices services(dataDir, true);
        first = services.uniqueIdentifier();
        EXPECT_TRUE(isLowercaseHexIdentifier(first)) << first;
        EXPECT_EQ(services.uniqueIdentifier(), first);
    }
    EXPECT_EQ(readFile(dataDir / "device-id"), first + "\n");
    DesktopDeviceServices again(dataDir, true);
    EXPECT_EQ(again.uniqueIdentifier(), first);
    EXPECT_TRUE(warnings_.empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir / "device-id.tmp"));
}

TEST_F(DesktopDeviceServicesTest, IdentifierInAnotherInstallationDiffers) {
    DesktopDeviceServices one(root_ / "one", true);
    DesktopDeviceServices other(root_ / "other", true);
    EXPECT_NE(one.uniqueIdentifier(), other.uniqueIdentifier());
}

TEST_F(DesktopDeviceServicesTest, StoredIdentifierIsReadAsWritten) {
    // Mixed case on purpose: 32 hex digits are accepted and returned without being turned to lower
    // case.
    const std::string stored = "0123456789ABCDEFabcdef0123456789";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // service reads it.
    std::ofstream(root_ / "device-id") << stored << '\n';
    EXPECT_EQ(DesktopDeviceServices(root_, true).uniqueIdentifier(), stored);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(DesktopDeviceServicesTest, GarbageIdentifierFileIsReplaced) {
    // In order: wrong characters, an empty file, 31 digits, 33 digits, and 32 characters ending in
    // a non-hex g.
    const std::string garbage[] = {"not an identifier\n", "", "0123456789abcdef0123456789abcde\n",
                                   "0123456789abcdef0123456789abcdefa\n", "0123456789abcdef0123456789abcdeg\n"};
    for (const auto& contents : garbage) {
        std::ofstream(root_ / "device-id", std::ios::trunc) << contents;
        warnings_.clear();
        const std::string id = DesktopDeviceServices(root_, true).uniqueIdentifier();
        EXPECT_TRUE(isLowercaseHexIdentifier(id)) << contents;
        EXPECT_EQ(readFile(root_ / "device-id"), id + "\n") << contents;
        EXPECT_EQ(DesktopDeviceServices(root_, true).uniqueIdentifier(), id) << contents;
        // One warning covers both services of this round: the first replaces the file and warns,
        // the second finds a good one and stays quiet.
        EXPECT_EQ(warnings_.size(), 1u) << contents;
    }
}

TEST_F(DesktopDeviceServicesTest, UnwritableFolderKeepsTheIdentifierForThisRun) {
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's permissions.
    const std::filesystem::path blocker = root_ / "a-file";
    std::ofstream(blocker) << "in the way";
    DesktopDeviceServices services(blocker / "data", true);
    const std::string id = services.uniqueIdentifier();
    EXPECT_TRUE(isLowercaseHexIdentifier(id)) << id;
    EXPECT_EQ(services.uniqueIdentifier(), id);
    EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(DesktopDeviceServicesTest, ForcedOfflineIsNotReachable) {
    EXPECT_EQ(DesktopDeviceServices(root_, true).reachability(), Reachability::NotReachable);
}

TEST_F(DesktopDeviceServicesTest, RefusesBadAddressesWithASafeLogLine) {
    DesktopDeviceServices services(root_, true);
    const std::string refused[] = {"javascript:alert(1)\n", "file:///etc/passwd", "https://a b\x1b[2J"};
    for (const auto& url : refused) {
        warnings_.clear();
        EXPECT_FALSE(services.openUrl(url)) << url;
        ASSERT_EQ(warnings_.size(), 1u) << url;
        EXPECT_NE(warnings_[0].find("refused to open address"), std::string::npos) << warnings_[0];
        // Where char is signed, bytes from 0x80 up are negative and fail this check too.
        for (const char c : warnings_[0]) EXPECT_FALSE(c < 0x20 || c == 0x7f) << warnings_[0];
    }
    // The list is cleared only at the start of a round, so it still holds the line for the last
    // address, whose escape byte must appear as visible text.
    EXPECT_NE(warnings_[0].find("\\x1b"), std::string::npos) << warnings_[0];
}

}  // namespace
}  // namespace engine
