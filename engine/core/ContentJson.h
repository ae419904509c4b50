#pragma once
// The one way content JSON is parsed, so every reader fails the same way: any fault of the text (bad syntax, a
// number beyond a double, nesting deeper than content may go) is a ContentError naming the file and the line,
// never an exception of the JSON library escaping to the game.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Brackets nested deeper than this are refused before parsing. Real content nests a few dozen levels (an object
// and its children array make two); the limit keeps every recursive walk over a document far from the stack's end.
inline constexpr std::size_t ContentNestingLimit = 256;

// Parses `text`; `file` names it in messages.
nlohmann::json parseContentJson(std::string_view text, const std::string& file);

// Reads and parses a whole file: a folder, a missing or unreadable file, or text larger than `maxBytes` is a
// ContentError saying which.
nlohmann::json readContentJson(const std::string& path, std::size_t maxBytes = 64u << 20);

// A generated file (a scene, prototype or data asset) names the tool that writes it in a first key
// "generatedBy": the note is for people editing content, so it is checked (the tool's name, non-empty text) and
// dropped before the file is read. Anything else there is a ContentError naming the file and the key.
void dropGeneratorNote(nlohmann::json& document, const std::string& file);

}  // namespace engine
