// What room and element drawing ask of the subsystems above the rooms:
// particle systems (Particles_Install), layer effects (Effects_Install)
// and surfaces (RoomDraw_Install), each filled once at start-up. A null entry means "does
// not exist" or "nothing", as written beside it.
#pragma once

#include <cstdint>

class CInstance;
class CLayer;

struct LayerDrawServices {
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
