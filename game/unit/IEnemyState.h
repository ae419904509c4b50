#pragma once
// An enemy's state as the fighter reads it: a punch or kick near an enemy lying knocked down becomes a ground
// attack. EnemyAI implements it; the fighter's code sits below the enemies' and cannot name their classes.

#include "game/unit/UnitStateEnum.h"

namespace game {

class IEnemyState {
public:
    virtual ~IEnemyState() = default;
    virtual UNITSTATE GetEnemyState() const = 0;
};

}  // namespace game
