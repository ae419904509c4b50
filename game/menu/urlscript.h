#pragma once
// A link button: at start its own image shows the link asset's icon; openurl opens the asset's address in
// the device's browser. Only http and https addresses are opened (the device refuses every other one, and
// never uses a shell); a refused one is logged.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game {

class UrlScriptable;

class urlscript : public engine::Component {
public:
    static constexpr std::string_view typeName = "urlscript";
    static void describe(engine::TypeBuilder<urlscript>& type) {
        type.field("Urllist", &urlscript::Urllist).operation("openurl", &urlscript::openurl);
    }

    // The link asset, by name.
    std::string Urllist;

    void openurl();

protected:
    void start() override;

private:
    const UrlScriptable* link() const;
};

}  // namespace game
