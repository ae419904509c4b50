// The enabled-components list: order of joining kept through leavers, each member's place kept right as holes
// close, so a later leave takes out the right member.

#include "engine/render/RegisteredList.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {
namespace {

struct Member {
    char name;
    std::size_t slot = RegisteredList<Member>::NotListed;
};

std::string names(RegisteredList<Member>& list) {
    std::string out;
    list.forEach([&](Member& m) { out += m.name; });
    return out;
}

TEST(RegisteredList, KeepsTheJoiningOrderAndEachMembersPlaceThroughLeavesAndReturns) {
    Member a{'a'}, b{'b'}, c{'c'}, d{'d'};
    RegisteredList<Member> list;
    for (Member* m : {&a, &b, &c, &d}) list.add(*m, m->slot);
    list.add(b, b.slot);  // already listed: no second entry
    EXPECT_EQ(names(list), "abcd");

    list.remove(b.slot);
    EXPECT_EQ(b.slot, RegisteredList<Member>::NotListed);
    list.remove(b.slot);  // leaving twice changes nothing
    EXPECT_EQ(names(list), "acd");  // the hole closes here and c, d move up
    list.remove(d.slot);            // d's place was updated, so d itself leaves
    EXPECT_EQ(names(list), "ac");
    list.add(b, b.slot);
    EXPECT_EQ(names(list), "acb");
    EXPECT_EQ(list.size(), 3u);

    for (int i = 0; i < 1000; ++i) {  // a pooled member coming and going unvisited, holes closing on the way
        list.remove(c.slot);
        list.add(c, c.slot);
    }
    EXPECT_EQ(names(list), "abc");

    list.clear();
    EXPECT_EQ(a.slot, RegisteredList<Member>::NotListed) << "members forgotten by the list know it";
    EXPECT_EQ(names(list), "");
}

}  // namespace
}  // namespace engine::testing
