// The sprite builtins of the resource category, and the instance refresh a
// changed sprite asks for.
#pragma once

void Sprite_RegisterBuiltins();
// Points the sprite table's change notice at the current room's instances.
void SpriteBuiltins_Install();
