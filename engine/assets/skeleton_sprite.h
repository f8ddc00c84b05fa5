// Skeletal sprites: CSkeletonSprite, the shared read-only half of a sprite
// of type 2 (skeleton data, atlas with page textures, the clipper drawing
// uses), built from the SPRT payload or from a .json/.atlas file pair, and
// the queries the builtins and sprite information make of it. Drawing is
// engine/draw/skeleton_draw.cpp; the per-instance pose is
// skeleton_instance.h.
//
// Conventions
// - Main thread only.
// - The skeleton runtime is engine/assets/spine; this file makes and frees
//   its atlas pages' textures.
// - Every CSkeletonInstance made from a sprite must be gone before the
//   sprite's CSkeletonSprite is destroyed (they share the skeleton data).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TPageEntry;
struct SkAtlas;
struct SkAtlasPage;
struct SkJsonReader;
struct SkSkeletonData;
struct SkClipper;
class CSprite;

// The renderer object on every atlas page.
struct SkeletonPageTexture {
    TPageEntry* entry = nullptr;  // a page of the data file, or null
    int32_t textureId = -1;       // a texture made for this page
    bool shared = false;          // never freed with the page
};

class CSkeletonSprite {
public:
    CSkeletonSprite() = default;
    ~CSkeletonSprite();
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

    SkJsonReader* jsonReader = nullptr;
    SkSkeletonData* skeletonData = nullptr;
    SkAtlas* atlas = nullptr;
    SkClipper* clipper = nullptr;
    bool premultiplied = false;

    // S = 2 or 3 payload: the scrambled `json` (J bytes) and `atlasText` (A
    // bytes) are unscrambled into copies (the file image stays as loaded);
    // `pages` holds P records of three words (unaligned).
    bool LoadFromChunk(const uint8_t* json, uint32_t jsonLength, const uint8_t* atlasText, uint32_t atlasLength,
                       const uint8_t* pages, int32_t pageCount, const CSprite* sprite);
    // S = 0 or 1 payload: one page whose image bytes follow the atlas text
    // (decoded into the page's texture).
    bool LoadFromChunkSinglePage(const uint8_t* json, uint32_t jsonLength, const uint8_t* atlasText,
                                 uint32_t atlasLength, const uint32_t words[3], const uint8_t* image,
                                 size_t imageLength);
    // "<dir><base>.atlas" and "<dir><base>.json" for a path "<dir><base>.<ext>".
    bool LoadFromFile(const char* path);
    // The same from texts in memory (directory for the page files).
    bool LoadFromTexts(const char* atlasText, size_t atlasLength, const char* json, size_t jsonLength,
                       const char* directory);

    bool IsValid() const { return jsonReader != nullptr && skeletonData != nullptr && atlas != nullptr; }
    int32_t GetPageCount() const;
    // Texture value of page n (below 1 and past the last give page 0); -1 without one.
    int64_t GetPageTexture(int32_t n) const;
    bool IsPremultiplied() const { return premultiplied; }
    // The reader's last error ("" when none).
    const char* LastError() const;
    // Names of every attachment any skin holds for the slot, sorted, unique.
    std::vector<std::string> GetSlotAttachmentNames(const char* slotName) const;
    // Names in data order (animations, skins, bones, slots).
    std::vector<std::string> AnimationNames() const;
    std::vector<std::string> SkinNames() const;
    std::vector<std::string> BoneNames() const;
    std::vector<std::string> SlotNames() const;
    // Duration in seconds of the first animation (0 without one).
    float FirstAnimationDuration() const;

    // Drawing (engine/draw/skeleton_draw.cpp). Angles in degrees,
    // colours 0xBBGGRR.
    void Draw(float frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    void DrawPose(const char* animation, const char* skin, float frame, float x, float y, float xscale, float yscale,
                  float angle, uint32_t colour, float alpha, class CInstance* instance);
    void DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale, float yscale,
                  float angle, uint32_t colour, float alpha);
    void DrawInstanceCopy(const struct CSkeletonInstance* source, const char* animation, const char* skin, float frame,
                          float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    void DrawCollision(const char* animation, float frame, float x, float y, float xscale, float yscale, float angle,
                       const CSprite* sprite);
    void DrawSkeleton(const struct SkSkeleton* skeleton, uint32_t colour, float alpha, float angle, float cx, float cy);

private:
    void Release();
};

// An atlas page's texture: from the data file's page table while a skeletal
// SPRT payload loads, else from the image file at `path` (save area, then
// bundle), the page taking the image's size; nothing for asynchronous loads
// (the page's atlas has a renderer object). Dispose frees what create made,
// except textures shared with something else and data-file page entries.
void SkeletonPage_CreateTexture(SkAtlasPage* page, const char* path);
void SkeletonPage_DisposeTexture(SkAtlasPage* page);

// The fixed seed of the payload's byte scrambling, and the two directions.
constexpr uint8_t kSkeletonScrambleSeed = 0x5A;
void Skeleton_Unscramble(uint8_t* bytes, size_t length);
void Skeleton_Scramble(uint8_t* bytes, size_t length);

// Splits "<dir><base>.<ext>" at the last dot before the last separator.
void Skeleton_SplitPath(const char* path, std::string* directory, std::string* base);

// The skeletal SPRT payload at `offset` (after the page list) into the sprite.
bool Skeleton_LoadPayload(CSprite* sprite, const uint8_t* file, size_t fileSize, uint32_t offset, char* error,
                          size_t errorSize);

// Asynchronous loads (sprite_add_ext with a ".json" name): gives the request
// a new CSkeletonSprite and reads and parses "<dir><base>.atlas" and
// "<dir><base>.json" on a worker; the request then reads its recorded atlas
// pages (state 2), or fails with state 13 (12 without a skeleton).
struct SpriteLoadRequest;
bool SkeletonLoad_Start(SpriteLoadRequest* request, const char* name);
// Gives the atlas pages of an asynchronously loaded skeleton their textures
// from the page files the request read (and decoded); false when the request
// holds no skeleton being loaded.
bool SkeletonLoad_FinishPages(SpriteLoadRequest* request);

// Skeletons of the loaded sprites that could not be built: how many since the
// last reset (each sprite chunk load starts again) and the last error text
// ("" when none).
int32_t Skeleton_LoadErrorCount();
const char* Skeleton_LastLoadError();
void Skeleton_ResetLoadErrors();
