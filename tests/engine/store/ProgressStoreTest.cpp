// The store's in-memory rules, over a backend the test can inspect and make fail.

#include "engine/store/ProgressStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Remembers every commit and fails while told to.
class ScriptedBackend final : public StoreBackend {
public:
    // Kept outside the backend because the store takes ownership of that; the test holds the
    // record and can still inspect or change it. It must outlive the store.
    struct Record {
        std::vector<std::vector<StoreEntry>> commits;
        std::vector<StoreEntry> stored;
        bool failCommits = false;
    };
    explicit ScriptedBackend(Record& record) : record_(record) {}
    std::vector<StoreEntry> loadAll() override { return record_.stored; }
    bool commit(const std::vector<StoreEntry>& changed) override {
        // Recorded before the result is decided, so a failed attempt counts as a commit too. The
        // retry test relies on this when it expects two.
        record_.commits.push_back(changed);
        return !record_.failCommits;
    }

private:
    Record& record_;
};

// Makes comparison independent of the order of entries. A map alone would hide a key that was
// committed twice, so each emplace must really insert.
std::map<std::string, StoreValue> asMap(const std::vector<StoreEntry>& entries) {
    std::map<std::string, StoreValue> result;
    for (const auto& entry : entries) EXPECT_TRUE(result.emplace(entry.key, entry.value).second) << entry.key;
    return result;
}

// No number is converted on reading: the stored 2.5 asked for as an int gives the default 99, not
// 2.
TEST(ProgressStore, ReadsGiveTheValueOnlyForTheStoredTypeAndTheDefaultOtherwise) {
    ProgressStore store(std::make_unique<MemoryBackend>());
    store.setInt("int", -7);
    store.setFloat("float", 2.5f);
    store.setString("string", "text");

    EXPECT_EQ(store.getInt("int", 99), -7);
    EXPECT_EQ(store.getInt("float", 99), 99);
    EXPECT_EQ(store.getInt("string", 99), 99);
    EXPECT_EQ(store.getInt("missing", 99), 99);

    EXPECT_EQ(store.getFloat("float", 9.0f), 2.5f);
    EXPECT_EQ(store.getFloat("int", 9.0f), 9.0f);
    EXPECT_EQ(store.getFloat("string", 9.0f), 9.0f);
    EXPECT_EQ(store.getFloat("missing", 9.0f), 9.0f);

    EXPECT_EQ(store.getString("string", "dflt"), "text");
    EXPECT_EQ(store.getString("int", "dflt"), "dflt");
    EXPECT_EQ(store.getString("float", "dflt"), "dflt");
    EXPECT_EQ(store.getString("missing", "dflt"), "dflt");
}

TEST(ProgressStore, KeysAreCaseSensitiveAndHasKeyIgnoresType) {
    ProgressStore store(std::make_unique<MemoryBackend>());
    store.setInt("Coins", 1);
    EXPECT_TRUE(store.hasKey("Coins"));
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_EQ(store.getInt("coins", -1), -1);
    // Writing another type replaces the entry, so the key stays but the old int is no longer
    // readable.
    store.setString("Coins", "now a string");
    EXPECT_TRUE(store.hasKey("Coins"));
    EXPECT_EQ(store.getInt("Coins", -1), -1);
    EXPECT_EQ(store.find("Coins"), StoreValue(std::string("now a string")));
    // Unlike the typed getters, find needs no default and shows a missing key as nullopt.
    EXPECT_EQ(store.find("coins"), std::nullopt);
}

TEST(ProgressStore, StartsWithWhatTheBackendHolds) {
    ScriptedBackend::Record record;
    record.stored = {{"level", std::int32_t{4}}, {"name", std::string("Ryo")}};
    ProgressStore store(std::make_unique<ScriptedBackend>(record));
    EXPECT_EQ(store.getInt("level"), 4);
    EXPECT_EQ(store.getString("name"), "Ryo");
    // Loaded values are already stored, so they must not count as changes.
    EXPECT_FALSE(store.hasPendingChanges());
}

TEST(ProgressStore, FlushWithNothingPendingSucceedsWithoutCommitting) {
    ScriptedBackend::Record record;
    record.stored = {{"level", std::int32_t{4}}};
    ProgressStore store(std::make_unique<ScriptedBackend>(record));
    store.setInt("level", 4);  // the value it already has
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_TRUE(store.flush());
    // An empty list shows that the backend was not called at all, not even with zero entries.
    EXPECT_TRUE(record.commits.empty());
}

TEST(ProgressStore, FlushCommitsEveryChangedKeyOnceWithItsLatestValueInOneCommit) {
    ScriptedBackend::Record record;
    ProgressStore store(std::make_unique<ScriptedBackend>(record));
    store.setInt("coins", 1);
    store.setFloat("volume", 0.5f);
    // Coins is set three times and ends up as a string, so neither 1 nor 2 may reach the backend.
    store.setInt("coins", 2);
    store.setString("coins", "three");
    EXPECT_TRUE(store.hasPendingChanges());

    ASSERT_TRUE(store.flush());
    ASSERT_EQ(record.commits.size(), 1u);
    const std::map<std::string, StoreValue> expected{{"coins", std::string("three")}, {"volume", 0.5f}};
    // Checked on the raw list, before the map can merge repeated keys: three writes to coins and
    // one to volume must give 2 entries, not 4.
    EXPECT_EQ(record.commits[0].size(), expected.size());
    EXPECT_EQ(asMap(record.commits[0]), expected);
    EXPECT_FALSE(store.hasPendingChanges());

    store.setInt("level", 3);
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(record.commits.size(), 2u);
    // Only the new key is sent; what the first flush saved is not written again.
    EXPECT_EQ(asMap(record.commits[1]), (std::map<std::string, StoreValue>{{"level", std::int32_t{3}}}));
}

TEST(ProgressStore, FailedCommitKeepsChangesPendingAndTheNextFlushRetriesThemWithNewOnes) {
    ScriptedBackend::Record record;
    ProgressStore store(std::make_unique<ScriptedBackend>(record));
    store.setInt("coins", 10);
    record.failCommits = true;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.hasPendingChanges());
    // The failed flush leaves the value in memory too, so the game can go on reading 10.
    EXPECT_EQ(store.getInt("coins"), 10);

    // A change made after the failure has to join the one still waiting. The smallest int also
    // checks that the extreme value passes unharmed.
    store.setInt("level", std::numeric_limits<std::int32_t>::min());
    record.failCommits = false;
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingChanges());
    // The failed attempt is commits[0] and the retry commits[1], which must hold both the old and
    // the new change.
    ASSERT_EQ(record.commits.size(), 2u);
    const std::map<std::string, StoreValue> expected{{"coins", std::int32_t{10}},
                                                     {"level", std::numeric_limits<std::int32_t>::min()}};
    EXPECT_EQ(asMap(record.commits[1]), expected);
}

TEST(ProgressStore, RefusesToRunWithoutABackend) {
    // A missing backend is refused in the constructor, so no store can exist that would only fail
    // at its first flush.
    EXPECT_THROW(ProgressStore(std::unique_ptr<StoreBackend>{}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
