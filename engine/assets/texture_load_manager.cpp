// The texture load manager: request lists, texture and group request state
// machines, the per-frame update, group loading and unloading, cancelling.
#include "engine/assets/texture_load_manager.h"

#include <cstdio>
#include <mutex>

#include "engine/assets/assets_state.h"
#include "engine/assets/texture_group.h"
#include "engine/assets/texture_load_internal.h"
#include "engine/assets/texture_page.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/graphics/image_decode.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/file/file_bytes.h"
#include "engine/memory/job_manager.h"

namespace {

// The manager and the guard of its existence (assets_state.h).
AssetsState::LoadManager& Slot() { return Assets_State().loadManager; }

// A prefetching request stepped with async, read from the program's folder and decoded by a worker
// goes 0, 1, 2, 3, 4, 6, 8, 10. The same request run synchronously goes 0, 1, 5, 7, 8, 10, because
// it neither waits for a worker nor has separately decoded pixels. States 8, 9 and 11 to 13 are
// outcomes that still need one more step: only 10 lets the update pass free the request.
enum TextureState : int32_t {
    TS_NEW = 0, TS_READ = 1, TS_WAIT_FILE = 2, TS_DECODE = 3, TS_WAIT_DECODE = 4, TS_CREATE = 5, TS_DECODED = 6,
    TS_PREPARE = 7, TS_DONE = 8, TS_CANCELLED = 9, TS_FINISHED = 10, TS_NO_ENTRY = 11, TS_NO_FILE = 12,
    TS_BAD_IMAGE = 13,
};
// A group request does no loading itself: GS_NEW starts one texture request per page, and GS_WAIT
// watches the group's status flags until they settle. The outcomes 2, 3, 5 and 6 all lead to
// GS_FINISHED on the following transition.
enum GroupState : int32_t {
    GS_NEW = 0, GS_WAIT = 1, GS_DONE = 2, GS_CANCELLED = 3, GS_FINISHED = 4, GS_INVALID = 5, GS_FAILED = 6,
};

// Hands out the counter's value and steps it. After 2147483647 the counter goes back to 0, so an
// id is never negative and -1 stays free to mean "no request".
int32_t NextId(int32_t* counter) {
    const int32_t id = *counter;
    *counter = id == INT32_MAX ? 0 : id + 1;
    return id;
}

// Decoder kind of an encoded image by its first bytes; 0 for none.
int32_t DecoderOf(const std::vector<uint8_t>& data) {
    // Both QOI kinds share decoder 2. An unrecognised image gives 0, which makes the decode step
    // skip the worker and go straight to creating the record from the encoded bytes.
    switch (Image_Sniff(data.data(), data.size())) {
        case ImageKind::Png: return 1;
        case ImageKind::Qoi:
        case ImageKind::QoiBz2: return 2;
        case ImageKind::Gif: return 3;
        case ImageKind::Jpeg: return 4;
        default: return 0;
    }
}

// Carries its own copy of the bytes and the request's id instead of a pointer, because the request
// may be freed while the worker is still decoding.
struct DecodeJob {
    std::vector<uint8_t> bytes;
    int32_t requestId;
};

// Runs on a worker. Null pixels tell the callback that decoding failed. The callback copies the
// pixels before it returns, so the image may go out of scope here, and the job frees itself last.
void RunDecodeJob(void* userData) {
    auto* job = static_cast<DecodeJob*>(userData);
    DecodedImage image = Image_Decode(job->bytes.data(), job->bytes.size(), true);
    if (!image.Ok()) {
        TextureRequest_OnDecoded(nullptr, 0, 0, job->requestId);
    } else {
        TextureRequest_OnDecoded(reinterpret_cast<const uint8_t*>(image.pixels.data()), image.width, image.height,
                                 job->requestId);
    }
    delete job;
}

struct ReadJob {
    std::string path;
    int32_t requestId;
};

// Runs on a worker and owns the job. An empty result is passed on as it is; the callback treats
// zero bytes as a missing file.
void RunReadJob(void* userData) {
    auto* job = static_cast<ReadJob*>(userData);
    std::vector<uint8_t> data;
    File_ReadBytes(job->path, &data);
    TextureRequest_OnFileLoaded(data.data(), data.size(), job->requestId);
    delete job;
}

// Swapping with an empty vector gives the memory back at once, where clear() would keep the
// capacity until the request is deleted.
void FreeData(TextureLoadRequest* r) {
    std::vector<uint8_t>().swap(r->data);
    std::vector<uint8_t>().swap(r->pixels);
}

// The entry gets a GPU record made from the request's encoded bytes.
bool CreateRecord(TextureLoadRequest* r, TextureEntry* e) {
    // The first four bytes as a little-endian number, for the log only: a PNG starting 89 50 4E 47
    // shows as 474e5089. The top byte is cast before the shift so that a value of 0x80 or more
    // does not shift into the sign bit of an int. Shorter data shows as 0.
    const uint32_t head = r->data.size() >= 4 ? (r->data[0] | r->data[1] << 8 | r->data[2] << 16 |
                                                  static_cast<uint32_t>(r->data[3]) << 24)
                                               : 0;
    DebugConsole->Output("Loaded texture - %s - %d(%08x)\n", r->fileName.c_str(), static_cast<int>(r->data.size()),
                         head);
    TextureInfo info;
    GpuTexture* texture = GR_Gpu_CreateTexture(r->data.data(), r->data.size(), &info, false, true);
    if (texture == nullptr) return false;
    texture->textureId = r->texture;
    // From here the entry counts as owning its record, so later requests for the same page find it
    // in OwnsRecord and read no file.
    e->texture = texture;
    e->borrowed = 0;
    e->requestedWidth = e->actualWidth = static_cast<int16_t>(info.width);
    e->requestedHeight = e->actualHeight = static_cast<int16_t>(info.height);
    // Size of one texel in texture coordinates: a width of 2048 gives 1/2048, about 0.000488. A
    // zero size gives 1 instead of a division by zero.
    e->texelWidth = info.width > 0 ? 1.0f / static_cast<float>(info.width) : 1.0f;
    e->texelHeight = info.height > 0 ? 1.0f / static_cast<float>(info.height) : 1.0f;
    return true;
}

bool OwnsRecord(const TextureEntry* e) { return e->texture != nullptr && !e->borrowed; }

// Adds at the tail, so requests are stepped in the order they joined. The list owns the request
// from here on; callers hold the manager's lock, since the list has none of its own.
template <typename T>
void Append(TextureRequestList<T>& list, T* r) {
    r->next = nullptr;
    r->previous = list.tail;
    if (list.tail != nullptr) list.tail->next = r;
    else list.head = r;
    list.tail = r;
    ++list.count;
}

// Takes the request out without deleting it. Its links are cleared, so a caller that walks the
// list must read `next` beforehand.
template <typename T>
void Unlink(TextureRequestList<T>& list, T* r) {
    if (r->previous != nullptr) r->previous->next = r->next;
    else list.head = r->next;
    if (r->next != nullptr) r->next->previous = r->previous;
    else list.tail = r->previous;
    r->next = r->previous = nullptr;
    --list.count;
}

template <typename T>
void FreeAll(TextureRequestList<T>& list) {
    while (list.head != nullptr) {
        T* r = list.head;
        Unlink(list, r);
        delete r;
    }
}

}  // namespace

// On false the callback will not run, so userData still belongs to the caller, who must free it.
bool TextureLoad_SubmitJob(void (*callback)(void*), void* userData) {
    if (g_pJobManager == nullptr) return false;
    return g_pJobManager->SubmitJob(callback, 0, userData, -1, nullptr, 0, false) >= 0;
}

// The existence guard is held for the whole action, so the manager cannot be destroyed halfway
// through. The order is guard first, then the manager's lock; taking them the other way round
// could deadlock against a worker callback.
void TextureLoad_WithManager(void (*action)(TextureLoadManager*, void*), void* context) {
    std::lock_guard<std::mutex> guard(Slot().guard);
    TextureLoadManager* manager = Slot().manager.load();
    if (manager == nullptr) return;
    MutexLock lock(manager->Lock());
    action(manager, context);
}

// ---------------------------------------------------------------- the manager

TextureLoadManager* TextureLoadManager_Get() {
    // Once the manager exists this path takes no guard, so code that already holds the manager's
    // lock can call it without waiting for a worker that holds the guard.
    if (TextureLoadManager* manager = Slot().manager.load()) return manager;
    std::lock_guard<std::mutex> guard(Slot().guard);
    // Checked again under the guard, because another thread may have made the manager in the
    // meantime.
    if (Slot().manager.load() == nullptr) {
        auto* manager = new TextureLoadManager();
        manager->InitLock();
        manager->initialised = true;
        // Published last, after the lock is set up, since other threads use the pointer as soon as
        // it is non-null.
        Slot().manager.store(manager);
    }
    return Slot().manager.load();
}

void TextureLoadManager_Install() {
    TextureLoadManager_Get();
}

void TextureLoadManager_Destroy() {
    // Waits for a callback that is inside TextureLoad_WithManager. Later callbacks find a null
    // manager and drop their result.
    std::lock_guard<std::mutex> guard(Slot().guard);
    delete Slot().manager.exchange(nullptr);
}

TextureLoadManager::~TextureLoadManager() {
    // The local lock is released at the end of this body, before the m_lock member itself is
    // destroyed.
    MutexLock lock(m_lock);
    FreeAll(m_textures);
    FreeAll(m_sprites);
    FreeAll(m_groups);
}

void TextureLoadManager::InitLock() { m_lock.Init("TextureLoadMutex"); }

int32_t TextureLoadManager::NextTextureRequestId() { return NextId(&m_nextTextureId); }
int32_t TextureLoadManager::NextGroupRequestId() { return NextId(&m_nextGroupId); }
int32_t TextureLoadManager::NextSpriteRequestId() { return NextId(&m_nextSpriteId); }

// The lock is released on return, so the pointer stays good only while the caller holds the lock
// too, as the worker callbacks do. The manager's lock is recursive, which makes that nesting
// possible.
TextureLoadRequest* TextureLoadManager::FindTextureRequest(int32_t id) {
    MutexLock lock(m_lock);
    for (TextureLoadRequest* r = m_textures.head; r != nullptr; r = r->next) {
        if (r->id == id) return r;
    }
    return nullptr;
}

SpriteLoadRequest* TextureLoadManager::FindSpriteRequest(int32_t id) {
    MutexLock lock(m_lock);
    for (SpriteLoadRequest* r = m_sprites.head; r != nullptr; r = r->next) {
        if (r->id == id) return r;
    }
    return nullptr;
}

// With prefetch false a request of either kind matches; with true a request that only loads
// records is passed over, because it would not prepare the GPU objects.
int32_t TextureLoadManager::FindGroupRequest(int32_t group, bool prefetch) {
    MutexLock lock(m_lock);
    for (GroupLoadRequest* r = m_groups.head; r != nullptr; r = r->next) {
        if (r->group == group && r->id >= 0 && r->state.load() != GS_FINISHED && (!prefetch || r->prefetch)) {
            return r->id;
        }
    }
    return -1;
}

int32_t TextureLoadManager::FindPendingTextureRequest(int32_t texture) {
    MutexLock lock(m_lock);
    for (TextureLoadRequest* r = m_textures.head; r != nullptr; r = r->next) {
        if (r->texture == texture && r->prefetch && r->id >= 0 && r->state.load() != TS_FINISHED) return r->id;
    }
    return -1;
}

// Only sets flags: each request notices at its next step that checks them. One waiting for a
// worker stays in its list until the callback has moved it on. With cascade the requests for the
// group's pages are flagged as well.
void TextureLoadManager::CancelGroupLoads(int32_t group, bool cascade) {
    MutexLock lock(m_lock);
    for (GroupLoadRequest* r = m_groups.head; r != nullptr; r = r->next) {
        if (r->group == group) r->cancelled = true;
    }
    const TextureGroup* g = TextureGroup_Get(group);
    if (!cascade || g == nullptr) return;
    for (TextureLoadRequest* r = m_textures.head; r != nullptr; r = r->next) {
        for (int32_t id : g->textures) {
            if (r->texture == id) r->cancelled = true;
        }
    }
}

// With cascade, the requests of the page's group are flagged too, but only when a listed request
// for this texture was found first.
void TextureLoadManager::CancelTextureLoads(int32_t texture, bool cascade) {
    MutexLock lock(m_lock);
    for (TextureLoadRequest* r = m_textures.head; r != nullptr; r = r->next) {
        if (r->texture != texture) continue;
        r->cancelled = true;
        const TextureEntry* e = GR_Texture_Find(texture);
        if (!cascade || e == nullptr) continue;
        for (GroupLoadRequest* g = m_groups.head; g != nullptr; g = g->next) {
            if (g->group == e->group) g->cancelled = true;
        }
    }
}

void TextureLoadManager::CancelSpriteLoads(int32_t sprite) {
    MutexLock lock(m_lock);
    for (SpriteLoadRequest* r = m_sprites.head; r != nullptr; r = r->next) {
        if (r->sprite == sprite) r->spriteDeleted = true;
    }
}

// ---------------------------------------------------------------- texture requests

std::string TextureRequest_FileName(int32_t textureId) {
    // With directory "pages", name "level1", file number 2 and extension ".zmtex" this gives
    // "pages/level1_2.zmtex"; without a directory, "level1_2.zmtex". A page without a group is
    // named by its data index, and an id without an entry gives "texture_-1.zmtex".
    const TextureEntry* e = GR_Texture_Find(textureId);
    char name[260];
    const TextureGroup* g = e != nullptr ? TextureGroup_Get(e->group) : nullptr;
    const char* extension = g != nullptr && g->extension != nullptr ? g->extension : "";
    if (g != nullptr && g->directory != nullptr && g->directory[0] != '\0') {
        std::snprintf(name, sizeof name, "%s/%s_%d%s", g->directory, g->name != nullptr ? g->name : "",
                      static_cast<int>(e->fileNumber), extension);
    } else if (g != nullptr) {
        std::snprintf(name, sizeof name, "%s_%d%s", g->name != nullptr ? g->name : "", static_cast<int>(e->fileNumber),
                      extension);
    } else {
        std::snprintf(name, sizeof name, "texture_%d.zmtex", e != nullptr ? static_cast<int>(e->dataIndex) : -1);
    }
    return name;
}

void TextureRequest_OnFileLoaded(const uint8_t* data, size_t size, int32_t requestId) {
    // The lambda captures nothing so that it converts to a plain function pointer; its arguments
    // travel through this struct, which outlives the call because the action runs before
    // TextureLoad_WithManager returns.
    struct Args {
        const uint8_t* data;
        size_t size;
        int32_t id;
    } args{data, size, requestId};
    TextureLoad_WithManager(
        [](TextureLoadManager* manager, void* context) {
            const Args& a = *static_cast<Args*>(context);
            TextureLoadRequest* r = manager->FindTextureRequest(a.id);
            if (r == nullptr) return;
            if (a.data != nullptr && a.size != 0) {
                // Copied because the buffer belongs to the worker's job and is gone after the
                // callback.
                r->data.assign(a.data, a.data + a.size);
                r->state.exchange(r->prefetch ? TS_DECODE : TS_CREATE);
            } else {
                r->state.exchange(TS_NO_FILE);
            }
        },
        &args);
}

void TextureRequest_OnDecoded(const uint8_t* pixels, int32_t width, int32_t height, int32_t requestId) {
    struct Args {
        const uint8_t* pixels;
        int32_t width, height, id;
    } args{pixels, width, height, requestId};
    TextureLoad_WithManager(
        [](TextureLoadManager* manager, void* context) {
            const Args& a = *static_cast<Args*>(context);
            TextureLoadRequest* r = manager->FindTextureRequest(a.id);
            if (r == nullptr) return;
            if (a.pixels != nullptr) {
                // Four bytes per pixel: 2048 by 1024 copies 8388608 bytes. The factors are widened
                // first so that the product is not computed in 32-bit int.
                r->pixels.assign(a.pixels, a.pixels + static_cast<size_t>(a.width) * static_cast<size_t>(a.height) * 4);
                r->width = a.width;
                r->height = a.height;
                r->state.exchange(TS_DECODED);
            } else {
                r->state.exchange(TS_BAD_IMAGE);
            }
        },
        &args);
}

namespace {

// The mark on the entry outlasts the request, which is freed soon after it finishes.
void Fail(TextureLoadRequest* r, TextureEntry* e, int32_t state) {
    if (e != nullptr) e->loadFailed = -1;
    r->state.exchange(state);
}

// State 1: find and read the page file.
void ReadPageFile(TextureLoadRequest* r, TextureEntry* e, bool async) {
    r->fileName = TextureRequest_FileName(r->texture);
    std::string path;
    // A copy in the save area wins over the one in the program's folder, and it is read right here
    // even with async; only the program's folder is read by a worker.
    if (OSFile_MapSave(r->fileName.c_str(), &path) && OSFile_SaveExists(r->fileName.c_str())) {
        File_ReadBytes(path, &r->data);
    } else if (!OSFile_MapBundle(r->fileName.c_str(), &path)) {
        Fail(r, e, TS_NO_FILE);  // a name that leaves the program's folder
        return;
    } else if (async && g_pJobManager != nullptr) {
        // Set before the job is queued, so that it cannot overwrite the state written by the
        // worker's callback.
        r->state.exchange(TS_WAIT_FILE);
        auto* job = new ReadJob{path, r->id};
        if (!TextureLoad_SubmitJob(RunReadJob, job)) {
            delete job;
            Fail(r, e, TS_NO_FILE);
        }
        return;
    } else {
        File_ReadBytes(path, &r->data);
    }
    if (r->data.empty()) {
        Fail(r, e, TS_NO_FILE);
        return;
    }
    // Only an asynchronous prefetch is decoded by a worker. The others build the record directly
    // from the encoded bytes.
    r->state.exchange(async && r->prefetch ? TS_DECODE : TS_CREATE);
}

}  // namespace

// Returns true only on the step that finishes a completed or cancelled request; failures and steps
// still under way return false. In the working states cancellation is tested first, then a
// vanished entry, then a record that another request has made meanwhile.
bool TextureLoadManager::StepTextureRequest(TextureLoadRequest* r, bool async) {
    bool result = false;
    for (;;) {
        // Looked up again for every transition, since the texture table may have changed between
        // frames.
        TextureEntry* e = GR_Texture_Find(r->texture);
        const int32_t state = r->state.load();
        switch (state) {
            case TS_NEW:
                r->entry = e;
                r->state.exchange(e != nullptr ? TS_READ : TS_NO_ENTRY);
                // The first asynchronous step ends by handing the request to the list, even when
                // there is no entry; the update pass then carries it to its end.
                if (async) {
                    MutexLock lock(m_lock);
                    Append(m_textures, r);
                    return false;
                }
                break;
            case TS_READ:
                if (r->cancelled) r->state.exchange(TS_CANCELLED);
                else if (e == nullptr) r->state.exchange(TS_NO_ENTRY);
                else if (OwnsRecord(e)) r->state.exchange(r->prefetch ? TS_PREPARE : TS_DONE);
                else ReadPageFile(r, e, async);
                break;
            case TS_WAIT_FILE:
            case TS_WAIT_DECODE:
                return false;  // a worker moves the request on
            case TS_DECODE:
                if (r->cancelled) {
                    FreeData(r);
                    r->state.exchange(TS_CANCELLED);
                } else if (e == nullptr) {
                    r->state.exchange(TS_NO_ENTRY);
                } else if (OwnsRecord(e)) {
                    FreeData(r);
                    r->state.exchange(r->prefetch ? TS_PREPARE : TS_DONE);
                } else if (r->data.empty()) {
                    Fail(r, e, TS_NO_FILE);
                } else {
                    r->decoder = DecoderOf(r->data);
                    r->state.exchange(TS_WAIT_DECODE);
                    // The job gets a copy of the bytes because the request still needs its own:
                    // the record is created from them after decoding, and the pixels are added to
                    // it then.
                    auto* job = r->decoder != 0 && g_pJobManager != nullptr ? new DecodeJob{r->data, r->id} : nullptr;
                    if (job == nullptr || !TextureLoad_SubmitJob(RunDecodeJob, job)) {
                        delete job;
                        // An unknown format, no job manager or a refused job is no failure: the
                        // record is created from the encoded bytes without a worker.
                        r->state.exchange(TS_CREATE);
                    }
                }
                break;
            case TS_CREATE:
            case TS_DECODED:
                if (r->cancelled) {
                    FreeData(r);
                    r->state.exchange(TS_CANCELLED);
                } else if (e == nullptr) {
                    r->state.exchange(TS_NO_ENTRY);
                } else if (OwnsRecord(e)) {
                    FreeData(r);
                    // Only the undecoded path goes through TS_PREPARE; a request arriving from
                    // TS_DECODED is done at once.
                    r->state.exchange(state == TS_CREATE && r->prefetch ? TS_PREPARE : TS_DONE);
                } else if (r->data.empty()) {
                    Fail(r, e, TS_NO_FILE);
                } else if (!CreateRecord(r, e)) {
                    Fail(r, e, TS_BAD_IMAGE);
                } else {
                    if (state == TS_DECODED && !r->pixels.empty()) {
                        GR_Gpu_SetTextureData(e->texture, r->pixels.data(), r->width, r->height);
                    }
                    FreeData(r);
                    r->state.exchange(state == TS_CREATE && r->prefetch ? TS_PREPARE : TS_DONE);
                }
                break;
            case TS_PREPARE:
                if (r->cancelled) {
                    r->state.exchange(TS_CANCELLED);
                } else {
                    if (e != nullptr && OwnsRecord(e)) GR_Gpu_PrepareTexture(e->texture);
                    r->state.exchange(TS_DONE);
                }
                break;
            case TS_DONE:
            case TS_CANCELLED:
            case TS_NO_ENTRY:
            case TS_NO_FILE:
            case TS_BAD_IMAGE:
                result = state == TS_DONE || state == TS_CANCELLED;
                // The group's flags are refreshed before the request finishes, because group
                // requests learn about their pages only through those flags.
                if (e != nullptr) TextureGroup_UpdateStatus(e->group);
                r->state.exchange(TS_FINISHED);
                return result;
            default:
                return false;
        }
        // With async one transition per call; without it the loop goes on until the request
        // finishes.
        if (async) return false;
    }
}

// ---------------------------------------------------------------- group requests

bool TextureLoadManager::StepGroupRequest(GroupLoadRequest* r, bool async) {
    // Without async every page request has run to its end inside GS_NEW, so GS_WAIT can judge the
    // result straight away.
    for (;;) {
        TextureGroup* g = TextureGroup_Get(r->group);
        const int32_t state = r->state.load();
        switch (state) {
            case GS_NEW:
                if (g == nullptr) {
                    r->state.exchange(GS_INVALID);
                } else {
                    const std::vector<int32_t> pages = g->textures;  // requests may change the table
                    for (int32_t id : pages) {
                        // Numbers outside the texture table are skipped: with 10 entries, ids -1
                        // and 10 start no request.
                        if (id < 0 || id >= GR_Texture_TableSize()) continue;
                        RunTextureRequest(id, r->prefetch, async);
                    }
                    r->state.exchange(GS_WAIT);
                }
                if (async) {
                    MutexLock lock(m_lock);
                    Append(m_groups, r);
                    return false;
                }
                break;
            case GS_WAIT:
                // The order decides the outcome: cancellation beats failure, and one failed page
                // fails the group even if the others loaded. A prefetching request also waits for
                // `fetched`, others are content with `loaded`.
                if (r->cancelled) r->state.exchange(GS_CANCELLED);
                else if (g == nullptr) r->state.exchange(GS_INVALID);
                else if (g->failed) r->state.exchange(GS_FAILED);
                else if (g->loaded && (!r->prefetch || g->fetched)) r->state.exchange(GS_DONE);
                else return false;  // still loading (a synchronous load that did not finish ends here)
                break;
            case GS_DONE:
            case GS_CANCELLED:
                r->state.exchange(GS_FINISHED);
                return true;
            case GS_INVALID:
            case GS_FAILED:
                r->state.exchange(GS_FINISHED);
                return false;
            default:
                return false;
        }
        if (async) return false;
    }
}

// ---------------------------------------------------------------- frame step, groups

namespace {

// Steps every request of a list once under the lock, freeing those that end
// in their finished state.
template <typename T, typename Step>
void StepList(Mutex& lock, TextureRequestList<T>& list, int32_t finished, Step step) {
    // Held for the whole pass, so worker callbacks wait until it is over. The steps take the same
    // lock again, which works because it is recursive.
    MutexLock held(lock);
    for (T* r = list.head; r != nullptr;) {
        // Read before the step because the request may be deleted below. A request that joins
        // while the last one is being stepped therefore waits for the next pass.
        T* next = r->next;
        step(r);
        if (r->state.load() == finished) {
            Unlink(list, r);
            delete r;
        }
        r = next;
    }
}

}  // namespace

void TextureLoadManager::Update() {
    // Textures go before groups, so a group request sees the pages that finished in this same
    // pass.
    StepList(m_lock, m_textures, TS_FINISHED, [this](TextureLoadRequest* r) { StepTextureRequest(r, true); });
    StepList(m_lock, m_sprites, SPRITE_REQUEST_FINISHED, [this](SpriteLoadRequest* r) { StepSpriteRequest(r, true); });
    StepList(m_lock, m_groups, GS_FINISHED, [this](GroupLoadRequest* r) { StepGroupRequest(r, true); });
}

// The list owns the request from here: it is deleted once finished, or together with the manager.
void TextureLoadManager::AddSpriteRequest(SpriteLoadRequest* request) {
    MutexLock lock(m_lock);
    Append(m_sprites, request);
}

void TextureLoadManager::RunTextureRequest(int32_t texture, bool prefetch, bool asyncStep) {
    auto* r = new TextureLoadRequest();
    {
        MutexLock lock(m_lock);
        r->id = NextTextureRequestId();
    }
    r->texture = texture;
    r->prefetch = prefetch;
    StepTextureRequest(r, asyncStep);
    // A synchronous request never joined the list, so it is freed here. An asynchronous one now
    // belongs to the list and must not be touched.
    if (!asyncStep) delete r;
}

void TextureLoadManager::RunGroupRequest(int32_t group, bool prefetch, bool asyncStep) {
    auto* r = new GroupLoadRequest();
    {
        MutexLock lock(m_lock);
        r->id = NextGroupRequestId();
    }
    r->group = group;
    r->prefetch = prefetch;
    StepGroupRequest(r, asyncStep);
    if (!asyncStep) delete r;
}

// True means only that a synchronous load has completed. An asynchronous start, a group that is
// already loaded and one with a request pending all return false.
bool TextureLoadManager::LoadGroup(int32_t index, bool prefetch, bool asyncLoad) {
    TextureGroup* g = TextureGroup_Get(index);
    if (g == nullptr) {
        DebugConsole->Output("TextureLoadManager::LoadGroup(): Texture group with index %d not found\n",
                             static_cast<int>(index));
        return false;
    }
    if (g->loaded && (!prefetch || g->fetched)) return false;
    // Any pending request for the group blocks a second one, including one that does not prefetch
    // when this call asks for it.
    if (FindGroupRequest(index, false) >= 0) return false;
    RunGroupRequest(index, prefetch, asyncLoad);
    return !asyncLoad && g->loaded && (!prefetch || g->fetched);
}

bool TextureLoadManager::UnloadGroup(int32_t index) {
    TextureGroup* g = TextureGroup_Get(index);
    if (g == nullptr) {
        DebugConsole->Output("TextureLoadManager::UnloadGroup(): Texture group with index %d not found\n",
                             static_cast<int>(index));
        return false;
    }
    if (g->loadType == 0) {
        DebugConsole->Output("TextureLoadManager::UnloadGroup(): Texture group %s is in WAD and can't be unloaded\n",
                             g->name != nullptr ? g->name : "");
        return false;
    }
    // Cancelled before the pages are freed, so that a load still under way does not create a
    // record again afterwards.
    CancelGroupLoads(index, true);
    VertexBuilder_Flush();
    for (int32_t id : g->textures) {
        const TextureEntry* e = GR_Texture_Find(id);
        if (e == nullptr) continue;
        // An entry that came from a data file page is freed by the texture id of that page; one
        // with a negative data index is freed by its own id.
        GR_Texture_Free(e->dataIndex >= 0 ? TexturePages_TextureId(e->dataIndex) : id);
    }
    // The pages' records have just changed, so the flags are recomputed; otherwise LoadGroup could
    // take the group for loaded and do nothing.
    TextureGroup_UpdateStatus(index);
    return true;
}
