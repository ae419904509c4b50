// The automation script parser, every command's and expression's parser with it, on any text.

#include "FuzzInput.h"

#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A bad script is answered with a failed Parsed, never an exception.
    (void)app::ScriptRunner::loadText(fuzz::asText(data, size), "fuzz.script");
    return 0;
}
