#pragma once
// A copy of the game's content in a fresh folder, for tests that read the real content with files of their own
// beside it (written with `write`); removed with everything in it afterwards.

#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace engine::testsupport {

class ContentCopy : public TempFolder {
public:
    explicit ContentCopy(const std::string& prefix) : TempFolder(prefix) {
        std::filesystem::copy(BRAWLER_CONTENT_DIR, path(), std::filesystem::copy_options::recursive);
    }
};

}  // namespace engine::testsupport
