// The look-ups every textured quad makes, inline for the quad draws: the
// texture table's entry and the corner colours of a white quad already
// packed (engine/graphics .cpp files only).
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/texture_provider.h"

// The table's entry of that id in use, or null.
[[gnu::always_inline]] inline TextureEntry* GR_TextureTable_Find(int32_t id) {
    const auto& entries = Graphics_State().textureTable.entries;
    if (id < 0 || id >= static_cast<int32_t>(entries.size())) return nullptr;
    TextureEntry* e = entries[static_cast<size_t>(id)].get();
    return e->inUse ? e : nullptr;
}

// The entry has a GPU texture of its own.
[[gnu::always_inline]] inline bool GR_TextureTable_Ready(const TextureEntry* e) {
    return e->texture != nullptr && !e->borrowed;
}

// GR_Texture_DrawEntry's answer when it is given without anything asked: a
// ready entry while no texture group may be pending; null when the full
// look-up must answer.
[[gnu::always_inline]] inline TextureEntry* GR_Texture_ReadyDrawEntry(int32_t id) {
    TextureEntry* e = GR_TextureTable_Find(id);
    if (e == nullptr || !GR_TextureTable_Ready(e) || Texture_Provider().MayHavePendingGroups()) return nullptr;
    return e;
}

// GR_Colour_CornerColours' answer for a white colour whose alpha is the one
// already packed; null for any other colour or alpha.
[[gnu::always_inline]] inline const uint32_t* GR_Colour_PackedWhite(uint32_t colour, float alpha) {
    const GraphicsState::Draw& d = Graphics_State().draw;
    if ((colour & 0xFFFFFF) != 0xFFFFFF || std::fabs(alpha - d.whiteAlpha) > 0.0001f) return nullptr;
    return d.cornerId ? d.whiteIds : d.whitePlain;
}
