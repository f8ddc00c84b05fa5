// Builtin, extension and method calls of compiled code, the frame helpers, the
// target-based variable read and the value and text makers.
#include "engine/code/calling.h"

#include <cstring>
#include <vector>

#include "engine/code/code_state.h"
#include "engine/code/dll.h"
#include "engine/code/extension_bind.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/code/method.h"
#include "engine/code/method_builtins.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/code/stack_trace.h"
#include "engine/code/variable_access.h"
#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/compiled_call.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"

namespace {

// Values copied for a call that retains them: on the stack for the usual
// counts, released on every exit path.
class RetainedArgs {
public:
    // A negative count is taken as zero, so args is not read then.
    RetainedArgs(int argc, RValue** args) : m_count(argc < 0 ? 0 : argc) {
        // Up to 16 values use the member array; 17 or more go to a heap array.
        m_values = m_count <= kInline ? m_inline : new CValue[m_count];
        // Follows each pointer, turning the caller's array of pointers into the contiguous array
        // of values that the callee takes.
        for (int i = 0; i < m_count; ++i) m_values[i] = CValue::View(*args[i]);
    }
    ~RetainedArgs() {
        if (m_values != m_inline) delete[] m_values;
    }
    // m_values may point into this very object. A copied member would point at the other object's
    // inline array, or have both destructors delete one heap block.
    RetainedArgs(const RetainedArgs&) = delete;
    RetainedArgs& operator=(const RetainedArgs&) = delete;
    // The callee indexes this as an array of RValue, which relies on CValue having the same size
    // and layout. It stays valid only while this object lives.
    RValue* Values() { return m_values->raw(); }

private:
    static constexpr int kInline = 16;
    int m_count;
    CValue m_inline[kInline];
    CValue* m_values;
};

// Goes by the stored kind alone; a string of digits is not a number here.
bool IsNumberKind(uint32_t kind) {
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

// Accepts a builtin index inside the function table, or a script index whose script exists once
// the base is taken off.
bool NamesCallable(int32_t n) {
    if (n >= 0 && n < Function_Count()) return true;
    return n >= FUNCTION_INDEX_SCRIPT_BASE && Script_Exists(n - FUNCTION_INDEX_SCRIPT_BASE);
}

// Fewer arguments than the builtin takes (damaged or hand-made bytecode):
// the routine still sees the count passed, and reads undefined values
// rather than memory past the arguments. Kept apart so the usual call
// stays small.
[[gnu::noinline]] void CallPadded(const RFunction* entry, ZMObjectBase* self, ZMObjectBase* other, RValue* result,
                                  int argc, RValue* args) {
    // A few arguments are padded on the stack (a builtin called so every
    // frame allocates nothing), more in a vector.
    constexpr int kInline = 8;
    RValue inlineValues[kInline];
    std::vector<RValue> more;
    RValue* padded = inlineValues;
    // Sized by the count the builtin takes, not the count passed. The caller comes here only when
    // argc is the smaller, so every argument fits: with argCount 10 and argc 2, the vector holds 2
    // arguments and 8 undefined values.
    if (entry->argCount > kInline) {
        more.resize(static_cast<size_t>(entry->argCount));
        padded = more.data();
    }
    for (int i = 0; i < entry->argCount; ++i) {
        if (i < argc) padded[i] = args[i];
        else RValue_InitUndefined(&padded[i]);
    }
    entry->routine(result, self, other, argc, padded);
}

}  // namespace


// The frame is the caller's storage, linked in and not copied, so it must stay alive until it is
// popped. Any negative line is stored as -1.
StackTraceFrame* StackTrace_Push(StackTraceFrame* frame, const char* name, int32_t line) {
    frame->name = name;
    frame->line = line < 0 ? -1 : line;
    frame->previous = g_StackTraceHead;
    frame->pooledBelow = StackTrace_PooledCount();
    g_StackTraceHead = frame;
    return frame;
}

// Puts back the head saved at push time. Frames must be popped in reverse order: popping an older
// one also unlinks everything pushed after it.
void StackTrace_Pop(StackTraceFrame* frame) { g_StackTraceHead = frame->previous; }

void GC_PopContextOne() { GC_PopContext(1); }

RValue* Code_CallBuiltinValues(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, int32_t index,
                               RValue* args) {
    // Cleared first, so every early return below leaves an undefined result. For the same reason
    // result must not be one of args.
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    // The table is read here directly: this is the call every builtin call
    // of compiled code goes through.
    const FunctionCallState& functions = Function_CallState();
    // An index outside the table becomes a null entry and shares the report for an entry without a
    // routine.
    const RFunction* entry =
        index >= 0 && index < functions.table.count ? &functions.table.entries[index] : nullptr;
    if (entry == nullptr || entry->routine == nullptr) {
        ReportError("attempting to call unresolved function index %d", index);
        return result;
    }
    // Must follow the null test, since it reads the entry. Only entries marked as reaching outside
    // are refused; other builtins still run in a watch.
    if (entry->reachesOutside && functions.outsideDenied) {
        ReportError("%s: not allowed while the debugger evaluates a watch", entry->name);
        return result;
    }
    // The running builtin for the argument readers' reports.
    const RunningBuiltinScope running(entry);
    // A negative argCount also passes this test for any argc from 0 up, so such an entry is never
    // padded.
    if (argc >= entry->argCount) [[likely]] {
        entry->routine(result, self, other, argc, args);
        return result;
    }
    CallPadded(entry, self, other, result, argc, args);
    return result;
}

RValue* Code_CallBuiltin(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, int32_t index,
                         RValue** args) {
    constexpr int kInline = 16;
    RValue inlineValues[kInline];
    RValue* values = inlineValues;
    if (argc > kInline) values = static_cast<RValue*>(MemoryManager::Alloc(sizeof(RValue) * argc, VANTOR_HERE, false));
    // Gathers the values into one array for the routine. No value in it is released afterwards, so
    // the originals must stay alive through the call.
    for (int i = 0; i < argc; ++i) values[i] = *args[i];
    // Frees the block on every way out, an exception included, and leaves the stack array alone.
    struct BlockGuard {
        RValue* block;
        RValue* inlineBlock;
        ~BlockGuard() {
            if (block != inlineBlock) MemoryManager::Free(block);
        }
    } guard{values, inlineValues};
    return Code_CallBuiltinValues(self, other, result, argc, index, values);
}

RValue* Code_CallExtension(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, int32_t index,
                           RValue** args) {
    // Tested before any argument is copied. A refused call leaves result as it came in, so the
    // caller must pass an initialized value.
    if (Function_OutsideAccessDenied()) {
        ReportError("extension function %d: not allowed while the debugger evaluates a watch", index);
        return result;
    }
    RetainedArgs copies(argc, args);
    const int32_t n = index - FUNCTION_INDEX_EXTENSION_BASE;
    // Only functions of kind 0 are called; for other kinds result is not touched.
    if (Extension_KindOf(n) == 0) DLL_Call(self, other, Extension_LibraryIndexOf(n), argc, copies.Values(), result);
    return result;
}

RValue* Code_CallMethod(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, const RValue* callee,
                        RValue** args) {
    // Holds the method made for a numeric callee. It is declared out here because callee points
    // into it until the function returns.
    CValue temporary;
    if (IsNumberKind(RValue_Kind(callee))) {
        const int32_t n = RValue_ToInt32(callee);
        if (NamesCallable(n)) {
            Method_MakeUnbound(temporary.raw(), n);
            callee = temporary.raw();
        } else {
            // If the report returns, callee is still a number and the next check turns it away.
            ReportError("attempting to call invalid function with script index %d", n);
        }
    }
    // The kind is tested before obj is read, and the cast below relies on both tests. On failure
    // result keeps its old value.
    if (RValue_Kind(callee) != VALUE_OBJECT || !ZMObjectBase_IsMethod(callee->obj)) {
        ReportError("argument is not a method, unable to call");
        return result;
    }
    auto* method = static_cast<CScriptRef*>(callee->obj);
    // The callee may be held only by the result (m = m(...)); keep it alive.
    const CValue keep = CValue::View(*callee);
    // Must come after the callee is held, since this may drop the last other reference to it.
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    if (method->m_callYYC) {
        // A bound object takes the place of the caller's self; anything else bound leaves self as
        // passed. other is handed on unchanged either way.
        ZMObjectBase* callSelf = RValue_Kind(&method->m_boundThis) == VALUE_OBJECT ? method->m_boundThis.obj : self;
        const MethodProfileScope marker(method);
        CompiledScript_CallPointers(method->m_callYYC, callSelf, other, result, argc, args);
        return result;
    }
    // Compiled functions take the argument pointers as they are; this path needs contiguous
    // values, so they are copied first.
    RetainedArgs copies(argc, args);
    Method_Call(self, other, result, method, argc, copies.Values());
    return result;
}

// On failure picks one of three reports: index out of range, no instance found, or a general one.
bool Variable_GetOrReport(int32_t target, int32_t variable, int32_t index, RValue* out) {
    PendingIndexError& pending = Value_State().indexError;
    // Cleared before the read so an index error left by an earlier access is not reported for this
    // one.
    pending.set = false;
    if (Variable_GetForCalls(target, variable, index, out)) return true;
    if (pending.set) {
        // Reset before reporting, so the flag is down even if the report does not return.
        pending.set = false;
        ReportError("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)", pending.index, pending.length, target,
                    variable, variable, index);
    } else if (Variable_NoInstanceFlag()) {
        const char* name = Variable_ObjectName(target);
        ReportError("Unable to find any instance for object index '%d' name '%s'", target, name ? name : "<undefined>");
    } else {
        // Target -1 is replaced by the current self's id for the message only; the read has
        // already been made with -1.
        const int32_t shown = target == -1 ? Variable_InterpreterSelfId() : target;
        ReportError("Variable Get %d (%d, %d)", shown, variable, index);
    }
    return false;
}

// Overwrites dest without releasing what it held, so dest must not own anything.
void Struct_CreateValue(RValue* dest) {
    ZMObjectBase* obj = ZMObjectBase_Alloc(Code_GetInstanceSlotCount(), VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    dest->obj = obj;
    dest->flags = 0;
    dest->kind = VALUE_OBJECT;
}

char* Code_StrDup(const char* text) {
    if (text == nullptr) return nullptr;
    // Counts the terminator, so "abc" takes 4 bytes. The copy comes from MemoryManager and has to
    // be freed there.
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemoryManager::Alloc(size, VANTOR_HERE, false));
    std::memcpy(copy, text, size);
    return copy;
}

// The block may move, so callers must go on with the returned pointer.
void* Code_Realloc(void* block, size_t size) { return MemoryManager::Realloc(block, size, VANTOR_HERE); }
