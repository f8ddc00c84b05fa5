// Asynchronous loading of skeletal sprites (sprite_add_ext with a ".json"
// name): the atlas and JSON texts are read and parsed on a worker, the atlas
// pages are recorded in the load request, which reads (and with prefetch
// decodes) them, and the pages get their textures when the sprite is built.
#include <string>
#include <vector>

#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/spine/spine_data.h"
#include "engine/assets/texture_load_internal.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/core/file_areas.h"
#include "engine/graphics/texture_table.h"
#include "engine/file/file_bytes.h"

namespace {

constexpr int32_t kStateReadSubFiles = 2, kStateNoSkeleton = 12, kStateReadFailed = 13;
constexpr uint32_t kFormatRgba8 = 6;

// The atlas's renderer object while its pages belong to a load request: the
// page hook then makes no textures (the request reads the pages).
const int kLoadingAtlas = 0;

// The texts of one skeleton load: read now (save area) or by the job (bundle).
struct SkeletonJob {
    int32_t requestId = -1;
    std::string directory;
    std::string atlasPath, jsonPath;  // bundle paths still to read
    std::vector<uint8_t> atlas, json;
};

// Where a name lives: the save area when there (read now), else the bundle
// (path for the job); false when in neither.
bool Locate(const std::string& name, std::vector<uint8_t>* now, std::string* later) {
    std::string path;
    if (OSFile_SaveExists(name.c_str()) && OSFile_MapSave(name.c_str(), &path)) return File_ReadBytes(path, now);
    if (OSFile_BundleExists(name.c_str()) && OSFile_MapBundle(name.c_str(), &path)) {
        *later = path;
        return true;
    }
    return false;
}

struct ParseResult {
    SkeletonJob* job;
    SkAtlas* atlas;
    SkJsonReader* reader;
    SkSkeletonData* data;
    std::string error;
};

void RunSkeletonJob(void* userData) {
    auto* job = static_cast<SkeletonJob*>(userData);
    if (!job->atlasPath.empty()) File_ReadBytes(job->atlasPath, &job->atlas);
    if (!job->jsonPath.empty()) File_ReadBytes(job->jsonPath, &job->json);
    ParseResult result{job, nullptr, nullptr, nullptr, {}};
    if (!job->atlas.empty() && !job->json.empty()) {
        result.atlas = SkAtlas_Create(reinterpret_cast<const char*>(job->atlas.data()), job->atlas.size(),
                                      job->directory.c_str(), const_cast<int*>(&kLoadingAtlas), &result.error);
        if (result.atlas != nullptr) {
            result.reader = SkJsonReader_Create(result.atlas);
            result.data = SkJsonReader_ReadData(result.reader, reinterpret_cast<const char*>(job->json.data()),
                                                job->json.size());
            if (result.data == nullptr) result.error = result.reader->error;
        }
    }
    TextureLoad_WithManager(
        [](TextureLoadManager* manager, void* context) {
            ParseResult& p = *static_cast<ParseResult*>(context);
            SpriteLoadRequest* r = manager->FindSpriteRequest(p.job->requestId);
            if (r == nullptr) return;  // the request is gone: everything is freed below
            if (r->skeleton == nullptr) {
                r->state.exchange(kStateNoSkeleton);
                return;
            }
            if (p.atlas == nullptr || p.data == nullptr) {
                r->loadError = p.error;
                r->state.exchange(kStateReadFailed);
                return;
            }
            // The skeleton takes the parsed parts; its pages join the request.
            r->skeleton->atlas = p.atlas;
            r->skeleton->jsonReader = p.reader;
            r->skeleton->skeletonData = p.data;
            p.atlas = nullptr;
            p.reader = nullptr;
            p.data = nullptr;
            for (const auto& page : r->skeleton->atlas->pages) {
                SpriteLoadRequest::SubFile sub;
                sub.name = p.job->directory + page->name;
                r->subFiles.push_back(std::move(sub));
            }
            r->state.exchange(kStateReadSubFiles);
        },
        &result);
    SkSkeletonData_Dispose(result.data);
    SkJsonReader_Dispose(result.reader);
    if (result.atlas != nullptr) SkAtlas_Dispose(result.atlas);
    delete job;
}

}  // namespace

bool SkeletonLoad_Start(SpriteLoadRequest* request, const char* name) {
    if (request == nullptr || name == nullptr) return false;
    auto* job = new SkeletonJob();
    job->requestId = request->id;
    std::string base;
    Skeleton_SplitPath(name, &job->directory, &base);
    // A file in neither place counts as read without data (the parse fails).
    Locate(job->directory + base + ".atlas", &job->atlas, &job->atlasPath);
    Locate(job->directory + base + ".json", &job->json, &job->jsonPath);
    request->skeleton = new CSkeletonSprite();
    if (!TextureLoad_SubmitJob(RunSkeletonJob, job)) RunSkeletonJob(job);
    return true;
}

bool SkeletonLoad_FinishPages(SpriteLoadRequest* request) {
    if (request == nullptr || request->skeleton == nullptr || request->skeleton->atlas == nullptr ||
        request->skeleton->atlas->rendererObject != &kLoadingAtlas) {
        return false;
    }
    SkAtlas* atlas = request->skeleton->atlas;
    for (size_t i = 0; i < atlas->pages.size() && i < request->subFiles.size(); ++i) {
        SpriteLoadRequest::SubFile& sub = request->subFiles[i];
        int32_t id = -1;
        if (request->prefetch && !sub.pixels.empty()) {
            id = GR_Texture_Create(sub.width, sub.height, sub.pixels.data(), sub.pixels.size(), kFormatRgba8);
        } else if (!sub.data.empty()) {
            id = GR_Texture_CreateFromImage(sub.data.data(), sub.data.size());
        }
        atlas->pages[i]->rendererObject = new SkeletonPageTexture{nullptr, id, false};
    }
    atlas->rendererObject = nullptr;
    return true;
}
