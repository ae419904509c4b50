#pragma once
// The reward chest's counter: the step added while counting up to an amount, by what is left to count. The
// steps never overshoot, so the last value shown is the amount itself.

namespace game::chest {

int stepFor(int remainder);

}  // namespace game::chest
