// Skeletal sprite data: building CSkeletonSprite from the SPRT payload or a
// file pair, the atlas page textures (the runtime's texture hooks fed by the
// page source table), destruction and the read-only queries.
#include "engine/assets/skeleton_sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "engine/assets/assets_state.h"
#include "engine/assets/skeleton_builtins.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/assets/spine/spine_animation.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/spine/spine_data.h"
#include "engine/assets/spine/spine_skeleton.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/texture_table.h"
#include "engine/file/file_bytes.h"

namespace {

// Turns atlas and JSON texts into a CSkeletonSprite, and gives each atlas page a texture on the
// way. The page hook takes no page number, so a payload loader first fills the shared page table,
// and the hook then walks it with a cursor while the atlas is being created. A table count of 0
// sends the hook to image files instead, which is why loaders set the count before parsing and
// clear it afterwards. Skeleton_LoadPayload checks the bounds, picks a loader by version and
// records failures.
constexpr uint32_t kFormatRgba8 = 6;

// Where the pages of the skeleton being built come from.
using PageSourceTable = AssetsState::Skeletons::PageSources;
PageSourceTable& Pages() { return Assets_State().skeletons.pages; }

// Copies the bytes because payload words can sit at any offset, where a direct uint32_t read could
// be misaligned.
uint32_t Word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The whole file: from the save area when it is there, else the bundle.
bool ReadWhole(const char* name, std::vector<uint8_t>* out) {
    std::string path;
    if (OSFile_SaveExists(name) && OSFile_MapSave(name, &path)) return File_ReadBytes(path, out);
    if (OSFile_BundleExists(name) && OSFile_MapBundle(name, &path)) return File_ReadBytes(path, out);
    return false;
}

// The size test comes first so that the four-byte compares stay inside the buffer; an empty image
// is refused here too.
bool KnownImageMagic(const uint8_t* data, size_t size) {
    if (size < 4) return false;
    if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return true;
    return std::memcmp(data, "RAW ", 4) == 0 || std::memcmp(data, "GIF8", 4) == 0 ||
           std::memcmp(data, "\x89PNG", 4) == 0 || std::memcmp(data, "fioq", 4) == 0 ||
           std::memcmp(data, "2zoq", 4) == 0;
}

// A texture from encoded image bytes; the page takes the image's size.
void PageFromImage(SkAtlasPage* page, const uint8_t* data, size_t size) {
    if (!KnownImageMagic(data, size)) return;
    const DecodedImage image = Image_Decode(data, size, false);
    if (!image.Ok()) return;
    // The texture gets the decoded image's size: the pixels are that large,
    // whatever the atlas text says.
    const int32_t id = GR_Texture_Create(image.width, image.height, image.pixels.data(), image.pixels.size(),
                                         kFormatRgba8);
    // On each early return the page keeps its size and has no renderer object, which is how
    // SkeletonPage_CreateTexture notices the failure.
    if (id < 0) return;
    // No entry and shared false make the page the texture's owner, so SkeletonPage_DisposeTexture
    // frees it.
    page->rendererObject = new SkeletonPageTexture{nullptr, id, false};
    page->width = image.width;
    page->height = image.height;
}

}  // namespace

void SkeletonPage_CreateTexture(SkAtlasPage* page, const char* path) {
    if (page->atlas != nullptr && page->atlas->rendererObject != nullptr) return;  // asynchronous loads: not here
    PageSourceTable& t = Pages();
    // No payload is being loaded, so the page comes from its own image file. If that can't be read
    // or decoded, the page stays without a renderer object and GetPageTexture answers -1.
    if (t.count == 0) {
        std::vector<uint8_t> data;
        if (path != nullptr && ReadWhole(path, &data)) PageFromImage(page, data.data(), data.size());
        return;
    }
    const size_t i = size_t(t.next);
    if (t.image != nullptr) {
        PageFromImage(page, t.image, t.imageLength);
        // The image gave no texture, so the page falls back on the size stored in the payload.
        if (page->rendererObject == nullptr) {
            page->width = t.width[i];
            page->height = t.height[i];
        }
    } else {
        // Only the small object is new here; the id of -1 tells SkeletonPage_DisposeTexture that
        // there is no texture to free.
        page->rendererObject = new SkeletonPageTexture{t.entry[i], -1, false};
        page->width = t.width[i];
        page->height = t.height[i];
    }
    // The cursor stops at the last record, so an atlas with more pages than the table reuses that
    // record instead of indexing past it. With 2 records, pages 0, 1 and 2 take records 0, 1 and
    // 1.
    if (t.next < t.count - 1) ++t.next;
}

// Every page object is deleted with its atlas; the texture goes with it
// unless it belongs to something else (custom attachments share theirs).
// Data-file page entries are never freed here.
void SkeletonPage_DisposeTexture(SkAtlasPage* page) {
    auto* object = static_cast<SkeletonPageTexture*>(page->rendererObject);
    if (object == nullptr) return;
    if (object->textureId != -1 && !object->shared) GR_Texture_Free(object->textureId);
    delete object;
    page->rendererObject = nullptr;
}

namespace {

// Must run before a loader writes its records, since it makes room for them and rewinds the
// cursor. The arrays only grow: after a 5-page skeleton, a 2-page one leaves old values in records
// 2 to 4, and the count of 2 keeps the cursor away from them. Count 0 switches the hook to image
// files.
void ResetPageTable(int32_t count) {
    PageSourceTable& t = Pages();
    if (int32_t(t.width.size()) < count) {
        t.width.resize(size_t(count));
        t.height.resize(size_t(count));
        t.value.resize(size_t(count));
        t.entry.resize(size_t(count));
    }
    t.count = count;
    t.next = 0;
    t.image = nullptr;
    t.imageLength = 0;
}

// Takes the length explicitly, so the text needs no terminating zero in the file.
std::string Unscrambled(const uint8_t* bytes, uint32_t length) {
    std::string text(reinterpret_cast<const char*>(bytes), length);
    Skeleton_Unscramble(reinterpret_cast<uint8_t*>(text.data()), text.size());
    return text;
}

}  // namespace

// --- scrambling ---------------------------------------------------------------------------------

void Skeleton_Unscramble(uint8_t* bytes, size_t length) {
    // The key depends on the position alone, never on the data, so both directions run through the
    // same sequence: 90, then 90 * 91 = 8190, which is 254 modulo 256, then 2, then 6.
    uint8_t key = kSkeletonScrambleSeed;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = uint8_t(bytes[i] - key);
        key = uint8_t(key * uint8_t(key + 1));
    }
}

// Exact inverse of Skeleton_Unscramble, as byte arithmetic wraps: a first byte of 0x01 becomes
// 0x5B, and subtracting 0x5A gives 0x01 again. The key step has to stay identical in both
// functions.
void Skeleton_Scramble(uint8_t* bytes, size_t length) {
    uint8_t key = kSkeletonScrambleSeed;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = uint8_t(bytes[i] + key);
        key = uint8_t(key * uint8_t(key + 1));
    }
}

// Scans backwards and stops at the first separator it meets, so dots in folder names don't count.
// "a.b/hero.v2.json" gives "a.b/" and "hero.v2"; "hero" gives "" and "hero"; a null path gives two
// empty strings.
void Skeleton_SplitPath(const char* path, std::string* directory, std::string* base) {
    const std::string p = path ? path : "";
    size_t end = p.size(), start = 0;
    bool dotFound = false;
    for (size_t i = p.size(); i-- > 0;) {
        if (p[i] == '/' || p[i] == '\\') {
            start = i + 1;
            break;
        }
        if (p[i] == '.' && !dotFound) {
            dotFound = true;
            end = i;
        }
    }
    *directory = p.substr(0, start);
    *base = p.substr(start, end - start);
}

// --- building -----------------------------------------------------------------------------------------

CSkeletonSprite::~CSkeletonSprite() { Release(); }

// Frees the skeleton data and its reader before the atlas they were made with. Each pointer is
// nulled, so the object can be loaded again or destroyed afterwards.
void CSkeletonSprite::Release() {
    SkSkeletonData_Dispose(skeletonData);
    skeletonData = nullptr;
    SkJsonReader_Dispose(jsonReader);
    jsonReader = nullptr;
    delete clipper;
    clipper = nullptr;
    SkAtlas_Dispose(atlas);
    atlas = nullptr;
}

bool CSkeletonSprite::LoadFromTexts(const char* atlasText, size_t atlasLength, const char* json, size_t jsonLength,
                                    const char* directory) {
    Release();
    std::string error;
    // The null renderer object lets the page hook make textures during this call, so the page
    // table must already be set for the wanted source.
    atlas = SkAtlas_Create(atlasText, atlasLength, directory, nullptr, &error);
    if (atlas == nullptr) {
        // The reader keeps the error text for the caller's report.
        jsonReader = SkJsonReader_Create(nullptr);
        jsonReader->error = error.empty() ? "Invalid atlas" : error;
        return false;
    }
    jsonReader = SkJsonReader_Create(atlas);
    skeletonData = SkJsonReader_ReadData(jsonReader, json, jsonLength);
    // The reader and atlas stay in place after a parse failure: LastError still has its text,
    // while IsValid is false for want of skeleton data.
    if (skeletonData == nullptr) DebugConsole->Output("Error: %s\n", jsonReader->error.c_str());
    return IsValid();
}

bool CSkeletonSprite::LoadFromChunk(const uint8_t* json, uint32_t jsonLength, const uint8_t* atlasText,
                                    uint32_t atlasLength, const uint8_t* pages, int32_t pageCount,
                                    const CSprite* sprite) {
    ResetPageTable(pageCount);
    for (int32_t i = 0; i < pageCount; ++i) {
        // Each record is 12 bytes: width, height, value. Record 2 therefore starts at byte 24,
        // with its height at byte 28.
        Pages().width[size_t(i)] = int32_t(Word(pages + size_t(i) * 12));
        Pages().height[size_t(i)] = int32_t(Word(pages + size_t(i) * 12 + 4));
        Pages().value[size_t(i)] = int32_t(Word(pages + size_t(i) * 12 + 8));
        // Payload page i is matched with the sprite's frame entry i. Past the sprite's entries the
        // page has a size but no texture.
        Pages().entry[size_t(i)] =
            sprite != nullptr && i < sprite->frameEntryCount ? sprite->frameEntries[i] : nullptr;
    }
    const std::string jsonText = Unscrambled(json, jsonLength);
    const std::string atlasTextCopy = Unscrambled(atlasText, atlasLength);
    const bool ok = LoadFromTexts(atlasTextCopy.data(), atlasTextCopy.size(), jsonText.data(), jsonText.size(), "");
    // Clears the count on success and failure alike; otherwise a later load from a file would take
    // its pages from these records.
    Pages().count = 0;
    return ok;
}

bool CSkeletonSprite::LoadFromChunkSinglePage(const uint8_t* json, uint32_t jsonLength, const uint8_t* atlasText,
                                              uint32_t atlasLength, const uint32_t words[3], const uint8_t* image,
                                              size_t imageLength) {
    ResetPageTable(1);
    // The word order differs from the multi-page records: here the value comes first, then width
    // and height.
    Pages().value[0] = int32_t(words[0]);
    Pages().width[0] = int32_t(words[1]);
    Pages().height[0] = int32_t(words[2]);
    Pages().entry[0] = nullptr;
    Pages().image = image;
    Pages().imageLength = imageLength;
    const std::string jsonText = Unscrambled(json, jsonLength);
    const std::string atlasTextCopy = Unscrambled(atlasText, atlasLength);
    const bool ok = LoadFromTexts(atlasTextCopy.data(), atlasTextCopy.size(), jsonText.data(), jsonText.size(), "");
    // Also drops the image pointer, which refers to the caller's buffer and must not outlive this
    // call.
    ResetPageTable(0);
    return ok;
}

bool CSkeletonSprite::LoadFromFile(const char* path) {
    std::string directory, base;
    Skeleton_SplitPath(path, &directory, &base);
    ResetPageTable(0);
    std::vector<uint8_t> atlasBytes, jsonBytes;
    const std::string atlasName = directory + base + ".atlas", jsonName = directory + base + ".json";
    // Both files are read before Release, so a missing one leaves the skeleton already held
    // untouched. Failures after that point leave the object without a valid skeleton.
    if (!ReadWhole(atlasName.c_str(), &atlasBytes) || !ReadWhole(jsonName.c_str(), &jsonBytes)) return false;
    Release();
    std::string error;
    atlas = SkAtlas_Create(reinterpret_cast<const char*>(atlasBytes.data()), atlasBytes.size(), directory.c_str(),
                           nullptr, &error);
    if (atlas == nullptr) {
        DebugConsole->Output("Error: %s\n", error.c_str());
        return false;
    }
    if (!atlas->regions.empty() && !atlas->pages.empty()) {
        const SkAtlasRegion& r = *atlas->regions.front();
        const SkAtlasPage& p = *atlas->pages.front();
        DebugConsole->Output("First region name: %s, x: %d, y: %d\n", r.name.c_str(), r.x, r.y);
        DebugConsole->Output("First page name: %s, size: %d, %d\n", p.name.c_str(), p.width, p.height);
    }
    jsonReader = SkJsonReader_Create(atlas);
    skeletonData =
        SkJsonReader_ReadData(jsonReader, reinterpret_cast<const char*>(jsonBytes.data()), jsonBytes.size());
    if (skeletonData == nullptr) {
        DebugConsole->Output("Error: %s\n", jsonReader->error.c_str());
        return false;
    }
    if (skeletonData->defaultSkin != nullptr) {
        DebugConsole->Output("Default skin name: %s\n", skeletonData->defaultSkin->name.c_str());
    }
    return true;
}

// --- queries ---------------------------------------------------------------------------------------------

int32_t CSkeletonSprite::GetPageCount() const { return atlas ? int32_t(atlas->pages.size()) : 0; }

int64_t CSkeletonSprite::GetPageTexture(int32_t n) const {
    if (atlas == nullptr || atlas->pages.empty()) return -1;
    // Out-of-range numbers are not errors: with 3 pages, -1 and 3 both give page 0.
    if (n < 1 || size_t(n) >= atlas->pages.size()) n = 0;
    const auto* object = static_cast<const SkeletonPageTexture*>(atlas->pages[size_t(n)]->rendererObject);
    if (object == nullptr) return -1;
    // A data-file entry wins over the page's own id, which is -1 for such pages.
    return object->entry != nullptr ? TPageEntry_TextureId(object->entry) : object->textureId;
}

const char* CSkeletonSprite::LastError() const { return jsonReader ? jsonReader->error.c_str() : ""; }

std::vector<std::string> CSkeletonSprite::GetSlotAttachmentNames(const char* slotName) const {
    std::vector<std::string> out;
    if (skeletonData == nullptr || slotName == nullptr) return out;
    const SkSlotData* slot = skeletonData->FindSlot(slotName);
    if (slot == nullptr) return out;
    // Skins can repeat a name for the same slot; the set merges these and sorts them.
    std::set<std::string> names;
    for (const auto& skin : skeletonData->skins) {
        for (const SkSkinEntry& e : skin->entries) {
            if (e.slotIndex == slot->index) names.insert(e.name);
        }
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> CSkeletonSprite::AnimationNames() const {
    std::vector<std::string> out;
    if (skeletonData) for (const auto& a : skeletonData->animations) out.push_back(a->name);
    return out;
}
std::vector<std::string> CSkeletonSprite::SkinNames() const {
    std::vector<std::string> out;
    if (skeletonData) for (const auto& s : skeletonData->skins) out.push_back(s->name);
    return out;
}
std::vector<std::string> CSkeletonSprite::BoneNames() const {
    std::vector<std::string> out;
    if (skeletonData) for (const auto& b : skeletonData->bones) out.push_back(b->name);
    return out;
}
std::vector<std::string> CSkeletonSprite::SlotNames() const {
    std::vector<std::string> out;
    if (skeletonData) for (const auto& s : skeletonData->slots) out.push_back(s->name);
    return out;
}

float CSkeletonSprite::FirstAnimationDuration() const {
    return skeletonData && !skeletonData->animations.empty() ? skeletonData->animations.front()->duration : 0.0f;
}

// --- the SPRT payload ----------------------------------------------------------------------------------

int32_t Skeleton_LoadErrorCount() { return Assets_State().skeletons.loadErrors; }
// The pointer refers to the stored string, so it holds only until the next failure or reset
// changes that text.
const char* Skeleton_LastLoadError() { return Assets_State().skeletons.lastLoadError.c_str(); }
void Skeleton_ResetLoadErrors() {
    Assets_State().skeletons.loadErrors = 0;
    Assets_State().skeletons.lastLoadError.clear();
}

// Returns false only when the payload doesn't fit in the file, and then the sprite is left
// unchanged. A skeleton that fits but fails to parse still returns true, so loading goes on.
bool Skeleton_LoadPayload(CSprite* sprite, const uint8_t* file, size_t fileSize, uint32_t offset, char* error,
                          size_t errorSize) {
    // Subtracts rather than adds, so huge lengths can't wrap around: in a 100-byte file, 20 bytes
    // at 90 fail because only 10 remain.
    auto has = [fileSize](uint64_t at, uint64_t bytes) { return at <= fileSize && bytes <= fileSize - at; };
    auto fail = [&](const char* text) {
        std::snprintf(error, errorSize, "sprite at payload %u: %s", offset, text);
        return false;
    };
    if (!has(offset, 16)) return fail("truncated skeleton header");
    const uint32_t version = Word(file + offset);
    const uint32_t jsonLength = Word(file + offset + 8), atlasLength = Word(file + offset + 12);
    uint64_t at = uint64_t(offset) + 16;
    if (version >= 4) return true;  // a later format: no skeleton
    auto* skeleton = new CSkeletonSprite();
    bool built = false;
    if (version <= 1) {
        if (!has(at, 12)) {
            delete skeleton;
            return fail("truncated skeleton page values");
        }
        const uint32_t words[3] = {Word(file + at), Word(file + at + 4), Word(file + at + 8)};
        at += 12;
        // Widened to 64 bits before adding, as the sum of two 32-bit lengths could overflow.
        if (!has(at, uint64_t(jsonLength) + atlasLength)) {
            delete skeleton;
            return fail("skeleton texts run past the end of the file");
        }
        const uint8_t* json = file + at;
        const uint8_t* atlasText = json + jsonLength;
        const uint64_t image = at + uint64_t(jsonLength) + atlasLength;
        // No image length is stored, so the decoder is given everything up to the end of the file.
        built = skeleton->LoadFromChunkSinglePage(json, jsonLength, atlasText, atlasLength, words, file + image,
                                                  size_t(fileSize - image));
    } else {
        if (!has(at, 4)) {
            delete skeleton;
            return fail("truncated skeleton page count");
        }
        const uint32_t pages = Word(file + at);
        at += 4;
        // The cap also keeps the count within int32_t for the cast below. The texts come first,
        // then the page records.
        if (pages > 65536 || !has(at, uint64_t(jsonLength) + atlasLength + uint64_t(pages) * 12)) {
            delete skeleton;
            return fail("skeleton texts or pages run past the end of the file");
        }
        const uint8_t* json = file + at;
        const uint8_t* atlasText = json + jsonLength;
        built = skeleton->LoadFromChunk(json, jsonLength, atlasText, atlasLength, atlasText + atlasLength,
                                        int32_t(pages), sprite);
    }
    // The sprite takes the skeleton even when building failed, and LastError is read from it
    // below.
    sprite->skeleton = skeleton;
    if (!built) {
        char message[1024];
        std::snprintf(message, sizeof(message), "Spine Error Detected: %s - %s\n",
                      sprite->name != nullptr ? sprite->name : "<undefined>", skeleton->LastError());
        const char* bar = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
        ReleaseConsole->Output("%s%s%s%s%s", bar, bar, message, bar, bar);
        ++Assets_State().skeletons.loadErrors;
        Assets_State().skeletons.lastLoadError = skeleton->LastError();
    }
    return true;
}

void Skeleton_SlotSetup(const CSkeletonSprite* skeleton, const char* slot, std::string* bone,
                        std::string* attachment) {
    const SkSlotData* data =
        skeleton && skeleton->skeletonData && slot ? skeleton->skeletonData->FindSlot(slot) : nullptr;
    // An unknown slot leaves both outputs as they were, and a slot without a setup attachment
    // leaves *attachment alone, so callers should set defaults first.
    if (data == nullptr) return;
    *bone = data->bone->name;
    if (!data->attachmentName.empty()) *attachment = data->attachmentName;
}
