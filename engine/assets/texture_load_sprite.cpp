// Sprite load requests: the state machine that carries a sprite loaded from
// a file or URL (and a skeletal sprite's atlas pages) from its download to
// its frames, and the asynchronous image event that reports the outcome.
#include <cstring>

#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_load_internal.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/assets/texture_page.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/file/async_request.h"
#include "engine/file/file_bytes.h"
#include "engine/graphics/image_decode.h"

namespace {

// Moves a request along state by state: sub-files are read, with prefetch also decoded, then
// handed to the sprite's BuildFromLoadRequest, and the outcome is posted as an event.
// StepSpriteRequest drives the states, while workers that finish a read or decode change the state
// through FinishSubFile. Both sides share the atomic state and pendingReads, which counts
// outstanding jobs plus one hold taken by the thread that queues them. Whichever side brings that
// count to zero sets the next state, so the hold must be taken before the first job is submitted.
enum SpriteState : int32_t {
    SS_NEW = 0, SS_WAIT = 1, SS_READ_SUBFILES = 2, SS_WAIT_READS = 3, SS_DECODE_SUBFILES = 4, SS_WAIT_DECODES = 5,
    SS_BUILD = 6, SS_LOADED = 7, SS_DELETED = 8, SS_RETIRE = SPRITE_REQUEST_RETIRE, SS_FINISHED = SPRITE_REQUEST_FINISHED,
    SS_NO_SPRITE = 12, SS_READ_FAILED = 13, SS_DECODE_FAILED = 14, SS_BUILD_FAILED = 15,
};

constexpr int32_t kImageLoadedEvent = 60;

void PostImageEvent(const SpriteLoadRequest* r, int32_t status) {
    AsyncEventMap map;
    AsyncEventMap_AddText(&map, "filename", r->url.c_str());
    AsyncEventMap_AddReal(&map, "id", r->sprite);
    AsyncEventMap_AddReal(&map, "http_status", r->responseCode);
    AsyncEventMap_AddReal(&map, "status", status);
    Async_PostEvent(std::move(map), kImageLoadedEvent);
}

bool SpriteExists(int32_t sprite) {
    return Sprite_Exists(sprite);
}

// One sub-file read or decode finished on a worker: store it and, when it was
// the last one pending, move the request on.
struct SubFileJob {
    // Workers carry the id rather than a pointer, because the request may be gone by the time the
    // job ends; FinishSubFile looks it up again.
    int32_t requestId;
    size_t index;
    std::string path;            // reads
    std::vector<uint8_t> bytes;  // decodes
    int32_t nextState;
};

struct SubFileResult {
    SubFileJob* job;
    std::vector<uint8_t>* data;
    DecodedImage* image;
};

// Lends its arguments to the callback through a struct on this stack frame, so the callback has to
// run before TextureLoad_WithManager returns. The callback moves the buffers out; the caller still
// owns and deletes the job.
void FinishSubFile(SubFileJob* job, std::vector<uint8_t>* data, DecodedImage* image) {
    SubFileResult result{job, data, image};
    TextureLoad_WithManager(
        [](TextureLoadManager* manager, void* context) {
            const SubFileResult& a = *static_cast<SubFileResult*>(context);
            SpriteLoadRequest* r = manager->FindSpriteRequest(a.job->requestId);
            // A request that has been removed, or an index past its list, drops the result without
            // touching the counter.
            if (r == nullptr || a.job->index >= r->subFiles.size()) return;
            SpriteLoadRequest::SubFile& sub = r->subFiles[a.job->index];
            if (a.data != nullptr) sub.data = std::move(*a.data);
            if (a.image != nullptr && a.image->Ok()) {
                sub.pixels = std::move(a.image->pixels);
                sub.width = a.image->width;
                sub.height = a.image->height;
            }
            // fetch_sub returns the value before the subtraction, so 1 means this was the last
            // job. The count drops for a failed read or decode too; otherwise the request would go
            // on waiting.
            if (r->pendingReads.fetch_sub(1) == 1) r->state.exchange(a.job->nextState);
        },
        &result);
}

void RunSubFileRead(void* userData) {
    auto* job = static_cast<SubFileJob*>(userData);
    std::vector<uint8_t> data;
    File_ReadBytes(job->path, &data);
    FinishSubFile(job, &data, nullptr);
    delete job;
}

void RunSubFileDecode(void* userData) {
    auto* job = static_cast<SubFileJob*>(userData);
    DecodedImage image = Image_Decode(job->bytes.data(), job->bytes.size(), true);
    FinishSubFile(job, nullptr, &image);
    delete job;
}

// State 2: read every sub-file, from the save area at once when it is there,
// else on a worker.
void ReadSubFiles(SpriteLoadRequest* r) {
    const int32_t next = r->prefetch ? SS_DECODE_SUBFILES : SS_BUILD;
    r->pendingReads.store(1);  // held until every read is queued
    // Set before any job is queued: a store after the last worker had finished would overwrite its
    // next state and leave the request waiting.
    r->state.exchange(SS_WAIT_READS);
    for (size_t i = 0; i < r->subFiles.size(); ++i) {
        SpriteLoadRequest::SubFile& sub = r->subFiles[i];
        std::string path;
        if (OSFile_MapSave(sub.name.c_str(), &path) && OSFile_SaveExists(sub.name.c_str())) {
            File_ReadBytes(path, &sub.data);
            continue;
        }
        if (!OSFile_MapBundle(sub.name.c_str(), &path)) continue;  // leaves the program's folder: no data
        // Counted before submitting, since the worker may finish at once. With two slow reads the
        // count goes 1, 2, 3, then 2 when the hold is released, and the second worker to finish
        // takes it to 0.
        r->pendingReads.fetch_add(1);
        auto* job = new SubFileJob{r->id, i, path, {}, next};
        // A refused job still belongs to this function, so it is deleted here, its count given
        // back and the read done in place.
        if (!TextureLoad_SubmitJob(RunSubFileRead, job)) {
            delete job;
            r->pendingReads.fetch_sub(1);
            File_ReadBytes(path, &sub.data);
        }
    }
    if (r->pendingReads.fetch_sub(1) == 1) r->state.exchange(next);
}

// State 4: decode every sub-file that has data, on workers.
void DecodeSubFiles(SpriteLoadRequest* r) {
    r->pendingReads.store(1);
    r->state.exchange(SS_WAIT_DECODES);
    for (size_t i = 0; i < r->subFiles.size(); ++i) {
        SpriteLoadRequest::SubFile& sub = r->subFiles[i];
        // Sub-files with missing or unrecognised data are passed over and get no pixels here; if
        // that holds for all of them, the state goes to SS_BUILD below.
        if (sub.data.empty() || Image_Sniff(sub.data.data(), sub.data.size()) == ImageKind::Unknown) continue;
        r->pendingReads.fetch_add(1);
        auto* job = new SubFileJob{r->id, i, {}, sub.data, SS_BUILD};
        if (!TextureLoad_SubmitJob(RunSubFileDecode, job)) {
            delete job;
            r->pendingReads.fetch_sub(1);
            DecodedImage image = Image_Decode(sub.data.data(), sub.data.size(), true);
            if (image.Ok()) {
                sub.pixels = std::move(image.pixels);
                sub.width = image.width;
                sub.height = image.height;
            }
        }
    }
    if (r->pendingReads.fetch_sub(1) == 1) r->state.exchange(SS_BUILD);
}

}  // namespace

SpriteLoadRequest::~SpriteLoadRequest() {
    // After a successful build framesTaken is set and the frames outlive the request; otherwise
    // they are freed here.
    if (!framesTaken) {
        for (TPageEntry* e : frames) delete e;
    }
    delete skeleton;
}

// With asyncStep a call performs one transition and the caller comes back later; without it the
// loop runs on until a wait state or the end. True means the request is finished.
bool TextureLoadManager::StepSpriteRequest(SpriteLoadRequest* r, bool asyncStep) {
    for (;;) {
        const int32_t state = r->state.load();
        switch (state) {
            case SS_NEW:
                r->state.exchange(SS_WAIT);
                if (asyncStep) {
                    AddSpriteRequest(r);
                    return false;
                }
                break;
            case SS_WAIT:
            case SS_WAIT_READS:
            case SS_WAIT_DECODES:
                return false;  // the loader or a worker moves the request on
            case SS_READ_SUBFILES:
                // The deletion flag is tested again at each working stage, since the sprite can go
                // while a wait state is pending.
                if (r->spriteDeleted) r->state.exchange(SS_DELETED);
                else if (r->subFiles.empty()) r->state.exchange(SS_NO_SPRITE);
                else ReadSubFiles(r);
                break;
            case SS_DECODE_SUBFILES:
                if (r->spriteDeleted) r->state.exchange(SS_DELETED);
                else if (r->subFiles.empty()) r->state.exchange(SS_NO_SPRITE);
                else DecodeSubFiles(r);
                break;
            case SS_BUILD:
                if (r->spriteDeleted) {
                    r->state.exchange(SS_DELETED);
                } else if (SpriteExists(r->sprite)) {
                    CSprite* sprite = Sprite_Data(r->sprite);
                    const bool built = sprite != nullptr && sprite->BuildFromLoadRequest(r);
                    r->state.exchange(built ? SS_LOADED : SS_BUILD_FAILED);
                } else {
                    r->state.exchange(SS_NO_SPRITE);
                }
                break;
            case SS_LOADED:
                PostImageEvent(r, 0);
                r->framesTaken = true;
                r->state.exchange(SS_FINISHED);
                break;
            case SS_DELETED:
                PostImageEvent(r, -2);
                r->state.exchange(SS_FINISHED);
                break;
            case SS_NO_SPRITE:
            case SS_READ_FAILED:
            case SS_DECODE_FAILED:
            case SS_BUILD_FAILED:
                if (!r->loadError.empty()) DebugConsole->Output("Error: %s\n", r->loadError.c_str());
                // Maps the four failure states to consecutive codes: SS_NO_SPRITE (12) gives -3,
                // and SS_BUILD_FAILED (15) gives -3 - 3 = -6.
                PostImageEvent(r, -3 - (state - SS_NO_SPRITE));
                r->state.exchange(SS_RETIRE);
                break;
            case SS_RETIRE:
                r->state.exchange(SS_FINISHED);
                break;
            default:
                return state == SS_FINISHED;
        }
        if (asyncStep) return r->state.load() == SS_FINISHED;
    }
}
