#pragma once
// OpenAL Soft's wave writer writes WAVE_FORMAT_EXTENSIBLE headers, which many common tools (older Python
// `wave` modules, simple players) refuse. Once the writer has closed its file, it is rewritten as the plain
// PCM form: a 16-byte "fmt " chunk with format tag 1 and the "data" chunk, the other chunks dropped. A data
// size the writer left too large (a run cut short) is corrected to the bytes that are there.

#include <filesystem>
#include <string>

namespace engine {

// Rewrites `file` in place (through a temporary file beside it and a rename). Returns what went wrong, or
// empty when the file is plain PCM now (also when it already was). Float or other sub-formats are refused
// and the file is left as it is.
[[nodiscard]] std::string rewriteAsPlainPcm(const std::filesystem::path& file);

}  // namespace engine
