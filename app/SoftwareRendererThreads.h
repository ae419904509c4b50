#pragma once
// Mesa's software renderer (llvmpipe, what a machine without a GPU driver draws with) starts one drawing thread
// per core unless LP_NUM_THREADS says otherwise. For this game more than four add CPU use, not frames: a paced
// run then keeps two to three cores busy for the rate four threads hold on less. So the game sets
// LP_NUM_THREADS to four (or the number of cores, when fewer) when the user has not set it; the user's own
// setting always wins. Other drivers ignore the variable.

namespace app {

inline constexpr unsigned DefaultSoftwareRendererThreads = 4;

// Sets the default described above; must run before the OpenGL context is made, when the driver reads it.
void chooseSoftwareRendererThreads();

}  // namespace app
