// The texture load manager: every on-demand load of texture pages, whole
// texture groups and sprites loaded from files runs through it as a request
// that advances one step per frame on the main thread, while file reads and
// image decoding run on job-manager workers whose callbacks move the request
// on.
//
// Conventions
// - The request lists are guarded by the manager's recursive lock
//   ("TextureLoadMutex"); worker callbacks find their request by id under it
//   and change nothing when it is gone. States are written atomically.
// - With `async` a step makes one transition and a new request joins its
//   list; without it the step runs the request to completion.
// - Page files are read from the save area when they exist there, else from
//   the program's folder; names that leave either area are refused.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/memory/mutex.h"

struct TextureEntry;
struct TPageEntry;

struct TextureLoadRequest {
    int32_t id = 0;
    int32_t texture = -1;
    bool prefetch = true;
    std::string fileName;
    std::vector<uint8_t> data;
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
    int32_t decoder = -1;  // 1 PNG, 2 compressed, 3 GIF, 4 JPEG
    std::atomic<int32_t> state{0};
    bool cancelled = false;
    TextureEntry* entry = nullptr;
    TextureLoadRequest* next = nullptr;
    TextureLoadRequest* previous = nullptr;
};

struct GroupLoadRequest {
    int32_t id = 0;
    int32_t group = -1;
    bool prefetch = true;
    std::atomic<int32_t> state{0};
    bool cancelled = false;
    GroupLoadRequest* next = nullptr;
    GroupLoadRequest* previous = nullptr;
};

// One file (or URL) loaded into a sprite at run time: read and decoded by
// the load manager, its frames built into the sprite (CSprite::
// BuildFromLoadRequest) once decoded.
struct SpriteLoadRequest {
    int32_t id = 0;
    int32_t sprite = -1;
    int32_t frameCount = 0;
    int32_t xOrigin = 0, yOrigin = 0;
    bool prefetch = true;
    std::string url;
    std::vector<uint8_t> data;
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
    int32_t responseCode = 200;
    std::vector<TPageEntry*> frames;  // owned until the sprite takes them
    float bbox[4] = {0, 0, 0, 0};     // left, top, right, bottom of the opaque pixels
    // Sub-files of a skeletal sprite (atlas page images).
    struct SubFile {
        std::string name;
        std::vector<uint8_t> data;
        std::vector<uint8_t> pixels;
        int32_t width = 0, height = 0;
    };
    std::vector<SubFile> subFiles;
    // A skeletal sprite being loaded (".json" with its ".atlas"): owned here
    // until the sprite takes it; the reader's error when parsing failed.
    class CSkeletonSprite* skeleton = nullptr;
    std::string loadError;
    std::atomic<int32_t> pendingReads{0};
    int32_t decodeToken = -1;
    std::atomic<int32_t> state{0};
    bool spriteDeleted = false;
    bool framesTaken = false;
    SpriteLoadRequest* next = nullptr;
    SpriteLoadRequest* previous = nullptr;
    ~SpriteLoadRequest();
};

template <typename T>
struct TextureRequestList {
    T* head = nullptr;
    T* tail = nullptr;
    int32_t count = 0;
};

class TextureLoadManager {
public:
    TextureLoadManager() = default;
    ~TextureLoadManager();
    TextureLoadManager(const TextureLoadManager&) = delete;
    TextureLoadManager& operator=(const TextureLoadManager&) = delete;

    void InitLock();
    Mutex& Lock() { return m_lock; }

    bool LoadGroup(int32_t index, bool prefetch, bool async);
    bool UnloadGroup(int32_t index);
    // The per-frame step: texture requests, then sprite requests, then group
    // requests, each stepped once; finished ones are removed.
    void Update();

    bool StepTextureRequest(TextureLoadRequest* request, bool async);
    bool StepGroupRequest(GroupLoadRequest* request, bool async);
    bool StepSpriteRequest(SpriteLoadRequest* request, bool async);
    // Makes a new request and takes its first step; with async the list
    // keeps it, otherwise it has run to its end and is gone.
    void RunTextureRequest(int32_t texture, bool prefetch, bool async);
    void RunGroupRequest(int32_t group, bool prefetch, bool async);

    TextureLoadRequest* FindTextureRequest(int32_t id);
    SpriteLoadRequest* FindSpriteRequest(int32_t id);
    // Id of a pending request for the group (with prefetch only one that
    // prefetches too), or -1.
    int32_t FindGroupRequest(int32_t group, bool prefetch);
    // Id of a pending prefetching request for the texture, or -1.
    int32_t FindPendingTextureRequest(int32_t texture);

    void CancelGroupLoads(int32_t group, bool cascade);
    void CancelTextureLoads(int32_t texture, bool cascade);
    void CancelSpriteLoads(int32_t sprite);
    // Joins a sprite request to its list (its first asynchronous step).
    void AddSpriteRequest(SpriteLoadRequest* request);

    int32_t NextTextureRequestId();
    int32_t NextGroupRequestId();
    int32_t NextSpriteRequestId();

    int32_t PendingTextureRequests() const { return m_textures.count; }
    int32_t PendingGroupRequests() const { return m_groups.count; }
    int32_t PendingSpriteRequests() const { return m_sprites.count; }

    bool implicit = true;
    bool debug = false;
    bool async = true;
    int32_t defaultSprite = -1;
    bool initialised = false;

private:
    TextureRequestList<TextureLoadRequest> m_textures;
    TextureRequestList<SpriteLoadRequest> m_sprites;
    TextureRequestList<GroupLoadRequest> m_groups;
    int32_t m_nextTextureId = 0;
    int32_t m_nextGroupId = 0;
    int32_t m_nextSpriteId = 0;
    Mutex m_lock;
};

// The process's manager: made (with its lock) on first use or at start-up.
TextureLoadManager* TextureLoadManager_Get();
// Destroys the manager and every pending request (shut-down, tests).
void TextureLoadManager_Destroy();

// Worker-thread completion callbacks of texture requests.
void TextureRequest_OnFileLoaded(const uint8_t* data, size_t size, int32_t requestId);
void TextureRequest_OnDecoded(const uint8_t* pixels, int32_t width, int32_t height, int32_t requestId);

// The page file name of a texture request (cut at 259 characters).
std::string TextureRequest_FileName(int32_t textureId);

// Start-up: creates the manager.
void TextureLoadManager_Install();

// Texture and texture-group builtins; the texture_debug_messages level.
void TextureGroup_RegisterBuiltins();
int32_t Texture_DebugMessageLevel();
