/*
 * Reads content JSON and turns faults in the file or its text into a ContentError. readContentJson
 * loads the file under a size limit and passes the text to parseContentJson, which checks nesting
 * before the library parses it. Faults given as a byte offset are turned into a line and column by
 * rescanning the text, a cost paid only on failure. dropGeneratorNote is a separate step for the
 * caller to run on the parsed document.
 */
#include "engine/core/ContentJson.h"

#include "engine/core/ContentError.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Both count from 1, and a column is a byte, so a multi-byte character takes several.
struct Place {
    std::size_t line = 1, column = 1;
};

Place placeOf(std::string_view text, std::size_t offset) {
    Place place;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

std::string at(const Place& place) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

// Finds the first bracket that goes past the limit, outside strings, without building anything; the JSON
// library's own parse and error paths recurse per level, so depth is checked before they see the text.
std::size_t tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and expose its
            // brackets to the count.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth 256 still passes; the 257th open bracket is the one reported.
            if (++depth > ContentNestingLimit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

nlohmann::json parseContentJson(std::string_view text, const std::string& file) {
    if (const std::size_t deep = tooDeepAt(text); deep != std::string_view::npos)
        throw ContentError(file, "", "",
                           "nested deeper than " + std::to_string(ContentNestingLimit) + " levels at " +
                               at(placeOf(text, deep)));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library counts the byte after the fault; the place shown is the fault's own.
        throw ContentError(file, "", "", "not valid JSON at " + at(placeOf(text, e.byte > 0 ? e.byte - 1 : 0)));
    } catch (const nlohmann::json::out_of_range& e) {
        throw ContentError(file, "", "", std::string("a number is out of range: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // The library's base exception comes last, as it would otherwise catch the two kinds
        // above.
        throw ContentError(file, "", "", std::string("not valid JSON: ") + e.what());
    }
}

nlohmann::json readContentJson(const std::string& path, std::size_t maxBytes) {
    std::error_code error;
    // The error code keeps this from throwing; a missing path is not a directory and fails at the
    // open below.
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) throw ContentError(path, "", "", "is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "", "cannot be read (missing or not permitted)");
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // The limit applies to the bytes actually read, so it does not depend on a reported file
        // size.
        if (text.size() > maxBytes)
            throw ContentError(path, "", "", "is larger than " + std::to_string(maxBytes) + " bytes");
    }
    if (in.bad()) throw ContentError(path, "", "", "cannot be read");
    return parseContentJson(text, path);
}

void dropGeneratorNote(nlohmann::json& document, const std::string& file) {
    // The note is optional. Testing for the key first also matters because operator[] would insert
    // a null entry.
    if (!document.is_object() || !document.contains("generatedBy")) return;
    const nlohmann::json& note = document["generatedBy"];
    // The type is tested first because get_ref throws on a value that is not a string.
    if (!note.is_string() || note.get_ref<const std::string&>().empty())
        throw ContentError(file, "", "generatedBy", "expected the text naming the tool that makes this file");
    // The reference above dangles after this, so the note must not be used any further.
    document.erase("generatedBy");
}

}  // namespace engine
