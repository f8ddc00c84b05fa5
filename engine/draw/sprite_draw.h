// Sprite drawing: the sphere test against the view frustum. The drawing
// instance a skeletal sprite is drawn for is the skeletons'
// (engine/assets/skeleton_instance.h), the no-cull flag the view's
// (engine/graphics/view.h).
// Vector, nine-slice and skeletal frames go to their drawers directly. The members themselves are
// declared with CSprite (engine/assets/sprite.h) and defined in
// sprite_draw.cpp. Main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/view.h"  // GR_View_IsVisible, GR_View_SpriteVisible
