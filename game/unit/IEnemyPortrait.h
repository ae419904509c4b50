#pragma once
// What the enemy health bar shows of the enemy under attack: its display name and portrait (EnemyActions'
// enemyName and Enemyimage). The enemy's actions implement it.

#include <string>

namespace game {

class IEnemyPortrait {
public:
    virtual ~IEnemyPortrait() = default;
    virtual const std::string& GetEnemyName() const = 0;
    virtual const std::string& GetEnemyImage() const = 0;
};

}  // namespace game
