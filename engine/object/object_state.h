// The object area's one set of run-time state: the object table and its
// event lists, the instance-id table and the instance lists' bookkeeping, the
// collision tree and the collision pass, event dispatch, the frame passes,
// the activation snapshots, the paths and motion-planning grids, the
// layer-system switch, the instance variables' first index and the grids of
// the point and nearest-instance indexes. Internal to engine/object: included
// by its .cpp files and by tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/memory/hash_map.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/instance_lists.h"
#include "engine/object/mp_planning.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/value/instance_id_view.h"

class CGrid;
class CPath;
template <class Data>
class RTree;

// An entry of the instance-id table's buckets.
struct InstanceIdNode {
    InstanceIdNode* prev;
    InstanceIdNode* next;
    int32_t id;
    CInstance* instance;
};

// The whole run-time state of the object area; Object_ResetState() brings it
// back to its start-up values.
// The grids of the point and nearest-instance indexes, defined and freed
// by their own files.
struct CollisionPointGrid;
struct CollisionPointGridFree {
    void operator()(CollisionPointGrid* grid) const;
};
struct NearestIndexGrid;
struct NearestIndexGridFree {
    void operator()(NearestIndexGrid* grid) const;
};

struct ObjectState {
    // The object table (object_table.cpp): objects in 512 chained buckets by
    // index, a flat index -> object table, every event record, and objects
    // deleted while instances still name them. Filled by the OBJT loader and
    // by scripts that add objects; emptied by Object_FreeAll.
    struct ObjectTable {
        static constexpr int32_t kBucketCount = 512;
        std::vector<CObject*> buckets[kBucketCount];
        int32_t entries = 0;
        int32_t count = 0;          // highest index + 1
        int32_t internalIndex = 0;  // 0 until the loader made one
        bool hasInternal = false;
        bool anyManaged = false;
        std::vector<CEvent*> events;     // every event record, freed at Object_FreeAll
        std::vector<CObject*> retired;   // deleted objects kept for their instances
        std::vector<CObject*> byIndex;   // index -> first object of the index in its chain (or null)
    } objects;

    // The per-event object lists and the collision pairs (object_lists.cpp):
    // built after loading, freed by ObjectLists_Free.
    struct ObjectLists {
        struct List {
            int32_t* items = nullptr;
            int32_t capacity = 0;
            int32_t count = 0;
        };
        List lists[OBJECT_LIST_TYPES][OBJECT_LIST_SUBTYPES];
        CHashMap<int64_t, uint8_t, CHashEventKey>* pairs = nullptr;  // made on first use
    } objectLists;

    // The instance-id table (instance_table.cpp): every entry in order in 512
    // chained buckets keyed by id AND 511, and an id index to each id's first
    // (oldest) entry. Written as instances are made, change id and go.
    struct InstanceTable {
        static constexpr int32_t kBucketCount = 512;
        using IdNode = InstanceIdNode;
        struct IdBucket {
            IdNode* head = nullptr;
            IdNode* tail = nullptr;
        };
        // The index holds the instance as well as the entry, so a look-up
        // reads no entry node (the provider hands the index to with-targets).
        using FirstEntry = InstanceIdEntry;
        IdBucket buckets[kBucketCount];
        InstanceIdIndex firstById;
        bool indexMissesIds = false;  // the index could not grow: look-ups walk the bucket
        int32_t count = 0;
        // Entries whose id was already entered (count less the distinct
        // ids): while none, an id's index entry is its only entry.
        int32_t duplicates = 0;
    } instanceTable;
    // The last instance id given out, the instances whose object changed this
    // frame, and the snapshot flags (instance_table.cpp).
    int32_t lastId = 0;
    std::vector<CInstance*> objectChanges;
    InstanceSnapshotFlags snapshot;

    // The instance lists' counters and activation changes between flushes
    // (instance_lists.cpp): raised by destruction and (de)activation,
    // emptied by the room's flush.
    InstanceListState instanceLists;

    // The collision tree (collision/collision_tree.cpp): the index, its update
    // queue and the collision-check list, both threaded through the
    // instances' links. The tree is made on first use and renewed at room
    // changes; nested searches stack their results in `found`.
    struct CollisionTree {
        // Destroyed, deactivated, in tree, destruction deferred.
        static constexpr uint32_t kDefaultExclusion = 0x108003;
        // A list through one of the instances' links; a link that points to
        // its own instance ends the list in that direction.
        struct LinkedList {
            CInstance* head = nullptr;
            int32_t count = 0;
        };
        std::unique_ptr<RTree<CInstance*>> tree;
        LinkedList queue;
        LinkedList checks;
        bool holdsAll = false;
        // Instances whose flags meet it are left out of lazy entries and rebuilds.
        uint32_t exclusion = kDefaultExclusion;
        // Search results waiting for their visitor; nested searches stack above.
        std::vector<CInstance*> found;
    } collisionTree;

    // The collision pass (collision/collision_events.cpp): the pair buffer
    // keeps its storage between passes and grows to 2 x max(capacity, 32)
    // pairs when full; `keep` holds members with an animated precise mask
    // that go back onto the check list after the pass.
    struct CollisionPass {
        struct Pair {
            CInstance* first;
            CInstance* second;
        };
        struct PairBuffer {
            Pair* pairs = nullptr;
            int32_t count = 0;
            int32_t capacity = 0;
            void Append(CInstance* first, CInstance* second);
            void Free();
        };
        PairBuffer buffer;
        int32_t passNumber = 0;
        std::vector<CInstance*> keep;
    } collisionPass;

    // Event handlers running now, nested (event_dispatch.cpp).
    int32_t dispatchDepth = 0;
    // The object whose lines the dispatch last asked the processor to load,
    // and the instance after it in the room's list, whose slot block and
    // built-in field lines that event asked for as well (hints only, compared
    // and never read through: an object freed and another made at its address
    // just loses one prefetch).
    struct DispatchPrefetch {
        const ZMObjectBase* object = nullptr;
        const ZMObjectBase* lookedAhead = nullptr;
    } dispatchPrefetch;

    // The frame passes (frame_passes.cpp, frame_passes_other.cpp): the visit
    // stamp counter, whether a timeline ran at the last position pass, and
    // the asynchronous-load event's pending index (-1: none).
    struct FramePasses {
        int64_t counter = 0;
        bool anyTimeline = false;
        int32_t asyncLoad = -1;
    } framePasses;

    // The activation snapshots (instance_builtins_activation.cpp): the lists
    // of active and of deactivated instances the builtins last walked,
    // rebuilt when the rooms' lists changed since.
    struct ActivationSnapshot {
        // What a snapshot was built from.
        struct Key {
            const CRoom* room = nullptr;
            const CInstance* activeHead = nullptr;
            const CInstance* activeTail = nullptr;
            const CInstance* inactiveHead = nullptr;
            const CInstance* inactiveTail = nullptr;
            int32_t activeCount = 0, inactiveCount = 0;
            int32_t lastId = 0;
            bool operator==(const Key&) const = default;
        };
        std::vector<CInstance*> list;
        Key key;
        bool built = false;

        // Starts a rebuild when one is due (or a visitor asks for one): clears
        // the list and the dirty flag this snapshot owns. False: the cached
        // list stands.
        bool Begin(bool& dirty, bool forced);
        void Add(CInstance* instance, InstanceVisitor visitor, void* context);
    };
    ActivationSnapshot activeSnapshot;
    ActivationSnapshot deactivatedSnapshot;
    // Calls of instance_number's list check in debug builds (instance_builtins.cpp).
    uint32_t instanceNumberChecks = 0;

    // The layer system switch (layer_switch.cpp): -1 follows the general
    // header, 0 and 1 force it off or on.
    int8_t layerSystemForced = -1;

    // The paths (path_table.cpp): loaded by the PATH chunk, added by scripts.
    struct PathSlot {
        std::unique_ptr<CPath> path;
        std::optional<std::string> name;
    };
    std::vector<PathSlot> paths;

    // Motion planning (mp_grid.cpp, mp_planning.cpp): the grids scripts
    // create (freed entries are null), the search queue they share, and the
    // potential-field settings.
    std::vector<std::unique_ptr<CGrid>> grids;
    std::vector<int32_t> gridQueue;
    MPPotentialSettings potentialSettings;

    // The reason the last OBJT load failed (object_load.cpp).
    std::string loadError;

    // The clock the instance lists' versions are taken from
    // (ObjectList_NextVersion, object_record.cpp): it only goes up, so that a
    // list made again never repeats an older list's value; the reset leaves it.
    uint64_t listClock = 0;
    // The instance an instance_place test has moved for the test
    // (collision/collision_query.cpp): its move notes are held back, and
    // taken at the end only when it is not left as it was found.
    const CInstance* notesHeldFor = nullptr;

    // Index of `x`, the first instance variable, in the builtin variable
    // table (instance_variables.cpp), set when they are registered.
    int32_t firstInstanceVariable = 0;

    // The box grids of the ordered shape queries (collision/
    // collision_point_index.cpp), by object slot; the sprite changes they
    // are built under and the queries they answered. A grid lapses by its
    // key, so the reset leaves them: the count only ever goes up.
    struct PointIndex {
        std::vector<std::unique_ptr<CollisionPointGrid, CollisionPointGridFree>> grids;
        uint64_t spriteChanges = 0;
        uint64_t answered = 0;
    } pointIndex;

    // The nearest-instance grids (instance_nearest_index.cpp), by object
    // slot; each lapses with its list's version.
    std::vector<std::unique_ptr<NearestIndexGrid, NearestIndexGridFree>> nearestGrids;
};

// The one record, defined in object_state.cpp.
extern ObjectState g_objectState;
constexpr ObjectState& Object_State() { return g_objectState; }

// Brings the whole object area back to its start-up state: deletes the
// instances of the id table, lets the collector's instances go of their
// objects, frees the objects, their lists, the paths and grids, empties the
// collision tree and pass, and zeroes the counters, snapshots and switches
// (shut-down, restart, tests). The room being played is set to none.
void Object_ResetState();

// The id table's part of the reset: its entries and index freed, the last
// id, the object changes and the snapshot flags back to their start values.
void Instance_ResetModule();
