// Legacy tile and particle-system element drawers, and the drawing seam.
// Rooms draw sprites, which the asset code owns.
#include "engine/assets/sprite.h"
#include "engine/draw/layer_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/view.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/draw/room_draw.h"
#include "engine/value/physics_provider.h"

namespace {

// Draws one legacy tile when visible, overlapping the region and its sprite exists.
void DrawLegacyTile(const VisibleRegion& region, const CLayer* layer, bool visible, int32_t sprite, float x, float y,
                    int32_t left, int32_t top, int32_t w, int32_t h, float xScale, float yScale, uint32_t colour,
                    float alpha) {
    if (!visible) return;
    const float x2 = x + static_cast<float>(w) * xScale;
    const float y2 = y + static_cast<float>(h) * yScale;
    // A negative scale puts the far corner before the near one, so the corners are sorted before
    // the overlap test. With x = 100, w = 32 and xScale = -1, x2 is 68 and the tile covers 68 to
    // 100.
    const float minX = std::min(x, x2), maxX = std::max(x, x2);
    const float minY = std::min(y, y2), maxY = std::max(y, y2);
    // Touching edges count as overlap. The test is written as a negated "overlaps", so a NaN
    // position fails the comparisons and the tile is skipped.
    if (!(region.right >= minX && region.bottom >= minY && maxX >= region.left && maxY >= region.top)) return;
    CSprite* data = Sprite_Data(sprite);
    if (data == nullptr) return;
    data->DrawPart(0, static_cast<float>(left), static_cast<float>(top), static_cast<float>(w), static_cast<float>(h),
                   x + layer->xOffset, y + layer->yOffset, xScale, yScale, colour, alpha);
}

}  // namespace

void Layer_DrawOldTiles(const VisibleRegion& region, CLayer* layer, CLayerOldTilemapElement* element) {
    if (!layer || !element) return;
    for (const TileBlock* block = element->blocksHead; block; block = block->next) {
        // The stored count is limited to the block's capacity, so a bad value cannot carry the
        // index past the array, and a negative one draws nothing from this block.
        const int32_t used = std::clamp(block->used, 0, kTileBlockSize);
        for (int32_t i = 0; i < used; ++i) {
            const RoomTile& t = block->tiles[i];
            DrawLegacyTile(region, layer, t.visible, t.background, t.x, t.y, t.sourceLeft, t.sourceTop, t.width,
                           t.height, t.xScale, t.yScale, static_cast<uint32_t>(t.blend), t.alpha);
        }
    }
}

void Layer_DrawTile(const VisibleRegion& region, CLayer* layer, CLayerTileElement* element) {
    if (!layer || !element) return;
    DrawLegacyTile(region, layer, element->visible, element->spriteIndex, element->x, element->y, element->regionLeft,
                   element->regionTop, element->regionWidth, element->regionHeight, element->xScale, element->yScale,
                   static_cast<uint32_t>(element->blendColour), element->alpha);
}

// Draws a particle system under a temporary world matrix, using the system's own position as the
// pivot for the element's scale and rotation. Nothing is drawn when the system's facts cannot be
// read or its automatic drawing is off.
void Layer_DrawParticle(const VisibleRegion&, CLayer*, CLayerParticleElement* element) {
    if (!element) return;
    IPhysicsProvider& physics = Physics_Provider();
    float px = 0, py = 0, systemAngle = 0;
    bool autoDraw = false;
    if (!physics.SystemFacts(element->systemIndex, &px, &py, &systemAngle, &autoDraw) || !autoDraw) return;
    float saved[16];
    // Kept only to be put back after the draw. The element's matrix replaces the current world
    // matrix and is not combined with it.
    GR_Matrix_Get(MATRIX_WORLD, saved);
    // T(-p) . S(scale) . R(angle), then moved back by p and by the element position.
    float world[16], scale[16], rotate[16];
    Matrix_Identity(world);
    // Elements 12 and 13 hold the translation. Moving the pivot to the origin has to come first,
    // or scaling and rotating would also shift the system away from its place.
    world[12] = -px;
    world[13] = -py;
    Matrix_Identity(scale);
    scale[0] = element->xScale;
    scale[5] = element->yScale;
    Matrix_Multiply(world, world, scale);
    // The two angles add up in degrees before the conversion, so 30 and 60 give a quarter turn,
    // about 1.5708 radians.
    const float a = (systemAngle + element->angle) * 0.017453292f;
    Matrix_Identity(rotate);
    rotate[0] = std::cos(a);
    rotate[1] = std::sin(a);
    rotate[4] = -std::sin(a);
    rotate[5] = std::cos(a);
    Matrix_Multiply(world, world, rotate);
    // Added after the multiplications, so this offset is neither scaled nor rotated. With px = 10,
    // element x = 100, xScale = 2 and no angle, a particle at x = 15 goes to 5, then 10, then 120,
    // while the pivot itself lands on 110.
    world[12] += element->x + px;
    world[13] += element->y + py;
    GR_Matrix_Set(MATRIX_WORLD, world);
    GR_View_MarkFrustumDirty();
    physics.DrawSystem(element->systemIndex, world, static_cast<uint32_t>(element->blendColour), element->alpha);
    GR_Matrix_Set(MATRIX_WORLD, saved);
    // Marked again because the world matrix has changed back; each GR_Matrix_Set here needs its
    // own mark.
    GR_View_MarkFrustumDirty();
}
