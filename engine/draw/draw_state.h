// The drawing area's one set of run-time state: the text settings and the
// default font, the user primitive being collected, the skeleton drawing's
// tint cache and scratch buffers, and the effects: the type map, the
// manager's host and surface pool, the shared prototypes and the instance
// counter. Internal to engine/draw: included by its .cpp files and by tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/font.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/vertex_builder.h"

class CInstance;
class ZMObjectBase;
struct CShader;
struct EffectType;

// A collector root held by the drawing area, trusted while the collector's
// root epoch is the one it was made in (slot compaction may move it).
struct DrawPrototypeHolder {
    ZMObjectBase* object = nullptr;
    uint32_t epoch = 0;
};

// The whole run-time state of the drawing area; Draw_ResetState() brings it
// back to its start-up values.
struct DrawState {
    // The text settings (text_layout.cpp): the font and alignments set by
    // the draw_set_* builtins, and the default font made on first use.
    struct Text {
        int32_t font = -1;
        int32_t halign = 0;
        int32_t valign = 0;
        std::unique_ptr<CFontQX> defaultFont;
    } text;

    // The user primitive (primitive_draw_user.cpp): the vertices collected
    // between draw_primitive_begin and draw_primitive_end.
    struct UserPrimitive {
        int32_t kind = 0;
        int32_t texture = -1;
        bool hasEntry = false;
        TPageEntry entry = {};  // copy of the page entry (entries sit unaligned in the file)
        int32_t pageWidth = 0;
        int32_t pageHeight = 0;
        int32_t count = 0;
        VertexTextured vertices[PRIMITIVE_MAX_VERTICES] = {};
    } primitive;

    // Skeleton drawing (skeleton_draw.cpp): the tint uniform last written per
    // shader, the scratch buffers of the attachments' vertices (they grow to
    // the next power of two and never shrink) and the count of tint writes.
    struct Skeleton {
        struct TintCache {
            const CShader* shader = nullptr;
            int32_t handle = -1;
            float last[4] = {0, 0, 0, 0};
            bool force = true;
        } tint;
        std::vector<float> scratch;
        std::vector<float> uvScratch;
        uint64_t tintWrites = 0;
    } skeleton;

    // The effect types by name (effect_types.cpp): an open-addressing map
    // filled from the data file's effect descriptions and by registration,
    // emptied when a new file's assets load.
    struct EffectTypes {
        struct Entry {
            EffectType* value = nullptr;
            char* key = nullptr;
            uint32_t hash = 0;  // 0: empty
        };
        std::vector<Entry> slots;
        int32_t count = 0;
        int32_t growLimit = 0;
    } effectTypes;

    // The effects manager (effects_manager.cpp): the host instance the hooks
    // run in (with its collector slot, to notice it was freed under us), the
    // frame number, the pool of temporary surfaces; set at game start,
    // stepped per frame, dropped at the game's end.
    struct EffectsManager {
        struct PoolEntry {
            int32_t width = 0;
            int32_t height = 0;
            int32_t surface = -1;
            int32_t releaseFrame = -1;
            bool inUse = false;
        };
        CInstance* host = nullptr;
        int32_t hostSlot = -1;
        int32_t frame = 0;
        std::vector<PoolEntry> pool;
        bool initialised = false;
    } effectsManager;

    // The prototypes of the effect parameter objects (effect_builtins.cpp)
    // and of the filter hosts (effect_hosts.cpp), made on first use; and the
    // number given to the last effect instance made.
    DrawPrototypeHolder parameterPrototype;
    DrawPrototypeHolder filterPrototype;
    int32_t effectInstanceCounter = 0;

    // The layer ids of the room draw's layer walks under way, the innermost
    // last (room_draw_layers.cpp): a walk started by a script inside another
    // appends its ids after the outer walk's and takes them off again when it
    // ends, so the storage is kept from frame to frame.
    std::vector<int32_t> layerWalkIds;
};

DrawState& Draw_State();
// Brings the whole drawing area back to its start-up state: drops the
// effects manager's host and pool and every effect type, forgets the
// prototypes and the default font, and restores the text settings, the
// user primitive and the skeleton drawing's caches (tests, shut-down).
void Draw_ResetState();
