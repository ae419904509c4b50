#pragma once
// A content file that cannot be used: it names the file, the object path and the field.

#include "engine/core/Printable.h"

#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, const std::string& message)
        : std::runtime_error(compose(file, objectPath, field, message)),
          file_(std::move(file)),
          objectPath_(std::move(objectPath)),
          field_(std::move(field)) {}

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }

private:
    static std::string compose(const std::string& file, const std::string& path, const std::string& field,
                               const std::string& message) {
        std::string text = file;
        if (!path.empty()) text += ": " + path;
        if (!field.empty()) text += ": " + field;
        // Keys and names come from the file itself and may hold any bytes.
        return printable(text + ": " + message);
    }
    std::string file_, objectPath_, field_;
};

}  // namespace engine
