// Registration of the drawing builtins.
#pragma once

// Draw state, clearing, primitives, user primitives, sprite drawing, the
// vector and skeleton switches, colours and lights (called by
// Graphics_RegisterBuiltins). With version-2 data the draw colour becomes
// opaque white.
void DrawBuiltins_Register();
void DrawBuiltins_RegisterState();
void DrawBuiltins_RegisterPrimitives();
void DrawBuiltins_RegisterSprites();
void DrawBuiltins_RegisterPixelReads();
