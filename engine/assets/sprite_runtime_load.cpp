// Sprites loaded from image files while the game runs: sprite_add and
// sprite_replace at once (frames kept as CPU bitmaps, one texture each),
// sprite_add_ext through the texture load manager (one texture for the whole
// strip, one cropped entry per frame) with its read, decode and build steps.
#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/assets/skeleton_instance.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_runtime.h"
#include "engine/graphics/image_decode.h"

#include "engine/assets/sprite_download_provider.h"
#include "engine/assets/vector_sprite.h"
#include "engine/assets/texture_load_internal.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/assets/texture_page.h"
#include "engine/core/console.h"
#include "engine/core/file_areas.h"
#include "engine/graphics/texture_table.h"
#include "engine/file/async_request.h"
#include "engine/file/file_bytes.h"

namespace {

// Loads sprites along two routes. The immediate one decodes the file, cuts it into CPU bitmaps in
// LoadStrip and finishes the sprite in LoadFromPixels. The other queues a SpriteLoadRequest whose
// bytes pass through FileLoaded, StartDecode and StoreDecoded until BuildFromLoadRequest moves the
// frames into the sprite. Jobs hold only the request's id and look the request up again under the
// manager's lock, because it may be gone by then. Its state field carries the outcome of these
// steps, failures included. Sprite_Add and Sprite_AddExt take a table slot first and give it back
// when they fail at once.
constexpr uint32_t kFormatRgba8 = 6;
constexpr int32_t kImageLoadedEvent = 60;
// Written to a request's state: 6 when the frames are ready to build, 13 when no usable bytes
// arrived, 14 when the bytes could not be decoded or cut.
constexpr int32_t kStateBuild = 6, kStateReadFailed = 13, kStateDecodeFailed = 14;

bool IsUrl(const char* name) { return std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0; }

bool EndsWithNoCase(const char* name, const char* suffix) {
    const size_t n = std::strlen(name), m = std::strlen(suffix);
    if (n < m) return false;
    for (size_t i = 0; i < m; ++i) {
        // Only the name is lowered, so the suffix has to be given in lower case. The cast is
        // needed because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(name[n - m + i])) != suffix[i]) return false;
    }
    return true;
}

// The script name as a path: the save area when the file is there, else the
// program's folder when it is there.
bool FindFile(const char* name, std::string* path, bool* fromBundle) {
    // A name that exists in the save area but cannot be mapped falls through to the program's
    // folder. fromBundle later decides whether LoadFileAsync may read on a worker.
    if (OSFile_SaveExists(name) && OSFile_MapSave(name, path)) {
        *fromBundle = false;
        return true;
    }
    if (OSFile_BundleExists(name) && OSFile_MapBundle(name, path)) {
        *fromBundle = true;
        return true;
    }
    return false;
}

bool IsImageMagic(const std::vector<uint8_t>& data) {
    // Four bytes are the least that the tests below read. They accept JPEG, GIF and PNG; QOI data,
    // which StartDecode accepts, is refused here.
    if (data.size() < 4) return false;
    if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return true;
    if (std::memcmp(data.data(), "GIF8", 4) == 0) return true;
    return data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
}

CBitmap32* MakeBitmap(const TBitmap* bitmap, bool removeback, bool smooth, bool keepAlpha) {
    // With keepAlpha the removeback and smooth arguments play no part. The sprite_add and
    // sprite_replace paths pass keepAlpha as !removeback, so edge smoothing reaches the bitmap
    // only together with background removal.
    if (keepAlpha) return new CBitmap32(bitmap, false, false, true);
    return new CBitmap32(static_cast<const IBitmap*>(bitmap), removeback, smooth);
}

void PostImageEvent(const char* name, int32_t id, int32_t httpStatus, int32_t status) {
    AsyncEventMap map;
    AsyncEventMap_AddText(&map, "filename", name);
    AsyncEventMap_AddReal(&map, "id", id);
    AsyncEventMap_AddReal(&map, "http_status", httpStatus);
    AsyncEventMap_AddReal(&map, "status", status);
    Async_PostEvent(std::move(map), kImageLoadedEvent);
}

// --- sprite_add_ext: decode and frame cutting -------------------------------------------------

// The decoded strip cut into frames: one entry per frame around its opaque
// pixels (1 x 1 at the corner for a frame without any), and the box of all.
struct CutStrip {
    DecodedImage image;
    // Plain owning pointers: whoever holds the vector must delete them, or pass them on and empty
    // it.
    std::vector<TPageEntry*> entries;
    // Left, top, right, bottom in pixels of one frame; right and bottom name the last opaque
    // pixel, not one past it.
    float bbox[4] = {0, 0, 0, 0};
    bool ok = false;
};

void CutFrames(CutStrip* cut, int32_t frames) {
    const DecodedImage& image = cut->image;
    if (!image.Ok()) return;
    const int32_t n = frames < 1 ? 1 : frames;
    // Whole pixels only: 100 pixels over 3 frames give 33 each and column 99 is unused. More
    // frames than columns give 0, and ok stays false.
    const int32_t fw = image.width / n;
    if (fw < 1) return;
    bool any = false;
    for (int32_t i = 0; i < n; ++i) {
        // The box starts inside out, so the first opaque pixel sets all four sides and r stays -1
        // for a frame without any.
        int32_t l = fw, t = image.height, r = -1, b = -1;
        for (int32_t y = 0; y < image.height; ++y) {
            const uint8_t* row = image.pixels.data() + (size_t(y) * size_t(image.width) + size_t(i) * size_t(fw)) * 4;
            for (int32_t x = 0; x < fw; ++x) {
                // Alpha is the fourth byte; even alpha 1 counts as opaque.
                if (row[size_t(x) * 4 + 3] == 0) continue;
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
        }
        auto* e = new TPageEntry{};
        e->originalWidth = int16_t(fw);
        e->originalHeight = int16_t(image.height);
        e->texture = -1;
        if (r < 0) {
            e->w = e->cropWidth = 1;
            e->h = e->cropHeight = 1;
        } else {
            // x and y are positions in the strip, while the offsets are within the frame. Frame 2
            // with fw 32, opaque from x 5 to 20 and y 3 to 30, gives x 69, y 3, w 16, h 28,
            // xOffset 5 and yOffset 3.
            e->x = int16_t(i * fw + l);
            e->y = int16_t(t);
            e->w = e->cropWidth = int16_t(r - l + 1);
            e->h = e->cropHeight = int16_t(b - t + 1);
            e->xOffset = int16_t(l);
            e->yOffset = int16_t(t);
            const float box[4] = {float(l), float(t), float(r), float(b)};
            // The first frame with pixels replaces the box, because a minimum taken with the
            // initial zeros would hold left and top at 0.
            if (!any) {
                std::copy(box, box + 4, cut->bbox);
            } else {
                cut->bbox[0] = std::min(cut->bbox[0], box[0]);
                cut->bbox[1] = std::min(cut->bbox[1], box[1]);
                cut->bbox[2] = std::max(cut->bbox[2], box[2]);
                cut->bbox[3] = std::max(cut->bbox[3], box[3]);
            }
            any = true;
        }
        cut->entries.push_back(e);
    }
    cut->ok = true;
}

// Under the manager's lock: the cut strip into its request (state 6), or
// state 14; freed when the request has gone.
void StoreDecoded(TextureLoadManager* manager, int32_t requestId, CutStrip* cut) {
    SpriteLoadRequest* r = manager->FindSpriteRequest(requestId);
    // The request may have been dropped while the worker decoded. Clearing the list after the
    // deletes matters, since RunDecodeJob deletes whatever it still finds there.
    if (r == nullptr) {
        for (TPageEntry* e : cut->entries) delete e;
        cut->entries.clear();
        return;
    }
    if (!cut->ok) {
        for (TPageEntry* e : cut->entries) delete e;
        cut->entries.clear();
        r->state.exchange(kStateDecodeFailed);
        return;
    }
    r->frames = std::move(cut->entries);
    std::copy(cut->bbox, cut->bbox + 4, r->bbox);
    r->width = cut->image.width;
    r->height = cut->image.height;
    // The decoded pixels are kept only for prefetch; without them BuildFromLoadRequest creates the
    // texture from the encoded bytes in r->data.
    if (r->prefetch) r->pixels = std::move(cut->image.pixels);
    // Comes last, so that state 6 is not seen before the frames, box and size are in place.
    r->state.exchange(kStateBuild);
}

// Carries its own copy of the bytes, because the worker reads them without the lock, when the
// request may already be gone, and because the request may still need r->data for its texture.
struct DecodeJob {
    int32_t requestId;
    int32_t frames;
    std::vector<uint8_t> bytes;
};

// Worker: decode and cut outside the lock, store under it.
void RunDecodeJob(void* userData) {
    auto* job = static_cast<DecodeJob*>(userData);
    CutStrip cut;
    cut.image = Image_Decode(job->bytes.data(), job->bytes.size(), false);
    CutFrames(&cut, job->frames);
    // args and cut live on this stack, so the callback must have run before
    // TextureLoad_WithManager returns. The lambda captures nothing; the request id and the strip
    // reach it through context.
    std::pair<int32_t, CutStrip*> args{job->requestId, &cut};
    TextureLoad_WithManager(
        [](TextureLoadManager* manager, void* context) {
            auto& a = *static_cast<std::pair<int32_t, CutStrip*>*>(context);
            StoreDecoded(manager, a.first, a.second);
        },
        &args);
    for (TPageEntry* e : cut.entries) delete e;  // the manager had gone
    delete job;
}

// Under the lock: starts the decoder for the request's data (on a worker
// when one takes it, else here).
void StartDecode(TextureLoadManager* manager, SpriteLoadRequest* r) {
    const ImageKind kind = Image_Sniff(r->data.data(), r->data.size());
    const char* name = kind == ImageKind::Gif   ? "GIF"
                       : kind == ImageKind::Png ? "PNG"
                       : kind == ImageKind::Jpeg ? "JPEG"
                       : kind == ImageKind::Qoi || kind == ImageKind::QoiBz2 ? "QIOF"
                                                                           : nullptr;
    if (name == nullptr) {
        r->state.exchange(kStateDecodeFailed);
        return;
    }
    auto* job = new DecodeJob{r->id, r->frameCount, r->data};
    // A job that is accepted gets deleted at the end of RunDecodeJob; a refused one still has to
    // be deleted here.
    if (TextureLoad_SubmitJob(RunDecodeJob, job)) return;
    delete job;
    // Without a worker the decode happens here with the lock held throughout, so StoreDecoded is
    // called directly. It reads r->data in place and needs no copy.
    CutStrip cut;
    cut.image = Image_Decode(r->data.data(), r->data.size(), false);
    if (!cut.image.Ok()) DebugConsole->Output("sprite_add_ext() - couldn't decompress %s\n", name);
    CutFrames(&cut, r->frameCount);
    StoreDecoded(manager, r->id, &cut);
}

// The file's bytes for the request (state 13 without data).
void FileLoaded(std::vector<uint8_t>* data, int32_t requestId) {
    std::pair<int32_t, std::vector<uint8_t>*> args{requestId, data};
    TextureLoad_WithManager(
        [](TextureLoadManager* manager, void* context) {
            auto& a = *static_cast<std::pair<int32_t, std::vector<uint8_t>*>*>(context);
            SpriteLoadRequest* r = manager->FindSpriteRequest(a.first);
            if (r == nullptr) return;
            // An empty file is treated like a failed read: neither caller tests what
            // File_ReadBytes returns, so the lack of bytes is the sign of failure.
            if (a.second->empty()) {
                r->state.exchange(kStateReadFailed);
                return;
            }
            r->data = std::move(*a.second);
            StartDecode(manager, r);
        },
        &args);
}

struct ReadJob {
    int32_t requestId;
    std::string path;
};

void RunReadJob(void* userData) {
    auto* job = static_cast<ReadJob*>(userData);
    std::vector<uint8_t> data;
    File_ReadBytes(job->path, &data);
    FileLoaded(&data, job->requestId);
    delete job;
}

// A new sprite request, listed and waiting for its data.
SpriteLoadRequest* QueueRequest(int32_t index, const char* name, int32_t frames, int32_t xorig, int32_t yorig,
                                bool prefetch) {
    TextureLoadManager* manager = TextureLoadManager_Get();
    auto* r = new SpriteLoadRequest();
    {
        MutexLock lock(manager->Lock());
        r->id = manager->NextSpriteRequestId();
    }
    r->sprite = index;
    r->frameCount = frames;
    r->xOrigin = xorig;
    r->yOrigin = yorig;
    r->prefetch = prefetch;
    r->url = name;
    manager->StepSpriteRequest(r, true);
    return r;
}

int32_t UrlFlags(bool precise, bool removeback, bool smooth) {
    return (precise ? 1 : 0) | (removeback ? 2 : 0) | (smooth ? 4 : 0);
}

// Hands the URL to the HTTP layer; false (with a line) when there is none
// or it refuses.
bool StartDownload(const char* url, const SpriteUrlRequest& request, int32_t extRequestId, const char* builtin) {
    if (SpriteDownload_Provider().DownloadSprite(url, request, extRequestId)) return true;
    DebugConsole->Output("%s: loading from a URL is not available here (%s)\n", builtin, url);
    return false;
}

bool LoadFileAsync(int32_t index, const char* name, const std::string& path, int32_t frames, int32_t xorig,
                   int32_t yorig, bool prefetch, bool fromBundle) {
    SpriteLoadRequest* request = QueueRequest(index, name, frames, xorig, yorig, prefetch);
    if (std::strlen(name) > 4 && EndsWithNoCase(name, ".json")) return SkeletonLoad_Start(request, name);
    // From here on the request is known by id alone, since the manager may drop it while a job
    // runs.
    const int32_t id = request->id;
    // Only files of the program's folder go to a worker. Save-area files, and program files that
    // no worker accepts, are read at once on this thread.
    if (fromBundle) {
        auto* job = new ReadJob{id, path};
        if (TextureLoad_SubmitJob(RunReadJob, job)) return true;
        delete job;
    }
    std::vector<uint8_t> data;
    File_ReadBytes(path, &data);
    FileLoaded(&data, id);
    // True even when the read or decode failed: such a failure is recorded in the request's state,
    // not returned.
    return true;
}

// --- services of the load manager ------------------------------------------------------------

// Empties a sprite that is about to be rebuilt in place; it keeps its name
// and its slot in the table.
void ClearKeepingName(CSprite* sprite) {
    // Works only as long as Clear leaves the name's memory alone, since the same pointer is put
    // back afterwards.
    char* keptName = sprite->name;
    const int32_t keptIndex = sprite->index;
    sprite->Clear();
    sprite->name = keptName;
    sprite->index = keptIndex;
}

}  // namespace

bool CSprite::LoadStrip(const IBitmapLoader* loader, bool removeback, bool smoothEdges, int32_t frames,
                        bool keepAlpha) {
    // The bitmap is made before the old contents go, but the sprite is cleared even when no bitmap
    // comes back, so a failure in this method still loses what the sprite held.
    TBitmap* image = loader != nullptr ? loader->CreateBitmap(0) : nullptr;
    ClearKeepingName(this);
    transparent = removeback;
    smooth = smoothEdges;
    if (image == nullptr || image->GetWidth() <= 0 || image->GetHeight() <= 0) {
        DebugConsole->Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        delete image;
        return false;
    }
    if (frames < 1) frames = 1;
    if (image->GetWidth() / frames < 1) {
        DebugConsole->Output("CSprite::LoadStrip :: %d frames do not fit an image %d pixels wide\n", int(frames),
                             int(image->GetWidth()));
        delete image;
        return false;
    }
    width = image->GetWidth() / frames;
    height = image->GetHeight();
    CBitmap32* whole = MakeBitmap(image, removeback, smoothEdges, keepAlpha);
    delete image;
    if (!whole->IsValid()) {
        DebugConsole->Output("CSprite::LoadStrip :: Unable to load sprite data\n");
        delete whole;
        return false;
    }
    auto** strip = new CBitmap32*[size_t(frames)];
    for (int32_t i = 0; i < frames; ++i) strip[i] = new CBitmap32(*whole, i * width, 0, width, height);
    delete whole;
    SetBitmaps(strip, frames);
    frameCount = frames;
    return true;
}

bool CSprite::LoadFromPixels(const uint8_t* rgba, int32_t w, int32_t h, int32_t frames, bool precise,
                             bool removeback, bool smoothEdges, int32_t xorig, int32_t yorig, bool keepAlpha) {
    BitmapLoader loader(rgba, w, h);
    if (!LoadStrip(&loader, removeback, smoothEdges, frames, keepAlpha)) return false;
    // Set after LoadStrip, which clears the sprite, and before UpdateBBox and CreatePreciseMasks
    // run.
    bboxMode = 0;
    preload = true;
    collisionKind = precise ? 1 : 0;
    xOrigin = xorig;
    yOrigin = yorig;
    CreateTextures();
    CreateFrameEntries();
    UpdateBBox();
    CreatePreciseMasks();
    return true;
}

bool CSprite::LoadFromFile(const char* fileName, int32_t frames, bool precise, bool removeback, bool smoothEdges,
                           int32_t xorig, int32_t yorig, bool keepAlpha) {
    // A ".json" name is first tried as a skeleton (with its ".atlas" beside it).
    if (fileName != nullptr && std::strlen(fileName) > 4 && EndsWithNoCase(fileName, ".json")) {
        // Loaded apart from the sprite, so a failure changes nothing and the file is then tried as
        // an image.
        auto* loaded = new CSkeletonSprite();
        if (loaded->LoadFromFile(fileName)) {
            ClearKeepingName(this);
            skeleton = loaded;
            frameCount = 2147483647;
            type = SPRITE_SKELETAL;
            int32_t w = 0, h = 0;
            if (Skeleton_SetupExtent(loaded, &w, &h)) {
                width = w;
                height = h;
            }
            return true;
        }
        delete loaded;
    }
    std::string path;
    bool fromBundle = false;
    if (fileName == nullptr || !FindFile(fileName, &path, &fromBundle)) return false;
    std::vector<uint8_t> data;
    // The refusals here and in the decode test below come before LoadFromPixels, so the sprite
    // keeps its old contents.
    if (!File_ReadBytes(path, &data) || !IsImageMagic(data)) return false;
    const DecodedImage image = Image_Decode(data.data(), data.size(), false);
    if (!image.Ok()) {
        DebugConsole->Output("Failed to decode image \"%s\"\n", fileName);
        return false;
    }
    return LoadFromPixels(image.pixels.data(), image.width, image.height, frames, precise, removeback, smoothEdges,
                          xorig, yorig, keepAlpha);
}

bool CSprite::BuildFromLoadRequest(SpriteLoadRequest* r) {
    if (r != nullptr && r->skeleton != nullptr) {
        // A skeletal sprite: its pages get their textures, then it takes the skeleton.
        if (!SkeletonLoad_FinishPages(r) || !r->skeleton->IsValid()) return false;
        ClearKeepingName(this);
        skeleton = r->skeleton;
        // The sprite has taken the skeleton over; the request must not keep the pointer, or two
        // holders would share it.
        r->skeleton = nullptr;
        frameCount = 2147483647;
        type = SPRITE_SKELETAL;
        xOrigin = r->xOrigin;
        yOrigin = r->yOrigin;
        int32_t w = 0, h = 0;
        if (Skeleton_SetupExtent(skeleton, &w, &h)) {
            width = w;
            height = h;
        }
        Sprite_NotifyChanged(index);
        return true;
    }
    // Tested before the clear, so a request without frames leaves the sprite as it was.
    if (r == nullptr || r->width <= 0 || r->height <= 0 || r->frames.empty()) return false;
    ClearKeepingName(this);
    transparent = false;
    smooth = false;
    // The same clamp and division as in CutFrames, so width equals the frame width used for
    // cutting.
    frameCount = r->frameCount < 1 ? 1 : r->frameCount;
    width = r->width / frameCount;
    height = r->height;
    bboxMode = 0;
    preload = true;
    collisionKind = 0;
    xOrigin = r->xOrigin;
    yOrigin = r->yOrigin;
    int32_t texture;
    // StoreDecoded fills pixels only for a prefetch request. After the upload shrink_to_fit asks
    // for their memory back, as clear alone would keep the capacity.
    if (!r->pixels.empty()) {
        texture = GR_Texture_Create(r->width, r->height, r->pixels.data(), r->pixels.size(), kFormatRgba8);
        if (texture >= 0) GR_Texture_Prepare(texture, false, true, true, false);
        r->pixels.clear();
        r->pixels.shrink_to_fit();
    } else {
        // Kept encoded; decoded when first used.
        texture = GR_Texture_Create(r->width, r->height, r->data.data(), r->data.size(), kFormatRgba8);
    }
    textureIds = new int32_t[1]{texture};
    textureCount = 1;
    frameEntryCount = int32_t(r->frames.size());
    frameEntries = new TPageEntry*[r->frames.size()];
    for (size_t i = 0; i < r->frames.size(); ++i) {
        frameEntries[i] = r->frames[i];
        frameEntries[i]->texture = int16_t(texture);
        TPageEntry_Register(frameEntries[i]);
    }
    // The entries now belong to the sprite, as ownsFrameEntries records; emptying the list leaves
    // them one owner.
    r->frames.clear();
    ownsFrameEntries = true;
    ownedEntryCount = frameEntryCount;
    ComputeCullRadius();
    bbox = SpriteBox{r->bbox[0], r->bbox[1], r->bbox[2], r->bbox[3]};
    Sprite_NotifyChanged(index);
    return true;
}

int32_t Sprite_Add(const char* name, int32_t frames, bool precise, bool removeback, bool smooth, int32_t xorig,
                   int32_t yorig, bool /*placeholder*/) {
    if (name == nullptr) return -1;
    // Calls the table's overload, not this function. The slot is taken first because a download
    // needs an index to report to, and the failure paths below give it up.
    const int32_t index = Sprite_Add(new CSprite(), nullptr);
    if (IsUrl(name)) {
        const SpriteUrlRequest request{index, frames, xorig, yorig, UrlFlags(precise, removeback, smooth)};
        if (StartDownload(name, request, -1, "sprite_add")) return index;
        Sprite_GiveUpSlot(index);
        return -1;
    }
    std::string path;
    bool fromBundle = false;
    // FindFile serves as an existence test here: path goes unused, and LoadFromFile searches again
    // by name. A ".zms" name goes to the vector loader instead.
    if (!FindFile(name, &path, &fromBundle) ||
        !(EndsWithNoCase(name, ".zms")
              ? VectorSprite_LoadFile(Sprite_Data(index), name, xorig, yorig)
              : Sprite_Data(index)->LoadFromFile(name, frames, precise, removeback, smooth, xorig, yorig, !removeback))) {
        Sprite_GiveUpSlot(index);
        return -1;
    }
    return index;
}

bool Sprite_Replace(int32_t index, const char* name, int32_t frames, bool precise, bool removeback, bool smooth,
                    int32_t xorig, int32_t yorig) {
    if (name == nullptr || index < 0 || index >= Sprite_SlotCount()) return false;
    if (IsUrl(name)) {
        if (Sprite_Data(index) == nullptr) Sprite_SetSlot(index, new CSprite());
        const SpriteUrlRequest request{index, frames, xorig, yorig, UrlFlags(precise, removeback, smooth)};
        StartDownload(name, request, -1, "sprite_replace");
        return false;
    }
    std::string path;
    bool fromBundle = false;
    // Tested before the slot is filled, so a missing file or a ".zms" name leaves an empty slot
    // empty.
    if (!FindFile(name, &path, &fromBundle) || EndsWithNoCase(name, ".zms")) return false;
    if (Sprite_Data(index) == nullptr) Sprite_SetSlot(index, new CSprite());
    const bool loaded = Sprite_Data(index)->LoadFromFile(name, frames, precise, removeback, smooth, xorig, yorig,
                                                         !removeback);
    // Sent on failure as well, because LoadStrip may have emptied the sprite before it failed.
    Sprite_NotifyChanged(index);
    return loaded;
}

int32_t Sprite_AddExt(const char* name, int32_t frames, int32_t xorig, int32_t yorig, bool prefetch) {
    if (name == nullptr) return -1;
    if (frames < 1) frames = 1;
    const int32_t index = Sprite_Add(new CSprite(), nullptr);
    if (IsUrl(name)) {
        if (!SpriteDownload_Provider().CanDownload()) {
            StartDownload(name, SpriteUrlRequest{}, -1, "sprite_add_ext");  // only reports
            Sprite_GiveUpSlot(index);
            return -1;
        }
        SpriteLoadRequest* r = QueueRequest(index, name, frames, xorig, yorig, prefetch);
        const int32_t id = r->id;
        if (!StartDownload(name, SpriteUrlRequest{index, frames, xorig, yorig, 0}, id, "sprite_add_ext")) {
            // The request is already queued, so a refused download is ended like a failed one:
            // status 0 puts it in state 13, and the index is still returned.
            Sprite_AddExtUrlLoaded(id, 0, nullptr, 0);
        }
        return index;
    }
    std::string path;
    bool fromBundle = false;
    if (!FindFile(name, &path, &fromBundle)) {
        Sprite_GiveUpSlot(index);
        PostImageEvent(name, -1, 0, -3);
        return -1;
    }
    const bool loaded = EndsWithNoCase(name, ".zms")
                            ? VectorSprite_LoadFile(Sprite_Data(index), name, xorig, yorig)
                            : LoadFileAsync(index, name, path, frames, xorig, yorig, prefetch, fromBundle);
    if (!loaded) {
        Sprite_GiveUpSlot(index);
        PostImageEvent(name, -1, 0, -4);
        return -1;
    }
    return index;
}

int32_t Sprite_UrlLoaded(const char* url, int32_t httpStatus, const uint8_t* data, int64_t size,
                         const SpriteUrlRequest& request, std::vector<AsyncEventEntry>* map) {
    // Filled before any test, so a failed download reports too. status looks at size alone: a 404
    // answer with a 512-byte body gives status 0 and http_status 404.
    AsyncEventMap_AddText(map, "filename", url != nullptr ? url : "");
    AsyncEventMap_AddReal(map, "id", request.index);
    AsyncEventMap_AddReal(map, "http_status", httpStatus);
    AsyncEventMap_AddReal(map, "status", size <= 0 ? -1 : 0);
    CSprite* sprite = Sprite_Data(request.index);
    if (httpStatus != 200 || size <= 0 || data == nullptr || sprite == nullptr) return kImageLoadedEvent;
    const std::vector<uint8_t> bytes(data, data + size);
    const bool removeback = (request.flags & 2) != 0;
    DecodedImage image;
    if (IsImageMagic(bytes)) image = Image_Decode(bytes.data(), bytes.size(), false);
    // When Ok fails, the || skips LoadFromPixels, so data that cannot be decoded leaves the
    // sprite's contents alone.
    if (!image.Ok() || !sprite->LoadFromPixels(image.pixels.data(), image.width, image.height, request.frameCount,
                                               (request.flags & 1) != 0, removeback, (request.flags & 4) != 0,
                                               request.xOrigin, request.yOrigin, !removeback)) {
        DebugConsole->Output("Failed to decode data in Sprite_Add %s\n", url != nullptr ? url : "");
    }
    Sprite_NotifyChanged(request.index);
    return kImageLoadedEvent;
}

void Sprite_AddExtUrlLoaded(int32_t requestId, int32_t httpStatus, const uint8_t* data, int64_t size) {
    struct Args {
        int32_t id, status;
        const uint8_t* data;
        int64_t size;
    } args{requestId, httpStatus, data, size};
    TextureLoad_WithManager(
        [](TextureLoadManager* manager, void* context) {
            const Args& a = *static_cast<Args*>(context);
            SpriteLoadRequest* r = manager->FindSpriteRequest(a.id);
            if (r == nullptr) return;
            r->responseCode = a.status;
            // The sprite may have been deleted during the download; its request then fails without
            // a decode.
            if (a.status != 200 || a.size <= 0 || a.data == nullptr || !Sprite_Exists(r->sprite)) {
                r->state.exchange(kStateReadFailed);
                return;
            }
            // Copied, because the buffer belongs to the caller and the decode may run after this
            // call returns.
            r->data.assign(a.data, a.data + a.size);
            StartDecode(manager, r);
        },
        &args);
}

int32_t Sprite_FirstFrameTexture(int32_t index) {
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return -1;
    int32_t id = -1;
    const TPageEntry* entry = nullptr;
    // Frame 0 resolves to a plain texture id or to a page entry, whose texture is looked up; any
    // other kind gives -1.
    switch (Texture_ResolveValue(sprite->GetFrameTexture(0), &id, &entry)) {
        case TextureValueKind::TextureId: return id;
        case TextureValueKind::PageEntry: return TPageEntry_TextureId(entry);
        default: return -1;
    }
}
