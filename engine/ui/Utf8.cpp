#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr char32_t replacement = 0xFFFD;

// The length of the sequence a lead byte opens and the code point bits it carries; length 0 for a byte that
// cannot open one.
struct Lead {
    int length;
    char32_t bits;
};

Lead readLead(unsigned char byte) {
    if (byte < 0x80) return {1, byte};
    if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu};
    if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu};
    if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u};
    return {0, 0};
}

}  // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& index) {
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
    const Lead lead = readLead(static_cast<unsigned char>(text[index]));
    const auto length = static_cast<std::size_t>(lead.length);
    char32_t code = lead.bits;
    bool valid = length > 0 && index + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[index + k]);
        valid = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3Fu);
    }
    valid = valid && code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    index += valid ? length : 1;
    return valid ? code : replacement;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) out.push_back(nextCodePoint(text, i));
    return out;
}

}  // namespace engine
