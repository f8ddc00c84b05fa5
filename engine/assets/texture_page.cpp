// TXTR, TPAG and EMBI loading, the page table and texture values.
#include "engine/assets/texture_page.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/texture_group.h"
#include "engine/core/console.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"

namespace {

using EmbeddedImage = AssetsState::TexturePages::EmbeddedImage;

// Turns the texture chunks of a data file into textures and a lookup from page number to texture
// id. TPAG_Load and TXTR_Load may come in either order; the second one triggers RewriteEntries,
// which patches page numbers to ids inside the loaded file image. Entries and names are used in
// place, so that image has to outlive the pointers kept in Pages(), and
// TexturePages_ForgetDataFile must run before it is replaced. Texture values are resolved against
// the texture table first and the set of known entry addresses second.
AssetsState::TexturePages& Pages() { return Assets_State().texturePages; }

uint32_t ReadU32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// A zero-terminated text at a file offset, null when it does not end inside.
const char* TextAt(const uint8_t* file, size_t fileSize, uint32_t offset) {
    if (offset == 0 || offset >= fileSize) return nullptr;
    const void* end = std::memchr(file + offset, 0, fileSize - offset);
    return end != nullptr ? reinterpret_cast<const char*>(file + offset) : nullptr;
}

// Entries name pages by number in the file; once both chunks are in, by
// texture id. Runs once, after whichever of TPAG and TXTR comes second.
void RewriteEntries(const uint8_t* file, size_t fileSize) {
    // Both chunks must be in, and the pass must not repeat: if page 2 became id 7, a second pass
    // would read 7 as a page number.
    if (!Pages().pagesLoaded || Pages().entriesRewritten || Pages().entryOffsets.empty()) return;
    Pages().entriesRewritten = true;
    const int32_t count = static_cast<int32_t>(Pages().pageTable.size());
    auto* image = const_cast<uint8_t*>(file);  // the loaded image is ours and writable
    for (uint32_t offset : Pages().entryOffsets) {
        if (offset == 0 || static_cast<uint64_t>(offset) + sizeof(TPageEntry) > fileSize) continue;
        uint8_t* field = image + offset + offsetof(TPageEntry, texture);
        int16_t page;
        std::memcpy(&page, field, 2);
        if (page < 0 || page >= count) {
            DebugConsole->Output("what!!!!\n");
            continue;
        }
        const uint16_t id = static_cast<uint16_t>(Pages().pageTable[static_cast<size_t>(page)]);
        std::memcpy(field, &id, 2);
    }
}

}  // namespace

int32_t TPageEntry_TextureId(const TPageEntry* entry) {
    // Read as unsigned so that ids above 32767 survive: a stored 40000 would come back as -25536
    // through the int16 field.
    uint16_t value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(entry) + offsetof(TPageEntry, texture), 2);
    return value;
}

void TPageEntry_Register(const TPageEntry* entry) {
    if (entry != nullptr) Pages().knownEntries.insert(entry);
}
// Has to run before the entry's memory is released, or a later value with that address would still
// resolve to it.
void TPageEntry_Unregister(const TPageEntry* entry) { Pages().knownEntries.erase(entry); }
// Compares the address without reading through it, so an arbitrary number may be asked about.
bool TPageEntry_IsKnown(const void* address) { return address != nullptr && Pages().knownEntries.count(address) != 0; }

TextureValueKind Texture_ResolveValue(int64_t value, int32_t* id, const TPageEntry** entry) {
    *id = -1;
    *entry = nullptr;
    // The id range wins over addresses: with a table of 100 slots, 99 is an id and 100 is looked
    // up as an address. Just the range is tested, not whether the slot is in use.
    if (value >= 0 && value < GR_Texture_TableSize()) {
        *id = static_cast<int32_t>(value);
        return TextureValueKind::TextureId;
    }
    if (value == -1 || value == 0) return TextureValueKind::None;
    const void* address = reinterpret_cast<const void*>(static_cast<uintptr_t>(value));
    if (!TPageEntry_IsKnown(address)) return TextureValueKind::None;
    *entry = static_cast<const TPageEntry*>(address);
    *id = TPageEntry_TextureId(*entry);
    return TextureValueKind::PageEntry;
}

namespace {

// The entry a texture value names for the UV queries, or null.
const TextureEntry* UVEntry(int64_t value) {
    // When preparing an in-range id fails, Texture_ResolveValue below calls it a TextureId, not a
    // PageEntry, so the result is null and the UV size falls back to 1.0.
    if (value >= 0 && value < GR_Texture_TableSize() && GR_Texture_Prepare(static_cast<int32_t>(value), true, false,
                                                                             false, true)) {
        return GR_Texture_Find(static_cast<int32_t>(value));
    }
    int32_t id = -1;
    const TPageEntry* entry = nullptr;
    if (Texture_ResolveValue(value, &id, &entry) != TextureValueKind::PageEntry) return nullptr;
    return GR_Texture_Find(TPageEntry_TextureId(entry));
}

}  // namespace

float Texture_GetUVWidth(int64_t value) {
    const TextureEntry* e = UVEntry(value);
    return e != nullptr ? static_cast<float>(e->requestedWidth) * e->texelWidth : 1.0f;
}

float Texture_GetUVHeight(int64_t value) {
    const TextureEntry* e = UVEntry(value);
    return e != nullptr ? static_cast<float>(e->requestedHeight) * e->texelHeight : 1.0f;
}

bool TPAG_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (!DataFile_KeepTexturePages(chunk, length, file, fileSize)) return false;
    Pages().entryOffsets.clear();
    const uint32_t count = ReadU32(chunk);  // the list was checked by the call above
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = ReadU32(chunk + 4 + 4 * static_cast<size_t>(i));
        Pages().entryOffsets.push_back(offset);
        if (offset != 0) Pages().knownEntries.insert(file + offset);
    }
    // A new list holds page numbers again, so the pass is re-armed; it does its work here if TXTR
    // came first and otherwise waits for TXTR_Load.
    Pages().entriesRewritten = false;
    RewriteEntries(file, fileSize);
    return true;
}

bool TXTR_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (length < 4) return false;
    const uint32_t count = ReadU32(chunk);
    // Dividing the room avoids an overflow in count * 4: a 12-byte chunk holds the count and at
    // most two offsets.
    if (count > (length - 4) / 4) {
        DebugConsole->Output("TXTR: page count %u does not fit the chunk\n", count);
        return false;
    }
    Pages().pageTable.assign(count, -1);
    for (uint32_t page = 0; page < count; ++page) {
        const uint32_t at = ReadU32(chunk + 4 + 4 * static_cast<size_t>(page));
        // The descriptor is seven 32-bit words, 28 bytes; the sum is done in 64 bits so a large
        // offset cannot wrap.
        if (at == 0 || static_cast<uint64_t>(at) + 28 > fileSize) {
            DebugConsole->Output("TXTR: page %u descriptor lies outside the file\n", page);
            return false;
        }
        const uint8_t* d = file + at;
        const uint32_t flags = ReadU32(d), mips = ReadU32(d + 4), size = ReadU32(d + 8);
        const uint32_t width = ReadU32(d + 12), height = ReadU32(d + 16), groupNumber = ReadU32(d + 20);
        const uint32_t blob = ReadU32(d + 24);
        // A blob offset of 0 means the file carries no image for the page. Otherwise blob <
        // fileSize is settled first, which keeps the subtraction from going below zero.
        if (blob != 0 && (blob >= fileSize || size > fileSize - blob)) {
            DebugConsole->Output("TXTR: page %u image lies outside the file\n", page);
            return false;
        }
        const int32_t id = GR_Texture_CreateFromData(blob != 0 ? file + blob : nullptr, size, (flags & 1) != 0);
        Pages().pageTable[page] = id;
        TextureEntry* e = GR_Texture_Find(id);
        // A non-negative dataIndex marks the texture as the data file's;
        // TexturePages_ForgetDataFile frees by it.
        e->dataIndex = static_cast<int32_t>(page);
        e->fileNumber = groupNumber;
        e->mipLevels = static_cast<int32_t>(mips);
        if (e->texture == nullptr) {
            GR_Texture_SetSize(id, static_cast<int32_t>(width), static_cast<int32_t>(height));
        } else if (mips != 0) {
            e->texture->flags |= TEXFLAG_MARKED_MIPS;
            e->texture->mipCap = mips;
        }
    }
    // Reached after every page was made, so a bad descriptor returns before any entry is rewritten
    // from a partial table.
    Pages().pagesLoaded = true;
    RewriteEntries(file, fileSize);
    TextureGroup_RemapPages();
    TextureGroup_MarkPages();
    return true;
}

bool EMBI_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    Pages().embedded.clear();
    // A different leading word is not an error: the chunk is skipped, the list stays empty and
    // loading goes on.
    if (length < 8 || ReadU32(chunk) != 1) return true;
    const uint32_t count = ReadU32(chunk + 4);
    if (count > (length - 8) / 8) {
        DebugConsole->Output("EMBI: image count %u does not fit the chunk\n", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* record = chunk + 8 + 8 * static_cast<size_t>(i);
        const uint32_t name = ReadU32(record), entry = ReadU32(record + 4);
        EmbeddedImage image{TextAt(file, fileSize, name), nullptr};
        if (entry != 0) {
            if (static_cast<uint64_t>(entry) + sizeof(TPageEntry) > fileSize) {
                DebugConsole->Output("EMBI: image %u entry lies outside the file\n", i);
                return false;
            }
            // Known from now on, so its address works as a texture value. RewriteEntries walks the
            // TPAG list, so the page number is translated if TPAG lists the entry too.
            image.entry = reinterpret_cast<const TPageEntry*>(file + entry);
            Pages().knownEntries.insert(image.entry);
        }
        Pages().embedded.push_back(image);
    }
    return true;
}

const TPageEntry* EmbeddedImage_Find(const char* name, bool substring) {
    if (name == nullptr) return nullptr;
    for (const EmbeddedImage& image : Pages().embedded) {
        if (image.name == nullptr) continue;
        // The first match ends the search even when its record had no entry, so null can also mean
        // a match without an image.
        if (substring ? std::strstr(image.name, name) != nullptr : std::strcmp(image.name, name) == 0) return image.entry;
    }
    return nullptr;
}

int32_t EmbeddedImage_Count() { return static_cast<int32_t>(Pages().embedded.size()); }
int32_t TexturePages_Count() { return static_cast<int32_t>(Pages().pageTable.size()); }
int32_t TexturePages_TextureId(int32_t page) {
    return page >= 0 && page < TexturePages_Count() ? Pages().pageTable[static_cast<size_t>(page)] : -1;
}

void TexturePages_RegisterLoaders() {
    ChunkLoaders_Register(ChunkTag("TPAG"), nullptr, TPAG_Load);
    ChunkLoaders_Register(ChunkTag("TXTR"), nullptr, TXTR_Load);
    ChunkLoaders_Register(ChunkTag("EMBI"), nullptr, EMBI_Load);
    ChunkLoaders_Register(ChunkTag("TGIN"), nullptr, TGIN_Load);
    DataFile_HookLists().resetAssets.Add(TexturePages_ForgetDataFile);
}

void TexturePages_ForgetDataFile() {
    // The previous file's textures decode from its image, which is about to
    // be replaced: free them and give their ids back.
    for (int32_t id = 0; id < GR_Texture_TableSize(); ++id) {
        TextureEntry* e = GR_Texture_Find(id);
        if (e == nullptr || e->dataIndex < 0) continue;
        e->dataIndex = -1;
        GR_Texture_Free(id);
    }
    // Resets tables, flags and known addresses in one go, leaving no pointer into the old image
    // here.
    Pages() = AssetsState::TexturePages();
    // The texture groups name themselves with texts in that image too.
    TextureGroup_Reset();
}

void TexturePages_FindFallback() {
    const TPageEntry* entry = EmbeddedImage_Find("fallbacktexture", true);
    // The entry's field is an id only after RewriteEntries has run, so this belongs after the TPAG
    // and TXTR chunks.
    GR_Texture_SetFallback(entry != nullptr ? TPageEntry_TextureId(entry) : -1);
}
