// CInstance: the record of one instance of a game object. Its builtin
// variables are fixed fields; its other variables live in the object base's
// variable slots. What the instance code does with the fields belongs to the
// objects and instances subsystem, which the record reaches through
// InstanceRecord_Provider() (engine/value/instance_record_provider.h); the
// drawing depth of a new record comes from GraphicsFacts_Provider().
#pragma once

#include <cstdint>

#include "engine/memory/node_slots.h"
#include "engine/value/object_base.h"

class CObject;
struct CObjectInstanceNode;
class CCode;
struct CInstanceList;
class CPhysicsObject;
struct CSkeletonInstance;
class CInstance;

// Flags bits of CInstance::m_flags.
constexpr uint32_t INSTANCE_FLAG_BBOX_DIRTY = 1u << 3;
constexpr uint32_t INSTANCE_FLAG_VISIBLE = 1u << 4;
constexpr uint32_t INSTANCE_FLAG_SOLID = 1u << 5;
constexpr uint32_t INSTANCE_FLAG_PERSISTENT = 1u << 6;
constexpr uint32_t INSTANCE_FLAG_TIMELINE_RUNNING = 1u << 11;
constexpr uint32_t INSTANCE_FLAG_TIMELINE_LOOP = 1u << 12;
constexpr uint32_t INSTANCE_FLAG_IN_COLLISION_TREE = 1u << 15;
constexpr uint32_t INSTANCE_FLAG_IN_SEQUENCE = 1u << 17;
constexpr uint32_t INSTANCE_FLAG_OBJECT_CHANGED = 1u << 18;
constexpr uint32_t INSTANCE_FLAG_MANAGED = 1u << 21;
constexpr uint32_t INSTANCE_FLAG_DRAWN_BY_SEQUENCE = 1u << 24;
// Set on an instance its removal frees at once, no code running between: the
// removal already took it off every pending list, so neither its tear-down
// nor its destructor looks for it there again.
constexpr uint32_t INSTANCE_FLAG_FORGOTTEN = 1u << 27;

constexpr int INSTANCE_ALARM_COUNT = 12;

// Path and timeline state, made when first needed.
struct CPathAndTimeline {
    int32_t pathIndex = -1;
    float pathPosition = 0, pathPositionPrevious = 0, pathSpeed = 0, pathScale = 0, pathOrientation = 0;
    int32_t pathEndAction = 0;
    float pathStartX = 0, pathStartY = 0;
    int32_t timelineIndex = -1;
    float timelinePrevious = 0;
    float timelinePosition = 0, timelineSpeed = 1;
};

// Membership link of an instance list: self-linked when in no list.
struct CInstanceLink {
    CInstance* next;
    CInstance* prev;
    void* owner;
};

class CInstance : public ZMObjectBase {
public:
    // x, y, id, object index (-1 becomes 0), join the object's lists.
    CInstance(float x, float y, int32_t id, int32_t objectIndex, bool addToObjectLists);
    ~CInstance() override;
    // Instances are made and freed every frame (the collector thread frees
    // them): their blocks are kept for the next ones.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;
    void PreFree() override;

    // Stores the index and binds the object definition (through
    // InstanceRecord_Provider()).
    void SetObjectIndex(int32_t objectIndex, bool addToObjectLists);
    // Moves the instance to the tail of the instance iteration list (third
    // link), unlinking it first when it is listed; true when it had been.
    bool AppendToIterationList();

    // The fields a step or draw of almost every instance reads come first,
    // right after the object base's slot-block fields, so that they and the
    // slot block's address share one or two cache lines.
    uint32_t m_instanceFlags = INSTANCE_FLAG_DRAWN_BY_SEQUENCE;  // INSTANCE_FLAG_*
    int32_t m_id = 0;
    int32_t m_objectIndex = 0;
    int32_t m_spriteIndex = -1;
    CObject* m_pObject = nullptr;   // the event tables every dispatch reads
    int64_t m_updateStamp;          // every pass compares it with its stamp
    float m_imageIndex = 0;
    float m_imageSpeed = 1.0f;
    float m_imageXScale = 1.0f;
    float m_imageYScale = 1.0f;
    float m_imageAngle = 0;
    float m_imageAlpha = 1.0f;
    uint32_t m_imageBlend = 0xFFFFFF;
    // Next to the drawing fields: a draw pass reads them together.
    float m_depth = 0;
    float m_x = 0, m_y = 0;
    float m_xstart = 0, m_ystart = 0;
    float m_xprevious = 0, m_yprevious = 0;
    float m_direction = 0;
    float m_speed = 0;
    float m_friction = 0;
    float m_gravityDirection = 270.0f;
    float m_gravity = 0;
    float m_hspeed = 0, m_vspeed = 0;
    float m_bboxLeft = 0, m_bboxTop = 0, m_bboxRight = 0, m_bboxBottom = 0;
    CPhysicsObject* m_pPhysicsObject = nullptr;
    CSkeletonInstance* m_pSkeletonAnimation = nullptr;
    CSkeletonInstance* m_pSkeletonSecond = nullptr;
    ZMObjectBase* m_pSequenceInstance = nullptr;
    float m_sequenceHead = 0;          // head of a sequence-driven sprite
    float m_sequenceHeadPrevious = 0;
    float m_sequenceHeadSpeed = 1.0f;
    int32_t m_alarm[INSTANCE_ALARM_COUNT];
    int64_t m_rollbackFrame = -1;      // frame of a deferred rollback destruction
    CPathAndTimeline* m_pPathAndTimeline = nullptr;
    CCode* m_pCreationCode = nullptr;   // from the placed-instance record
    CCode* m_pPreCreateCode = nullptr;
    CObject* m_pPreviousObject = nullptr;
    // The object whose instance lists hold the instance, and the object whose
    // chain of live counts includes it (null when it counts nowhere).
    CObject* m_pListHolder = nullptr;
    CObject* m_pCountedIn = nullptr;
    // The instance's nodes in objects' instance lists, oldest first.
    CObjectInstanceNode* m_pObjectNodes = nullptr;
    // Storage the first of those nodes are built in (engine/object makes and
    // ends them there; an instance joins its object's list and one list for
    // the object and each ancestor), so joining lists allocates nothing for
    // objects up to two ancestors deep; further nodes come from the node pool.
    static constexpr int kObjectNodeSlots = 4;
    CNodeSlots<6 * sizeof(void*), kObjectNodeSlots> m_objectNodeSlots;
    int32_t m_layerId = -1;
    int32_t m_maskIndex = -1;
    // Mouse-over word: bits 0-1 1 inside, 2 outside; bits 2-3 which of
    // those changed at the last test.
    int16_t m_mouseOver = 2;
    CInstance* m_pRoomNext = nullptr;   // the room's active or deactivated list
    CInstance* m_pRoomPrev = nullptr;
    CInstanceList* m_pRoomList = nullptr;
    CInstanceLink m_links[3];
    float m_skeletonFrameCount = -1.0f;
    int32_t m_collisionStamp = -1;     // stamp of the collision pass
};

// Asks the processor to start loading the parts of an instance record a
// step or draw reads first (its kind, its slot block's address and the hot
// fields), so that a pass can have the next instance's record on its way
// while the current one runs its event. Reads nothing; null is allowed.
inline void Instance_Prefetch(const CInstance* instance) {
    if (instance == nullptr) return;
    const char* base = reinterpret_cast<const char*>(instance);
    __builtin_prefetch(base + 64);
    __builtin_prefetch(base + 128);
    __builtin_prefetch(base + 192);
}

// The shared "[[Instance]]" prototype of instances, made on first use and
// kept as a collector root.
ZMObjectBase* Instance_GetPrototype();
// Blocks of freed instances kept for the next ones.
size_t Instance_KeptBlockCount();
// Makes blocks until `count` instances can be made from kept ones.
void Instance_ReserveBlocks(size_t count);
// An instance's id; -1 for any other object.
int32_t Instance_GetId(const ZMObjectBase* obj);
// An instance's depth; any other object gives the current drawing depth.
float ZMObjectBase_GetDepth(const ZMObjectBase* obj);
// Empties the instance iteration list (end of a with-block).
void InstanceSet_Clear();
int32_t InstanceSet_Count();
CInstance* InstanceSet_Get(int32_t i);
