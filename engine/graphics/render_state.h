// The render state manager: every piece of drawing state scripts and the
// engine change between draws (36 render states, 10 sampler states on each of
// 8 stages, the texture of each stage) with a current and an applied value
// per state and a dirty bit, and a stack of saved state sets. Setters only
// mark state pending; the vertex batch flush hands pending values to the
// device-side state cache (state_cache.h) through ApplyDirty.
#pragma once

#include <cstdint>

struct GpuTexture;

constexpr int RS_RENDER_STATE_COUNT = 36;
constexpr int RS_STAGE_COUNT = 8;
constexpr int RS_SAMPLER_KIND_COUNT = 10;
constexpr int RS_SAMPLER_STATE_COUNT = RS_STAGE_COUNT * RS_SAMPLER_KIND_COUNT;
constexpr int RS_STACK_SIZE = 32;

// Render state ids that drawing reads.
enum RenderStateId : int {
    RS_ZTESTENABLE = 1,
    RS_FILLMODE = 2,
    RS_ZWRITEENABLE = 4,
    RS_ALPHATESTENABLE = 5,
    RS_SRCBLEND = 6,
    RS_DESTBLEND = 7,
    RS_CULLMODE = 8,
    RS_ZFUNC = 9,
    RS_ALPHAREF = 10,
    RS_ALPHAFUNC = 11,
    RS_ALPHABLENDENABLE = 12,
    RS_FOGENABLE = 13,
    RS_FOGCOLOR = 15,
    RS_FOGSTART = 17,
    RS_FOGEND = 18,
    RS_LIGHTING = 21,
    RS_COLORWRITEENABLE = 24,
    RS_STENCILENABLE = 25,
    RS_STENCILFAIL = 26,
    RS_STENCILZFAIL = 27,
    RS_STENCILPASS = 28,
    RS_STENCILFUNC = 29,
    RS_STENCILREF = 30,
    RS_STENCILMASK = 31,
    RS_STENCILWRITEMASK = 32,
    RS_SEPARATEALPHABLENDENABLE = 33,
    RS_SRCBLENDALPHA = 34,
    RS_DESTBLENDALPHA = 35,
};

// Sampler state kinds.
enum SamplerStateKind : int {
    SS_MAGFILTER = 0,
    SS_MINFILTER = 1,
    SS_ADDRESSU = 2,
    SS_ADDRESSV = 3,
    SS_MIPFILTER = 4,
    SS_MINMIP = 5,
    SS_MAXMIP = 6,
    SS_MIPBIAS = 7,
    SS_MAXANISO = 8,
    SS_MIPENABLE = 9,
};

// One entry of the key tables of gpu_get_state / gpu_set_state.
struct RenderStateKey {
    const char* name;
    int id;
    bool isFloat;
};
extern const RenderStateKey RS_RENDER_KEYS[18];
extern const RenderStateKey RS_SAMPLER_KEYS[10];

class RenderStateManager {
public:
    struct SavedEntry {
        uint32_t render[RS_RENDER_STATE_COUNT];
        uint32_t sampler[RS_SAMPLER_STATE_COUNT];
        GpuTexture* textures[RS_STAGE_COUNT];
    };

    // Every state at its default, all of them pending, no texture, no saved set.
    RenderStateManager() { Reset(); }
    void Reset();
    void SetRenderState(int id, uint32_t value);
    uint32_t GetRenderState(int id) const;
    void SetSamplerState(int stage, int kind, uint32_t value);
    uint32_t GetSamplerState(int stage, int kind) const;
    uint32_t GetAppliedSamplerState(int stage, int kind) const;
    void SetTexture(int stage, GpuTexture* texture);
    GpuTexture* GetTexture(int stage) const;
    void ForgetTexture(const GpuTexture* texture);
    void SaveStates();
    void RestoreStates(bool rebind);
    // Forgets every saved set (depth 0): they name textures of a device that
    // is going away. The current states are kept.
    void DropSavedStates();
    uint32_t PeekPrevState(int id) const;
    void ApplyDirty();
    void Flush();
    // Current render states 1-35 as 35 little-endian words (140 bytes).
    int WriteStates(uint8_t out[140]) const;

    // Zero while nothing is pending (the vertex builder's batch test).
    uint64_t AnyDirty() const { return m_anyDirty; }
    int StackDepth() const { return m_depth; }
    uint64_t RenderDirtyMask() const { return m_renderDirty; }
    uint64_t SamplerDirtyMask(int word) const { return m_samplerDirty[word & 1]; }

private:
    void RecomputeAnyDirty() {
        m_anyDirty = m_renderDirty | ((m_samplerDirty[0] | m_samplerDirty[1]) != 0 ? 1u : 0u);
    }
    void SetSamplerBit(int j, bool on);

    uint64_t m_renderDirty = 0;
    uint64_t m_samplerDirty[2] = {0, 0};
    uint32_t m_appliedRender[RS_RENDER_STATE_COUNT] = {};
    uint32_t m_appliedSampler[RS_SAMPLER_STATE_COUNT] = {};
    GpuTexture* m_textures[RS_STAGE_COUNT] = {};
    uint32_t m_currentRender[RS_RENDER_STATE_COUNT] = {};
    uint32_t m_currentSampler[RS_SAMPLER_STATE_COUNT] = {};
    uint64_t m_anyDirty = 0;
    SavedEntry m_saved[RS_STACK_SIZE] = {};
    int m_depth = 0;
};

// The one render state manager: part of the graphics area's state, kept
// beside its record (engine/graphics/graphics_state.h) so that the inline
// draw paths reach it by its address without that header;
// Graphics_ResetState resets it with the record.
namespace graphics_state_detail {
extern RenderStateManager g_renderStates;  // defined with the record, graphics_state.cpp
}  // namespace graphics_state_detail
inline RenderStateManager& GR_RenderStates() { return graphics_state_detail::g_renderStates; }

// Float states are held as the bits of a single-precision float.
uint32_t RS_FloatBits(float value);
float RS_BitsFloat(uint32_t bits);

// Helpers over the manager.
void GR_SetBlendMode(int mode);
void GR_SetLighting(bool on);
void GR_Texture_SetInterpolation(bool on);
bool GR_Texture_GetInterpolation();
