// Sequence_Install: the chunk loaders, table resets and seams of timelines
// and animation curves.
#include "engine/sequence/sequence_install.h"

#include "engine/assets/asset_lookup.h"
#include "engine/code/error_context.h"
#include "engine/host/chunk_loaders.h"
#include "engine/host/data_file.h"
#include "engine/host/startup.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/object.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/timeline.h"

namespace {

int32_t MomentCount(int32_t timeline) {
    const CTimeLine* t = TimeLine_Get(timeline);
    return t ? t->GetCount() : 0;
}

int32_t MomentTime(int32_t timeline, int32_t moment) {
    const CTimeLine* t = TimeLine_Get(timeline);
    return t ? t->GetMomentTime(moment) : 0;
}

// Kind 0 none, 1 a code object (*code), 2 a script (*script).
int32_t Moment(int32_t timeline, int32_t moment, CEvent** code, int32_t* script, int32_t* time) {
    const CTimeLine* t = TimeLine_Get(timeline);
    const CTimeLine::Action* action = t ? t->GetAction(moment) : nullptr;
    if (action == nullptr) return 0;
    *time = t->GetMomentTime(moment);
    if (action->event) {
        *code = action->event.get();
        return 1;
    }
    if (action->script >= 0) {
        *script = action->script;
        return 2;
    }
    return 0;
}

const char* TimelineNameIfExists(int32_t index) { return TimeLine_Exists(index) ? TimeLine_GetName(index) : nullptr; }

// A new data file starts with empty tables.
void ResetTables() {
    TimeLine_Init();
    AnimCurve_FreeAll();
}

template <class Slot, class Value>
void Keep(Slot& slot, Value value) {
    if (slot == nullptr) slot = value;
}

}  // namespace

void Sequence_Install() {
    ChunkLoaders_Register(ChunkTag("TMLN"), nullptr, TimeLine_LoadChunk);
    ChunkLoaders_Register(ChunkTag("ACRV"), nullptr, AnimCurve_LoadChunk);
    DataFile_Hooks().resetAssetsHooks.Add(ResetTables);
    FramePassServices& passes = FramePass_Services();
    Keep(passes.timelineMomentCount, MomentCount);
    Keep(passes.timelineMomentTime, MomentTime);
    Keep(World_Services().timelineMoment, Moment);
    Keep(Error_NameHooks().timelineName, TimelineNameIfExists);
    Keep(Startup_Services().timelinePrepare, TimeLine_Prepare);
    AssetLookupServices& assets = AssetLookup_Services();
    Keep(assets.timelines.find, TimeLine_FindByName);
    Keep(assets.timelines.name, TimelineNameIfExists);
    Keep(assets.animCurves.find, AnimCurve_FindByName);
    Keep(assets.animCurves.name, AnimCurve_GetName);
}

void Sequence_RegisterBuiltins() {
    TimeLine_RegisterBuiltins();
    AnimCurve_RegisterBuiltins();
}

void Sequence_ShutDown() {
    TimeLine_FreeAll();
    AnimCurve_FreeAll();
}
