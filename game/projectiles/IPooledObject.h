#pragma once
// Implemented by a component that restarts itself each time the pool hands its object out. It rides on the
// engine pool's Poolable hook, so the call comes after the object is placed and activated.

#include "engine/core/ObjectPool.h"

namespace game {

class IPooledObject : public engine::Poolable {
public:
    virtual void OnObjectSpawn() = 0;

    void onTakenFromPool() final { OnObjectSpawn(); }

protected:
    ~IPooledObject() = default;
};

}  // namespace game
