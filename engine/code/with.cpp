// With-statements: the targets of a with, visited from the last met to the
// first met through a block in which each entry names the target met before
// it (null before the first).
#include "engine/code/calling.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/code/code_state.h"
#include "engine/code/with_target_provider.h"
#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/instance_id_view.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

constexpr int32_t kTargetSelf = -1;
constexpr int32_t kTargetOther = -2;
constexpr int32_t kTargetAll = -3;
constexpr int32_t kTargetNoone = -4;
constexpr int32_t kTargetGlobal = -5;
constexpr int32_t kTargetSelfAlias = -6;
constexpr int32_t kTargetLocal = -7;
constexpr int32_t kInstanceIdBase = 100000;

int32_t SingleTarget(WithState* state) {
    state->list = with_detail::g_singleList;
    state->cursor = with_detail::g_singleList + 1;
    return 1;
}

// Target blocks are kept for the next with-statement instead of being freed:
// a with inside another takes a second block, so a few cover any nesting the
// game has, and a frame of with-statements allocates nothing once the blocks
// have grown to its largest target count. A block's first word holds its
// capacity in entries; the list starts after it.
constexpr int32_t kKeptBlocks = CodeState::WithBlocks::kCount;

CodeState::WithBlocks& Kept() { return Code_State().withBlocks; }

int32_t BlockCapacity(ZMObjectBase** raw) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(raw[0])); }

// The list of a block of at least `capacity` entries: the largest kept block,
// grown when it is too small, else a new one; null when memory runs out.
ZMObjectBase** TakeBlock(int64_t capacity) {
    CodeState::WithBlocks& kept = Kept();
    ZMObjectBase** raw = kept.count > 0 ? kept.blocks[--kept.count] : nullptr;
    if (raw != nullptr && BlockCapacity(raw) >= capacity) return raw + 1;
    // Room for twice the count, so a growing crowd does not regrow every frame.
    const int64_t entries = std::max<int64_t>(capacity * 2, 16);
    auto* grown = entries > INT32_MAX / 2 ? nullptr
                                          : static_cast<ZMObjectBase**>(MemoryManager::Realloc(
                                                raw, sizeof(ZMObjectBase*) * static_cast<size_t>(entries + 1),
                                                VANTOR_HERE, false));
    if (grown == nullptr) {
        if (raw != nullptr) MemoryManager::Free(raw);
        return nullptr;
    }
    grown[0] = reinterpret_cast<ZMObjectBase*>(static_cast<intptr_t>(entries));
    return grown + 1;
}

// Keeps a list's block for reuse; with every place taken the smallest block
// of all is freed.
void GiveBackBlock(ZMObjectBase** list) {
    ZMObjectBase** raw = list - 1;
    CodeState::WithBlocks& kept = Kept();
    if (kept.count == kKeptBlocks) {
        if (BlockCapacity(kept.blocks[0]) >= BlockCapacity(raw)) {
            MemoryManager::Free(raw);
            return;
        }
        MemoryManager::Free(kept.blocks[0]);
        std::move(kept.blocks + 1, kept.blocks + kept.count, kept.blocks);
        --kept.count;
    }
    int32_t i = kept.count++;
    for (; i > 0 && BlockCapacity(kept.blocks[i - 1]) > BlockCapacity(raw); --i) kept.blocks[i] = kept.blocks[i - 1];
    kept.blocks[i] = raw;
}

// Takes the instances the collector service finds for `target` and lays
// them out for With_Next; self becomes the last one met. They are written
// after the block's first entry, which holds the null that ends the visit,
// so that With_Next walks back from the one met before the last without the
// list being moved.
int32_t CollectTargets(WithState* state, ZMObjectBase** self, ZMObjectBase** other, IWithTargetProvider& instances,
                       int32_t target) {
    // One walk when the kept block is large enough, a second into a larger
    // block otherwise.
    ZMObjectBase** block = TakeBlock(2);
    if (block == nullptr) return 0;
    int32_t room = BlockCapacity(block - 1) - 1;
    int32_t count = instances.CollectWithTargets(target, block + 1, room);
    if (count > room) {
        GiveBackBlock(block);
        block = TakeBlock(int64_t{count} + 1);
        if (block == nullptr) return 0;
        room = BlockCapacity(block - 1) - 1;
        // A service that answers differently the second time must not overrun.
        const int32_t filled = instances.CollectWithTargets(target, block + 1, room);
        count = std::min(filled, room);
    }
    if (count <= 0) {
        GiveBackBlock(block);
        return 0;
    }
    block[0] = nullptr;
    state->list = block;
    state->cursor = block + count;
    *other = state->savedSelf;
    *self = block[count];
    return count;
}

// An instance id names one instance (the id table can hold a few under one
// id; those take the general path): no target block is taken.
[[gnu::always_inline]] inline int32_t CollectInstance(WithState* state, ZMObjectBase** self, ZMObjectBase** other,
                                                      int32_t id) {
    ZMObjectBase* found = nullptr;
    // The provider's id index answers without the call when it can.
    CInstance* live = nullptr;
    if (const InstanceIdView* view = WithTarget_IdView(); view != nullptr && InstanceIdView_FindLive(*view, id, &live)) {
        found = live;
    } else {
        const int32_t count = WithTarget_Provider().CollectWithTargets(id, &found, 1);
        if (count > 1) return CollectTargets(state, self, other, WithTarget_Provider(), id);
        if (count <= 0) return 0;
    }
    if (found == nullptr) return 0;
    // The body reads the instance's variables: their block loads meanwhile.
    ZMObjectBase_PrefetchSlotBlock(found);
    *other = state->savedSelf;
    *self = found;
    return SingleTarget(state);
}


// Every target but an instance id held as a reference or an int32.
[[gnu::noinline]] int32_t BeginOther(WithState* state, ZMObjectBase** self, ZMObjectBase** other,
                                     const RValue* target, uint32_t kind) {
    int32_t n = 0;
    switch (kind) {
        case VALUE_UNDEFINED:
            return -1;
        case VALUE_OBJECT:
            if (target->obj == nullptr) return 0;
            *self = target->obj;
            *other = state->savedSelf;
            return SingleTarget(state);
        // Reals, references and int32 values read here as RValue_ToInt32 reads them.
        case VALUE_REAL:
            n = Double_TruncToInt32(target->real);
            break;
        case VALUE_REF:
        case VALUE_INT32:
            n = target->v32;
            break;
        case VALUE_STRING:
        case VALUE_INT64:
        case VALUE_BOOL:
            n = RValue_ToInt32(target);
            break;
        default:
            ReportError("invalid with reference");
            return 0;
    }
    if (n >= kInstanceIdBase) return CollectInstance(state, self, other, n);
    switch (n) {
        case kTargetSelf:
        case kTargetSelfAlias:
            *other = state->savedSelf;
            return SingleTarget(state);
        case kTargetOther:
            *self = state->savedOther;
            *other = state->savedSelf;
            return SingleTarget(state);
        case kTargetAll:
            return CollectTargets(state, self, other, WithTarget_Provider(), kTargetAll);
        case kTargetNoone:
        case kTargetGlobal:
        case kTargetLocal:
            return -1;
        default:
            break;
    }
    if (n < 0) return 0;  // -8, -9 (a stack operand of the interpreter) and below
    return With_CollectObject(state, self, other, n);
}

}  // namespace

int32_t With_Begin(WithState* state, ZMObjectBase** self, ZMObjectBase** other, const RValue* target) {
    state->savedSelf = *self;
    state->savedOther = *other;
    state->list = nullptr;
    state->cursor = nullptr;
    const uint32_t kind = RValue_Kind(target);
    // The usual targets go straight on: a stored instance id to its
    // instance, an object index written as a number to its instances.
    if ((kind == VALUE_REF || kind == VALUE_INT32) && target->v32 >= kInstanceIdBase)
        return CollectInstance(state, self, other, target->v32);
    if (kind == VALUE_REAL) {
        const int32_t n = Double_TruncToInt32(target->real);
        if (n >= 0 && n < kInstanceIdBase) return With_CollectObject(state, self, other, n);
    }
    return BeginOther(state, self, other, target, kind);
}

int32_t With_CollectObject(WithState* state, ZMObjectBase** self, ZMObjectBase** other, int32_t objectIndex) {
    IWithTargetProvider& instances = WithTarget_Provider();
    if (!instances.ObjectExists(objectIndex)) return 0;
    return CollectTargets(state, self, other, instances, objectIndex);
}

void with_detail::GiveBackList(ZMObjectBase** list) { GiveBackBlock(list); }

ZMObjectBase* WithIterator_FirstTarget(ZMObjectBase* self, ZMObjectBase* other, int32_t id) {
    RValue target;
    RValue_InitReal(&target, id);
    WithState state;
    ZMObjectBase* first = self;
    ZMObjectBase* firstOther = other;
    const int32_t count = With_Begin(&state, &first, &firstOther, &target);
    ZMObjectBase* found = count > 0 ? first : nullptr;
    With_End(&state, &first, &firstOther);
    return found;
}
