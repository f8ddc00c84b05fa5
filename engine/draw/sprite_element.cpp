// Drawing of background and sprite elements.
#include "engine/draw/sprite_element.h"

#include <cmath>

// Backgrounds refuse nine-slice sprites, whose data the asset code owns.
#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/core/error.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"

namespace {

constexpr int kRenderStateCullMode = 8;
constexpr int kRenderStateFogEnable = 13;

// Fills the whole target with a colour: the background of a missing sprite.
// An opaque fill that a clear gives exactly is a clear.
void FillTarget(uint32_t colour) {
    // When the clear has done the work, matrices and render states are left untouched.
    if (GR_Draw_FillByClear(colour)) return;
    float world[16], view[16], projection[16];
    // All three matrices are copied first, because the fill replaces them and has to put them
    // back.
    GR_Matrix_Get(MATRIX_WORLD, world);
    GR_Matrix_Get(MATRIX_VIEW, view);
    GR_Matrix_Get(MATRIX_PROJECTION, projection);
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // With identity matrices the corners at -1 and 1 are already clip-space positions, so the
    // strip covers the whole viewport whatever the camera.
    GR_Matrix_SetAll(kIdentity, kIdentity, kIdentity);
    RenderStateManager& states = GR_RenderStates();
    // Paired with RestoreStates at the end; a return added in between would leave the changed
    // states and identity matrices in force.
    states.SaveStates();
    states.SetRenderState(kRenderStateCullMode, 0);
    states.SetRenderState(kRenderStateFogEnable, 0);

    // The left pair comes first and then the right pair, the zigzag order in which a strip of four
    // vertices forms two triangles that fill the square.
    static const float kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    // While a game shader is bound the fill is textured with the white texture
    // (shaders expect texture coordinates); else it is a plain coloured strip.
    GpuTexture* fallback = Shader_Bound() != nullptr ? GR_WhiteTexture() : nullptr;
    if (fallback != nullptr) {
        // Texture coordinates follow from the corners by (c + 1) / 2, so -1 becomes 0 and 1
        // becomes 1.
        auto* v = static_cast<VertexTextured*>(VertexBuilder_Alloc(PRIM_TRIANGLESTRIP, fallback, VERTEX_FORMAT_TEXTURED, 4));
        for (int i = 0; i < 4; ++i)
            v[i] = {(kCorners[i][0] + 1) / 2, (kCorners[i][1] + 1) / 2, colour, kCorners[i][0], kCorners[i][1], 1.0f};
    } else {
        auto* v = static_cast<VertexColoured*>(VertexBuilder_Alloc(PRIM_TRIANGLESTRIP, nullptr, VERTEX_FORMAT_COLOUR, 4));
        for (int i = 0; i < 4; ++i) v[i] = {kCorners[i][0], kCorners[i][1], 1.0f, colour};
    }
    // The strip must be submitted while the identity matrices are still set; restoring them first
    // would draw it through the camera.
    VertexBuilder_Flush();
    GR_Matrix_SetAll(world, view, projection);
    states.RestoreStates(true);
}

}  // namespace

void Layer_DrawBackground(const CullRect* region, CLayer* layer, CLayerBackgroundElement* element) {
    if (element == nullptr || layer == nullptr) return;
    const LayerBackground* bg = element->background;
    if (bg == nullptr || !bg->visible) return;
    CSprite* sprite = Sprite_Data(bg->spriteIndex);
    if (sprite == nullptr) {
        // The alpha is clamped before it becomes an integer, since converting a negative float to
        // an unsigned type is undefined. An alpha of 0.5 gives 127, which replaces the top byte of
        // the colour.
        float a = std::trunc(bg->alpha * 255.0f);
        a = a < 0.0f ? 0.0f : (a > 255.0f ? 255.0f : a);
        FillTarget((static_cast<uint32_t>(bg->blendColour) & 0xFFFFFF) | (static_cast<uint32_t>(a) << 24));
        return;
    }
    // Tested only now because the fill for a missing sprite needs no region, while tiling takes
    // its area from it.
    if (region == nullptr) return;
    float xscale = bg->xScale, yscale = bg->yScale;
    CRoom* room = LayerLink_CurrentRoom();
    // Stretching replaces the element's own scale by room size over sprite size: a room 1280 wide
    // and a sprite 640 wide give 2. Without a room, or with an empty sprite, the element's scale
    // stays.
    if (bg->stretch && room != nullptr && sprite->width > 0 && sprite->height > 0) {
        xscale = static_cast<float>(room->width) / static_cast<float>(sprite->width);
        yscale = static_cast<float>(room->height) / static_cast<float>(sprite->height);
    }
    if (sprite->nineSlice != nullptr && sprite->nineSlice->enabled)
        ReportError("Background can't draw sprites that have nine-slice drawing enabled\n");
    const int32_t xorigin = sprite->xOrigin, yorigin = sprite->yOrigin;
    // DrawTiled reads the origin from the sprite itself, so it is zeroed for this one call to line
    // the tiles up with the layer offset. The sprite is shared, so the values must be put back
    // afterwards.
    sprite->xOrigin = sprite->yOrigin = 0;
    const float image = std::trunc(bg->imageIndex);
    // Comparing image with itself filters out NaN, and the limit of 2e9 keeps the conversion
    // within int32_t. Other values use frame 0. The region's edges are turned into a position and
    // a size.
    sprite->DrawTiled(image == image && std::fabs(image) < 2e9f ? static_cast<int32_t>(image) : 0, layer->xOffset,
                      layer->yOffset, xscale, yscale, bg->hTiled, bg->vTiled, region->left, region->top,
                      region->right - region->left, region->bottom - region->top,
                      static_cast<uint32_t>(bg->blendColour), bg->alpha);
    // The draw may have deleted sprites: look the sprite up again before restoring.
    if (Sprite_Data(bg->spriteIndex) == sprite) {
        sprite->xOrigin = xorigin;
        sprite->yOrigin = yorigin;
    }
}

// The region is ignored because CSprite::Draw makes its own visibility test. The element's
// position is relative to its layer, so the layer offset is added.
void Layer_DrawSpriteElement(const CullRect*, CLayer* layer, CLayerSpriteElement* element) {
    if (element == nullptr || layer == nullptr) return;
    CSprite* sprite = Sprite_Data(element->spriteIndex);
    if (sprite == nullptr) return;
    sprite->Draw(element->imageIndex, element->x + layer->xOffset, element->y + layer->yOffset, element->xScale,
                 element->yScale, element->angle, static_cast<uint32_t>(element->blendColour), element->alpha);
}
