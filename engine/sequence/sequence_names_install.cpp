// The timelines, sequences and animation curves by name and their names.
#include "engine/sequence/sequence_names_install.h"

#include "engine/assets/asset_lookup.h"
#include "engine/assets/asset_name_providers.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/timeline.h"

namespace {

// Answers name-to-index and index-to-name questions for three asset kinds by forwarding each to
// the matching timeline, sequence or animation-curve function. It holds no state: the single
// g_provider is handed to SequenceNames_SetProvider by address at install time, and
// SequenceNames_EngineProvider returns that same object.
class CSequenceNamesProvider final : public ISequenceNamesProvider {
public:
    int32_t Find(int32_t kind, const char* name) override {
        switch (kind) {
        case ASSET_TIMELINE: return TimeLine_FindByName(name);
        case ASSET_SEQUENCE: return Sequence_FindByName(name);
        case ASSET_ANIMCURVE: return AnimCurve_FindByName(name);
        // A kind outside these three gives -1 here and null from Name.
        default: return -1;
        }
    }
    const char* Name(int32_t kind, int32_t index) override {
        switch (kind) {
        // The existence check comes first, so an unknown timeline index yields null.
        case ASSET_TIMELINE: return TimeLine_Exists(index) ? TimeLine_GetName(index) : nullptr;
        case ASSET_SEQUENCE: return Sequence_GetName(index);
        case ASSET_ANIMCURVE: return AnimCurve_GetName(index);
        default: return nullptr;
        }
    }
};

CSequenceNamesProvider g_provider;

}  // namespace

ISequenceNamesProvider& SequenceNames_EngineProvider() { return g_provider; }

void SequenceNames_InstallProvider() { SequenceNames_SetProvider(&g_provider); }
