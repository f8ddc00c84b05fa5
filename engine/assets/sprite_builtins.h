// The sprite builtins of the resource category, and the instance refresh a
// changed sprite asks for.
#pragma once

void Sprite_RegisterBuiltins();
// The run-time sprite builtins (loading, copying, boxes and masks, saving,
// nine-slice) and the sprite information builtins; Sprite_RegisterBuiltins
// calls both.
void SpriteEdit_RegisterBuiltins();
void SpriteInfo_RegisterBuiltins();
// Points the sprite table's change notice at the current room's instances.
void SpriteBuiltins_Install();
