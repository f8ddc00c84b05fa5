// Texture groups: the TGIN chunk, the group table and group status.
#include "engine/assets/texture_group.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/assets_state.h"
#include "engine/assets/texture_install.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/assets/texture_page.h"
#include "engine/core/console.h"
#include "engine/core/debug_provider.h"
#include "engine/core/process.h"
#include "engine/datafile/chunk_read.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"

namespace {

std::vector<TextureGroup>& Groups() { return Assets_State().textureGroups; }
// Eight 4-byte fields: the offsets of name, directory and extension, the load type, and the
// offsets of four lists. TGIN_Load checks this size once and then reads all eight.
constexpr uint32_t kRecordSize = 32;

// An int32 list (count, values) at a file offset; false when it leaves the file.
bool ReadList(const uint8_t* file, size_t fileSize, uint32_t offset, std::vector<int32_t>* out) {
    out->clear();
    // A zero offset means the list is empty, which is valid.
    if (offset == 0) return true;
    if (!Chunk_InFile(offset, 4, fileSize)) return false;
    const int32_t count = Chunk_ReadI32(file + offset);
    // The 64-bit sums keep a large offset or count from wrapping around and passing the check. For
    // offset 100 and count 3, the values take bytes 104 to 115, so the file must be at least 116
    // bytes long.
    if (count < 0 || !Chunk_InFile(offset + 4ull, 4ull * static_cast<uint32_t>(count), fileSize)) return false;
    out->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) out->push_back(Chunk_ReadI32(file + offset + 4 + 4 * static_cast<size_t>(i)));
    return true;
}

}  // namespace

bool TGIN_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    // Old groups go first, so every early return, whether it reports success or failure, leaves
    // the table empty.
    TextureGroup_Reset();
    if (length < 8) return true;
    if (Chunk_ReadI32(chunk) > 1) return true;  // a newer layout: the game runs without groups
    const int32_t count = Chunk_ReadI32(chunk + 4);
    // After the 8-byte header there is one 4-byte offset per group, so a chunk of 20 bytes fits at
    // most (20 - 8) / 4 = 3 groups.
    if (count < 0 || static_cast<uint64_t>(count) > (length - 8) / 4) {
        DebugConsole->Output("TGIN: group count %d does not fit the chunk\n", count);
        return false;
    }
    // Groups are built in a local vector and moved into the table once all records have been read,
    // so a bad record can't leave half a table.
    std::vector<TextureGroup> groups(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t at = Chunk_ReadU32(chunk + 8 + 4 * static_cast<size_t>(i));
        if (at == 0 || !Chunk_InFile(at, kRecordSize, fileSize)) {
            DebugConsole->Output("TGIN: group %d record lies outside the file\n", i);
            return false;
        }
        const uint8_t* r = file + at;
        TextureGroup& g = groups[static_cast<size_t>(i)];
        g.name = Chunk_TextAt(file, fileSize, Chunk_ReadU32(r));
        g.directory = Chunk_TextAt(file, fileSize, Chunk_ReadU32(r + 4));
        g.extension = Chunk_TextAt(file, fileSize, Chunk_ReadU32(r + 8));
        g.loadType = Chunk_ReadI32(r + 12);
        // Starting value only; TextureGroup_UpdateStatus later works it out from the textures
        // themselves.
        g.loaded = g.loadType == 0;
        if (!ReadList(file, fileSize, Chunk_ReadU32(r + 16), &g.textures) ||
            !ReadList(file, fileSize, Chunk_ReadU32(r + 20), &g.sprites) ||
            !ReadList(file, fileSize, Chunk_ReadU32(r + 24), &g.fonts) ||
            !ReadList(file, fileSize, Chunk_ReadU32(r + 28), &g.tilesets)) {
            DebugConsole->Output("TGIN: a list of group %d lies outside the file\n", i);
            return false;
        }
    }
    Groups() = std::move(groups);
    Textures_GroupsChanged();
    if (TexturePages_Count() > 0) {  // the pages came first: map them now
        // Remapping has to come first, because marking looks entries up by texture id while the
        // lists still hold page numbers.
        TextureGroup_RemapPages();
        TextureGroup_MarkPages();
    }
    return true;
}

int32_t TextureGroup_Count() { return static_cast<int32_t>(Groups().size()); }

// The pointer leads into the group vector, so it must not be kept across TextureGroup_Reset or
// another TGIN load.
TextureGroup* TextureGroup_Get(int32_t index) {
    return index >= 0 && index < TextureGroup_Count() ? &Groups()[static_cast<size_t>(index)] : nullptr;
}

// Decided by the name's six-character prefix alone; a null group or an unnamed one is not
// internal.
bool TextureGroup_IsInternal(const TextureGroup* group) {
    return group != nullptr && group->name != nullptr && std::strncmp(group->name, "__ZM__", 6) == 0;
}

// Replaces page numbers with texture ids in place, so it must run once per loaded table: a second
// run would take small ids for page numbers and map them again. Values outside the page range are
// kept.
void TextureGroup_RemapPages() {
    const int32_t pages = TexturePages_Count();
    for (TextureGroup& g : Groups()) {
        for (int32_t& value : g.textures) {
            if (value >= 0 && value < pages) value = TexturePages_TextureId(value);
        }
    }
}

// Records in each texture entry which group it belongs to, which is how a loaded texture finds its
// group's status. A texture listed in two groups ends up with the later one.
void TextureGroup_MarkPages() {
    for (int32_t index = 0; index < TextureGroup_Count(); ++index) {
        const TextureGroup& g = Groups()[static_cast<size_t>(index)];
        const uint8_t internal = TextureGroup_IsInternal(&g) ? 1 : 0;
        for (int32_t id : g.textures) {
            TextureEntry* e = GR_Texture_Find(id);
            if (e == nullptr) continue;
            e->group = index;
            e->internal = internal;
        }
    }
}

// Exact, case-sensitive search that returns the first match. `outIndex` may be null and is left
// unchanged when nothing is found.
TextureGroup* TextureGroup_Find(const char* name, int32_t* outIndex) {
    if (name == nullptr) return nullptr;
    for (int32_t i = 0; i < TextureGroup_Count(); ++i) {
        TextureGroup& g = Groups()[static_cast<size_t>(i)];
        if (g.name != nullptr && std::strcmp(g.name, name) == 0) {
            if (outIndex != nullptr) *outIndex = i;
            return &g;
        }
    }
    return nullptr;
}

// Compares texture ids, so it gives useful answers only after the lists have been remapped. The
// first group that lists the texture wins.
TextureGroup* TextureGroup_FindByTexture(int32_t textureId) {
    for (TextureGroup& g : Groups()) {
        if (std::find(g.textures.begin(), g.textures.end(), textureId) != g.textures.end()) return &g;
    }
    return nullptr;
}

// Returns 3 fetched, 2 loaded, 1 loading, 0 unloaded, or -1 for a bad index. A pending request
// counts only while the group isn't loaded. TextureGroup_StatusText follows the same order and
// must be changed along with it.
int32_t TextureGroup_GetStatus(int32_t index) {
    const TextureGroup* g = TextureGroup_Get(index);
    if (g == nullptr) return -1;
    if (g->fetched) return 3;
    if (!g->loaded && TextureLoadManager_Get()->FindGroupRequest(index, false) >= 0) return 1;
    return g->loaded ? 2 : 0;
}

void TextureGroup_UpdateStatus(int32_t index) {
    TextureGroup* g = TextureGroup_Get(index);
    if (g == nullptr) return;
    // Starts from the best case and lowers it as textures are checked, so a group without textures
    // ends up loaded and fetched.
    g->loaded = g->fetched = true;
    g->failed = false;
    for (int32_t id : g->textures) {
        const TextureEntry* e = GR_Texture_Find(id);
        if (e == nullptr) {
            g->loaded = g->fetched = false;
            return;
        }
        // Tested before the texture itself, since an entry whose load failed may have no texture
        // and would leave the loop below.
        if (e->loadFailed != 0) g->failed = true;
        if (e->texture == nullptr || e->borrowed) {
            g->loaded = g->fetched = false;
            return;
        }
        // Lacking the loaded flag costs only the fetched state; the group still counts as loaded,
        // so the loop goes on.
        if ((e->texture->flags & TEXFLAG_LOADED) == 0) g->fetched = false;
    }
}

const char* TextureGroup_StatusText(int32_t index) {
    const TextureGroup* g = TextureGroup_Get(index);
    if (g == nullptr) return "Unknown";
    if (g->fetched) return "Fetched";
    if (!g->loaded && TextureLoadManager_Get()->FindGroupRequest(index, false) >= 0) return "Loading";
    return g->loaded ? "Loaded" : "Unloaded";
}

void TextureGroup_DrawDebugInfo() {
    IDebugProvider& s = Debug_Provider();
    constexpr uint32_t kOutline = 0xff000000u, kLetters = 0xffffffffu;
    float column = 200.0f;
    for (const TextureGroup& g : Groups()) {
        // The name column is at least 200 wide and grows with the longest name plus a gap of 20: a
        // name 250 wide gives 270, which puts the status text at x 280.
        if (g.name != nullptr) column = std::max(column, s.OverlayTextWidth(g.name) + 20.0f);
    }
    const float line = s.OverlayLineHeight();
    s.OverlayDrawTextOutlined(10.0f, 100.0f, "Texture Group Info", kOutline, kLetters);
    float y = 100.0f + 2.0f * line;
    s.OverlayDrawTextOutlined(10.0f, y, "Name:", kOutline, kLetters);
    s.OverlayDrawTextOutlined(10.0f + column, y, "Status:", kOutline, kLetters);
    for (int32_t i = 0; i < TextureGroup_Count(); ++i) {
        const TextureGroup& g = Groups()[static_cast<size_t>(i)];
        // Skipped before y moves on, so internal groups leave no blank rows.
        if (TextureGroup_IsInternal(&g)) continue;
        y += line;
        s.OverlayDrawTextOutlined(10.0f, y, g.name != nullptr ? g.name : "", kOutline, kLetters);
        s.OverlayDrawTextOutlined(10.0f + column, y, TextureGroup_StatusText(i), kOutline, kLetters);
    }
}

void TextureGroup_SetDebugOverlay(bool on) {
    uint32_t& flags = Process_Settings().debugOverlayFlags;
    // Turning the overlay on sets both bits; turning it off clears 0x80 and leaves 0x40000000 as
    // it is.
    flags = on ? flags | 0x80u | 0x40000000u : flags & ~0x80u;
}

void TextureGroup_Reset() {
    Groups().clear();
    Textures_GroupsChanged();
}

// Relies on the group index stored by TextureGroup_MarkPages; for an index that fits no group, the
// update does nothing.
void TextureGroup_NotifyTextureLoaded(int32_t id) {
    const TextureEntry* e = GR_Texture_Find(id);
    if (e != nullptr) TextureGroup_UpdateStatus(e->group);
}
