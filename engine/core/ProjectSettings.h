#pragma once
// The project's own settings, content/project.json: the build list of scenes, the names of the layers and the
// tags objects may carry.
//
//     {"scenes": ["Loading", "MainMenu", "01_Game"],
//      "layers": {"8": "Player", "9": "Enemy"},
//      "tags": ["Enemy", "Fallingobject"]}

namespace engine {

class World;

// Applies the settings to the world; throws ContentError naming the file and the entry on a bad file.
void loadProjectSettings(World& world);

}  // namespace engine
