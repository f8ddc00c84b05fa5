// The null data structures: every list, map and grid index names nothing.
#include "engine/stdlib/data_structures_null.h"

#include "engine/assets/skeleton_instance.h"
#include "engine/core/error.h"
#include "engine/core/seam_fill.h"
#include "engine/object/collision_query.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/mp_grid.h"
#include "engine/sequence/sequence_services.h"

namespace {
// Gives other engine modules callbacks that behave as if no list, map or grid existed. The
// existence checks answer false, the creating calls answer -1, and clears and writes do nothing.
// DataStructures_InstallNull places them in the service tables through Seam_SetIfEmpty and uses
// one function for several entries where the signatures match, so a change to such a function
// reaches all of those entries.
bool NoStructure(int32_t) { return false; }
void Nothing() {}
void NothingFor(int32_t) {}
void NoListText(int32_t, const char*) {}
void NoListReal(int32_t, double) {}
// The double is not written, so a caller may read it only after a true result.
bool NoMapReal(int32_t, const char*, double*) { return false; }
void NoMapSetReal(int32_t, const char*, double) {}
void NoMapSetText(int32_t, const char*, const char*) {}
int32_t NoNewMap() { return -1; }
int32_t NoSequenceMap(const SequenceMapEntry*, int32_t) { return -1; }
int32_t NoAsyncMap(const void*) { return -1; }
bool NoDsGrid(const CGrid*, int32_t) { return false; }
// The _list collision builtins report the list as missing.
bool NoCollisionList(int32_t) {
    // The one callback here that reports an error; the others stay silent.
    ReportError("Data structure with index does not exist.");
    return false;
}
void NoAppend(int32_t, const RValue*) {}
}  // namespace

void DataStructures_InstallNull() {
    // Held by reference, because entries set on a copy would be lost when this function returns.
    SkeletonServices& skeleton = Skeleton_Services();
    Seam_SetIfEmpty(skeleton.listExists, NoStructure);
    Seam_SetIfEmpty(skeleton.listClear, NothingFor);
    Seam_SetIfEmpty(skeleton.listAddString, NoListText);
    Seam_SetIfEmpty(skeleton.listAddReal, NoListReal);
    Seam_SetIfEmpty(skeleton.mapExists, NoStructure);
    Seam_SetIfEmpty(skeleton.mapClear, NothingFor);
    Seam_SetIfEmpty(skeleton.mapGetReal, NoMapReal);
    Seam_SetIfEmpty(skeleton.mapSetReal, NoMapSetReal);
    Seam_SetIfEmpty(skeleton.mapSetString, NoMapSetText);
    Seam_SetIfEmpty(skeleton.mapCreate, NoNewMap);
    Seam_SetIfEmpty(skeleton.mapDestroy, NothingFor);
    Seam_SetIfEmpty(skeleton.lock, Nothing);
    Seam_SetIfEmpty(skeleton.unlock, Nothing);
    SequenceServices& sequences = Sequence_Services();
    Seam_SetIfEmpty(sequences.makeMap, NoSequenceMap);
    Seam_SetIfEmpty(sequences.destroyMap, NothingFor);
    FramePassServices& passes = FramePass_Services();
    Seam_SetIfEmpty(passes.makeAsyncMap, NoAsyncMap);
    Seam_SetIfEmpty(passes.destroyAsyncMap, NothingFor);
    Seam_SetIfEmpty(World_Services().destroyMap, NothingFor);
    Seam_SetIfEmpty(MPGrid_Services().toDsGrid, NoDsGrid);
    CollisionListServices& lists = Collision_ListServices();
    Seam_SetIfEmpty(lists.getList, NoCollisionList);
    Seam_SetIfEmpty(lists.append, NoAppend);
}
