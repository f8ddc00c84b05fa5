// The ds_stack, ds_queue and ds_priority builtins.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/stdlib/ds/ds_containers.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/ds/ds_text_form.h"
#include "engine/value/value.h"

namespace {

// DS_ArgEntry hands back an untyped entry and the cast below is unchecked, so `kind` must be the
// kind that belongs to T. A null return means there is nothing to work on, and the callers then
// leave their preset result as it is.
template <class T>
T* Arg(RValue* args, int32_t kind, int position = 0, int32_t* index = nullptr) {
    return static_cast<T*>(DS_ArgEntry(args, position, kind, index));
}
// The three wrappers tie each container class to its kind, so a builtin that uses them cannot pair
// the two wrongly. The destroy builtins call Arg directly because they also need the table index.
CDS_Stack* StackArg(RValue* args, int position = 0) { return Arg<CDS_Stack>(args, DS_KIND_STACK, position); }
CDS_Queue* QueueArg(RValue* args, int position = 0) { return Arg<CDS_Queue>(args, DS_KIND_QUEUE, position); }
CDS_Priority* PriorityArg(RValue* args, int position = 0) {
    return Arg<CDS_Priority>(args, DS_KIND_PRIORITY, position);
}

// --- stack -----------------------------------------------------------------------------

BUILTIN(F_DsStackCreate) {
    // The script gets a reference made of the kind and the table index, not the pointer; later
    // calls look the stack up again through it.
    DS_MakeRef(result, DS_KIND_STACK, DS_Stacks().Add(new CDS_Stack()));
}
BUILTIN(F_DsStackDestroy) {
    // The result is set before the lookup, so a call that finds no stack still returns a defined
    // value. The other builtins here follow the same order.
    RValue_InitUndefined(result);
    int32_t index = -1;
    // The lookup fills `index`, which Take then uses to give up the table's pointer. Deleting it
    // runs the destructor, which calls Clear and so releases the held values.
    if (Arg<CDS_Stack>(args, DS_KIND_STACK, 0, &index) != nullptr) delete DS_Stacks().Take(index);
}
BUILTIN(F_DsStackClear) {
    RValue_InitUndefined(result);
    if (CDS_Stack* s = StackArg(args)) s->Clear();
}
BUILTIN(F_DsStackCopy) {
    RValue_InitUndefined(result);
    // The first argument is the destination. The source is looked up by index in the table, and if
    // that gives null, CopyFrom empties the destination.
    if (CDS_Stack* s = StackArg(args)) s->CopyFrom(DS_Stacks().Get(DS_ArgIndex(args, 1, DS_KIND_STACK)));
}
BUILTIN(F_DsStackSize) {
    RValue_InitReal(result, 0);
    if (CDS_Stack* s = StackArg(args)) RValue_InitReal(result, s->m_size);
}
BUILTIN(F_DsStackEmpty) {
    // A missing stack counts as empty, in step with the size of 0 that the size builtin gives for
    // it.
    RValue_InitReal(result, 1);
    if (CDS_Stack* s = StackArg(args)) RValue_InitReal(result, s->m_size == 0 ? 1 : 0);
}
BUILTIN(F_DsStackPush) {
    RValue_InitUndefined(result);
    CDS_Stack* s = argc > 1 ? StackArg(args) : nullptr;
    // Values go on from left to right, so the last argument ends on top: pushing 1, 2, 3 in one
    // call leaves 3 as the next to pop.
    for (int i = 1; s != nullptr && i < argc; ++i) s->Push(&args[i]);
}
BUILTIN(F_DsStackPop) {
    RValue_InitUndefined(result);
    // Pop frees `result` before writing it, so it relies on the undefined value set above.
    if (CDS_Stack* s = StackArg(args)) s->Pop(result);
}
BUILTIN(F_DsStackTop) {
    RValue_InitUndefined(result);
    CDS_Stack* s = StackArg(args);
    // The size test keeps the index from becoming -1 on an empty stack. The value is copied out
    // and the stack keeps its own.
    if (s != nullptr && s->m_size > 0) DS_CopyOut(result, &s->m_slots.data[s->m_size - 1]);
}
BUILTIN(F_DsStackWrite) {
    RValue_InitUndefined(result);
    if (CDS_Stack* s = StackArg(args)) DsText_WriteStack(result, s);
}
BUILTIN(F_DsStackRead) {
    RValue_InitUndefined(result);
    CDS_Stack* s = StackArg(args);
    const char* text = RValue_GetStringOrNull(&args[1]);
    // Without a text the stack is left untouched. The third argument is optional and counts as
    // false when left out or when its integer is 0 or below.
    if (s != nullptr && text != nullptr) DsText_ReadStack(s, text, argc > 2 && Arg_GetInt32(args, 2) > 0);
}

// --- queue -----------------------------------------------------------------------------

BUILTIN(F_DsQueueCreate) {
    DS_MakeRef(result, DS_KIND_QUEUE, DS_Queues().Add(new CDS_Queue()));
}
BUILTIN(F_DsQueueDestroy) {
    RValue_InitUndefined(result);
    int32_t index = -1;
    if (Arg<CDS_Queue>(args, DS_KIND_QUEUE, 0, &index) != nullptr) delete DS_Queues().Take(index);
}
BUILTIN(F_DsQueueClear) {
    RValue_InitUndefined(result);
    if (CDS_Queue* q = QueueArg(args)) q->Clear();
}
BUILTIN(F_DsQueueCopy) {
    RValue_InitUndefined(result);
    // As with stacks, the first argument is overwritten, and a null source empties it.
    if (CDS_Queue* q = QueueArg(args)) q->CopyFrom(DS_Queues().Get(DS_ArgIndex(args, 1, DS_KIND_QUEUE)));
}
BUILTIN(F_DsQueueSize) {
    RValue_InitReal(result, 0);
    if (CDS_Queue* q = QueueArg(args)) RValue_InitReal(result, q->Size());
}
BUILTIN(F_DsQueueEmpty) {
    RValue_InitReal(result, 1);
    if (CDS_Queue* q = QueueArg(args)) RValue_InitReal(result, q->Size() == 0 ? 1 : 0);
}
BUILTIN(F_DsQueueEnqueue) {
    RValue_InitUndefined(result);
    CDS_Queue* q = argc > 1 ? QueueArg(args) : nullptr;
    // Arguments join from left to right, so the first one given is the first to come out.
    for (int i = 1; q != nullptr && i < argc; ++i) q->Enqueue(&args[i]);
}
BUILTIN(F_DsQueueDequeue) {
    RValue_InitUndefined(result);
    // Dequeue may shift the remaining values to the front of the storage, so a slot position must
    // not be kept across this call.
    if (CDS_Queue* q = QueueArg(args)) q->Dequeue(result);
}
BUILTIN(F_DsQueueHead) {
    RValue_InitUndefined(result);
    CDS_Queue* q = QueueArg(args);
    // The oldest value sits at m_head, not at slot 0: after three enqueues and one dequeue m_head
    // is 1 and m_end is 3, so the head is slot 1 and the tail slot 2.
    if (q != nullptr && q->Size() > 0) DS_CopyOut(result, &q->m_slots.data[q->m_head]);
}
BUILTIN(F_DsQueueTail) {
    RValue_InitUndefined(result);
    CDS_Queue* q = QueueArg(args);
    // m_end is one past the newest value, and the size test ensures that the slot before it is a
    // live one.
    if (q != nullptr && q->Size() > 0) DS_CopyOut(result, &q->m_slots.data[q->m_end - 1]);
}
BUILTIN(F_DsQueueWrite) {
    RValue_InitUndefined(result);
    if (CDS_Queue* q = QueueArg(args)) DsText_WriteQueue(result, q);
}
BUILTIN(F_DsQueueRead) {
    RValue_InitUndefined(result);
    CDS_Queue* q = QueueArg(args);
    const char* text = RValue_GetStringOrNull(&args[1]);
    if (q != nullptr && text != nullptr) DsText_ReadQueue(q, text, argc > 2 && Arg_GetInt32(args, 2) > 0);
}

// --- priority queue -------------------------------------------------------------------

BUILTIN(F_DsPriorityCreate) {
    DS_MakeRef(result, DS_KIND_PRIORITY, DS_Priorities().Add(new CDS_Priority()));
}
BUILTIN(F_DsPriorityDestroy) {
    RValue_InitUndefined(result);
    int32_t index = -1;
    if (Arg<CDS_Priority>(args, DS_KIND_PRIORITY, 0, &index) != nullptr) delete DS_Priorities().Take(index);
}
BUILTIN(F_DsPriorityClear) {
    RValue_InitUndefined(result);
    if (CDS_Priority* p = PriorityArg(args)) p->Clear();
}
BUILTIN(F_DsPriorityCopy) {
    RValue_InitUndefined(result);
    if (CDS_Priority* p = PriorityArg(args))
        p->CopyFrom(DS_Priorities().Get(DS_ArgIndex(args, 1, DS_KIND_PRIORITY)));
}
BUILTIN(F_DsPrioritySize) {
    RValue_InitReal(result, 0);
    if (CDS_Priority* p = PriorityArg(args)) RValue_InitReal(result, p->m_size);
}
BUILTIN(F_DsPriorityEmpty) {
    RValue_InitReal(result, 1);
    if (CDS_Priority* p = PriorityArg(args)) RValue_InitReal(result, p->m_size == 0 ? 1 : 0);
}
BUILTIN(F_DsPriorityAdd) {
    RValue_InitUndefined(result);
    // Add looks for no duplicates: a value added twice takes two entries, each with its own
    // priority.
    if (CDS_Priority* p = PriorityArg(args)) p->Add(&args[1], &args[2]);
}
BUILTIN(F_DsPriorityChangePriority) {
    RValue_InitUndefined(result);
    CDS_Priority* p = PriorityArg(args);
    // A missing queue and a value not found both give -1, so the return below also covers a null
    // `p`.
    const int32_t entry = p ? p->FindValue(&args[1]) : -1;
    if (entry < 0) return;
    // This store goes straight to the priority slot rather than through Add, so it has to repeat
    // Add's step of creating the proxy before a collectable value goes in.
    if (p->m_proxy == nullptr && DS_Collectable(&args[2])) DS_EnsureProxy(&p->m_proxy, DS_KIND_PRIORITY, p);
    DsGCContext context(p->m_proxy);
    // Entries are kept in no priority order and Select scans them all, so a changed priority needs
    // no reordering. With duplicates only the first match changes.
    DS_Store(&p->m_priorities.data[entry], &args[2]);
}
BUILTIN(F_DsPriorityFindPriority) {
    RValue_InitUndefined(result);
    CDS_Priority* p = PriorityArg(args);
    const int32_t entry = p ? p->FindValue(&args[1]) : -1;
    // Undefined tells a value that was not found from one whose priority is 0.
    if (entry >= 0) DS_CopyOut(result, &p->m_priorities.data[entry]);
}
BUILTIN(F_DsPriorityDeleteValue) {
    RValue_InitUndefined(result);
    CDS_Priority* p = PriorityArg(args);
    // FindValue's -1 for an absent value is ignored by Remove. With no result given, the value is
    // released, and just one entry goes even when duplicates exist.
    if (p != nullptr) p->Remove(p->FindValue(&args[1]), nullptr);
}
// Copies out the value, not the priority, of the entry Select picks; the entry stays. An empty or
// missing queue gives undefined.
void FindExtreme(RValue* result, RValue* args, bool largest) {
    RValue_InitUndefined(result);
    CDS_Priority* p = PriorityArg(args);
    const int32_t entry = p ? p->Select(largest) : -1;
    if (entry >= 0) DS_CopyOut(result, &p->m_values.data[entry]);
}
// Takes out the entry that FindExtreme would report and returns its value. An empty or missing
// queue gives the real 0 here, not undefined. With priorities 5, 2, 9 the smallest is entry 1, so
// its value is returned and the last entry moves into slot 1.
void DeleteExtreme(RValue* result, RValue* args, bool largest) {
    RValue_InitReal(result, 0);
    CDS_Priority* p = PriorityArg(args);
    const int32_t entry = p ? p->Select(largest) : -1;
    if (entry >= 0) p->Remove(entry, result);
}
BUILTIN(F_DsPriorityFindMin) { FindExtreme(result, args, false); }
BUILTIN(F_DsPriorityFindMax) { FindExtreme(result, args, true); }
BUILTIN(F_DsPriorityDeleteMin) { DeleteExtreme(result, args, false); }
BUILTIN(F_DsPriorityDeleteMax) { DeleteExtreme(result, args, true); }
BUILTIN(F_DsPriorityWrite) {
    RValue_InitUndefined(result);
    if (CDS_Priority* p = PriorityArg(args)) DsText_WritePriority(result, p);
}
BUILTIN(F_DsPriorityRead) {
    RValue_InitUndefined(result);
    CDS_Priority* p = PriorityArg(args);
    const char* text = RValue_GetStringOrNull(&args[1]);
    // The optional flag is read as a bool here, while the stack and queue readers test an integer
    // for being above 0.
    if (p != nullptr && text != nullptr) DsText_ReadPriority(p, text, argc > 2 && Arg_GetBool(args, 2));
}

}  // namespace

void DsContainers_RegisterBuiltins() {
    // Used for the builtins that take a varying number of arguments and look at argc themselves:
    // push and enqueue for their value lists, the read builtins for their optional flag.
    constexpr int32_t ANY = FUNCTION_ARGS_ANY;
    // The number is the argument count with the container reference included, so adding a value
    // with its priority is 3.
    static const BuiltinEntry kEntries[] = {
        {"ds_stack_create", F_DsStackCreate, 0},
        {"ds_stack_destroy", F_DsStackDestroy, 1},
        {"ds_stack_clear", F_DsStackClear, 1},
        {"ds_stack_copy", F_DsStackCopy, 2},
        {"ds_stack_size", F_DsStackSize, 1},
        {"ds_stack_empty", F_DsStackEmpty, 1},
        {"ds_stack_push", F_DsStackPush, ANY},
        {"ds_stack_pop", F_DsStackPop, 1},
        {"ds_stack_top", F_DsStackTop, 1},
        {"ds_stack_write", F_DsStackWrite, 1},
        {"ds_stack_read", F_DsStackRead, ANY},
        {"ds_queue_create", F_DsQueueCreate, 0},
        {"ds_queue_destroy", F_DsQueueDestroy, 1},
        {"ds_queue_clear", F_DsQueueClear, 1},
        {"ds_queue_copy", F_DsQueueCopy, 2},
        {"ds_queue_size", F_DsQueueSize, 1},
        {"ds_queue_empty", F_DsQueueEmpty, 1},
        {"ds_queue_enqueue", F_DsQueueEnqueue, ANY},
        {"ds_queue_dequeue", F_DsQueueDequeue, 1},
        {"ds_queue_head", F_DsQueueHead, 1},
        {"ds_queue_tail", F_DsQueueTail, 1},
        {"ds_queue_write", F_DsQueueWrite, 1},
        {"ds_queue_read", F_DsQueueRead, ANY},
        {"ds_priority_create", F_DsPriorityCreate, 0},
        {"ds_priority_destroy", F_DsPriorityDestroy, 1},
        {"ds_priority_clear", F_DsPriorityClear, 1},
        {"ds_priority_copy", F_DsPriorityCopy, 2},
        {"ds_priority_size", F_DsPrioritySize, 1},
        {"ds_priority_empty", F_DsPriorityEmpty, 1},
        {"ds_priority_add", F_DsPriorityAdd, 3},
        {"ds_priority_change_priority", F_DsPriorityChangePriority, 3},
        {"ds_priority_find_priority", F_DsPriorityFindPriority, 2},
        {"ds_priority_delete_value", F_DsPriorityDeleteValue, 2},
        {"ds_priority_find_min", F_DsPriorityFindMin, 1},
        {"ds_priority_find_max", F_DsPriorityFindMax, 1},
        {"ds_priority_delete_min", F_DsPriorityDeleteMin, 1},
        {"ds_priority_delete_max", F_DsPriorityDeleteMax, 1},
        {"ds_priority_write", F_DsPriorityWrite, 1},
        {"ds_priority_read", F_DsPriorityRead, ANY},
    };
    RegisterBuiltins(kEntries);
}
