// With-statements: the targets of a with, visited from the last met to the
// first met through a block in which each entry names the target met before
// it (null before the first).
#include "engine/code/calling.h"

#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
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

// A block holding one null: the single target is already in self.
int32_t SingleTarget(WithState* state) {
    state->list = static_cast<ZMObjectBase**>(MemoryManager::Alloc(sizeof(ZMObjectBase*), VANTOR_HERE, true));
    state->cursor = state->list + 1;
    return 1;
}

// Takes the instances the collector service finds for `target` and lays
// them out for With_Next; self becomes the last one met.
int32_t CollectTargets(WithState* state, ZMObjectBase** self, ZMObjectBase** other, int32_t target) {
    const CallingServices& services = Code_CallingServices();
    if (services.collectInstances == nullptr) return 0;
    int32_t count = services.collectInstances(target, nullptr, 0);
    if (count <= 0) return 0;
    auto* block = static_cast<ZMObjectBase**>(MemoryManager::Alloc(sizeof(ZMObjectBase*) * count, VANTOR_HERE, true));
    // A service that answers differently the second time must not overrun.
    const int32_t filled = services.collectInstances(target, block, count);
    if (filled < count) count = filled < 0 ? 0 : filled;
    if (count == 0) {
        MemoryManager::Free(block);
        return 0;
    }
    ZMObjectBase* last = block[count - 1];
    for (int32_t i = count - 1; i > 0; --i) block[i] = block[i - 1];
    block[0] = nullptr;
    state->list = block;
    state->cursor = block + count;
    *other = state->savedSelf;
    *self = last;
    return count;
}

}  // namespace

int32_t With_Begin(WithState* state, ZMObjectBase** self, ZMObjectBase** other, const RValue* target) {
    state->savedSelf = *self;
    state->savedOther = *other;
    state->list = nullptr;
    state->cursor = nullptr;
    int32_t n = 0;
    switch (RValue_Kind(target)) {
        case VALUE_UNDEFINED:
            return -1;
        case VALUE_OBJECT:
            if (target->obj == nullptr) return 0;
            *self = target->obj;
            *other = state->savedSelf;
            return SingleTarget(state);
        case VALUE_REAL:
        case VALUE_STRING:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            n = RValue_ToInt32(target);
            break;
        default:
            ReportError("invalid with reference");
            return 0;
    }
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
            return CollectTargets(state, self, other, kTargetAll);
        case kTargetNoone:
        case kTargetGlobal:
        case kTargetLocal:
            return -1;
        default:
            break;
    }
    if (n < 0) return 0;  // -8, -9 (a stack operand of the interpreter) and below
    if (n < kInstanceIdBase) return With_CollectObject(state, self, other, n);
    return CollectTargets(state, self, other, n);
}

int32_t With_CollectObject(WithState* state, ZMObjectBase** self, ZMObjectBase** other, int32_t objectIndex) {
    const CallingServices& services = Code_CallingServices();
    if (services.objectExists == nullptr || !services.objectExists(objectIndex)) return 0;
    return CollectTargets(state, self, other, objectIndex);
}

bool With_Next(WithState* state, ZMObjectBase** self) {
    if (state->list == nullptr || state->cursor == state->list) return false;
    --state->cursor;
    ZMObjectBase* next = *state->cursor;
    if (next == nullptr) return false;
    *self = next;
    return true;
}

void With_End(WithState* state, ZMObjectBase** self, ZMObjectBase** other) {
    if (state->list) MemoryManager::Free(state->list);
    state->list = nullptr;
    state->cursor = nullptr;
    *self = state->savedSelf;
    *other = state->savedOther;
}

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
