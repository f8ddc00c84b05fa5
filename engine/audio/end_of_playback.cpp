// End-of-playback reporting between the device thread and the main thread.
#include "engine/audio/end_of_playback.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/file/async_request.h"
#include "engine/memory/mutex.h"

namespace {

using PlaybackRecord = AudioState::EndOfPlayback::Record;
using Manager = AudioState::EndOfPlayback;

constexpr size_t kRecordsPerSource = 4;
// Sources whose ends one tick may report: one per voice the mixer gives by
// default, with room to spare. The lists between the device and the tick get
// this much storage when the sources are made (or with the first record), so a tick in which more sounds end
// than in any before takes none; `ready` and `posting` trade their storage at
// every tick, so both get it.
constexpr size_t kEndsPerTick = 128;

Manager& State() { return Audio_State().endOfPlayback; }

// Whether another stop of the source can still be matched with a record.
bool CanStop(Manager& m, uint32_t source) {
    const auto queue = m.pending.find(source);
    if (queue == m.pending.end()) return false;
    const size_t already = size_t(std::count(m.stopped.begin(), m.stopped.end(), source));
    return already < queue->second.size();
}

void AddStopped(Manager& m, uint32_t source) { m.stopped.push_back(source); }

void ClearStopped(Manager& m) { m.stopped.clear(); }

void ReserveTickLists(Manager& m) {
    if (m.ready.capacity() >= kEndsPerTick) return;
    m.stopped.reserve(kEndsPerTick);
    m.ready.reserve(kEndsPerTick);
    m.posting.reserve(kEndsPerTick);
}

}  // namespace

void EndOfPlayback_ReserveSources(const std::vector<uint32_t>& sourceIds) {
    Manager& m = State();
    MutexLock lock(m.lock);
    ReserveTickLists(m);
    // Lists of sources gone (an earlier set of sources) go once empty.
    std::erase_if(m.pending, [](const auto& entry) { return entry.second.empty(); });
    for (uint32_t id : sourceIds) {
        std::vector<PlaybackRecord>& records = m.pending[id];
        if (records.capacity() < kRecordsPerSource) records.reserve(kRecordsPerSource);
    }
}

void EndOfPlayback_Register(uint32_t sourceId, int32_t soundId, int32_t assetId) {
    Manager& m = State();
    MutexLock lock(m.lock);
    ReserveTickLists(m);
    std::vector<PlaybackRecord>& records = m.pending[sourceId];
    // A source's first record brings room for a few: a sound started on it
    // again before the end of the last was processed (a loop replayed in the
    // frame its voice stopped) adds a record without taking new storage.
    if (records.capacity() == 0) records.reserve(kRecordsPerSource);
    records.push_back({soundId, assetId, false});
}

void EndOfPlayback_MarkStopped(uint32_t sourceId) {
    Manager& m = State();
    MutexLock lock(m.lock);
    if (!CanStop(m, sourceId)) return;
    m.pending[sourceId].back().wasStopped = true;
    AddStopped(m, sourceId);
}

void EndOfPlayback_SourcesStopped(const std::vector<uint32_t>& sourceIds) {
    Manager& m = State();
    MutexLock lock(m.lock);
    for (uint32_t id : sourceIds) {
        if (CanStop(m, id)) AddStopped(m, id);
    }
}

void EndOfPlayback_Process() {
    Manager& m = State();
    {
        MutexLock lock(m.lock);
        for (uint32_t id : m.stopped) {
            const auto queue = m.pending.find(id);
            if (queue == m.pending.end() || queue->second.empty()) continue;
            m.ready.push_back(queue->second.front());
            queue->second.erase(queue->second.begin());
        }
        ClearStopped(m);
    }
    if (m.ready.empty()) return;
    std::vector<PlaybackRecord>& posting = m.posting;
    posting.clear();
    posting.swap(m.ready);
    for (const PlaybackRecord& record : posting) {
        AsyncEventMap map = Async_NewEventMap();
        map.reserve(3);
        AsyncEventMap_AddReal(&map, "sound_id", record.soundId);
        AsyncEventMap_AddReal(&map, "asset_id", record.assetId);
        AsyncEventMap_AddReal(&map, "was_stopped", record.wasStopped ? 1 : 0);
        Async_PostEvent(std::move(map), ASYNC_AUDIO_PLAYBACK_ENDED);
    }
    posting.clear();
}

void EndOfPlayback_FlushAll() {
    Manager& m = State();
    MutexLock lock(m.lock);
    // The sources' lists are emptied, keeping their storage.
    for (auto& [id, queue] : m.pending) {
        for (PlaybackRecord record : queue) {
            record.wasStopped = true;
            m.ready.push_back(record);
        }
        queue.clear();
    }
    ClearStopped(m);
}
