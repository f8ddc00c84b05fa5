// The filter pass of a FilterHost: in single-layer mode the layer is drawn
// into a pooled temporary surface between "layer_begin" and "layer_end" and
// composited through the filter's shader; otherwise the current target is
// copied through the shader into a pooled surface and drawn back.
#include <cstring>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/code/arg_readers.h"
#include "engine/draw/surface_draw.h"
#include "engine/graphics/device.h"
#include "engine/graphics/vertex_state.h"
#include "engine/draw/effects.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/object/event_dispatch.h"
#include "engine/room/camera.h"
#include "engine/value/value.h"

namespace {

// This back end keeps Direct3D's orientation: clip-space y points up.
constexpr float kYOrientation = 1.0f;
constexpr int32_t kEventDraw = 8;

// Indices into FilterHost::builtinHandles. The order must match kBuiltinUniforms in
// effect_hosts.cpp: kCamOffset is 4, and entry 4 there is "qx_pCamOffset". Reordering one list
// alone sends values to the wrong uniforms.
enum BuiltinUniform { kVTime, kPTime, kDimensions, kTexelSize, kCamOffset, kPreMultiply };

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Both layer hooks work only in event type 8 with number 0; in other events they return without
// touching the target.
bool InDrawEvent() {
    const EventContext context = Event_GetContext();
    return context.type == kEventDraw && context.number == 0;
}

// An absent flag counts as false. The flag is read when a layer begins; the end hook goes by
// `tempSurface` instead.
bool SingleLayer(FilterHost* host) {
    RValue* flag = Effect_FindMember(host, "qxAffectsSingleLayerOnly");
    if (flag == nullptr) return false;
    RValue copy = *flag;
    return Arg_GetBool(&copy, 0);
}

void TargetSize(int32_t* w, int32_t* h) {
    const int32_t surface = Surface_GetTarget();
    if (surface != -1) {
        *w = Surface_GetWidth(surface);
        *h = Surface_GetHeight(surface);
        return;
    }
    // No surface is set as target, so the size is that of the swap chain; width and height each
    // fall back to the render size on their own when not positive.
    const GraphicsDisplay& d = GR_Display();
    *w = d.swapWidth > 0 ? d.swapWidth : d.renderWidth;
    *h = d.swapHeight > 0 ? d.swapHeight : d.renderHeight;
}

void SetUniform2(int32_t handle, double x, double y) {
    if (handle < 0) return;
    const double values[4] = {x, y, 0, 0};
    Shader_SetUniformF(handle, 2, values);
}

// Sizes below 1 give 0 instead of a division by zero; a width of 256 gives 0.00390625.
double InverseOrZero(double v) { return v < 1.0 ? 0.0 : 1.0 / v; }

// Order matters: both matrices are stored, then the dirty mark is cleared, then the camera is
// applied, so Camera_Apply runs with the mark off. Without a default camera nothing is changed.
void ApplyDefaultCamera(const float view[16], const float projection[16]) {
    CCamera* camera = CameraManager_GetDefault();
    if (camera == nullptr) return;
    Camera_SetViewMatrix(camera, view);
    Camera_SetProjMatrix(camera, projection);
    camera->dirty = false;
    Camera_Apply(camera);
}

void SetIdentityMatrices() { GR_Matrix_SetAll(kIdentity, kIdentity, kIdentity); }

void BindSampler(FilterHost* host, const EffectParameter& p, int32_t i, RValue* value) {
    const int32_t slot = host->paramHandles[i];
    // A sprite index, or an asset reference to one.
    const int32_t spriteIndex =
        (value->kind & KIND_MASK) == VALUE_REF ? Ref_Index(value->v64) : Arg_GetInt32(value, 0);
    CSprite* sprite = Sprite_Data(spriteIndex);
    // A missing or non-bitmap sprite leaves the slot's texture and the size uniforms as they were.
    if (sprite == nullptr || sprite->type != SPRITE_BITMAP) return;
    int32_t width = sprite->width, height = sprite->height;
    // Only frame 0 is bound. The size uniforms below take the sprite's own width and height, not
    // those of the texture page.
    if (const TPageEntry* entry = sprite->GetFrameEntry(0)) {
        const int32_t texture = TPageEntry_TextureId(entry);
        if (slot >= 0 && GR_Texture_Prepare(texture, false, false, false, true)) {
            if (TextureEntry* e = GR_Texture_Get(texture, true, false, false, false))
                GR_Gpu_SetTexture(slot, e->texture);
        }
    }
    // Written before the slot test, so a shader that uses only the sizes and has no sampler slot
    // still gets them.
    SetUniform2(host->dimensionHandles[i], width < 1 ? 0 : width, height < 1 ? 0 : height);
    SetUniform2(host->texelSizeHandles[i], InverseOrZero(width), InverseOrZero(height));
    if (slot < 0) return;
    RenderStateManager& rs = GR_RenderStates();
    rs.SetSamplerState(slot, SS_ADDRESSU, p.repeat ? 0u : 1u);
    rs.SetSamplerState(slot, SS_ADDRESSV, p.repeat ? 0u : 1u);
    rs.SetSamplerState(slot, SS_MINFILTER, p.filter ? 1u : 0u);
    rs.SetSamplerState(slot, SS_MAGFILTER, p.filter ? 1u : 0u);
}

// The length comes from the script's array, not from the declared value count. The elements lie in
// a row like an argument block, so k serves as the readers' position. Bools travel as integers,
// and arrays for other parameter types are ignored.
void SetArrayUniform(int32_t handle, int32_t type, RValue* value) {
    RefArray* array = value->arr;
    if (array == nullptr || handle < 0) return;
    const int32_t n = array->m_length;
    if (type == EFFECT_PARAM_FLOAT) {
        std::vector<float> floats(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) floats[static_cast<size_t>(k)] = Arg_GetFloat(array->m_elements, k);
        Shader_SetUniformFArray(handle, n, floats.data());
    } else if (type == EFFECT_PARAM_INT || type == EFFECT_PARAM_BOOL) {
        std::vector<int32_t> ints(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) ints[static_cast<size_t>(k)] = Arg_GetInt32(array->m_elements, k);
        Shader_SetUniformIArray(handle, n, ints.data());
    }
}

void SetParameters(FilterHost* host) {
    EffectType* type = host->type;
    // paramHandles is filled by BindParameters, and entry i belongs to params[i]. The type's list
    // must therefore not grow while a host is bound to it, or the loop would read past the
    // handles.
    if (type == nullptr || host->paramHandles == nullptr) return;
    for (int32_t i = 0; i < type->paramCount; ++i) {
        const EffectParameter& p = type->params[i];
        RValue* member = Effect_FindMember(host, p.name);
        // Without a member no uniform is written for this parameter, so no default is supplied
        // here.
        if (member == nullptr) continue;
        RValue value = *member;  // the readers take a position in an argument block
        if ((value.kind & KIND_MASK) == VALUE_ARRAY) {
            SetArrayUniform(host->paramHandles[i], p.type, &value);
            continue;
        }
        const int32_t handle = host->paramHandles[i];
        switch (p.type) {
            case EFFECT_PARAM_FLOAT: {
                const double v[4] = {Arg_GetReal(&value, 0), 0, 0, 0};
                if (handle >= 0) Shader_SetUniformF(handle, 1, v);
                break;
            }
            case EFFECT_PARAM_INT:
            case EFFECT_PARAM_BOOL: {
                // The integer passes through a double, which holds every 32-bit integer exactly.
                const double v[4] = {static_cast<double>(Arg_GetInt32(&value, 0)), 0, 0, 0};
                if (handle >= 0) Shader_SetUniformI(handle, 1, v);
                break;
            }
            case EFFECT_PARAM_SAMPLER: BindSampler(host, p, i, &value); break;
            default: break;
        }
    }
}

// Draws `surface` over the whole clip space of identity matrices.
void DrawFullTarget(int32_t surface, int32_t w, int32_t h) {
    GR_SetDepth(0.0f);
    // Starts at clip-space (-1, 1) and scales the surface to span 2 units each way: at w = 640 a
    // pixel is 0.003125 wide, so 640 of them end at x = 1. The negative y scale runs down to -1.
    Surface_DrawExt(surface, -1.0f, kYOrientation, 2.0f / static_cast<float>(w),
                    kYOrientation * (-2.0f / static_cast<float>(h)), 0.0f, 0xFFFFFF, 1.0f);
    // Drawn at once, because the callers change shader, states or target right afterwards and
    // batched vertices would otherwise be drawn under the new settings.
    VertexBuilder_Flush();
}

}  // namespace

// Redirects the layer into a temporary surface. A non-negative `tempSurface` is the sign to
// FilterHost_LayerEnd that a target was pushed and states were saved, so every early return must
// come before those steps.
void FilterHost_LayerBegin(FilterHost* host) {
    if (host == nullptr || !InDrawEvent() || !SingleLayer(host)) return;
    int32_t w = 0, h = 0;
    TargetSize(&w, &h);
    host->tempSurface = EffectsManager_AcquireTempSurface(w, h);
    // Without a surface the layer draws straight to the target and the end
    // hook has nothing of its own to undo.
    if (host->tempSurface < 0) return;
    GR_Matrix_Get(MATRIX_WORLD, host->savedWorld);
    GR_Matrix_Get(MATRIX_VIEW, host->savedView);
    GR_Matrix_Get(MATRIX_PROJECTION, host->savedProjection);
    // Negates elements 1, 5, 9 and 13, the ones that produce clip-space y.
    if (kYOrientation != -1.0f)
        for (int r = 0; r < 4; ++r) host->savedProjection[r * 4 + 1] = -host->savedProjection[r * 4 + 1];
    Surface_PushTarget(0, host->tempSurface);
    // Cleared to zero alpha, so pixels the layer does not cover stay transparent when the surface
    // is composited.
    GR_Draw_ClearAlpha(0, 0.0f);
    // World, view and projection are set again after the push, so the layer is drawn into the
    // surface with the transforms it had outside.
    GR_Matrix_Set(MATRIX_WORLD, host->savedWorld);
    ApplyDefaultCamera(host->savedView, host->savedProjection);
    RenderStateManager& rs = GR_RenderStates();
    rs.SaveStates();
    // Separate alpha factors are added only for blend factors 5 and 6 with none in force yet; any
    // other blending is left alone. The saved states bring the old values back at the layer's end.
    if (rs.GetRenderState(RS_SEPARATEALPHABLENDENABLE) == 0 && rs.GetRenderState(RS_SRCBLEND) == 5 &&
        rs.GetRenderState(RS_DESTBLEND) == 6) {
        rs.SetRenderState(RS_SEPARATEALPHABLENDENABLE, 1);
        rs.SetRenderState(RS_SRCBLENDALPHA, 8);
        rs.SetRenderState(RS_DESTBLENDALPHA, 2);
    }
}

void FilterHost_LayerEnd(FilterHost* host) {
    if (host == nullptr || !InDrawEvent()) return;
    // Decided by the surface and not by the flag, so a script that switches the flag between the
    // two hooks cannot unbalance the push and the save.
    const bool single = host->tempSurface >= 0;
    RenderStateManager& rs = GR_RenderStates();
    if (single) {
        // Back out of the layer's own target before reading it.
        rs.RestoreStates(true);
        Surface_PopTarget();
        GR_Matrix_Set(MATRIX_WORLD, host->savedWorld);
        ApplyDefaultCamera(host->savedView, host->savedProjection);
    }
    const int32_t source = single ? host->tempSurface : Surface_GetTarget();
    // In whole-target mode the source is the current surface target; when none is set there is
    // nothing to read and the pass is skipped.
    if (source == -1) return;
    const int32_t w = Surface_GetWidth(source), h = Surface_GetHeight(source);
    if (w < 1 || h < 1) return;
    // Single-layer mode needs no second surface, since it composites straight onto the target.
    // Whole-target mode does, because the target is being read.
    const int32_t destination = single ? -1 : EffectsManager_AcquireTempSurface(w, h);

    CShader* rememberedShader = Shader_Pending();
    rs.SaveStates();
    float world[16], view[16], projection[16];
    GR_Matrix_Get(MATRIX_WORLD, world);
    GR_Matrix_Get(MATRIX_VIEW, view);
    GR_Matrix_Get(MATRIX_PROJECTION, projection);
    const float depth = GR_GetDepth();
    float camX = 0, camY = 0;
    if (CCamera* camera = CameraManager_Active()) {
        camX = camera->viewX;
        camY = camera->viewY;
    }
    if (!single && destination >= 0) Surface_PushTarget(0, destination);

    // The filter's shader is made current before any uniform is written below.
    Shader_SetPending(host->shader);
    Shader_Apply();
    rs.SetRenderState(RS_ZTESTENABLE, 0);
    rs.SetRenderState(RS_ZWRITEENABLE, 0);
    // Blending starts off so that a whole-target copy replaces pixels outright; the single-layer
    // branch below turns it on to lay the layer over what is already there.
    rs.SetRenderState(RS_ALPHABLENDENABLE, 0);
    rs.SetRenderState(RS_CULLMODE, 1);
    rs.SetRenderState(RS_COLORWRITEENABLE, 15);
    SetIdentityMatrices();

    // elapsedTime is in microseconds, counted by HookStep: 1500000 becomes 1.5 seconds.
    const double seconds = static_cast<double>(host->elapsedTime) / 1000000.0;
    const double time[4] = {seconds, 0, 0, 0};
    const int32_t* u = host->builtinHandles;
    if (u[kVTime] >= 0) Shader_SetUniformF(u[kVTime], 1, time);
    if (u[kPTime] >= 0) Shader_SetUniformF(u[kPTime], 1, time);
    SetUniform2(u[kDimensions], w, h);
    SetUniform2(u[kTexelSize], InverseOrZero(w), InverseOrZero(h));
    SetUniform2(u[kCamOffset], camX, camY);
    const double premultiply[4] = {single ? 1.0 : 0.0, 0, 0, 0};
    if (u[kPreMultiply] >= 0) Shader_SetUniformF(u[kPreMultiply], 1, premultiply);
    SetParameters(host);

    if (single) {
        rs.SetRenderState(RS_ALPHABLENDENABLE, 1);
        rs.SetRenderState(RS_SRCBLEND, 2);
        rs.SetRenderState(RS_DESTBLEND, 6);
        rs.SetRenderState(RS_SEPARATEALPHABLENDENABLE, 0);
    }
    DrawFullTarget(source, w, h);

    if (single) {
        EffectsManager_ReleaseTempSurface(host->tempSurface);
        // Forgotten once it is back in the pool; otherwise the next end hook would pop a target
        // nobody pushed, and HookRoomEnd would free a surface the host no longer holds.
        host->tempSurface = -1;
    } else if (destination >= 0) {
        // Second half of the round trip: the filtered copy goes back onto the original target with
        // no shader pending, so the filter is not applied twice.
        Surface_PopTarget();
        SetIdentityMatrices();
        Shader_SetPending(nullptr);
        Shader_Apply();
        DrawFullTarget(destination, w, h);
        EffectsManager_ReleaseTempSurface(destination);
    }

    // Shader, depth and matrices were remembered in locals, so they are put back by hand next to
    // the saved render states.
    rs.RestoreStates(true);
    Shader_SetPending(rememberedShader);
    Shader_Apply();
    GR_SetDepth(depth);
    GR_Matrix_SetAll(world, view, projection);
}
