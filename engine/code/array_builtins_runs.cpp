// Array builtins over runs: walks with script callbacks, searches, builders
// (filter, map, reverse, shuffle), and the set operations (unique, union,
// intersection) over a hash set of values.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

// --- callbacks --------------------------------------------------------------------

// A walk of a run with a callback: the array, the callable and the
// builtin's self and other.
struct Walk {
    RefArray* array;
    RValue* function;
    ZMObjectBase* self;
    ZMObjectBase* other;
    bool stopped = false;  // the interpreter has a script exception pending

    // Calls the function with (element, index) when `index` still lies
    // inside the array; false when it does not (skipped) or the walk stopped.
    // The element passed is held for the call; `element` (optional) receives
    // a held copy that outlives the call.
    bool Call(int32_t index, CValue* out) {
        // The length is read again on every call, because an earlier callback may have shrunk the
        // array after the run was computed.
        if (stopped || index < 0 || index >= array->m_length) return false;
        ArrayValueHold held(array->m_elements[index]);
        RValue callArgs[2];
        // This is a bare copy of the bits without a reference of its own; `held` owns the one that
        // keeps the element alive. An unchanged argument therefore needs no release after the
        // call.
        callArgs[0] = *held.get();
        RValue_InitReal(&callArgs[1], index);
        const int status = Method_CallValue(self, other, out->raw(), function, 2, callArgs);
        // A callee that stored into its argument took it over.
        if (std::memcmp(&callArgs[0], held.get(), sizeof(RValue)) != 0) RValue_FreeIfNeeded(&callArgs[0]);
        // The return value is still true for the call that stopped the walk, so a caller that uses
        // the result has to look at `stopped` itself, as Test does.
        if (status == 2) stopped = true;
        return true;
    }
    // Call() for predicates: the result's truth.
    bool Test(int32_t index, bool* truth) {
        CValue out;
        if (!Call(index, &out)) return false;
        *truth = RValue_ToBool(out.raw());
        return !stopped;
    }
};

// Reads the array (argument 0) and the callable (argument 1) of a callback
// walk; false after a reader reported.
bool StartWalk(Walk* walk, const char* name, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args,
               bool writable) {
    // The checks run in argument order, and self and other are filled in last. A walk for which
    // this returned false must not be used.
    if (!ArrayArgs_AtLeast(name, argc, 2)) return false;
    walk->array = Arg_GetArray(args, 0, writable);
    if (!walk->array) return false;
    walk->function = Arg_GetMethod(args, 1, self, other);
    if (!walk->function) return false;
    walk->self = self;
    walk->other = other;
    return true;
}

// Cuts a result array to the number of elements stored.
void CutTo(RefArray* a, int32_t length) {
    // Builders may have sized the result for the largest possible outcome; this trims it to what
    // was stored.
    if (a->m_length != length) Array_Resize(a, length);
}

// --- hash set of values --------------------------------------------------------------

// Numbers of every kind hash by their truncated value, so that values the
// comparison finds equal across number kinds meet in one bucket.
uint32_t ValueHash(const RValue* v) {
    // The real 3.0, the int32 3 and the int64 3 all hash to 3. So does 3.7, which merely shares
    // the bucket, since ArrayValue_Equal has the last word.
    switch (RValue_Kind(v)) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return static_cast<uint32_t>(Double_TruncToInt32(v->real));
        case VALUE_INT32:
            return static_cast<uint32_t>(v->v32);
        case VALUE_INT64:
            // Going through double gives an int64 the same conversion as a real of equal value.
            return static_cast<uint32_t>(Double_TruncToInt32(static_cast<double>(v->v64)));
        default:
            return RValue_Hash(v);
    }
}

// Values by value equality; each entry carries a number. Entries point at
// values the caller keeps alive and unchanged while the set is used.
class ValueSet {
public:
    // The bucket count starts at 8 and only doubles, so it stays a power of two and `hash & (size
    // - 1)` picks a bucket. A head of -1 marks an empty bucket.
    ValueSet() : m_heads(8, -1) {}

    // The entry's number, or null when the value is absent.
    int32_t* Find(const RValue* v) {
        // The stored hash is compared first, which spares the full value comparison for most
        // entries that merely share a bucket. The returned pointer leads into m_entries and is
        // good until the next Add.
        const uint32_t hash = ValueHash(v);
        for (int32_t e = m_heads[hash & (m_heads.size() - 1)]; e >= 0; e = m_entries[e].next) {
            if (m_entries[e].hash == hash && ArrayValue_Equal(m_entries[e].value, v)) return &m_entries[e].number;
        }
        return nullptr;
    }
    // Adds the value (absent) with `number`.
    void Add(const RValue* v, int32_t number) {
        // The caller must have checked that the value is absent, because no search is made here
        // and a second entry for an equal value would hide the first.
        const uint32_t hash = ValueHash(v);
        m_entries.push_back(Entry{v, hash, number, -1});
        // Growth happens once there are more entries than buckets: the ninth entry takes 8 buckets
        // to 16. Rehash links the new entry along with the old ones, so Link is called separately
        // only when no growth took place.
        if (m_entries.size() > m_heads.size()) {
            Rehash(m_heads.size() * 2);
        } else {
            Link(static_cast<int32_t>(m_entries.size() - 1));
        }
    }
    // Adds the value when absent; true when it was added.
    bool Insert(const RValue* v) {
        if (Find(v)) return false;
        Add(v, 0);
        return true;
    }

private:
    struct Entry {
        const RValue* value;
        uint32_t hash;
        int32_t number;
        // Index of the next entry in the same bucket, -1 at the end. Indices stay right when
        // m_entries reallocates, where pointers would not.
        int32_t next;
    };
    void Link(int32_t e) {
        int32_t& head = m_heads[m_entries[e].hash & (m_heads.size() - 1)];
        // New entries go to the front of their chain, so linking needs no walk.
        m_entries[e].next = head;
        head = e;
    }
    void Rehash(size_t buckets) {
        // Every chain is dropped and rebuilt from the hashes kept in the entries, without reading
        // the values again.
        m_heads.assign(buckets, -1);
        for (int32_t e = 0; e < static_cast<int32_t>(m_entries.size()); ++e) Link(e);
    }
    std::vector<int32_t> m_heads;
    std::vector<Entry> m_entries;
};

// Plain-retained copies, released on every exit path.
class HeldValues {
public:
    ~HeldValues() {
        for (RValue& v : m_values) ArrayValue_DropPlain(&v);
    }
    // Reserving the full number beforehand keeps the pointers returned by Add steady. A caller
    // that stores those pointers, as array_unique_ext does in its ValueSet, depends on it.
    void Reserve(size_t n) { m_values.reserve(n); }
    RValue* Add(const RValue& v) {
        m_values.emplace_back();
        ArrayValue_HoldPlain(&m_values.back(), &v);
        return &m_values.back();
    }
    RValue* At(size_t i) { return &m_values[i]; }
    size_t Size() const { return m_values.size(); }

private:
    std::vector<RValue> m_values;
    GCRootRange m_roots{m_values};  // the callback may drop the array's own references
};

// Selects both the answer for an empty run and the predicate result that ends the walk early.
enum class Truth { All, Any };

void AllOrAny(Truth mode, const char* name, RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc,
              RValue* args) {
    // One flag serves both modes: the result starts as true for All and false for Any, and the
    // first predicate result that differs settles it. For All, results true, true, false end the
    // walk at the third element with false; for Any, the first true ends it.
    const bool whenEmpty = mode == Truth::All;
    RValue_InitBool(result, whenEmpty ? 1 : 0);
    Walk walk{};
    if (!StartWalk(&walk, name, self, other, argc, args, false)) return;
    const ArrayRun run = ArrayRun_FromArgs(walk.array->m_length, argc, args, 2, 3);
    for (int32_t k = 0; k < run.count && !walk.stopped; ++k) {
        bool truth = false;
        // A position that no longer lies in the array, or a call that raised an exception, has no
        // say in the result.
        if (!walk.Test(run.At(k), &truth)) continue;
        if (truth != whenEmpty) {
            RValue_InitBool(result, truth ? 1 : 0);
            return;
        }
    }
}

// All goes on past rejected elements; While ends at the first one.
enum class Keep { All, While };

// array_filter and array_copy_while: a new array of the elements kept.
void Collect(Keep mode, const char* name, RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc,
             RValue* args) {
    RefArray* out = ArrayResult_New(result);
    Walk walk{};
    if (!StartWalk(&walk, name, self, other, argc, args, false)) return;
    const ArrayRun run = ArrayRun_FromArgs(walk.array->m_length, argc, args, 2, 3);
    int32_t kept = 0;
    for (int32_t k = 0; k < run.count && !walk.stopped; ++k) {
        const int32_t index = run.At(k);
        if (index < 0 || index >= walk.array->m_length) continue;
        // The element gets a hold of its own because Test lets go of its hold before returning and
        // the callback may replace the slot. What is stored is thus the value that was tested.
        ArrayValueHold element(walk.array->m_elements[index]);
        bool truth = false;
        if (!walk.Test(index, &truth)) continue;
        if (truth) {
            Array_StoreAt(out, kept, element.get(), self);
            // The count advances only if the store really extended the result, so a failed growth
            // leaves no gap.
            if (out->m_length > kept) ++kept;
        } else if (mode == Keep::While) {
            break;
        }
    }
    CutTo(out, kept);
}

// array_get_index and array_contains: the first position of the run whose
// element equals the value, or -1.
int32_t FindEqual(RefArray* a, const RValue* value, const ArrayRun& run) {
    // No script runs in this loop, so the positions of a run computed from this array's length
    // need no further check. The return value is a position in the array, not a step within the
    // run.
    for (int32_t k = 0; k < run.count; ++k) {
        const int32_t index = run.At(k);
        if (ArrayValue_Equal(&a->m_elements[index], value)) return index;
    }
    return -1;
}

// The block of positions a run covers, lowest first.
void RunBlock(const ArrayRun& run, int32_t* lowest, int32_t* count) {
    *count = run.count;
    *lowest = run.count > 0 ? run.Lowest() : 0;
}

void ShuffleBlock(RValue* block, int32_t count) {
    // Each element accounts for 8 exchanges and so 16 random draws; 10 elements take 80 exchanges.
    // The product is 64-bit because 8 * count can exceed int32. A count of 0 makes no draw.
    const int64_t exchanges = 8 * static_cast<int64_t>(count);
    for (int64_t n = 0; n < exchanges; ++n) {
        const int32_t p = ArrayBuiltins_RandomBelow(count);
        const int32_t q = ArrayBuiltins_RandomBelow(count);
        // The swap moves the values' bits without changing who refers to them, and p may equal q.
        std::swap(block[q], block[p]);
    }
}

}  // namespace

// --- predicates and walks ------------------------------------------------------------------

BUILTIN(F_ArrayAll) {
    AllOrAny(Truth::All, "array_all", result, self, other, argc, args);
}

BUILTIN(F_ArrayAny) {
    AllOrAny(Truth::Any, "array_any", result, self, other, argc, args);
}

BUILTIN(F_ArrayFindIndex) {
    // Set before anything can fail, so -1 also stands for bad arguments, an empty run and a walk
    // ended by an exception.
    RValue_InitReal(result, -1);
    Walk walk{};
    if (!StartWalk(&walk, "array_find_index", self, other, argc, args, false)) return;
    const ArrayRun run = ArrayRun_FromArgs(walk.array->m_length, argc, args, 2, 3);
    for (int32_t k = 0; k < run.count && !walk.stopped; ++k) {
        bool truth = false;
        if (walk.Test(run.At(k), &truth) && truth) {
            RValue_InitReal(result, run.At(k));
            return;
        }
    }
}

// The run is fixed before the first call: elements a callback appends are not visited, and
// positions it cuts off are skipped.
BUILTIN(F_ArrayForeach) {
    Walk walk{};
    if (!StartWalk(&walk, "array_foreach", self, other, argc, args, false)) return;
    const ArrayRun run = ArrayRun_FromArgs(walk.array->m_length, argc, args, 2, 3);
    for (int32_t k = 0; k < run.count && !walk.stopped; ++k) {
        // Declared inside the loop so that each return value is released before the next call.
        CValue ignored;
        walk.Call(run.At(k), &ignored);
    }
}

BUILTIN(F_ArrayCopyWhile) {
    Collect(Keep::While, "array_copy_while", result, self, other, argc, args);
}

BUILTIN(F_ArrayFilter) {
    Collect(Keep::All, "array_filter", result, self, other, argc, args);
}

// Filters in place: kept elements are packed into the first positions of the run and their number
// is returned, while the array keeps its length. Keeping the even numbers of [1, 2, 3, 4] leaves
// [2, 4, 3, 4] and returns 2.
BUILTIN(F_ArrayFilterExt) {
    Walk walk{};
    if (!StartWalk(&walk, "array_filter_ext", self, other, argc, args, true)) return;
    const ArrayRun run = ArrayRun_FromArgs(walk.array->m_length, argc, args, 2, 3);
    int32_t kept = 0;
    for (int32_t k = 0; k < run.count && !walk.stopped; ++k) {
        const int32_t index = run.At(k);
        if (index < 0 || index >= walk.array->m_length) continue;
        ArrayValueHold element(walk.array->m_elements[index]);
        bool truth = false;
        if (!walk.Test(index, &truth) || !truth) continue;
        // kept never exceeds k, so this writes at or behind the position being read and leaves the
        // elements still to be visited alone.
        const int32_t to = run.At(kept);
        // The target is checked again because the callback may have shortened the array.
        if (to >= 0 && to < walk.array->m_length) Array_StoreAt(walk.array, to, element.get(), self);
        ++kept;
    }
    RValue_InitReal(result, kept);
}

BUILTIN(F_ArrayMap) {
    RefArray* out = ArrayResult_New(result);
    Walk walk{};
    if (!StartWalk(&walk, "array_map", self, other, argc, args, false)) return;
    const ArrayRun run = ArrayRun_FromArgs(walk.array->m_length, argc, args, 2, 3);
    // Counts stored values rather than steps of the run, so a skipped position leaves no hole in
    // the new array.
    int32_t stored = 0;
    for (int32_t k = 0; k < run.count && !walk.stopped; ++k) {
        CValue value;
        if (!walk.Call(run.At(k), &value)) continue;
        Array_StoreAt(out, stored, value.raw(), self);
        if (out->m_length > stored) ++stored;
    }
    CutTo(out, stored);
}

BUILTIN(F_ArrayMapExt) {
    Walk walk{};
    if (!StartWalk(&walk, "array_map_ext", self, other, argc, args, true)) return;
    const ArrayRun run = ArrayRun_FromArgs(walk.array->m_length, argc, args, 2, 3);
    for (int32_t k = 0; k < run.count && !walk.stopped; ++k) {
        const int32_t index = run.At(k);
        CValue value;
        if (!walk.Call(index, &value) || walk.stopped) continue;
        // Call has checked the index before running the function, but the function itself may have
        // shrunk the array since.
        if (index < walk.array->m_length) Array_StoreAt(walk.array, index, value.raw(), self);
    }
    // The length of the run is returned, even if some positions were skipped or the walk stopped
    // early.
    RValue_InitReal(result, run.count);
}

BUILTIN(F_ArrayReduce) {
    Walk walk{};
    if (!StartWalk(&walk, "array_reduce", self, other, argc, args, false)) return;
    // The run's arguments sit at 3 and 4, one later than in the other callback walks, because
    // argument 2 is the initial value.
    const ArrayRun run = ArrayRun_FromArgs(walk.array->m_length, argc, args, 3, 4);
    CValue accumulator;
    int32_t k = 0;
    // Presence is judged by argc alone, so any value passed as argument 2 counts as an initial
    // value. With one, an empty run returns it without a call.
    if (argc >= 3) {
        accumulator = CValue::View(args[2]);
    } else {
        if (run.count == 0) {
            ReportError("array_reduce :: called with both empty array and no initial value");
            return;
        }
        accumulator = CValue::View(walk.array->m_elements[run.start]);
        // The first element serves as the initial value, so the calls start at the second. Summing
        // [1, 2, 3, 4] calls with (1, 2), (3, 3) and (6, 4) and gives 10; a single element is
        // returned without a call.
        k = 1;
    }
    for (; k < run.count && !walk.stopped; ++k) {
        const int32_t index = run.At(k);
        if (index < 0 || index >= walk.array->m_length) continue;
        ArrayValueHold element(walk.array->m_elements[index]);
        RValue callArgs[3];
        callArgs[0] = *accumulator.raw();
        callArgs[1] = *element.get();
        RValue_InitReal(&callArgs[2], index);
        CValue next;
        // The function is called directly here because Walk::Call passes two arguments and this
        // one needs accumulator, element and index. walk.stopped is therefore not set, and the
        // status test below ends the loop.
        const int status = Method_CallValue(self, other, next.raw(), walk.function, 3, callArgs);
        if (std::memcmp(&callArgs[1], element.get(), sizeof(RValue)) != 0) RValue_FreeIfNeeded(&callArgs[1]);
        // This comparison has to come before the accumulator is replaced, since it tells whether
        // the callee changed the argument by looking at the old accumulator.
        if (std::memcmp(&callArgs[0], accumulator.raw(), sizeof(RValue)) != 0) RValue_FreeIfNeeded(&callArgs[0]);
        accumulator = std::move(next);
        if (status == 2) break;
    }
    RValue_FreeIfNeeded(result);
    accumulator.releaseInto(result);
}

// --- searches --------------------------------------------------------------------------------

BUILTIN(F_ArrayContains) {
    RValue_InitBool(result, 0);
    if (!ArrayArgs_AtLeast("array_contains", argc, 2)) return;
    RefArray* a = Arg_GetArray(args, 0, false);
    if (!a) return;
    const ArrayRun run = ArrayRun_FromArgs(a->m_length, argc, args, 2, 3);
    RValue_InitBool(result, FindEqual(a, &args[1], run) >= 0 ? 1 : 0);
}

BUILTIN(F_ArrayGetIndex) {
    RValue_InitReal(result, -1);
    if (!ArrayArgs_AtLeast("array_get_index", argc, 2)) return;
    RefArray* a = Arg_GetArray(args, 0, false);
    if (!a) return;
    const ArrayRun run = ArrayRun_FromArgs(a->m_length, argc, args, 2, 3);
    RValue_InitReal(result, FindEqual(a, &args[1], run));
}

BUILTIN(F_ArrayContainsExt) {
    RValue_InitBool(result, 0);
    if (!ArrayArgs_AtLeast("array_contains_ext", argc, 2)) return;
    RefArray* a = Arg_GetArray(args, 0, false);
    if (!a) return;
    RefArray* values = Arg_GetArray(args, 1, false);
    if (!values) return;
    // An empty list of values is contained in any array, whether or not argument 2 asks for all,
    // and even in an empty one.
    if (values->m_length == 0) {
        RValue_InitBool(result, 1);
        return;
    }
    const bool all = argc >= 3 && Arg_GetBool(args, 2);
    const ArrayRun run = ArrayRun_FromArgs(a->m_length, argc, args, 3, 4);
    int32_t matched = 0;
    for (int32_t k = 0; k < run.count; ++k) {
        const RValue* element = &a->m_elements[run.At(k)];
        bool equal = false;
        for (int32_t v = 0; v < values->m_length && !equal; ++v) equal = ArrayValue_Equal(element, &values->m_elements[v]);
        if (!equal) continue;
        // Without the `all` flag, one element equal to one of the values settles the answer.
        if (!all) {
            RValue_InitBool(result, 1);
            return;
        }
        ++matched;
    }
    RValue_InitBool(result, all && matched == values->m_length ? 1 : 0);
}

// --- reversing and shuffling -----------------------------------------------------------------

BUILTIN(F_ArrayReverse) {
    RefArray* out = ArrayResult_New(result);
    if (!ArrayArgs_AtLeast("array_reverse", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, false);
    if (!a) return;
    const ArrayRun run = ArrayRun_FromArgs(a->m_length, argc, args, 1, 2);
    if (run.count == 0) return;
    Array_Resize(out, run.count);
    if (out->m_length != run.count) return;
    // The result has its full length already, so each store lands inside it. In a run of 3, steps
    // 0, 1, 2 go to positions 2, 1, 0.
    for (int32_t k = 0; k < run.count; ++k) Array_StoreAt(out, run.count - 1 - k, &a->m_elements[run.At(k)], self);
}

BUILTIN(F_ArrayReverseExt) {
    if (!ArrayArgs_AtLeast("array_reverse_ext", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a) return;
    const ArrayRun run = ArrayRun_FromArgs(a->m_length, argc, args, 1, 2);
    // Pairs are swapped from the outside in. A run of 5 exchanges steps 0 and 4, then 1 and 3, and
    // the middle element stays; going through the whole run would undo the work.
    for (int32_t k = 0; k < run.count / 2; ++k) {
        std::swap(a->m_elements[run.At(k)], a->m_elements[run.At(run.count - 1 - k)]);
    }
    // The swaps bypass the store functions, so the collector is told here. A run of 0 or 1 has
    // moved nothing.
    if (run.count > 1) GC_ArrayElementsMoved(a);
    RValue_InitReal(result, run.count);
}

BUILTIN(F_ArrayShuffle) {
    if (!ArrayArgs_AtLeast("array_shuffle", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, false);
    if (!a) {
        // An unusable argument 0 still yields an empty array as the result.
        ArrayResult_New(result);
        return;
    }
    const ArrayRun run = ArrayRun_FromArgs(a->m_length, argc, args, 1, 2);
    int32_t lowest = 0, count = 0;
    RunBlock(run, &lowest, &count);
    // Only the block the run covers is duplicated, and the shuffle works on that duplicate, so the
    // source keeps its order. The direction of the run does not matter because the order is random
    // afterwards.
    RefArray* out = Array_Duplicate(a, ArrayOwner_Save(), lowest, count);
    // The duplicate is a new array, not a copy-on-write separation: the
    // source keeps its holders' count.
    if (Value_State().copyOnWrite) ++a->m_refCount;
    RValue_FreeIfNeeded(result);
    result->arr = out;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    // A duplicate of a different length than asked for is returned unshuffled, since the exchanges
    // would reach outside it.
    if (out->m_length == count) ShuffleBlock(out->m_elements, count);
}

BUILTIN(F_ArrayShuffleExt) {
    if (!ArrayArgs_AtLeast("array_shuffle_ext", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a) return;
    const ArrayRun run = ArrayRun_FromArgs(a->m_length, argc, args, 1, 2);
    int32_t lowest = 0, count = 0;
    RunBlock(run, &lowest, &count);
    // Fewer than two elements have only one order, so no random numbers are drawn and the
    // collector has nothing to hear about.
    if (count < 2) return;
    ShuffleBlock(&a->m_elements[lowest], count);
    GC_ArrayElementsMoved(a);
}

// --- set operations -----------------------------------------------------------------------------

BUILTIN(F_ArrayUnique) {
    RefArray* out = ArrayResult_New(result);
    if (!ArrayArgs_AtLeast("array_unique", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, false);
    if (!a) return;
    const ArrayRun run = ArrayRun_FromArgs(a->m_length, argc, args, 1, 2);
    if (run.count == 0) return;
    // Sized for the case where every element is distinct and trimmed at the end: [3, 1, 3, 2, 1]
    // starts with 5 slots and ends as [3, 1, 2].
    Array_Resize(out, run.count);
    if (out->m_length != run.count) return;
    ValueSet seen;
    int32_t stored = 0;
    for (int32_t k = 0; k < run.count; ++k) {
        RValue* element = &a->m_elements[run.At(k)];
        // The set keeps pointers into the source array. They stay good because the stores go to
        // the new array only.
        if (seen.Insert(element)) Array_StoreAt(out, stored++, element, self);
    }
    CutTo(out, stored);
}

// Packs the distinct values into the first positions of the run and returns their number without
// shortening the array. [3, 1, 3, 2, 1] becomes [3, 1, 2, 2, 1] and the result is 3.
BUILTIN(F_ArrayUniqueExt) {
    if (!ArrayArgs_AtLeast("array_unique_ext", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a) return;
    const ArrayRun run = ArrayRun_FromArgs(a->m_length, argc, args, 1, 2);
    // Held copies are needed because the stores at the end overwrite slots of the very array the
    // values came from, which could otherwise drop a value's last reference before it is written
    // back.
    HeldValues distinct;
    distinct.Reserve(static_cast<size_t>(run.count));
    {
        ValueSet seen;
        for (int32_t k = 0; k < run.count; ++k) {
            const RValue* element = &a->m_elements[run.At(k)];
            if (seen.Find(element)) continue;
            // The set points at the held copy, whose address is fixed by the Reserve above.
            seen.Add(distinct.Add(*element), 0);
        }
    }
    for (size_t k = 0; k < distinct.Size(); ++k) {
        Array_StoreAt(a, run.At(static_cast<int32_t>(k)), distinct.At(k), self);
    }
    RValue_InitReal(result, static_cast<double>(distinct.Size()));
}

BUILTIN(F_ArrayUnion) {
    if (argc < 2) {
        ReportError("array_union :: needs at least 2 arguments to operate on");
        return;
    }
    RefArray* out = ArrayResult_New(result);
    ValueSet seen;
    // Pointers to the first occurrence of each value, in argument order; the arguments stay
    // unchanged until the final loop has copied them.
    std::vector<RValue*> collected;
    for (int i = 0; i < argc; ++i) {
        RefArray* a = Arg_GetArray(args, i, false);
        if (!a) return;
        for (int32_t k = 0; k < a->m_length; ++k) {
            if (seen.Insert(&a->m_elements[k])) collected.push_back(&a->m_elements[k]);
        }
    }
    // Storing from the back lets the first store give the result its full length: [1, 2] and [2,
    // 3] collect 1, 2, 3 and store them at 2, 1, 0. The `k-- > 0` form also ends properly for an
    // empty list, where an unsigned k must not be decremented before the test.
    for (size_t k = collected.size(); k-- > 0;) Array_StoreAt(out, static_cast<int32_t>(k), collected[k], self);
}

BUILTIN(F_ArrayIntersection) {
    if (argc < 2) {
        ReportError("array_intersection :: needs at least 2 arguments to operate on");
        return;
    }
    RefArray* out = ArrayResult_New(result);
    RefArray* first = Arg_GetArray(args, 0, false);
    if (!first) return;
    // Each value maps to the last argument in which it was seen in every
    // argument so far.
    ValueSet seen;
    // At least two arguments are present, so this is 1 or more and can't match the -1 that marks a
    // value as used.
    const int32_t last = argc - 1;
    int32_t smallest = INT32_MAX;
    for (int i = 1; i < argc; ++i) {
        RefArray* a = Arg_GetArray(args, i, false);
        if (!a) return;
        smallest = std::min(smallest, a->m_length);
        for (int32_t k = 0; k < a->m_length; ++k) {
            const RValue* element = &a->m_elements[k];
            int32_t* entry = seen.Find(element);
            if (i == 1) {
                // Argument 1 fills the set. Later arguments only advance numbers, so a value
                // absent from argument 1 never enters.
                if (!entry) seen.Add(element, 1);
            } else if (entry && *entry == i - 1) {
                *entry = i;
            }
        }
    }
    // The result can't have more values than the shortest argument, which bounds the stores below.
    Array_Resize(out, std::min(smallest, first->m_length) + 1);
    int32_t stored = 0;
    for (int32_t k = 0; k < first->m_length; ++k) {
        int32_t* entry = seen.Find(&first->m_elements[k]);
        // The first argument is walked last and gives the result its order. For [1, 2, 2, 3], [2,
        // 3] and [2, 2, 5], value 2 reaches number 2, which equals last, while 3 stays at 1 and 1
        // is absent. The result is [2], because the entry is set to -1 once stored and the second
        // 2 is passed over.
        if (!entry || *entry != last) continue;
        Array_StoreAt(out, stored++, &first->m_elements[k], self);
        *entry = -1;
    }
    CutTo(out, stored);
}
