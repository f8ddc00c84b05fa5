// What room and element drawing ask of the subsystems above the rooms:
// sprite drawing (DrawBuiltins_Install), particle systems
// (Particles_InstallNull), layer effects (Effects_Install) and surfaces
// (RoomDraw_Install), each filled once at start-up. A null entry means "does
// not exist" or "nothing", as written beside it.
#pragma once

#include <cstdint>

class CInstance;
class CLayer;

struct LayerDrawServices {
    // --- sprites --------------------------------------------------------------
    // Null: no sprite exists.
    bool (*spriteExists)(int32_t sprite) = nullptr;
    // CSprite::Draw (culls unless the room draw's cullingOff is set).
    void (*drawSprite)(int32_t sprite, int32_t image, float x, float y, float xScale, float yScale, float angle,
                       uint32_t colour, float alpha) = nullptr;
    // CSprite::DrawPart.
    void (*drawSpritePart)(int32_t sprite, int32_t image, float left, float top, float width, float height, float x,
                           float y, float xScale, float yScale, uint32_t colour, float alpha) = nullptr;
    // CSprite::DrawInstance / DrawInstanceSimple.
    void (*drawInstance)(int32_t sprite, CInstance* instance, bool simple) = nullptr;
    // --- particle systems -----------------------------------------------------
    // Position, angle, automatic-draw flag; false when missing (null: none).
    bool (*particleSystem)(int32_t index, float* x, float* y, float* angle, bool* autoDraw) = nullptr;
    // ParticleSystem_SetMatrix then ParticleSystem_Draw. Null: nothing.
    void (*drawParticleSystem)(int32_t index, const float world[16], uint32_t colour, float alpha) = nullptr;
    // --- sequences, effects, shaders -------------------------------------------
    // Calls method `name` of the layer effect's parameter struct with the layer
    // id; nothing when the layer's effect has none. Null: nothing.
    void (*callEffectMethod)(CLayer* layer, const char* name, int32_t layerId) = nullptr;
    // Draws a surface stretched (Surface_DrawStretched). Null: nothing.
    void (*drawSurfaceStretched)(int32_t surface, float x, float y, float w, float h, uint32_t colour,
                                 float alpha) = nullptr;
};

LayerDrawServices& LayerDraw_Services();
void LayerDraw_ResetServices();
