// Timelines and the timeline table.
#include "engine/sequence/timeline.h"

#include <algorithm>

#include "engine/object/object.h"
#include "engine/sequence/sequence_state.h"
#include "engine/sequence/timeline_internal.h"

namespace {

using TimelineSlot = SequenceState::TimelineSlot;

// The returned reference is to the live table. Adding a timeline may move the slots, so references
// to a slot must not be kept across TimeLine_Add; the CTimeLine objects themselves stay where they
// are.
std::vector<TimelineSlot>& Timelines() { return Sequence_State().timelines; }

}  // namespace

// --- CTimeLine -----------------------------------------------------------------------------

CTimeLine::CTimeLine() = default;
// Defined here and not in the header, where CEvent is only declared: destroying the actions'
// unique_ptr members needs the complete type.
CTimeLine::~CTimeLine() = default;

void CTimeLine::Clear() {
    m_times.clear();
    m_actions.clear();
}

int32_t CTimeLine::GetMomentTime(int32_t moment) const {
    if (moment < 0 || moment >= GetCount()) return 0;
    return m_times[static_cast<size_t>(moment)];
}

const CTimeLine::Action* CTimeLine::GetAction(int32_t moment) const {
    if (moment < 0 || moment >= GetCount()) return nullptr;
    return &m_actions[static_cast<size_t>(moment)];
}

int32_t CTimeLine::FindMoment(int32_t step) const {
    // Loaded moments can share a step; lower_bound then finds the first of them.
    auto found = std::lower_bound(m_times.begin(), m_times.end(), step);
    if (found == m_times.end() || *found != step) return -1;
    return static_cast<int32_t>(found - m_times.begin());
}

int32_t CTimeLine::FirstMomentFrom(double position) const {
    // With steps 0, 10, 20, position 10 gives moment 1, 10.5 gives 2 and 25 gives 3, the count,
    // which is not a valid moment.
    auto found = std::find_if(m_times.begin(), m_times.end(),
                              [position](int32_t time) { return !(static_cast<double>(time) < position); });
    return static_cast<int32_t>(found - m_times.begin());
}

int32_t CTimeLine::LastMomentUpTo(double position) const {
    // The counterpart, searched from the end: with steps 0, 10, 20, position 10.5 gives moment 1
    // and -1 gives -1.
    for (int32_t i = GetCount() - 1; i >= 0; --i) {
        if (!(static_cast<double>(m_times[static_cast<size_t>(i)]) > position)) return i;
    }
    return -1;
}

void CTimeLine::AddMoment(int32_t step, int32_t script) {
    // After the last moment whose step is not above the new one.
    auto at = std::upper_bound(m_times.begin(), m_times.end(), step);
    // The insertion point lies just after any equal step, so looking one entry back is enough to
    // find a duplicate.
    if (at != m_times.begin() && *(at - 1) == step) return;
    // Taken before the insert, which invalidates the iterator. The same offset is used for both
    // vectors, as m_times[i] and m_actions[i] together form moment i.
    const auto offset = at - m_times.begin();
    m_times.insert(at, step);
    Action action;
    action.script = script;
    m_actions.insert(m_actions.begin() + offset, std::move(action));
}

void CTimeLine::AddLoadedMoment(int32_t step, std::unique_ptr<CEvent> event) {
    // Unlike AddMoment there is no duplicate test: equal steps are all kept, in the order they
    // were loaded.
    auto at = std::upper_bound(m_times.begin(), m_times.end(), step);
    const auto offset = at - m_times.begin();
    m_times.insert(at, step);
    Action action;
    action.event = std::move(event);
    m_actions.insert(m_actions.begin() + offset, std::move(action));
}

void CTimeLine::RemoveMoment(int32_t step) {
    // Where several loaded moments share the step, one call removes only the first.
    const int32_t moment = FindMoment(step);
    if (moment < 0) return;
    m_times.erase(m_times.begin() + moment);
    m_actions.erase(m_actions.begin() + moment);
}

// --- the table -------------------------------------------------------------------------

int32_t TimeLine_Count() { return static_cast<int32_t>(Timelines().size()); }

int32_t TimeLine_CountLive() {
    return static_cast<int32_t>(
        std::count_if(Timelines().begin(), Timelines().end(), [](const TimelineSlot& s) { return s.timeline != nullptr; }));
}

bool TimeLine_Exists(int32_t index) { return TimeLine_Get(index) != nullptr; }

CTimeLine* TimeLine_Get(int32_t index) {
    if (index < 0 || index >= TimeLine_Count()) return nullptr;
    return Timelines()[static_cast<size_t>(index)].timeline.get();
}

const char* TimeLine_GetName(int32_t index) {
    if (!TimeLine_Exists(index)) return "<undefined>";
    const TimelineSlot& slot = Timelines()[static_cast<size_t>(index)];
    return slot.name ? slot.name->c_str() : "";
}

int32_t TimeLine_FindByName(const char* name) {
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Timelines().size(); ++i) {
        const TimelineSlot& slot = Timelines()[i];
        // Empty and unnamed slots are passed over, so an unnamed timeline cannot be found by
        // searching for "".
        if (slot.timeline && slot.name && *slot.name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t TimeLine_Add() {
    const size_t index = Timelines().size();
    // The number in the name is the slot at creation. A fourth timeline becomes "__newtimeline3"
    // and keeps that name even if a deletion moves it to slot 2.
    Timelines().push_back(TimelineSlot{std::make_unique<CTimeLine>(), "__newtimeline" + std::to_string(index)});
    return static_cast<int32_t>(index);
}

bool TimeLine_Delete(int32_t index) {
    if (!TimeLine_Exists(index)) return false;
    auto at = Timelines().begin() + index;
    // Deleting slot 1 of A, B, C, D leaves A, C, D and an empty slot. The timeline is destroyed
    // when its slot is overwritten, here or by the reset below if it was the last, so pointers to
    // it end with this call.
    std::move(at + 1, Timelines().end(), at);
    Timelines().back() = TimelineSlot{};
    return true;
}

// Loading replaces the table; exposed to the loader only.
void TimeLine_ReplaceTable(std::vector<std::unique_ptr<CTimeLine>> timelines,
                           std::vector<std::optional<std::string>> names) {
    // The new table is built aside and moved in whole, which destroys the old timelines. A names
    // list shorter than the timelines leaves the remaining slots unnamed.
    std::vector<TimelineSlot> table(timelines.size());
    for (size_t i = 0; i < table.size(); ++i) {
        table[i].timeline = std::move(timelines[i]);
        if (i < names.size()) table[i].name = std::move(names[i]);
    }
    Timelines() = std::move(table);
}
