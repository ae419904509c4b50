#pragma once
// The arithmetic of a won level's prize: the health score, the coin bonus, the coins paid and the stars.
// The level manager shows and pays these; the rules live here so that each can be checked on its own.

namespace game::levelreward {

// Coins per coin picked up in the level.
inline constexpr int CoinValue = 10;

// How much health the fighter kept, as the level-complete panel scores it: current ÷ maximum × 100 × 2, so
// full health scores 200 and half health 100. A maximum that is not above 0 scores 0 (there is nothing to
// measure against), never a division by zero.
float healthScore(float currentHp, float maxHp);

// The bonus for the coins picked up.
inline int coinBonus(int coinsPicked) { return coinsPicked * CoinValue; }

// The coins paid: the level's prize, the coin bonus and the health score truncated toward zero.
int totalReward(int basePrize, int coinBonus, float healthScore);

// One to three stars: 80 or more scores three, 60 or more two, anything lower one.
int starCount(float healthScore);

}  // namespace game::levelreward
