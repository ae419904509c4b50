#pragma once
// A fixture of tools/check_layout.py, never compiled: the level including the unit model below it, which is allowed.
#include "game/unit/Health.h"
