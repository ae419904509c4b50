#pragma once
// Easing between two values, used by the timed unit effects (the push along the facing, the death flicker).

namespace game {

struct MathUtilities {
    // start + (end - start) * fraction, with the fraction clamped to 0..1 first.
    static float lerp(float start, float end, float fraction);
    // Eases out: fast at the start, slowing towards the end. v = 0 gives start, v = 1 gives end.
    static float Sinerp(float start, float end, float v);
    // Eases in: slow at the start, speeding up towards the end. v = 0 gives start, v = 1 gives end.
    static float Coserp(float start, float end, float v);
};

}  // namespace game
