/*
 * Checks the table that maps selection names to static int fields. Each listed name must lead to
 * the address of its own field, a name that is not an exact match must give null, and no name or
 * field may appear twice. The fields are shared by the whole process, so the fixture resets them
 * around each case.
 */
#include "game/progress/SelectionFields.h"
#include "game/progress/Selections.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game::selections {
namespace {

struct NamedField {
    const char* name;
    int* field;
};

void PrintTo(const NamedField& c, std::ostream* out) { *out << c.name; }

class SelectionFieldsTest : public ::testing::TestWithParam<NamedField> {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
};

TEST_P(SelectionFieldsTest, NameFindsItsOwnStaticField) {
    int* found = find(GetParam().name);
    // Compares addresses, since after a reset equal values could not tell the fields apart. It is
    // an ASSERT because the next line writes through the pointer.
    ASSERT_EQ(found, GetParam().field) << GetParam().name;
    *found = 7;
    EXPECT_EQ(*GetParam().field, 7);
}

// Two classes have a DeslevelNumber; the one in MonsterMode is found under a longer name, which
// keeps the names unique.
INSTANTIATE_TEST_SUITE_P(Table, SelectionFieldsTest,
                         ::testing::Values(NamedField{"currentPlayer", &characterSelection::currentPlayer},
                                           NamedField{"selectedPlayer", &characterSelection::selectedPlayer},
                                           NamedField{"_currentWeapon", &WeaponSelection::_currentWeapon},
                                           NamedField{"beltNum", &Beltselection::beltNum},
                                           NamedField{"levelNumber", &levelselection::levelNumber},
                                           NamedField{"DeslevelNumber", &DestructionMode::DeslevelNumber},
                                           NamedField{"MonsterDeslevelNumber", &MonsterMode::DeslevelNumber},
                                           NamedField{"selectedenemy", &Multiplayer::selectedenemy}),
                         [](const ::testing::TestParamInfo<NamedField>& test) { return std::string(test.param.name); });

// The match is exact: case and a trailing space both count.
TEST(SelectionFields, UnknownOrMiscasedNamesFindNothing) {
    EXPECT_EQ(find("beltnum"), nullptr);
    EXPECT_EQ(find(""), nullptr);
    EXPECT_EQ(find("beltNum "), nullptr);
}

TEST(SelectionFields, NamesAndFieldsAreUnique) {
    std::set<std::string_view> names;
    std::set<int*> fields;
    for (const auto& entry : allFields()) {
        // insert reports false in second when the value was already there, which exposes a
        // duplicate.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_TRUE(fields.insert(entry.field).second) << entry.name;
    }
}

}  // namespace
}  // namespace game::selections
