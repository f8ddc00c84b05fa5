// Script time sources: trees of timers under three built-in roots, advanced
// once per frame, that call a script callback each time their period (in
// seconds or frames) has elapsed, with a repetition count and a state
// (initial, active, paused, stopped). call_later sources delete themselves
// when done.
//
// Roots: 0 follows the real time the main loop measures; 1 (stateful, active
// at start) follows the frame step's delta_time; 2 follows the real time and
// parents the call_later sources. Ids are never reused; script-made sources
// are numbered from 3.
//
// A source is never deleted while its own callback runs: it is marked, and
// its parent's next firing pass removes it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/value/value.h"

class TSCallback_GCProxy;

enum TimeSourceType : int32_t {
    TIME_SOURCE_ROOT = 0,
    TIME_SOURCE_STATEFUL_ROOT = 1,
    TIME_SOURCE_CONFIGURABLE = 2,
    TIME_SOURCE_SELF_DESTRUCTING = 3,
};
enum TimeSourceState : int32_t {
    TIME_SOURCE_INITIAL = 0,
    TIME_SOURCE_ACTIVE = 1,
    TIME_SOURCE_PAUSED = 2,
    TIME_SOURCE_STOPPED = 3,
};
enum TimeSourceUnits : int32_t { TIME_SOURCE_SECONDS = 0, TIME_SOURCE_FRAMES = 1 };

class CTimeSource {
public:
    explicit CTimeSource(int32_t id, TimeSourceType type = TIME_SOURCE_ROOT);
    virtual ~CTimeSource();
    CTimeSource(const CTimeSource&) = delete;
    CTimeSource& operator=(const CTimeSource&) = delete;

    // Deletes that child and its subtree; given the source itself, deletes
    // all its children.
    virtual void RemoveChild(CTimeSource* child);
    // The parent; a root is its own.
    virtual CTimeSource* Parent() { return this; }
    virtual void Tick(int64_t delta);
    // The first source of the subtree whose callback is running, or null.
    virtual CTimeSource* FindRunning();
    virtual void MarkForDestruction(bool recursive);
    // Marked for destruction (only script-made sources ever are).
    virtual bool IsMarked() const { return false; }
    // Hands the pending time down to every child, then clears it.
    void HandDown();
    bool HasChild(const CTimeSource* child) const;

    int64_t m_pending = 0;
    std::vector<CTimeSource*> m_children;  // owned
    TimeSourceType m_type;
    int32_t m_id;
};

class CStatefulTimeSource : public CTimeSource {
public:
    CStatefulTimeSource(int32_t id, TimeSourceType type, TimeSourceState state);
    virtual void Start();

    TimeSourceState m_state;
};

struct TimeSourceConfig {
    double period = 1;
    int32_t units = TIME_SOURCE_SECONDS;
    const RValue* callback = nullptr;
    const RValue* args = nullptr;  // an array, or null for none
    int64_t repetitions = 1;
    int32_t expiry = 1;
};

class CConfigurableTimeSource : public CStatefulTimeSource {
public:
    CConfigurableTimeSource(int32_t id, CTimeSource* parent, TimeSourceType type = TIME_SOURCE_CONFIGURABLE);
    ~CConfigurableTimeSource() override;

    void RemoveChild(CTimeSource* child) override;
    CTimeSource* Parent() override { return m_parent; }
    void Tick(int64_t delta) override;
    CTimeSource* FindRunning() override;
    void MarkForDestruction(bool recursive) override;
    bool IsMarked() const override { return m_marked; }
    void Start() override;
    // One elapsed period: counts it, then calls the callback.
    virtual void Fire();
    // The callback and its stored arguments (a copy of the array), held
    // alive for the collector through the proxy; the old ones dropped.
    void SetCallback(const RValue* callback, const RValue* args);

    int64_t m_elapsed = 0;
    int64_t m_period = 1;
    bool m_marked = false;
    CTimeSource* m_parent;
    TSCallback_GCProxy* m_proxy = nullptr;
    int32_t m_units = TIME_SOURCE_SECONDS;
    int64_t m_repetitions = 1;  // -1: endless
    int64_t m_remaining = 1;
    int64_t m_completed = 0;
    int32_t m_expiry = 1;
    bool m_running = false;

protected:
    void CallCallback();
};

class CSelfDestructingTimeSource : public CConfigurableTimeSource {
public:
    CSelfDestructingTimeSource(int32_t id, CTimeSource* parent);
    // With no repetition left the source marks itself instead of stopping.
    void Fire() override;
};

// The root of that id (0, 1 or 2).
CTimeSource* TimeSource_Root(int32_t id);
// The frame's step: roots 0 and 2 hand their pending time down, root 1 adds
// `frameDeltaUs` and hands it down, then the firing passes over roots 0, 2, 1.
void TimeSource_UpdateAll(int64_t frameDeltaUs);
// The main loop tick: real time for roots 0 and 2.
void TimeSource_AdvanceRealTime(int64_t deltaUs);
// Searches root 0's tree, then root 1's, a source before its children;
// marked sources count as absent.
CTimeSource* TimeSource_Find(int32_t id);
// Searches root 2's tree, marked sources included.
CTimeSource* TimeSource_FindCallLater(int32_t id);
// Sources below the three roots.
int32_t TimeSource_Count();
// Validates (reporting each fault) and stores the configuration, then resets
// the source and its subtree to the initial state.
void TimeSource_Configure(CConfigurableTimeSource* source, const TimeSourceConfig& config);
CConfigurableTimeSource* TimeSource_CreateChild(CTimeSource* parent, const TimeSourceConfig& config);
CSelfDestructingTimeSource* TimeSource_CreateCallLater(double period, int32_t units, const RValue* callback,
                                                       bool loop);
// Deletes every source below the roots and restarts the id count at 3.
void TimeSource_DestroyAll();

// State changes of a source and its subtree.
void TimeSource_Pause(CTimeSource* source);
void TimeSource_Resume(CTimeSource* source);
void TimeSource_Stop(CTimeSource* source);
void TimeSource_ResetState(CConfigurableTimeSource* source);

// Time_RegisterBuiltins (engine/code/function_table.h) registers the
// time-source builtins and call_later.
