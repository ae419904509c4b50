#pragma once
// Registers the menu's components and data assets (the loading scene and "MainMenu").

namespace engine {
class TypeRegistry;
}

namespace game {
void registerMenuTypes(engine::TypeRegistry& types);
}
