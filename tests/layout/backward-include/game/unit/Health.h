#pragma once
// A fixture of tools/check_layout.py, never compiled: the unit model reaching up into the level, which the check
// must report.
#include "game/level/Manager.h"
