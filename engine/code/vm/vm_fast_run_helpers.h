// What the compact form's steps share: the locals cache, the reads of
// locals, arguments and self's reals, a call's callee, builtin runs and
// plain array elements.
// Part of the compact form's run loop: included by vm_fast_run.cpp only,
// after its optimisation settings, so its steps inline into the loop.
#pragma once

namespace {


constexpr int32_t kInlineArguments = 16;  // arguments a fast call moves without the general path

// Stands for argument0 while the builtin table has none.
constexpr int32_t kNoArgumentZero = INT32_MIN;

// The builtin id of argument0, kept while the builtin table is unchanged.
int32_t ArgumentZeroId() { return Code_State().vm.builtinIds.argument0.Of("argument0"); }

// The direct slots of the frame's locals object, kept while the loop runs
// entries that cannot change which object that is. `count` 0: not known.
struct LocalCache {
    RValue* vars = nullptr;
    uint32_t count = 0;
    void Forget() { count = 0; }
    // The direct slots `locals` has now (none known without it).
    void Load(const ZMObjectBase* locals) {
        if (locals == nullptr) {
            count = 0;
            return;
        }
        vars = locals->m_yyvars;
        count = vars != nullptr ? locals->m_capacity : 0;
    }
};

// Writes what the frame's quick calls left out of their records
// (VMCallState::pendingCall): the code fields of each callee's state, the
// innermost callee's place (its entry), each caller's place (at its call)
// and the entry and entry table each record goes on at in its caller. Such
// states are the innermost open calls': every other way of entering a call
// writes them first, and since the first of them was made only the compact
// form's own entries have run, so each caller's table is the one its call
// was made from and each caller's place is still at its call (a call's
// return goes on at the entry after it, without writing the place). The
// array owner the quick calls left is set as well.
[[gnu::noinline, gnu::cold]] void WritePendingStates(VMExecFrame* frame) {
    VMCallRecord* const top = frame->callStack.top;
    for (VMCallRecord* record = top; record != nullptr && record->state.pendingCall != nullptr;
         record = record->outer) {
        const VMFastOp* const call = record->state.pendingCall;
        record->state.pendingCall = nullptr;
        record->resume = call + 1;
        record->resumeOps = record->callerBuffer->BuiltFastOps();
        record->caller->instruction = call->offset;
        record->caller->pc = call->next;
        if (record == top) {
            // (An outer callee's place is at the call its inner record was made from.)
            record->state.instruction = call->calleeEntry->offset;
            record->state.pc = call->calleeEntry->offset;
        }
        VMBuffer* const callee = call->callee;
        VM_WriteCalleeCode(&record->state, callee, call->calleeCode, callee->Name(), callee->m_pCode,
                           callee->m_size);
    }
    ArrayOwner_Set(int64_t(reinterpret_cast<intptr_t>(frame->state->self)));
}

// The frame's states whole, before anything but the compact form's own
// entries reads them.
inline void CompleteStates(VMExecFrame* frame) {
    if (frame->state->pendingCall != nullptr) [[unlikely]]
        WritePendingStates(frame);
}

// The slot of a local (the locals object made on first use, as the general
// path does).
[[gnu::always_inline]] inline RValue* LocalSlotSlow(VMExecFrame* f, LocalCache* cache, int32_t id) {
    ZMObjectBase* locals = f->state->locals;
    if (locals == nullptr) {
        // Sized for the running code (a pending call's callee, when its state does not name it yet).
        const VMFastOp* const pending = f->state->pendingCall;
        const VMBuffer* const code = pending != nullptr ? pending->callee : f->state->buffer;
        locals = code != nullptr ? VM_TakeKeptLocalsQuick(code->m_localsCount) : nullptr;
        if (locals != nullptr) {
            f->state->locals = locals;
            f->state->localsBorrowed = false;
        } else {
            locals = VM_FrameLocalsOf(f, code);
        }
    }
    if (locals == nullptr) return nullptr;
    cache->Load(locals);
    if (uint32_t(id) < cache->count) return &cache->vars[id];
    return locals->GetOrCreateVar(id);
}

[[gnu::always_inline]] inline RValue* LocalSlot(VMExecFrame* f, LocalCache* cache, int32_t id) {
    if (uint32_t(id) < cache->count) {
        RValue* const slot = &cache->vars[id];
#if defined(__GNUC__) || defined(__clang__)
        // (A known count has its slots: the callers' null tests fold away.)
        if (slot == nullptr) __builtin_unreachable();
#endif
        return slot;
    }
    return LocalSlotSlow(f, cache, id);
}

// Local `id` when it holds a real or a text, with one more reference taken
// for the text's copy; else null (the entry goes the general way).
[[gnu::always_inline]] inline const RValue* LocalRealOrText(VMExecFrame* f, LocalCache* cache, int32_t id) {
    const RValue* v = LocalSlot(f, cache, id);
    if (v == nullptr) return nullptr;
    const uint32_t kind = RValue_Kind(v);
    if (kind == VALUE_STRING) {
        if (v->str != nullptr) v->str->AddRef();
    } else if (kind != VALUE_REAL) {
        return nullptr;
    }
    return v;
}

// Local `id` for a push, when the general read would copy it and do no
// more: a real, or another value that owns nothing (a handle, a whole
// number, a truth, undefined, null); a text, with one more reference taken
// for the copy; a struct, instance or method (no accessor property, whose
// getter the read runs), passed through the collector's barrier as the
// general copy does. Else null (the entry goes the general way).
inline const RValue* LocalToPush(VMExecFrame* f, LocalCache* cache, int32_t id) {
    const RValue* v = LocalSlot(f, cache, id);
    if (v == nullptr) return nullptr;
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_REF:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_UNDEFINED:
        case VALUE_NULL: return v;
        case VALUE_STRING:
            if (v->str != nullptr) v->str->AddRef();
            return v;
        case VALUE_OBJECT:
            if (v->obj == nullptr) return v;
            if (v->obj->m_kind == OBJECT_KIND_PROPERTY) return nullptr;
            if (ZMObjectBase* context = GC_GetContext()) GC_WriteBarrierInline(context, v->obj);
            return v;
        default: return nullptr;
    }
}

// Self's own variable `id` found the long way when it holds a real, else
// null: its slot block's index from the layout (kept in the entry when the
// block has it), then the variable map.
[[gnu::noinline]] RValue* SelfOwnRealFound(ZMObjectBase* self, const VMFastOp* op, int32_t id) {
    if (self->m_slotBlock == nullptr) {
        // The map is all FindOwnVar reads then; records made alike hold
        // their members at the same entries of their maps.
        RValue** found = self->m_yyvarsMap != nullptr ? self->m_yyvarsMap->FindValueNear(id, &op->blockIndex) : nullptr;
        RValue* slot = found != nullptr ? *found : nullptr;
        return slot != nullptr && RValue_Kind(slot) == VALUE_REAL ? slot : nullptr;
    }
    if (self->m_slotBlockCount != 0) {
        const int32_t found = self->m_slotLayout->IndexOf(id);
        if (found >= 0 && static_cast<uint32_t>(found) < self->m_slotBlockCount) op->blockIndex = uint32_t(found);
    }
    RValue* slot = self->FindOwnVar(id);
    return slot != nullptr && RValue_Kind(slot) == VALUE_REAL ? slot : nullptr;
}

// Self's own variable `id` when it holds a real, else null: from self's
// slot block when it is set there, else through its variable map. The slot
// found is the variable itself (a set block slot is in the map too), so
// reading or overwriting it is what the general way does for a real (which
// stores into the slot it finds the same way). A built-in variable's id on
// an instance is the built-in's (its getter or setter: the general way); on
// anything else it names self's own variable as a user variable's id does,
// which is how a struct's members `x` and `y` are reached. The entry
// remembers the block index, which every layout learned from the same code
// shares; a block has a layout.
[[gnu::always_inline]] inline RValue* SelfOwnReal(ZMObjectBase* self, const VMFastOp* op, int32_t id) {
    if (self == nullptr) return nullptr;
    if (id < kVariableUserIdBase) [[unlikely]] {
        if (self->m_kind == OBJECT_KIND_INSTANCE) return nullptr;
    }
    const uint32_t index = op->blockIndex;
    if (index < self->m_slotBlockCount && self->m_slotLayout->HoldsInBlock(index, id)) {
        RValue* slot = &self->m_slotBlock[index];
        if (RValue_Kind(slot) == VALUE_REAL) return slot;
    } else if (self->m_slotBlock == nullptr && self->m_yyvarsMap != nullptr) {
        // (At the map entry it was last found at: SelfOwnRealFound.)
        RValue** at = self->m_yyvarsMap->ValueAtEntry(id, op->blockIndex);
        if (at != nullptr && *at != nullptr && RValue_Kind(*at) == VALUE_REAL) return *at;
    }
    return SelfOwnRealFound(self, op, id);
}

// SelfOwnReal for a store. On a struct without a layout only the map entry
// the instruction last found or made the member at is looked at: when it
// does not hold the member, the new-member way (StoreNewSelfReal) finds or
// makes it with one look in the map, where SelfOwnRealFound's look and then
// its own would take two.
[[gnu::always_inline]] inline RValue* SelfOwnRealForStore(ZMObjectBase* self, const VMFastOp* op, int32_t id) {
    if (self != nullptr && self->m_kind != OBJECT_KIND_INSTANCE && self->m_slotLayout == nullptr &&
        self->m_yyvarsMap != nullptr) {
        RValue** at = self->m_yyvarsMap->ValueAtEntry(id, op->blockIndex);
        return at != nullptr && *at != nullptr && RValue_Kind(*at) == VALUE_REAL ? *at : nullptr;
    }
    return SelfOwnReal(self, op, id);
}

// A local holding a real, else null.
[[gnu::always_inline]] inline const RValue* LocalReal(VMExecFrame* f, LocalCache* cache, int32_t id) {
    const RValue* slot = LocalSlot(f, cache, id);
    return slot != nullptr && RValue_Kind(slot) == VALUE_REAL ? slot : nullptr;
}

// A local holding a text record, else null.
[[gnu::always_inline]] inline RValue* LocalText(VMExecFrame* f, LocalCache* cache, int32_t id) {
    RValue* slot = LocalSlot(f, cache, id);
    return slot != nullptr && RValue_Kind(slot) == VALUE_STRING && slot->str != nullptr ? slot : nullptr;
}

// An argument (argument0..15) holding a real, else null.
[[gnu::always_inline]] inline const RValue* ArgumentReal(VMExecFrame* f, int32_t id, int32_t arg0) {
    // One unsigned test against the state's readable count (at most 16)
    // covers ids under argument0, past argument15, past the arguments held
    // and, with `arg0` at kNoArgumentZero, every id (variable ids are not
    // negative). A state with arguments has their block (VM_Execute and the
    // call records keep no count without one).
    const uint32_t slot = uint32_t(id) - uint32_t(arg0);
    const VMCallState* const state = f->state;
    if (slot >= state->argSlots) return nullptr;
    const RValue* v = &state->args[slot];
    return RValue_Kind(v) == VALUE_REAL ? v : nullptr;
}

// A local slot a real can be stored into without releasing anything.
[[gnu::always_inline]] inline RValue* StorableLocal(VMExecFrame* f, LocalCache* cache, int32_t id) {
    RValue* slot = LocalSlot(f, cache, id);
    if (slot == nullptr || RValue_NeedsRelease(slot->kind) || RValue_Kind(slot) == VALUE_OBJECT) return nullptr;
    return slot;
}

[[gnu::always_inline]] inline double Arith(uint8_t op, double x, double y) {
    switch (op) {
        case VM_OP_ADD: return x + y;
        case VM_OP_SUB: return x - y;
        case VM_OP_MUL: return x * y;
        case VM_OP_MOD: return Real_Mod(x, y);  // (single entries only: see Step_Arith)
        default: return x / y;
    }
}

[[gnu::always_inline]] inline int32_t RealToInt32(double d) {
    if (d > -2147483649.0 && d < 2147483648.0) return int32_t(d);
    return int32_t(Double_TruncToInt64(d));
}

// A call entry's quickArgs when the call cannot go the quick way.
constexpr uint32_t kNoQuickArgs = UINT32_MAX;

// How a callee's entry answers argument 0 at the call (VMFastOp::calleeAnswers):
// not at all, after its "less than" test passes, as argument 0 plus a
// number, or as argument 0 itself.
constexpr uint8_t kAnswersNot = 0;
constexpr uint8_t kAnswersTested = 1;
constexpr uint8_t kAnswersSum = 2;
constexpr uint8_t kAnswersArgument = 3;

// Keeps the callee `script` in the call entry `call` (of call->b
// arguments) with the entry of its compact form it starts at: a bytecode
// script whose compact form is (or can now be) built. False (nothing kept)
// for anything else - a compiled or missing script, a buffer not prepared
// yet - which the general call handles with its reports.
bool KeepCallee(const VMFastOp* call, const CScript* script) {
    CCode* code = script != nullptr ? script->GetCode() : nullptr;
    VMBuffer* callee = code != nullptr ? code->m_pVM.Get() : nullptr;
    if (callee == nullptr || !callee->IsPrepared() || callee->FastOps() == nullptr) return false;
    // The entry starting at the callee's entry offset (an instruction or the
    // end of its code); none when no instruction starts there.
    const VMFastOp* entry = nullptr;
    const uint32_t offset = callee->EntryOffset();
    if (offset <= callee->m_size && offset % 4 == 0) {
        const int32_t index = callee->m_pOffsetIndex[offset / 4];
        if (index >= 0) entry = callee->BuiltFastOps() + index;
    }
    call->linkGeneration = Code_LinkGeneration();
    call->callee = callee;
    call->calleeCode = code;
    call->calleeEntry = entry;
    call->quickEntry = callee->ArgCount() <= 1 ? entry : nullptr;
    const uint32_t argc = uint32_t(call->b);
    const uint32_t total = argc < callee->ArgCount() ? callee->ArgCount() : argc;
    call->quickArgs = entry != nullptr && total <= VMCallRecord::INLINE_ARGS ? total : kNoQuickArgs;
    const uint8_t run = call->quickEntry != nullptr ? entry->run : uint8_t(VM_FAST_GENERIC);
    call->calleeAnswers = run == VM_RUN_ARG_LT_CONST_BRANCH_RETURN ? kAnswersTested
                          : run == VM_RUN_ARG_ADD_CONST_RETURN     ? kAnswersSum
                          : run == VM_FAST_ARG_RETURN              ? kAnswersArgument
                                                                   : kAnswersNot;
    return true;
}
// The same for the script a script call entry names, found in the script table.
bool FindCallee(const VMFastOp* call, const std::vector<CScript*>& scripts) {
    return KeepCallee(call, uint32_t(call->a) < scripts.size() ? scripts[size_t(call->a)] : nullptr);
}

// Comparison `kind` of two reals: "less than" without the general
// comparison's choices when the difference is a number (what
// VM_CompareReals gives then).
inline bool RealTestPasses(uint32_t kind, double x, double y, double eps) {
    const double d = x - y;
    return kind == VM_CMP_LT && !std::isnan(d) ? d < -eps : VM_CompareReals(kind, x, y, eps);
}

// The comparison of an argument compare-and-branch entry.
inline bool ArgumentTestPasses(const VMFastOp* op, double x, double eps) {
    return RealTestPasses(op->op, x, op->k, eps);
}

// The comparison epsilon as it is now. It is read where a test needs it
// (one load, as a kept copy would be): a builtin or a general step may
// change it.
inline double Epsilon() { return Value_State().epsilon; }

// "x less than a finite limit" as the narrow tests make it: x - limit <
// -epsilon, written limit - x > epsilon (the same for every x: negating a
// difference or a comparison's sides is exact, and NaN fails both).
inline bool BelowLimit(double x, double limit) { return limit - x > Epsilon(); }

// Runs builtin `index` with the arguments at `args` for the code whose
// state is `state` (its self and other). A registered routine allowed now
// and given the arguments it takes runs straight from its table entry, as
// compiled code runs it; any other call takes the full path with its
// reports and padding.
// RunBuiltinFrom runs it given its table entry as Function_DirectEntry
// found it just before (null: the full path).
[[gnu::always_inline]] inline void RunBuiltinFrom(const RFunction* entry, const VMCallState* state, int32_t index,
                                                  int argc, RValue* args, RValue* result) {
    if (entry != nullptr) {
        const RunningBuiltinScope running(entry);
        entry->routine(result, state->self, state->other, argc, args);
    } else {
        Code_CallBuiltinValues(state->self, state->other, result, argc, index, args);
    }
}
[[gnu::always_inline]] inline void RunBuiltin(const VMCallState* state, int32_t index, int argc, RValue* args,
                                              RValue* result) {
    RunBuiltinFrom(Function_DirectEntry(index, argc), state, index, argc, args, result);
}

// RunBuiltin within a profiler marker of the builtin (closed on every way
// out, a thrown exception included).
[[gnu::noinline]] void RunBuiltinProfiled(const VMCallState* state, int32_t index, int argc, RValue* args,
                                          RValue* result) {
    const ProfilerScope marker(kProfileKindBuiltin, index);
    RunBuiltin(state, index, argc, args, result);
}

inline void ClearIndexError() { Value_State().indexError.set = false; }

// The entry a conditional entry goes on at when its test `passes` or fails
// (the ways it keeps).
inline const VMFastOp* WayOn(const VMFastOp* op, bool passes) {
    const int32_t distance = passes ? op->passDistance : op->failDistance;
    return reinterpret_cast<const VMFastOp*>(reinterpret_cast<const uint8_t*>(op) + distance);
}

// The result a called script whose compact form starts at `entry` gives for
// argument 0 holding the real `x`, when that entry returns at once running
// nothing else: it returns argument 0 (a test on it passing first, for a
// test-and-return entry) or argument 0 plus a number, as `answers` (its
// call entry's calleeAnswers, not kAnswersNot) tells. False otherwise (the
// call is entered). `arg0` is argument0's variable id.
inline bool AnswerAtEntry(const VMFastOp* entry, uint8_t answers, int32_t arg0, double x, double* answer) {
    if (entry->a != arg0) return false;
    switch (answers) {
        case kAnswersTested:
            if (!BelowLimit(x, entry->limit)) return false;
            *answer = x;
            return true;
        case kAnswersSum: *answer = x + entry->addend; return true;
        case kAnswersArgument: *answer = x; return true;
        default: return false;
    }
}

// Where a callee goes on from its `entry` after AnswerAtEntry found that it
// does not answer argument 0 at once: a test-and-return entry of argument 0
// goes where its failed test leads (argument 0 is a real, and the test's
// reading of it clears the pending index error, which the caller's entry
// reading its own argument already did); any other starts at `entry`.
inline const VMFastOp* StartAfterFailedTest(const VMFastOp* entry, int32_t arg0) {
    return entry->run == VM_RUN_ARG_LT_CONST_BRANCH_RETURN && entry->a == arg0 ? WayOn(entry, false) : entry;
}

// Appends to the text of a local that is its text's only holder, in place so
// no other holder sees a change; false when the append must go the general way.
inline bool AppendToLocalText(RValue* slot, const char* text, size_t length) {
    if (!slot->str->AppendInPlace(text, length)) return false;
    slot->flags = 0;
    slot->kind = VALUE_STRING;
    ClearIndexError();
    return true;
}

// Element `index` of the array a local holds, when the element read would
// give a copy of a plain value without doing anything else: an owned array,
// the index in range, the element set and owning nothing. Null otherwise.
[[gnu::always_inline]] inline const RValue* PlainElement(VMExecFrame* f, LocalCache* cache, int32_t id, int32_t index) {
    const RValue* slot = LocalSlot(f, cache, id);
    const RefArray* array = slot != nullptr && RValue_Kind(slot) == VALUE_ARRAY ? slot->arr : nullptr;
    if (array == nullptr || array->m_owner == 0 || index < 0 || index >= array->m_length) return nullptr;
    const RValue* element = &array->m_elements[index];
    if (RValue_NeedsRelease(element->kind) || RValue_Kind(element) == VALUE_UNSET) return nullptr;
    return element;
}

// Element `index` of the array local `id` holds, for a push, when it holds
// a text the general read copies and does no more (as PlainElement): one
// more reference is taken for the copy. Null otherwise.
[[gnu::always_inline]] inline const RValue* TextElement(VMExecFrame* f, LocalCache* cache, int32_t id, int32_t index) {
    const RValue* slot = LocalSlot(f, cache, id);
    const RefArray* array = slot != nullptr && RValue_Kind(slot) == VALUE_ARRAY ? slot->arr : nullptr;
    if (array == nullptr || array->m_owner == 0 || index < 0 || index >= array->m_length) return nullptr;
    const RValue* element = &array->m_elements[index];
    if (RValue_Kind(element) != VALUE_STRING) return nullptr;
    if (element->str != nullptr) element->str->AddRef();
    return element;
}

// Stores a value into element `index` of the array a local holds, when the
// general store would do no more than that: the local holds a writable
// array that needs no copy first (the locals object owns it, it has one
// holder, or copy-on-write is off), the index is not negative and lies
// within the block's room, and the element it replaces owns nothing (so no
// setter runs and the collector has nothing to learn) or, with `textOld`, is
// a text (released after the store, as the general assignment releases it).
// Growing within the room clears the slots that come into use, as the
// general resize does. False (nothing changed) otherwise.
[[gnu::always_inline]] inline bool StoreElementInPlace(VMExecFrame* f, LocalCache* cache, int32_t id, int32_t index,
                                                       const RValue& value, bool textOld) {
    RValue* slot = LocalSlot(f, cache, id);
    if (slot == nullptr || RValue_Kind(slot) != VALUE_ARRAY || slot->arr == nullptr || f->state->locals == nullptr)
        return false;
    RefArray* array = slot->arr;
    const int64_t owner = int64_t(reinterpret_cast<intptr_t>(f->state->locals));
    const ValueState& vs = Value_State();
    if ((array->m_flags & ARRAY_FLAG_IMMUTABLE) != 0 || index < 0) return false;
    if (vs.copyOnWrite && array->m_owner != owner && array->m_refCount != 1) return false;
    const int32_t length = array->m_length;
    RefString* released = nullptr;
    if (index >= length) {
        if (array->m_elements == nullptr || index >= array->m_capacity || array->m_capacity < length) return false;
        for (RValue* fresh = array->m_elements + length; fresh != array->m_elements + index; ++fresh) {
            fresh->v64 = 0;
            fresh->flags = 0;
            fresh->kind = VALUE_REAL;
        }
        array->m_length = index + 1;
    } else if (const RValue& old = array->m_elements[index]; RValue_NeedsRelease(old.kind)) {
        if (!textOld || RValue_Kind(&old) != VALUE_STRING) return false;
        released = old.str;
    }
    if (array->m_owner == 0) array->m_owner = owner;
    array->m_elements[index] = value;
    RefString::Release(released);
    return true;
}

// A plain value (one that owns nothing) stored in place (StoreElementInPlace).
[[gnu::always_inline]] inline bool StorePlainElement(VMExecFrame* f, LocalCache* cache, int32_t id, int32_t index, const RValue& value) {
    return StoreElementInPlace(f, cache, id, index, value, false);
}

}  // namespace
