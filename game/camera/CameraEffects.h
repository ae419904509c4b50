#pragma once
// The hit effects' way to the main camera's shake and slow motion. A level whose camera lacks the component
// asked for would drop every such effect without a word, so the first request that finds no receiver is a
// warning naming what is missing; later ones stay quiet, since hits come many times a second.

namespace engine {
class World;
}

namespace game {

// Shakes the main camera with that intensity (CamShake.Shake).
void shakeMainCamera(engine::World& world, float intensity);
// Slows the game for that many real seconds (CamSlowMotionDelay.StartSlowMotionDelay).
void slowMotionOnMainCamera(engine::World& world, float seconds);

}  // namespace game
