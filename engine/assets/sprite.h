// Sprite resource: the CSprite record, the process-wide sprite table (by
// index and by name), the SPRT chunk loader, collision-mask storage and the
// mask-based bounding box instance collision uses.
//
// Conventions
// - Main thread only.
// - Sprites loaded from the data file point into the loaded file image
//   (frame entries, stored masks); sprites made at run time own their memory.
// - The table only grows: a new sprite is appended at the old count; a
//   deleted slot stays empty and is never reused.
// - Out-of-range or empty indexes give null, false, -1 or "<undefined>";
//   nothing is reported.
#pragma once

#include <cstddef>
#include <cstdint>

struct TPageEntry;
class CInstance;
struct InstanceSpriteInfo;
class CBitmap32;
class CSkeletonSprite;
class CSequence;
class CNineSliceData;
class Sprite_GCProxy;
class TBitmap;
class IBitmapLoader;
struct SpriteLoadRequest;
struct CollisionSpriteMask;
struct CollisionFrameMask;
struct CollisionBox;
class IMaskProvider;

// One run-time collision mask (rows of (width + 7) / 8 bytes, bit 7 leftmost).
struct SpriteMask {
    int32_t byteSize = 0;
    uint8_t* bits = nullptr;
};

struct SpriteBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

enum SpriteType : int32_t { SPRITE_BITMAP = 0, SPRITE_VECTOR = 1, SPRITE_SKELETAL = 2 };

class CSprite {
public:
    CSprite();
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    int32_t generatedMaskCount = 0;
    SpriteMask* generatedMasks = nullptr;
    int32_t bitmapCount = 0;
    CBitmap32** bitmaps = nullptr;
    int32_t textureCount = 0;
    int32_t* textureIds = nullptr;
    TPageEntry** frameEntries = nullptr;   // by frame; into the file, or owned
    int32_t frameEntryCount = 0;           // entries of frameEntries (the array is always the sprite's)
    CSkeletonSprite* skeleton = nullptr;
    const uint8_t* fileMasks = nullptr;    // masks stored in the data file
    char* name = nullptr;                  // same pointer as the table's name
    void** vectorShapes = nullptr;
    void* vectorInfo = nullptr;
    CSequence* sequence = nullptr;
    CNineSliceData* nineSlice = nullptr;
    Sprite_GCProxy* gcProxy = nullptr;
    int32_t vectorShapeCount = 0;
    int32_t bboxMode = 0;                  // 0 automatic, 1 full image, 2 manual
    SpriteBox bbox;                        // right and bottom inclusive
    int32_t frameCount = 0;                // 2147483647 for skeletal sprites
    int32_t width = 1, height = 1;
    int32_t xOrigin = 0, yOrigin = 0;
    int32_t cullRadius = 0;
    int32_t ownedEntryCount = 0;
    int32_t index = 0;
    int32_t fileMaskCount = 0;
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;         // 0 frames per second, 1 per game frame
    int32_t type = SPRITE_BITMAP;
    bool fromDataFile = false;
    int32_t collisionKind = 1;             // 0 rect, 1 precise, 2 rotated rect, 3 skeleton
    bool masksGenerated = false;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    bool separateMasks = true;
    bool ownsFrameEntries = false;

    // Back to the empty state (fields as after construction, except that
    // fromDataFile, playbackSpeed and separateMasks keep their values).
    void Clear();
    // Fills the sprite from one SPRT entry at `entry` (offset of the entry in
    // the file image). False, with a message in `error`, for an entry whose
    // counts or offsets do not fit the file.
    bool LoadFromChunk(const uint8_t* file, size_t fileSize, uint32_t entry, char* error, size_t errorSize);
    // LoadFromChunk for a sprite fresh from its constructor (nothing to reset).
    bool LoadNewFromChunk(const uint8_t* file, size_t fileSize, uint32_t entry, char* error, size_t errorSize);
    // Mask bits of a frame, or null (no masks).
    const uint8_t* GetCollisionMask(int32_t frame) const;
    // True when `bits` is null or pixel (x, y) is set; false outside the frame.
    bool MaskBit(int32_t x, int32_t y, const uint8_t* bits) const;
    // Bytes per mask row and per mask.
    int32_t MaskRowBytes() const { return (width + 7) >> 3; }
    int32_t MaskBytes() const { return MaskRowBytes() * height; }
    // Mask box relative to the origin for the scale.
    SpriteBox ComputeBBox(float xscale, float yscale) const;
    void ComputeCullRadius();
    // Texture-page entry of a frame (wrapped into the frame count), or null.
    const TPageEntry* GetFrameEntry(int32_t frame) const;
    // The frame's texture as a texture value: the entry's address, else the
    // frame's texture id; -1 for vector sprites and sprites without frames.
    intptr_t GetFrameTexture(int32_t frame) const;
    // Visible area of a frame (left, top, right, bottom); all 0 when out of range.
    SpriteBox GetFrameBounds(int32_t frame) const;
    // Textures and owned texture-page entries of run-time sprites (bitmaps).
    void CreateTextures();
    void CreateFrameEntries();
    void FreeTextures();
    void FreeGeneratedMasks();
    // Replaces the generated masks with `count` masks of MaskBytes() bytes
    // each (zeroed); the sprite owns them.
    void AllocateGeneratedMasks(int32_t count);
    void SetNineSlice(CNineSliceData* data);
    // Run-time frames: takes ownership of the bitmaps (replacing any).
    void SetBitmaps(CBitmap32** bitmaps, int32_t count);

    // Drawing (engine/draw/sprite_draw.cpp). Angles in degrees; colours
    // 0xBBGGRR.
    void Draw(float imageIndex, float x, float y, float xscale, float yscale, float angle, uint32_t colour, float alpha);
    void DrawInstance(CInstance* instance);
    void DrawSimple(float imageIndex, float x, float y);
    void DrawInstanceSimple(CInstance* instance);
    void DrawStretched(int32_t frame, float x, float y, float width, float height, uint32_t colour, float alpha);
    void DrawPart(int32_t frame, float left, float top, float width, float height, float x, float y, float xscale,
                  float yscale, uint32_t colour, float alpha);
    void DrawGeneral(int32_t frame, float left, float top, float width, float height, float x, float y, float xscale,
                     float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
    void DrawPos(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                 uint32_t colour, float alpha);
    void DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled, float areaLeft,
                   float areaTop, float areaWidth, float areaHeight, uint32_t colour, float alpha);
    void DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                         float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour, float alpha);

    // --- Boxes and run-time masks (sprite_bbox.cpp) ---------------------------
    // Recomputes `bbox` by `bboxMode` (and the cull radius).
    void UpdateBBox();
    // Modes 0-2 only, and only when the mode changes.
    void SetBBoxMode(uint32_t mode);
    // Manual mode (2) only.
    void SetBBox(const SpriteBox& rect);
    // One precise mask per frame from the bitmaps (precise, transparent
    // bitmap sprites with bitmaps and entries of their own).
    void CreatePreciseMasks();
    // sprite_collision_mask: box mode and box, then masks of `kind` (0
    // precise, 1 rectangle (none), 2 ellipse, 3 diamond). `tolerance` is
    // compared with whole pixel values, so it arrives shifted into the
    // alpha byte.
    void SetCollisionMask(bool separate, int32_t bboxMode, const SpriteBox& rect, int32_t kind, uint32_t tolerance);
    // One frame's mask of `kind` into `mask` (cleared first), ORed with
    // `other` when given.
    void BuildMask(const SpriteMask* other, SpriteMask* mask, const CBitmap32* bitmap, int32_t kind) const;

    // --- Run-time loading (sprite_runtime_load.cpp) -------------------------------
    // A script file name (save area first, then the program's folder);
    // false when missing, unreadable or not an image.
    bool LoadFromFile(const char* name, int32_t frames, bool precise, bool removeback, bool smooth, int32_t xorig,
                      int32_t yorig, bool keepAlpha);
    // `width` x `height` RGBA pixels cut into `frames` columns; false when
    // the strip cannot be cut.
    bool LoadFromPixels(const uint8_t* rgba, int32_t width, int32_t height, int32_t frames, bool precise,
                        bool removeback, bool smooth, int32_t xorig, int32_t yorig, bool keepAlpha);
    bool LoadStrip(const IBitmapLoader* loader, bool removeback, bool smooth, int32_t frames, bool keepAlpha);
    // sprite_add_ext: the sprite from a decoded load request (main thread).
    bool BuildFromLoadRequest(SpriteLoadRequest* request);

    // --- Copying and editing (sprite_edit.cpp) -----------------------------------
    void LoadFromBitmap(const TBitmap* bitmap, int32_t kind, bool removeback, bool smooth, bool preload,
                        int32_t xorig, int32_t yorig, bool keepAlpha);
    void AddFromBitmap(const TBitmap* bitmap, bool removeback, bool smooth, bool keepAlpha);
    // sprite_merge: false (and a runtime error) for a destination loaded
    // from the data file.
    bool AddFromSprite(const CSprite* src);
    void Assign(const CSprite* src);
    // A new bitmap of a frame read back from its texture page, or null.
    CBitmap32* GenerateBitmapDataForFrame(int32_t frame) const;
    bool RegenerateBitmaps();
    // A new 32-bit copy of a frame's bitmap, or null.
    TBitmap* GetFrameBitmap(int32_t frame) const;
    void SetAlphaFromSprite(const CSprite* src);
    // True when the frame entries are the data file's (shared, not owned).
    bool SharesFileEntries() const { return frameEntries != nullptr && !ownsFrameEntries; }

private:
    void FreeOwnedEntries();
    void FreeBitmaps();
};

// Value wrapped into [0, count) (unchanged when count <= 0 or already inside).
float Math_WrapFrame(float value, float count);

// --- the table ------------------------------------------------------------------
CSprite* Sprite_Data(int32_t index);
bool Sprite_Exists(int32_t index);
int32_t Sprite_Find(const char* name);
const char* Sprite_GetName(int32_t index);
// Number of slots (deleted or empty slots included): indexes run 0..slots-1.
int32_t Sprite_SlotCount();
// The sprite's facts as the instances use them; false when it does not exist.
bool Sprite_InstanceInfo(int32_t index, InstanceSpriteInfo* out);
// Number of non-empty slots.
int32_t Sprite_Count();
// Frame count of a sprite; 0 when it does not exist.
int32_t Sprite_GetFrameCount(int32_t index);

// SPRT loader (chunk loader signature, see engine/host/chunk_loaders.h).
bool Sprite_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
void Sprite_ClearAll();
void Sprite_InitTextures();
bool Sprite_Delete(int32_t index);
// Appends an empty sprite named "__newsprite%d" (its index); returns it.
int32_t Sprite_NewEmpty();
// Appends `sprite` (taking ownership) under `name` (null: "__newsprite%d").
int32_t Sprite_Add(CSprite* sprite, const char* name);
// Gives the last slot up again (a run-time load that failed): the count
// shrinks by one. Nothing unless `index` is the last slot.
void Sprite_GiveUpSlot(int32_t index);
// Puts `sprite` into slot `index` (an empty slot, or replacing the sprite
// there, which is deleted) under the slot's name.
void Sprite_SetSlot(int32_t index, CSprite* sprite);
// Marks the boxes of instances of the current room showing the sprite for
// refresh (run-time changes to frames, size or origin). A sprite's sequence
// is read by the sequence player through Sequence_Provider
// (engine/code/sequence_provider.h).
void Sprite_NotifyChanged(int32_t index);

// Registers the SPRT loader, points the sprite seams of objects and rooms at
// this table and installs the collision masks' provider. Called once at
// start-up.
void Sprite_Install();

// The collision masks of this table, as the mask provider answers them
// (engine/object/mask_provider.h): false when the sprite does not exist / the
// frame has no bitmap / the sprite has no enabled nine-slice.
bool Sprite_CollisionMask(int32_t index, CollisionSpriteMask* out);
bool Sprite_FrameMask(int32_t index, int32_t frame, CollisionFrameMask* out);
bool Sprite_NineSliceBox(int32_t index, float xscale, float yscale, CollisionBox* out);
// The collision masks' provider of the sprites and skeletons
// (collision_masks.cpp), and its install (the start-up).
IMaskProvider& Mask_EngineProvider();
void Mask_InstallProvider();
