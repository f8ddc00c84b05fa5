// The controller's fog grid as the fog file's reader and writer see it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/code/script_api.h"

// The key of a fog cell: <stage>s<x>x<y>y.
std::string FogGrid_Key(int32_t stage, int32_t x, int32_t y);
// The instance's mapFog, or undefined when it has none.
CValue FogGrid_Of(ScriptFrame& frame, ZMObjectBase* self);
