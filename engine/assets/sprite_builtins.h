// The sprite builtins of the resource category.
#pragma once

void Sprite_RegisterBuiltins();
// The run-time sprite builtins (loading, copying, boxes and masks, saving,
// nine-slice) and the sprite information builtins; Sprite_RegisterBuiltins
// calls both.
void SpriteEdit_RegisterBuiltins();
void SpriteInfo_RegisterBuiltins();
