/*
 * Drives the coin balance over an in-memory store and checks the places where a change shows: the
 * stored number, the static change event, the log and a label's text. The manager writes the store
 * and raises the event with its key; the label then reads that key from the store.
 * CurrencyManagerTest builds managers and records events, and CurrencyUiTest adds the label on
 * top. The event and the manager's instance are static while each test has its own world, so
 * listeners have to be taken off after each test.
 */
#include "ProgressTestWorld.h"

#include "game/progress/CurrencyManager.h"
#include "game/progress/CurrencyUi.h"
#include "game/progress/ProgressKeys.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

// DefaultCoins is private scene data; tests set it through reflection as the scene loader does.
void setDefaultCoins(CurrencyManager& manager, int coins) {
    // The name has to be a registered int field: the lookup result is used unchecked, and the cast
    // relies on the type.
    const auto& type = engine::typeInfoOf<CurrencyManager>();
    *static_cast<int*>(type.field("DefaultCoins")->address(&manager)) = coins;
}

class CurrencyManagerTest : public ::testing::Test {
protected:
    CurrencyManager& makeManager(int defaultCoins, std::string key = "coins") {
        // spawn keeps the object inactive until the lambda has run, so the manager awakes with its
        // default and key already in place.
        return env.spawn<CurrencyManager>("CurrencyManager", [&](CurrencyManager& m) {
            setDefaultCoins(m, defaultCoins);
            m._coinsPref = key;
        });
    }

    // Counts the events raised, and with which key.
    void listen() {
        // The fixture's address is the listener's key, which lets TearDown remove exactly this
        // callback.
        CurrencyManager::coinsChangedEvent.add(this, [this](const std::string& key) { events.push_back(key); });
    }
    // Runs even for tests that never called listen(). A callback left in the static event would
    // point at a destroyed fixture.
    void TearDown() override { CurrencyManager::coinsChangedEvent.remove(this); }

    testing::ProgressTestWorld env;
    std::vector<std::string> events;
};

TEST_F(CurrencyManagerTest, FirstStartWritesTheStartingBalanceOnce) {
    CurrencyManager& manager = makeManager(250);
    EXPECT_EQ(env.store.getInt("coins"), 250);
    EXPECT_EQ(env.store.getInt("FirstTimeUpdate"), 1);

    manager.SubtractCoins(250);
    // The frame after destroy completes the removal and empties the static instance; otherwise the
    // next manager would count as a second one.
    env.world.destroy(manager.object());
    env.world.frame(1.0 / 60);
    ASSERT_FALSE(CurrencyManager::instance);

    makeManager(250);  // a later run: the balance that fell to 0 stays 0
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(env.store.getInt("coins", -1), 0);
}

TEST_F(CurrencyManagerTest, ASecondManagerRemovesItselfAndKeepsTheBalance) {
    CurrencyManager& first = makeManager(100);
    first.AddCoins(5);
    // The default of 999 differs from the first manager's 100, so a second manager that wrote its
    // starting balance would show in the store.
    CurrencyManager& second = makeManager(999);
    EXPECT_EQ(CurrencyManager::instance.get(), &first);
    EXPECT_TRUE(first.object().survivesSceneLoad());
    // The second manager is gone only after a frame, so the object count is taken after it.
    env.world.frame(1.0 / 60);
    EXPECT_EQ(env.world.find("CurrencyManager"), &first.object());
    EXPECT_EQ(env.world.objectCount(), 1u);
    (void)second;
    EXPECT_EQ(env.store.getInt("coins"), 105);
}

TEST_F(CurrencyManagerTest, AddAndSubtract) {
    struct Case {
        const char* name;
        int balance;
        bool subtract;
        int amount;
        int expected;
        bool raises;
    };
    // Each row sets a balance, makes one call and states the result. A refused subtraction leaves
    // the balance alone and raises nothing; an addition at the top of the range is clamped, so max
    // - 1 plus 5 gives max and does not wrap.
    const Case cases[] = {
        {"add", 10, false, 5, 15, true},
        {"add zero still raises", 10, false, 0, 10, true},
        {"add negative subtracts", 10, false, -15, -5, true},
        {"subtract exactly the balance", 10, true, 10, 0, true},
        {"subtract one more than the balance", 10, true, 11, 10, false},
        {"add beyond the range stops at its end", std::numeric_limits<int>::max() - 1, false, 5,
         std::numeric_limits<int>::max(), true},
        {"subtract a negative amount adds", 10, true, -5, 15, true},
    };
    CurrencyManager& manager = makeManager(0);
    listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the store directly works because the manager reads the balance from it on each
        // call and keeps no copy that could be stale.
        env.store.setInt("coins", c.balance);
        events.clear();
        env.logged.clear();
        if (c.subtract)
            manager.SubtractCoins(c.amount);
        else
            manager.AddCoins(c.amount);
        EXPECT_EQ(manager.GetCoins(), c.expected);
        EXPECT_EQ(events.size(), c.raises ? 1u : 0u);
        if (c.raises) {
            EXPECT_EQ(events.front(), "coins");
        }
        // The whole log line is compared, leading apostrophe included, and it may appear only when
        // the call was refused.
        EXPECT_EQ(env.loggedLine("'dont have enough coins"), !c.raises);
    }
}

TEST_F(CurrencyManagerTest, AMissingKeyReadsAsTheDefault) {
    CurrencyManager& manager = makeManager(40, "Coins");
    env.store.setInt("FirstTimeUpdate", 1);
    EXPECT_EQ(manager.GetCoins(), 40);
    CurrencyManager& other = makeManager(7, "Gems");  // removes itself, but its reads still use its own default
    EXPECT_EQ(other.GetCoins(), 7);
    other.AddCoins(3);
    // 7 + 3: the addition starts from the called manager's own default and is stored under its own
    // key.
    EXPECT_EQ(env.store.getInt("Gems"), 10);
}

class CurrencyUiTest : public CurrencyManagerTest {
protected:
    // The text is assigned while the object is inactive, so the label has its target before it is
    // enabled.
    CurrencyUi& makeLabel() {
        engine::SceneObject& object = env.world.createObject("Coins");
        object.setActive(false);
        auto* text = object.addComponent<engine::Text>();
        auto* label = object.addComponent<CurrencyUi>();
        label->_currencyText = text;
        object.setActive(true);
        return *label;
    }
    const std::string& shown(CurrencyUi& label) { return label._currencyText->text; }
};

TEST_F(CurrencyUiTest, FillsAtStartThenFollowsTheEventOnly) {
    CurrencyManager& manager = makeManager(300);
    CurrencyUi& label = makeLabel();
    EXPECT_EQ(shown(label), "");  // enabling does not fill it; starting does
    env.world.frame(1.0 / 60);
    EXPECT_EQ(shown(label), "300");

    env.store.setInt("coins", 50);  // a purchase writes the key directly: no event
    env.world.frame(1.0 / 60);
    EXPECT_EQ(shown(label), "300");
    manager.AddCoins(1);
    // 50 + 1: the event makes the label read the store again, which also brings in the silent
    // purchase.
    EXPECT_EQ(shown(label), "51");
}

TEST_F(CurrencyUiTest, ADisabledLabelKeepsItsTextUntilTheNextEventAfterEnabling) {
    CurrencyManager& manager = makeManager(300);
    CurrencyUi& label = makeLabel();
    env.world.frame(1.0 / 60);
    label.setEnabled(false);
    manager.AddCoins(10);
    EXPECT_EQ(shown(label), "300");
    label.setEnabled(true);
    EXPECT_EQ(shown(label), "300");
    manager.AddCoins(10);
    // 300 + 10 + 10: the addition missed while disabled appears now, because the label shows the
    // stored balance and does not add up events.
    EXPECT_EQ(shown(label), "320");
}

TEST_F(CurrencyUiTest, ShowsTheKeyTheEventNames) {
    makeManager(0);
    CurrencyUi& label = makeLabel();
    env.world.frame(1.0 / 60);
    env.store.setInt("Gems", 9);
    CurrencyManager::coinsChangedEvent.raise("Gems");
    EXPECT_EQ(shown(label), "9");
    CurrencyManager::coinsChangedEvent.raise("NoSuchKey");
    EXPECT_EQ(shown(label), "0");
}

// The index follows the name in plain decimal, with no separator or padding. Saved values are
// found by these strings, so another format would lose them.
TEST(ProgressKeysTest, ComposedKeysUseTheBareIndex) {
    EXPECT_EQ(keys::indexed(keys::Player, 0), "Player0");
    EXPECT_EQ(keys::indexed(keys::Weapon, 10), "Weapon10");
    EXPECT_EQ(keys::indexed(keys::lvlunlock, 2), "lvlunlock2");
    EXPECT_EQ(keys::indexed(keys::Playerdmglevel, 3), "Playerdmglevel3");
}

}  // namespace
}  // namespace game
