// Fuzz target: skeleton JSON, read against a one-page atlas whose regions
// carry the names the seed uses, then posed by each animation.
#include <cstdint>

#include "engine/assets/spine/spine_animation.h"
#include "engine/assets/spine/spine_atlas.h"
#include "engine/assets/spine/spine_data.h"
#include "engine/assets/spine/spine_skeleton.h"
#include "fuzz/support/fuzz_support.h"

namespace {
// Each input is parsed as skeleton JSON against one atlas, built on the first call and shared by
// all later ones. Data that parses gets a skeleton, which each animation poses in turn before the
// bone worlds are updated. Skeleton, data and reader are then freed in reverse order of creation,
// while the atlas stays.
const char kAtlas[] =
    "hero.png\nsize: 64, 32\nfilter: Linear, Linear\n"
    "body\nbounds: 0, 0, 16, 32\nhead\nbounds: 16, 0, 16, 16\noffsets: 0, 0, 16, 16\n"
    "cape\nrotate: 90\nbounds: 32, 0, 8, 8\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SkAtlas* atlas = [] {
        std::string error;
        // sizeof counts the literal's closing zero, so one is taken off.
        return SkAtlas_Create(kAtlas, sizeof kAtlas - 1, "", nullptr, &error);
    }();
    SkJsonReader* reader = SkJsonReader_Create(atlas);
    SkSkeletonData* skeletonData = SkJsonReader_ReadData(reader, reinterpret_cast<const char*>(data), size);
    if (skeletonData != nullptr) {
        SkSkeleton* skeleton = SkSkeleton_Create(skeletonData);
        if (skeleton != nullptr) {
            for (const auto& animation : skeletonData->animations) {
                // Half the duration poses mid-animation: one lasting 2 is applied at 1.
                animation->Apply(*skeleton, animation->duration * 0.5f, true, 1.0f, SK_BLEND_REPLACE);
                std::vector<const SkEvent*> events;
                animation->CollectEvents(-1.0f, animation->duration, true, &events);
            }
            SkSkeleton_UpdateBoneWorlds(*skeleton);
            SkSkeleton_Dispose(skeleton);
        }
        SkSkeletonData_Dispose(skeletonData);
    }
    SkJsonReader_Dispose(reader);
    return 0;
}
