// The assets area's one set of run-time state: the sprite, background and
// font tables, the asset tags, the FreeType library and its settings, the
// built-in images' textures, the nine-slice objects' bookkeeping, the
// skeletons' drawing and loading state, and the texture pages, groups, load
// manager and debug level. Internal to engine/assets: included by its .cpp
// files and by tests.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/builtin_images.h"
#include "engine/assets/texture_group.h"
#include "engine/memory/hash_map.h"

class CBackground;
class CFontQX;
class CInstance;
class CSprite;
class Sprite_GCProxy;
class TextureLoadManager;
class ZMObjectBase;
struct CShader;
struct CSkeletonInstance;
struct FT_LibraryRec_;
struct GpuTexture;
struct TPageEntry;

// The FreeType library handle, the spread currently set on its "bsdf"
// module, the anti-alias and SDF drawing switches with the sampler state an
// SDF draw replaced, and the folder searched for system fonts
// (freetype_font.cpp, freetype_glyph_cache.cpp, the font builtins).
struct FreeTypeState {
    FT_LibraryRec_* library = nullptr;
    int32_t defaultSpread = 8;
    int32_t currentSpread = 8;
    bool antiAlias = true;
    CShader* sdfShader = nullptr;
    bool sdfMode = false;
    int32_t savedStage = 0;
    uint32_t savedMagFilter = 0;
    uint32_t savedMinFilter = 0;
    std::string systemFolder;
};

// A collector root held by the assets area, trusted while the collector's
// root epoch is the one it was made in (slot compaction may move it).
struct AssetsPrototypeHolder {
    ZMObjectBase* object = nullptr;
    uint32_t epoch = 0;
};

// The whole run-time state of the assets area; Assets_ResetState() brings
// it back to its start-up values.
struct AssetsState {
    // The sprite table (sprite_table.cpp): filled by the SPRT loader and by
    // the sprites made while the game runs, emptied by a new load and at
    // shut-down. A sprite's name is the same pointer as its `names` entry.
    struct Sprites {
        std::vector<CSprite*> sprites;  // null: deleted or empty slot
        std::vector<char*> names;       // owned
        CHashMap<const char*, int32_t> byName;
    } sprites;

    // The backgrounds and tile sets (background.cpp): filled by the BGND
    // loader and by additions, freed by a new load and at shut-down.
    struct Backgrounds {
        std::vector<CBackground*> records;  // null: empty slot
        std::vector<char*> names;           // owned copies
    } backgrounds;

    // The asset tags (asset_tags.cpp): assets in the order they were first
    // tagged, and every tag text known (loaded with the game or added
    // since). Filled by the TAGS loader and the tag builtins.
    struct Tags {
        struct TaggedAsset {
            uint32_t id;
            std::vector<std::string> tags;
        };
        std::vector<TaggedAsset> assets;
        std::unordered_map<uint32_t, size_t> byId;
        std::unordered_set<std::string> known;
    } tags;

    // The font table by id (font_table.cpp): fonts of the FONT chunk and
    // fonts added while the game runs; freed by a new load and at shut-down.
    struct FontSlot {
        CFontQX* font = nullptr;
        std::string name;
        bool named = false;
    };
    std::vector<FontSlot> fonts;

    // The FreeType library and settings: opened at font start-up, closed at
    // font shut-down; the settings are changed by the font builtins.
    FreeTypeState freeType;

    // The built-in images' GPU textures (builtin_images.cpp): made on first
    // use, freed at graphics shut-down. `texturesGeneration` is the texture
    // records' generation they were made in (records deleted wholesale are
    // forgotten, not freed again).
    struct BuiltinImages {
        GpuTexture* textures[BUILTIN_IMAGE_COUNT] = {};
        uint32_t texturesGeneration = 0;
    } builtinImages;

    // The nine-slice objects (nine_slice.cpp): the live sprite proxies (a
    // proxy the collector has freed is not touched through its sprite) and
    // the shared prototype. Proxies are made and freed with the collector's
    // objects, possibly on its thread, hence the lock; they belong to the
    // collector and leave the set as it frees them, so the reset keeps them.
    struct NineSlice {
        std::mutex proxyLock;
        std::unordered_set<Sprite_GCProxy*> proxies;
        AssetsPrototypeHolder prototype;
    } nineSlice;

    // Skeletal sprites. The instance being drawn (animation events reach it)
    // and its event map, set during a draw; the count of open busy scopes
    // and the skeleton instances freed inside them, deleted when the last
    // scope closes (skeleton_instance.cpp). The page sources of the skeleton
    // being built and the load errors of the current SPRT load
    // (skeleton_sprite.cpp). The runtime's y-down switch, set before every
    // pose (spine/spine_skeleton.cpp).
    struct Skeletons {
        int32_t eventDataMap = -1;
        CInstance* drawingInstance = nullptr;
        int32_t busy = 0;
        std::vector<CSkeletonInstance*> graveyard;
        // Where the pages of the skeleton being built come from. `count` 0: files.
        struct PageSources {
            int32_t count = 0;
            int32_t next = 0;
            std::vector<int32_t> width, height, value;
            std::vector<TPageEntry*> entry;
            // The single page of an S <= 1 payload: its image bytes.
            const uint8_t* image = nullptr;
            size_t imageLength = 0;
        } pages;
        int32_t loadErrors = 0;
        std::string lastLoadError;
        bool yDown = false;
    } skeletons;

    // The texture pages of the data file (texture_page.cpp): texture id per
    // page, the TPAG entries as file offsets, every page entry known to be
    // real, the embedded images; set by the TPAG, TXTR and EMBI loaders,
    // forgotten at the start of a new load.
    struct TexturePages {
        struct EmbeddedImage {
            const char* name;
            const TPageEntry* entry;
        };
        std::vector<int32_t> pageTable;
        std::vector<uint32_t> entryOffsets;
        std::unordered_set<const void*> knownEntries;
        std::vector<EmbeddedImage> embedded;
        bool pagesLoaded = false;
        bool entriesRewritten = false;
    } texturePages;

    // The texture groups (texture_group.cpp): made by the TGIN loader,
    // updated as their pages load, freed at a new load and graphics shut-down.
    std::vector<TextureGroup> textureGroups;

    // The texture load manager (texture_load_manager.cpp): made on first use,
    // destroyed at graphics shut-down. The guard keeps its existence steady
    // against worker callbacks arriving while it is destroyed. Lock order:
    // the guard, then the manager's lock; the main thread reads the pointer
    // without the guard once the manager exists.
    struct LoadManager {
        std::mutex guard;
        std::atomic<TextureLoadManager*> manager{nullptr};
    } loadManager;

    // texture_debug_messages' level (texture_builtins.cpp).
    int32_t textureDebugMessages = 0;
};

extern AssetsState g_assetsState;
inline AssetsState& Assets_State() { return g_assetsState; }
// Brings the whole assets area back to its start-up state: destroys the
// texture load manager, frees every sprite, background, font and pending
// skeleton instance, closes FreeType, forgets the tags, texture pages,
// groups and built-in textures, and restores the settings (tests, shut-down).
void Assets_ResetState();
