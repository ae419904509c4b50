#pragma once
// Names of an enumeration's members, for content files and scripts. A game enumeration is made readable with
//
//     template <> struct engine::EnumNames<UNITSTATE> {
//         static constexpr std::string_view typeName = "UNITSTATE";
//         static constexpr engine::EnumEntry<UNITSTATE> entries[] = {{"IDLE", UNITSTATE::IDLE}, ...};
//     };

#include <string_view>

namespace engine {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E>
struct EnumNames;

}  // namespace engine
