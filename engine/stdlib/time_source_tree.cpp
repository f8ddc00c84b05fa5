// The time-source classes, the three roots, the frame step with its firing
// passes, configuration and the state changes.
#include "engine/stdlib/time_source_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/calling.h"
#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"

// The collector root of a source's callback and argument copy: marks both.
class TSCallback_GCProxy : public ZMObjectBase {
public:
    // Both values start undefined, so marking or releasing a proxy that holds nothing yet still
    // works on valid values.
    TSCallback_GCProxy() : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) {
        TakeGCSlot();
        m_kind = OBJECT_KIND_CONTAINER;
        RValue_InitUndefined(&m_callback);
        RValue_InitUndefined(&m_args);
    }
    bool Mark(uint32_t* bitmap, int32_t bitCount) override {
        if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
        GC_MarkValue(&m_callback, this);
        GC_MarkValue(&m_args, this);
        return true;
    }
    void Free(bool keepMap) override {
        Release();
        ZMObjectBase_FreeAndDelete(this, keepMap);
    }
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override {
        Release();
        ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
    }
    // SetCallback releases the values before it drops the root, and Free or ThreadFree releases
    // them again. Resetting both to undefined leaves the second call nothing to free.
    void Release() {
        RValue_FreeIfNeeded(&m_callback);
        RValue_FreeIfNeeded(&m_args);
        RValue_InitUndefined(&m_callback);
        RValue_InitUndefined(&m_args);
    }

    RValue m_callback;
    RValue m_args;
};

namespace {

using Roots = StdlibState::TimeSources;

Roots& GetRoots() { return Stdlib_State().timeSources; }

// The type tag decides whether the static_casts to CConfigurableTimeSource are valid, so a new
// class derived from it must be listed here.
bool IsConfigurable(const CTimeSource* s) {
    return s->m_type == TIME_SOURCE_CONFIGURABLE || s->m_type == TIME_SOURCE_SELF_DESTRUCTING;
}
// True for root 1 as well as for the configurable sources; only the plain roots have no state.
bool IsStateful(const CTimeSource* s) { return s->m_type != TIME_SOURCE_ROOT; }

// Visits a source before its children. It walks the live child lists, so `f` must not add or
// remove sources.
template <class F>
void ForSubtree(CTimeSource* s, F f) {
    f(s);
    for (CTimeSource* child : s->m_children) ForSubtree(child, f);
}

// Skipping a marked node does not skip its subtree: an unmarked child below a marked parent is
// still found.
CTimeSource* FindIn(CTimeSource* node, int32_t id, bool skipMarked) {
    if (node->m_id == id && !(skipMarked && node->IsMarked())) return node;
    for (CTimeSource* child : node->m_children) {
        if (CTimeSource* found = FindIn(child, id, skipMarked)) return found;
    }
    return nullptr;
}

// Leaves out `node` itself and counts marked sources until a firing pass has removed them.
int32_t CountBelow(const CTimeSource* node) {
    int32_t n = 0;
    for (const CTimeSource* child : node->m_children) n += 1 + CountBelow(child);
    return n;
}

// Removes a marked child from its parent (deleting its subtree).
bool RemoveIfMarked(CTimeSource* parent, CTimeSource* child) {
    if (!child->IsMarked()) return false;
    parent->RemoveChild(child);
    return true;
}

// A callback may create or destroy sources, so the pass walks a copy of the child list and checks
// each entry against the live list again after anything that could have run script. A source added
// to `node` during the pass is not in the copy and waits for the next frame.
void FiringPass(CTimeSource* node) {
    const std::vector<CTimeSource*> snapshot = node->m_children;
    for (CTimeSource* child : snapshot) {
        // HasChild only compares pointers, so an entry that has left the list is skipped without
        // being dereferenced.
        if (!node->HasChild(child)) continue;
        if (RemoveIfMarked(node, child)) continue;
        if (IsConfigurable(child)) {
            auto* c = static_cast<CConfigurableTimeSource*>(child);
            // A source fires at most once per pass, however late it is. With a period of 1000000
            // and 2500000 elapsed, Fire runs once and leaves 500000; the second whole period is
            // dropped.
            if (c->m_state == TIME_SOURCE_ACTIVE && c->m_elapsed >= c->m_period) c->Fire();
        }
        if (!node->HasChild(child)) continue;
        FiringPass(child);
        // Catches a source that was marked in its own callback or by one below it. Its children
        // have had their turn by now, and they are deleted with it.
        if (node->HasChild(child)) RemoveIfMarked(node, child);
    }
}

}  // namespace

// --- CTimeSource ---------------------------------------------------------------------
CTimeSource::CTimeSource(int32_t id, TimeSourceType type) : m_type(type), m_id(id) { GetRoots().nextId = id + 1; }

// Deletes the whole subtree but does not touch the parent's list, so the owner has to take the
// pointer out first, as RemoveChild does.
CTimeSource::~CTimeSource() {
    for (CTimeSource* child : m_children) delete child;
}

void CTimeSource::RemoveChild(CTimeSource* child) {
    if (child == this) {
        std::vector<CTimeSource*> children;
        // The list is emptied before the deletes, so it never holds pointers to sources already
        // destroyed.
        children.swap(m_children);
        for (CTimeSource* c : children) delete c;
        return;
    }
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // A pointer that is not a direct child is ignored; deeper descendants are not searched.
    if (it == m_children.end()) return;
    m_children.erase(it);
    delete child;
}

// Only adds up the time. Two real-time ticks of 16000 and 17000 reach the children as a single
// Tick of 33000 at the next HandDown.
void CTimeSource::Tick(int64_t delta) { m_pending += delta; }

CTimeSource* CTimeSource::FindRunning() {
    for (CTimeSource* child : m_children) {
        if (CTimeSource* running = child->FindRunning()) return running;
    }
    return nullptr;
}

// This class has no mark of its own, so a call that is not recursive does nothing here.
void CTimeSource::MarkForDestruction(bool recursive) {
    if (!recursive) return;
    for (CTimeSource* child : m_children) child->MarkForDestruction(true);
}

void CTimeSource::HandDown() {
    // A callback never runs during ticks, so the children stay as they are.
    for (CTimeSource* child : m_children) child->Tick(m_pending);
    // Cleared only after each child has had the time; left standing, it would be delivered again
    // next frame.
    m_pending = 0;
}

bool CTimeSource::HasChild(const CTimeSource* child) const {
    return std::find(m_children.begin(), m_children.end(), child) != m_children.end();
}

// --- CStatefulTimeSource --------------------------------------------------------------
CStatefulTimeSource::CStatefulTimeSource(int32_t id, TimeSourceType type, TimeSourceState state)
    : CTimeSource(id, type), m_state(state) {}

// Start is virtual, so each configurable child also applies its own rule for refilling a finished
// run.
void CStatefulTimeSource::Start() {
    m_state = TIME_SOURCE_ACTIVE;
    for (CTimeSource* child : m_children) {
        if (IsStateful(child)) static_cast<CStatefulTimeSource*>(child)->Start();
    }
}

// --- CConfigurableTimeSource ------------------------------------------------------------
CConfigurableTimeSource::CConfigurableTimeSource(int32_t id, CTimeSource* parent, TimeSourceType type)
    : CStatefulTimeSource(id, type, TIME_SOURCE_INITIAL), m_parent(parent) {}

// Releases the stored values and removes the proxy from the collector's roots; the proxy object
// itself is not deleted here.
CConfigurableTimeSource::~CConfigurableTimeSource() { SetCallback(nullptr, nullptr); }

void CConfigurableTimeSource::RemoveChild(CTimeSource* child) { CTimeSource::RemoveChild(child); }

// Time reaches the children whatever this source's state is, so an active child goes on counting
// below a stopped parent.
void CConfigurableTimeSource::Tick(int64_t delta) {
    m_pending = delta;
    if (m_state == TIME_SOURCE_ACTIVE) {
        if (m_units == TIME_SOURCE_SECONDS) m_elapsed += delta;
        // Frame sources count calls, not time: each Tick adds 1, whatever the delta. This relies
        // on HandDown running once per frame.
        if (m_units == TIME_SOURCE_FRAMES) m_elapsed += 1;
    }
    for (CTimeSource* child : m_children) child->Tick(delta);
    m_pending = 0;
}

// Tests itself before its children, so when callbacks are nested the outermost running source on
// the path is returned.
CTimeSource* CConfigurableTimeSource::FindRunning() { return m_running ? this : CTimeSource::FindRunning(); }

// Without `recursive` the children stay unmarked and can still be found by id, yet they are
// deleted along with this source when it is removed.
void CConfigurableTimeSource::MarkForDestruction(bool recursive) {
    m_marked = true;
    CTimeSource::MarkForDestruction(recursive);
}

void CConfigurableTimeSource::Start() {
    // Zero means the last run finished, so the count is refilled and the time starts over.
    // Otherwise both are kept and the source carries on where it was. An endless source stays at
    // -1 and never gets here.
    if (m_remaining == 0) {
        m_remaining = m_repetitions;
        m_elapsed = 0;
    }
    CStatefulTimeSource::Start();
}

// All counters and the state are settled before the callback runs, so it sees the finished step
// and its own changes to the source are not overwritten afterwards.
void CConfigurableTimeSource::Fire() {
    ++m_completed;
    if (m_remaining > 0) --m_remaining;
    if (m_remaining == 0) {
        m_state = TIME_SOURCE_STOPPED;
        // A finished source shows a full period as elapsed; Start sets it back to 0.
        m_elapsed = m_period;
    } else {
        // Carries the overshoot into the next period, so late frames do not add up to drift: with
        // a period of 1000000, 1016000 elapsed becomes 16000. The period must not be 0, which
        // Configure ensures.
        m_elapsed %= m_period;
    }
    CallCallback();
}

void CConfigurableTimeSource::CallCallback() {
    if (m_proxy == nullptr) return;
    // The callback may reconfigure or destroy this source: call through
    // copies, so that nothing it replaces is freed under the call.
    RValue callback;
    RValue args;
    RValue_InitUndefined(&callback);
    RValue_InitUndefined(&args);
    RValue_Copy(&callback, &m_proxy->m_callback);
    RValue_Copy(&args, &m_proxy->m_args);
    std::vector<RValue*> pointers;
    if (RValue_Kind(&args) == VALUE_ARRAY && args.arr != nullptr) {
        // The pointers lead into the array held by `args`, so that copy must outlive the call.
        for (int32_t i = 0; i < args.arr->m_length; ++i) pointers.push_back(&args.arr->m_elements[i]);
    }
    ZMObjectBase* global = GC_GetGlobalObject();
    RValue out;
    RValue_InitUndefined(&out);
    // Lets FindRunning report this source for as long as the callback runs.
    m_running = true;
    struct Cleanup {
        CConfigurableTimeSource* source;
        RValue* values[3];
        // Runs on an exception too, so the flag and the copies are never left behind. It writes to
        // the source after the callback, which is why a running source must be marked and not
        // deleted.
        ~Cleanup() {
            source->m_running = false;
            for (RValue* v : values) RValue_FreeIfNeeded(v);
        }
    } cleanup{this, {&callback, &args, &out}};
    Code_CallMethod(global, global, &out, static_cast<int>(pointers.size()), &callback,
                    pointers.empty() ? nullptr : pointers.data());
}

// The old proxy's values are released before the new ones are copied, so neither argument may
// point into the current proxy. A null `callback` just clears.
void CConfigurableTimeSource::SetCallback(const RValue* callback, const RValue* args) {
    if (m_proxy != nullptr) {
        m_proxy->Release();
        GC_RemoveRoot(m_proxy);
        m_proxy = nullptr;
    }
    if (callback == nullptr) return;
    m_proxy = new TSCallback_GCProxy();
    RValue_Copy(&m_proxy->m_callback, callback);
    // Without an array the stored arguments stay undefined, and CallCallback then passes none.
    if (args != nullptr && RValue_Kind(args) == VALUE_ARRAY && args->arr != nullptr) {
        const RefArray* source = args->arr;
        RefArray* copy = RValue_SetNewArray(&m_proxy->m_args, source->m_length);
        // The elements are copied into a new array, so later stores to the caller's array do not
        // change what the callback receives.
        for (int32_t i = 0; i < source->m_length && source->m_elements; ++i) {
            RValue_Copy(&copy->m_elements[i], &source->m_elements[i]);
        }
    }
    GC_AddRoot(m_proxy);
}

// --- CSelfDestructingTimeSource ------------------------------------------------------------
CSelfDestructingTimeSource::CSelfDestructingTimeSource(int32_t id, CTimeSource* parent)
    : CConfigurableTimeSource(id, parent, TIME_SOURCE_SELF_DESTRUCTING) {}

// The last firing marks the source but leaves it active, with its elapsed time uncut. The mark is
// what prevents another firing, since FiringPass removes marked children before it looks at their
// time.
void CSelfDestructingTimeSource::Fire() {
    ++m_completed;
    if (m_remaining > 0) --m_remaining;
    if (m_remaining == 0) {
        m_marked = true;
    } else {
        m_elapsed %= m_period;
    }
    CallCallback();
}

// --- the tree --------------------------------------------------------------------------
CTimeSource* TimeSource_Root(int32_t id) {
    Roots& r = GetRoots();
    switch (id) {
        case 0: return &r.zero;
        case 1: return &r.one;
        case 2: return &r.two;
        default: return nullptr;
    }
}

// All three trees get their time before any callback runs, so a callback sees every source already
// advanced for this frame.
void TimeSource_UpdateAll(int64_t frameDeltaUs) {
    Roots& r = GetRoots();
    r.zero.HandDown();
    r.two.HandDown();
    r.one.m_pending += frameDeltaUs;
    r.one.HandDown();
    FiringPass(&r.zero);
    FiringPass(&r.two);
    FiringPass(&r.one);
}

// Only stores the time at the roots; no source advances or fires until TimeSource_UpdateAll.
void TimeSource_AdvanceRealTime(int64_t deltaUs) {
    Roots& r = GetRoots();
    r.zero.Tick(deltaUs);
    r.two.Tick(deltaUs);
}

// Ids 0 and 1 give the roots themselves. Root 2 and the sources below it are not searched here.
CTimeSource* TimeSource_Find(int32_t id) {
    Roots& r = GetRoots();
    if (CTimeSource* found = FindIn(&r.zero, id, true)) return found;
    return FindIn(&r.one, id, true);
}

CTimeSource* TimeSource_FindCallLater(int32_t id) { return FindIn(&GetRoots().two, id, false); }

int32_t TimeSource_Count() {
    Roots& r = GetRoots();
    return CountBelow(&r.zero) + CountBelow(&r.one) + CountBelow(&r.two);
}

void TimeSource_Configure(CConfigurableTimeSource* source, const TimeSourceConfig& c) {
    // Every fault is reported first; when the reports return, the storing goes on.
    double period = c.period;
    if (c.units != TIME_SOURCE_SECONDS && c.units != TIME_SOURCE_FRAMES) {
        ReportError("Illegal time source unit type: %d", c.units);
        DebugConsole->Output("Error: Time source units were invalid and so the period could not be validated.\n");
    } else if (c.units == TIME_SOURCE_FRAMES) {
        if (period < 1) {
            DebugConsole->Output("Warning: Frame-based time source period was too low and will be clipped (min: 1).\n");
        } else if (period != std::floor(period)) {
            DebugConsole->Output(
                "Warning: Non-integral period for a frame-based time source will be converted to an integer.\n");
        }
    } else if (period < 0.000001) {
        DebugConsole->Output("Warning: Second-based time source period was too low and will be clipped (min: 1e-6).\n");
    }
    if (c.callback == nullptr || !RValue_IsCallable(c.callback)) {
        ReportError("Time source callback must be a method or function");
    }
    if (c.args != nullptr &&
        (RValue_Kind(c.args) != VALUE_ARRAY || c.args->arr == nullptr ||
         (c.args->arr->m_length > 0 && c.args->arr->m_elements == nullptr))) {
        ReportError("Time source callback arguments must be an array");
    }
    if (c.repetitions == 0 || c.repetitions < -1) {
        ReportError("Illegal time source repetition value: %d", static_cast<int32_t>(c.repetitions));
    }
    if (c.expiry != 0 && c.expiry != 1) ReportError("Illegal time source expiry type: %d", c.expiry);

    // NaN and periods below the minimum take the minimum; the largest period
    // is the largest int64 a double holds below 2^63.
    const double minimum = c.units == TIME_SOURCE_SECONDS ? 0.000001 : 1.0;
    // Written as a negated comparison because every comparison with NaN is false; `period <
    // minimum` would let NaN through.
    if (!(period >= minimum)) period = minimum;
    // Seconds become microseconds, so 0.5 gives 500000; frames are rounded down, so 2.7 gives 2.
    const double scaled = c.units == TIME_SOURCE_SECONDS ? period * 1000000.0 : std::floor(period);
    source->m_period = scaled > 9.223372036854775e18 ? 9223372036854774784LL : Double_TruncToInt64(scaled);
    // Truncation can turn a product just under 1 into 0, and Fire takes a remainder by the period.
    if (source->m_period < 1) source->m_period = 1;
    source->m_units = c.units;
    source->m_repetitions = c.repetitions;
    source->m_expiry = c.expiry;
    source->SetCallback(c.callback, c.args);
    // Has to come last, since it copies the new repetition count into the remaining count.
    TimeSource_ResetState(source);
}

CConfigurableTimeSource* TimeSource_CreateChild(CTimeSource* parent, const TimeSourceConfig& config) {
    // The pointer owns the source until the parent's list holds it, so an exception on the way
    // deletes it and leaves the tree unchanged. Its id is used up regardless, because the
    // constructor advances the counter.
    std::unique_ptr<CConfigurableTimeSource> source(new CConfigurableTimeSource(GetRoots().nextId, parent));
    TimeSource_Configure(source.get(), config);
    parent->m_children.push_back(source.get());
    return source.release();
}

CSelfDestructingTimeSource* TimeSource_CreateCallLater(double period, int32_t units, const RValue* callback,
                                                       bool loop) {
    CTimeSource* parent = &GetRoots().two;
    std::unique_ptr<CSelfDestructingTimeSource> source(new CSelfDestructingTimeSource(GetRoots().nextId, parent));
    TimeSourceConfig config;
    config.period = period;
    config.units = units;
    config.callback = callback;
    config.repetitions = loop ? -1 : 1;
    config.expiry = 1;
    TimeSource_Configure(source.get(), config);
    // Configure leaves the source in the initial state, so it is made active afterwards; no Start
    // call is needed.
    source->m_state = TIME_SOURCE_ACTIVE;
    parent->m_children.push_back(source.get());
    return source.release();
}

// Deletes at once without marking, so it must not run while a source's callback is on the stack.
void TimeSource_DestroyAll() {
    Roots& r = GetRoots();
    for (CTimeSource* root : {static_cast<CTimeSource*>(&r.zero), static_cast<CTimeSource*>(&r.one),
                              static_cast<CTimeSource*>(&r.two)}) {
        // Passing the root to itself is the request to delete all its children.
        root->RemoveChild(root);
        root->m_pending = 0;
    }
    r.one.m_state = TIME_SOURCE_ACTIVE;
    GetRoots().nextId = 3;
}

// Sources that are initial or stopped keep their state, so a later Resume does not start them.
void TimeSource_Pause(CTimeSource* source) {
    ForSubtree(source, [](CTimeSource* s) {
        if (!IsStateful(s)) return;
        auto* st = static_cast<CStatefulTimeSource*>(s);
        if (st->m_state == TIME_SOURCE_ACTIVE) st->m_state = TIME_SOURCE_PAUSED;
    });
}

// The elapsed time was kept: a source paused at 400000 of 1000000 fires after another 600000.
void TimeSource_Resume(CTimeSource* source) {
    ForSubtree(source, [](CTimeSource* s) {
        if (!IsStateful(s)) return;
        auto* st = static_cast<CStatefulTimeSource*>(s);
        if (st->m_state == TIME_SOURCE_PAUSED) st->m_state = TIME_SOURCE_ACTIVE;
    });
}

void TimeSource_Stop(CTimeSource* source) {
    ForSubtree(source, [](CTimeSource* s) {
        if (!IsConfigurable(s)) return;
        auto* c = static_cast<CConfigurableTimeSource*>(s);
        // Sources never started or already finished are left alone, so a finished one keeps its
        // full elapsed time. The remaining count is kept, and a later Start continues it from a
        // fresh period.
        if (c->m_state != TIME_SOURCE_INITIAL && c->m_remaining != 0) {
            c->m_state = TIME_SOURCE_STOPPED;
            c->m_elapsed = 0;
        }
    });
}

// The counters are reset for `source` alone; its descendants only return to the initial state and
// keep their elapsed time and remaining count.
void TimeSource_ResetState(CConfigurableTimeSource* source) {
    source->m_remaining = source->m_repetitions;
    source->m_elapsed = 0;
    source->m_completed = 0;
    ForSubtree(source, [](CTimeSource* s) {
        if (IsStateful(s)) static_cast<CStatefulTimeSource*>(s)->m_state = TIME_SOURCE_INITIAL;
    });
}
