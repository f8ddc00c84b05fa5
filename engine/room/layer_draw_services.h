// What room and element drawing ask of the subsystems above the rooms:
// layer effects (Effects_Install) and surfaces (RoomDraw_Install), each
// filled once at start-up (particle systems answer through Physics_Provider). A null entry means "does
// not exist" or "nothing", as written beside it.
#pragma once

#include <cstdint>

class CInstance;
class CLayer;

struct LayerDrawServices {
    // --- effects and surfaces ---------------------------------------------------
    // Calls method `name` of the layer effect's parameter struct with the layer
    // id; nothing when the layer's effect has none. Null: nothing.
    void (*callEffectMethod)(CLayer* layer, const char* name, int32_t layerId) = nullptr;
    // Draws a surface stretched (Surface_DrawStretched). Null: nothing.
    void (*drawSurfaceStretched)(int32_t surface, float x, float y, float w, float h, uint32_t colour,
                                 float alpha) = nullptr;
};

LayerDrawServices& LayerDraw_Services();
void LayerDraw_ResetServices();
