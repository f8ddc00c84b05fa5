// Timelines: a timeline is a list of moments, each a step number with one
// action, kept in ascending step order. An instance with a timeline runs the
// actions of the moments its timeline position passes (the timeline pass of
// the frame, engine/object/frame_passes.h), each as an event of type 100000
// whose number is the moment's step.
//
// An action is the code of the data file's moment (a CEvent the timeline
// owns) or a script added at run time (held by index only). Timelines are
// plain engine objects, not structs: scripts name them by index in the
// timeline table, whose slots may be empty. Deleting a timeline moves every
// later timeline down one slot, so references to them name other timelines.
//
// Main thread only (loading, PrepareGame, instance steps and builtins).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CEvent;

class CTimeLine {
public:
    // A moment's action: the code of a moment of the data file, or a script
    // index (i or 100000 + i) added by a script.
    struct Action {
        std::unique_ptr<CEvent> event;
        int32_t script = -1;
    };

    CTimeLine();
    ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    // Drops every moment.
    void Clear();
    int32_t GetCount() const { return static_cast<int32_t>(m_times.size()); }
    // The step of the moment, 0 out of range.
    int32_t GetMomentTime(int32_t moment) const;
    // The action of the moment, null out of range.
    const Action* GetAction(int32_t moment) const;
    // The moment of exactly that step, or -1.
    int32_t FindMoment(int32_t step) const;
    // The first moment whose step is not below the position; the count when
    // there is none.
    int32_t FirstMomentFrom(double position) const;
    // The last moment whose step is not above the position; -1 when none.
    int32_t LastMomentUpTo(double position) const;
    // Inserts a moment at `step` running the script; nothing when a moment
    // already has that step.
    void AddMoment(int32_t step, int32_t script);
    // Appends a moment of the data file (steps arrive in any order; the
    // moment is inserted in step order, after moments of the same step).
    void AddLoadedMoment(int32_t step, std::unique_ptr<CEvent> event);
    // Removes the moment of exactly that step with its action.
    void RemoveMoment(int32_t step);

private:
    std::vector<int32_t> m_times;
    std::vector<Action> m_actions;
};

// --- the timeline table ------------------------------------------------------------------
// Start of a main pass over the data file: the table and names emptied.
// Slots in the table.
int32_t TimeLine_Count();
// Slots that hold a timeline.
int32_t TimeLine_CountLive();
bool TimeLine_Exists(int32_t index);
// Null for a negative or out-of-range index or an empty slot.
CTimeLine* TimeLine_Get(int32_t index);
// The name of a slot holding a timeline ("" when it has none), else
// "<undefined>".
const char* TimeLine_GetName(int32_t index);
// First slot holding a timeline of exactly that name; -1 when none.
int32_t TimeLine_FindByName(const char* name);
// Appends an empty timeline named "__newtimeline<index>"; returns its index.
int32_t TimeLine_Add();
// False for a missing timeline; else deletes it and moves the later
// timelines and their names down one slot (the slot count stays).
bool TimeLine_Delete(int32_t index);

// The TMLN chunk's main-pass loader (chunk_loaders.h signature).
bool TimeLine_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
// PrepareGame step: every moment of every timeline prepared with the event
// context of the moment; true.
bool TimeLine_Prepare();

// The timeline_* builtins.
void TimeLine_RegisterBuiltins();
