// The render state manager: current and applied values, dirty bits, the saved
// state stack and the hand-over of pending states to the state cache.
#include "engine/graphics/render_state.h"

#include <cstring>

#include "engine/core/console.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_builder_internal.h"

// Tracks drawing state so that only changed values reach the device-side cache. A setter compares
// the new value with the applied one and sets or clears that state's dirty bit; ApplyDirty later
// hands over the marked values and records them as applied. Saving copies the current values and
// textures to a stack slot, and restoring runs them through the same comparison. Code that changes
// a dirty word must refresh the combined flag through RecomputeAnyDirty, or the batch test reads a
// stale answer. Blend, lighting and interpolation helpers are thin layers over these setters.
const RenderStateKey RS_RENDER_KEYS[18] = {
    {"blendenable", 12, false},   {"ztestenable", 1, false},      {"zfunc", 9, false},
    {"zwriteenable", 4, false},   {"fogenable", 13, false},       {"fogcolor", 15, false},
    {"fogstart", 17, true},       {"fogend", 18, true},           {"cullmode", 8, false},
    {"srcblend", 6, false},       {"destblend", 7, false},        {"srcblendalpha", 34, false},
    {"destblendalpha", 35, false}, {"sepalphaenable", 33, false}, {"colorwriteenable", 24, false},
    {"alphatestenable", 5, false}, {"alphatestref", 10, false},   {"alphatestfunc", 11, false},
};

// The order differs from the sampler kinds (mipfilter is 4 but stands third), so the id must be
// used, not the position in the table.
const RenderStateKey RS_SAMPLER_KEYS[10] = {
    {"magfilter", 0, false}, {"minfilter", 1, false}, {"mipfilter", 4, false}, {"addressu", 2, false},
    {"addressv", 3, false},  {"mipmip", 5, true},     {"maxmip", 6, true},     {"mipbias", 7, true},
    {"maxaniso", 8, false},  {"mipenable", 9, false},
};

// Copies the bits unchanged: 1.0f becomes 0x3F800000, the fogend default. States are compared as
// these bits, so 0.0 and -0.0 count as different values.
uint32_t RS_FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

float RS_BitsFloat(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

namespace {

// Defaults after a reset; state 0 keeps its value.
constexpr uint32_t kRenderDefaults[RS_RENDER_STATE_COUNT] = {
    0, 0, 3, 2, 1, 0, 5, 6, 0, 4, 0, 5, 1, 0, 0, 0, 1, 0 /*fogstart 0.0*/, 0x3F800000 /*fogend 1.0*/, 0, 0, 0,
    0, 3, 15, 0, 1, 1, 1, 8, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 5, 6,
};
// One value per kind, in SamplerStateKind order; Reset repeats the row for each stage.
constexpr uint32_t kSamplerDefaults[RS_SAMPLER_KIND_COUNT] = {1, 1, 1, 1, 1, 0, 0x41800000 /*16.0*/, 0, 16, 2};

}  // namespace

// Leaves the stack of saved sets and its depth as they are.
void RenderStateManager::Reset() {
    for (int i = 1; i < RS_RENDER_STATE_COUNT; ++i) m_appliedRender[i] = m_currentRender[i] = kRenderDefaults[i];
    // State 0 has no default applied: its current value falls back to the applied one.
    m_currentRender[0] = m_appliedRender[0];
    for (int j = 0; j < RS_SAMPLER_STATE_COUNT; ++j) {
        m_appliedSampler[j] = m_currentSampler[j] = kSamplerDefaults[j % RS_SAMPLER_KIND_COUNT];
    }
    // Current and applied values are equal now, so only these bits make the next ApplyDirty send
    // the defaults. Bits beyond the last state are set too; ApplyDirty ignores them and clears the
    // whole word.
    m_renderDirty = ~uint64_t{0};
    m_samplerDirty[0] = m_samplerDirty[1] = ~uint64_t{0};
    RecomputeAnyDirty();
    for (GpuTexture*& texture : m_textures) texture = nullptr;
}

// An id out of range is ignored, and setting the value already current changes nothing.
void RenderStateManager::SetRenderState(int id, uint32_t value) {
    if (id < 0 || id >= RS_RENDER_STATE_COUNT) return;
    if (m_currentRender[id] == value) return;
    const uint64_t bit = uint64_t{1} << id;
    // Going back to the applied value cancels the pending change: with 5 applied, setting 1 marks
    // the state and setting 5 again unmarks it.
    if (value != m_appliedRender[id]) {
        m_renderDirty |= bit;
    } else {
        m_renderDirty &= ~bit;
    }
    m_currentRender[id] = value;
    RecomputeAnyDirty();
}

uint32_t RenderStateManager::GetRenderState(int id) const {
    if (id < 0 || id >= RS_RENDER_STATE_COUNT) return 0;
    return m_currentRender[id];
}

// The 80 sampler states need two 64-bit words: j = 70 is bit 6 of word 1.
void RenderStateManager::SetSamplerBit(int j, bool on) {
    const uint64_t bit = uint64_t{1} << (j & 63);
    if (on) {
        m_samplerDirty[j >> 6] |= bit;
    } else {
        m_samplerDirty[j >> 6] &= ~bit;
    }
}

void RenderStateManager::SetSamplerState(int stage, int kind, uint32_t value) {
    if (stage < 0 || stage >= RS_STAGE_COUNT || kind < 0 || kind >= RS_SAMPLER_KIND_COUNT) return;
    // States lie stage by stage, so stage 3, kind 2 is index 32.
    const int j = stage * RS_SAMPLER_KIND_COUNT + kind;
    if (m_currentSampler[j] == value) return;
    SetSamplerBit(j, value != m_appliedSampler[j]);
    m_currentSampler[j] = value;
    RecomputeAnyDirty();
}

uint32_t RenderStateManager::GetSamplerState(int stage, int kind) const {
    if (stage < 0 || stage >= RS_STAGE_COUNT || kind < 0 || kind >= RS_SAMPLER_KIND_COUNT) return 0;
    return m_currentSampler[stage * RS_SAMPLER_KIND_COUNT + kind];
}

// Lags behind GetSamplerState while a change is pending, until ApplyDirty has run.
uint32_t RenderStateManager::GetAppliedSamplerState(int stage, int kind) const {
    if (stage < 0 || stage >= RS_STAGE_COUNT || kind < 0 || kind >= RS_SAMPLER_KIND_COUNT) return 0;
    return m_appliedSampler[stage * RS_SAMPLER_KIND_COUNT + kind];
}

// Records the pointer without taking ownership or setting a dirty bit, so ApplyDirty does not bind
// it.
void RenderStateManager::SetTexture(int stage, GpuTexture* texture) {
    if (stage < 0 || stage >= RS_STAGE_COUNT) return;
    m_textures[stage] = texture;
}

GpuTexture* RenderStateManager::GetTexture(int stage) const {
    if (stage < 0 || stage >= RS_STAGE_COUNT) return nullptr;
    return m_textures[stage];
}

// The slots hold plain pointers, so a texture about to be destroyed must be removed from the
// current stages and the saved sets alike; otherwise a later RestoreStates would bind a dangling
// pointer.
void RenderStateManager::ForgetTexture(const GpuTexture* texture) {
    if (texture == nullptr) return;
    for (GpuTexture*& slot : m_textures) {
        if (slot == texture) slot = nullptr;
    }
    for (int i = 0; i < m_depth && i < RS_STACK_SIZE; ++i) {
        for (GpuTexture*& slot : m_saved[i].textures) {
            if (slot == texture) slot = nullptr;
        }
    }
}

void RenderStateManager::SaveStates() {
    SavedEntry& entry = m_saved[m_depth];
    std::memcpy(entry.render, m_currentRender, sizeof(entry.render));
    std::memcpy(entry.sampler, m_currentSampler, sizeof(entry.sampler));
    std::memcpy(entry.textures, m_textures, sizeof(entry.textures));
    // Depth stops at 31, so 31 nested saves fit. One more fills the last slot, but the depth does
    // not move, and the next restore reads the set saved before it.
    if (m_depth >= RS_STACK_SIZE - 1) {
        DebugConsole->Output("GPU state stack has run out of space\n");
        return;
    }
    ++m_depth;
}

void RenderStateManager::DropSavedStates() {
    for (SavedEntry& entry : m_saved) entry = SavedEntry{};
    m_depth = 0;
}

// Each call should pair with an earlier SaveStates. Render and sampler values become pending where
// they differ from the applied ones; textures are put back only when rebind is true.
void RenderStateManager::RestoreStates(bool rebind) {
    if (m_depth < 1) {
        DebugConsole->Output("Attempting to drop below bottom of GPU state stack\n");
        m_depth = 0;
    } else {
        --m_depth;
    }
    const SavedEntry& entry = m_saved[m_depth];
    for (int id = 0; id < RS_RENDER_STATE_COUNT; ++id) {
        if (entry.render[id] == m_currentRender[id]) continue;
        const uint64_t bit = uint64_t{1} << id;
        if (entry.render[id] != m_appliedRender[id]) {
            m_renderDirty |= bit;
        } else {
            m_renderDirty &= ~bit;
        }
        m_currentRender[id] = entry.render[id];
    }
    for (int j = 0; j < RS_SAMPLER_STATE_COUNT; ++j) {
        if (entry.sampler[j] == m_currentSampler[j]) continue;
        SetSamplerBit(j, entry.sampler[j] != m_appliedSampler[j]);
        m_currentSampler[j] = entry.sampler[j];
    }
    RecomputeAnyDirty();
    if (rebind) {
        // Vertices already batched have to be drawn before the stage textures change under them.
        VertexBuilder_Flush();
        GpuTexture* textures[RS_STAGE_COUNT];
        // The lowered depth leaves the slot open to the next SaveStates; a local copy keeps the
        // loop independent of it.
        std::memcpy(textures, entry.textures, sizeof(textures));
        for (int stage = 0; stage < RS_STAGE_COUNT; ++stage) GR_Gpu_SetTexture(stage, textures[stage]);
    }
}

// Reads the newest saved set without removing it. The 0 returned for an empty stack or a bad id
// looks the same as a saved 0.
uint32_t RenderStateManager::PeekPrevState(int id) const {
    if (m_depth < 1) {
        DebugConsole->Output("RenderStateManager::PeekPrevState() - state stack is empty so nothing to read\n");
        return 0;
    }
    if (id < 0 || id >= RS_RENDER_STATE_COUNT) return 0;
    return m_saved[m_depth - 1].render[id];
}

void RenderStateManager::ApplyDirty() {
    if (m_renderDirty != 0) {
        for (int id = 0; id < RS_RENDER_STATE_COUNT; ++id) {
            if ((m_renderDirty & (uint64_t{1} << id)) == 0) continue;
            GpuStateCache_SetRenderState(id, m_currentRender[id]);
            m_appliedRender[id] = m_currentRender[id];
        }
        // Clears the whole word, including the bits above state 35 that Reset and Flush set.
        m_renderDirty = 0;
    }
    if ((m_samplerDirty[0] | m_samplerDirty[1]) != 0) {
        for (int j = 0; j < RS_SAMPLER_STATE_COUNT; ++j) {
            if ((m_samplerDirty[j >> 6] & (uint64_t{1} << (j & 63))) == 0) continue;
            // Splits the index back into its parts: 70 is stage 7, kind 0.
            GpuStateCache_SetSamplerState(j / RS_SAMPLER_KIND_COUNT, j % RS_SAMPLER_KIND_COUNT, m_currentSampler[j]);
            m_appliedSampler[j] = m_currentSampler[j];
        }
        m_samplerDirty[0] = m_samplerDirty[1] = 0;
    }
    m_anyDirty = 0;
}

// Sends every state again, changed or not, for when the cache can no longer be assumed to match
// the applied values.
void RenderStateManager::Flush() {
    m_renderDirty = ~uint64_t{0};
    m_samplerDirty[0] = m_samplerDirty[1] = ~uint64_t{0};
    RecomputeAnyDirty();
    ApplyDirty();
}

// The result counts words, not bytes. State 0 is left out, so state id starts at byte (id - 1) *
// 4: fogend (18) at its default 1.0 is written at byte 68 as 00 00 80 3F.
int RenderStateManager::WriteStates(uint8_t out[140]) const {
    for (int id = 1; id < RS_RENDER_STATE_COUNT; ++id) {
        const uint32_t v = m_currentRender[id];
        uint8_t* p = out + (id - 1) * 4;
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
        p[3] = static_cast<uint8_t>(v >> 24);
    }
    return 35;
}

// Modes other than 1, 2 and 3 get the pair 5 and 6, the same as the reset defaults. The alpha
// factors receive the same pair, replacing any set separately before; the blend enable states are
// not touched.
void GR_SetBlendMode(int mode) {
    uint32_t src = 5, dest = 6;
    switch (mode) {
        case 1: dest = 2; break;
        case 2: dest = 4; break;
        case 3: src = 1; dest = 4; break;
        default: break;
    }
    RenderStateManager& states = GR_RenderStates();
    states.SetRenderState(RS_SRCBLEND, src);
    states.SetRenderState(RS_DESTBLEND, dest);
    states.SetRenderState(RS_SRCBLENDALPHA, src);
    states.SetRenderState(RS_DESTBLENDALPHA, dest);
}

void GR_SetLighting(bool on) { GR_RenderStates().SetRenderState(RS_LIGHTING, on ? 1u : 0u); }

// Changes the magnify and minify filters of every stage and leaves the mip filter alone.
void GR_Texture_SetInterpolation(bool on) {
    for (int stage = 0; stage < RS_STAGE_COUNT; ++stage) {
        GR_RenderStates().SetSamplerState(stage, SS_MAGFILTER, on ? 1u : 0u);
        GR_RenderStates().SetSamplerState(stage, SS_MINFILTER, on ? 1u : 0u);
    }
}

// Looks at the magnify filter of stage 0 only, so a filter set individually on another stage does
// not show here.
bool GR_Texture_GetInterpolation() { return GR_RenderStates().GetSamplerState(0, SS_MAGFILTER) == 1; }
