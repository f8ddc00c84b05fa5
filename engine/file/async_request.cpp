// Asynchronous request list, request ids and the posted-event queue.
#include "engine/file/async_request.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "engine/file/file_state.h"
#include "engine/memory/mutex.h"

namespace {

using PostedEvent = FileState::Async::PostedEvent;
using AsyncState = FileState::Async;

AsyncState& State() { return File_State().async; }

}  // namespace

void AsyncEventMap_AddText(AsyncEventMap* map, const char* key, const char* text) {
    AsyncEventEntry entry;
    entry.key = key;
    entry.isText = true;
    entry.text = text != nullptr ? text : "";
    map->push_back(std::move(entry));
}

void AsyncEventMap_AddReal(AsyncEventMap* map, const char* key, double value) {
    AsyncEventEntry entry;
    entry.key = key;
    entry.real = value;
    map->push_back(std::move(entry));
}

const AsyncEventEntry* AsyncEventMap_Find(const AsyncEventMap& map, const char* key) {
    for (const AsyncEventEntry& entry : map) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* requestUrl, AsyncCompletionRoutine routine, void* user,
                                   bool appendAtEnd)
    : url(requestUrl != nullptr ? requestUrl : ""), completion(routine), userData(user) {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    id = s.nextId++;
    if (appendAtEnd) {
        s.requests.push_back(this);
    } else {
        s.requests.push_front(this);
    }
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    auto it = std::find(s.requests.begin(), s.requests.end(), this);
    if (it != s.requests.end()) s.requests.erase(it);
}

int32_t Async_PeekNextId() {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    return s.nextId;
}

int32_t* Async_IdCounter() { return &State().nextId; }

bool Async_CompleteRequest(int32_t id, int32_t status, const char* data, size_t size) {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    for (HTTP_REQ_CONTEXT* request : s.requests) {
        if (request->id != id) continue;
        request->state = ASYNC_STATE_COMPLETE;
        request->httpStatus = status;
        request->data.assign(data, data + (data != nullptr ? size : 0));
        return true;
    }
    return false;
}

bool Async_IsListed(int32_t id) {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    return std::any_of(s.requests.begin(), s.requests.end(), [id](const HTTP_REQ_CONTEXT* r) { return r->id == id; });
}

size_t Async_RequestCount() {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    return s.requests.size();
}

namespace {

// Emptied maps kept for the next events.
constexpr size_t kSpareMaps = 16;
// The entries each spare has room for (a network message's event has seven).
// The spares are made when the first map is asked for or kept, so that a
// frame that posts more events at once than any before still takes no new
// storage.
constexpr size_t kSpareEntries = 8;
// Events the queue holds without growing (an audio tick reports at most 128
// ends; 48 bytes each), given with the spares: a frame that posts more events
// than any before takes no new storage for the queue either.
constexpr size_t kQueuedEvents = 128;

// The spares the first map is taken from or kept beside, and the queue's room.
void MakeSpareMaps(AsyncState& s) {
    if (s.posted.capacity() < kQueuedEvents) s.posted.reserve(kQueuedEvents);
    s.spareMaps.reserve(kSpareMaps);
    for (size_t i = 0; i < kSpareMaps; ++i) {
        AsyncEventMap map;
        map.reserve(kSpareEntries);
        s.spareMaps.push_back(std::move(map));
    }
}

// Keeps the storage of a delivered event's map for the next events.
void KeepSpareMap(AsyncEventMap&& map) {
    if (map.capacity() == 0) return;
    map.clear();
    AsyncState& s = State();
    MutexLock hold(s.lock);
    if (s.spareMaps.capacity() == 0) MakeSpareMaps(s);
    if (s.spareMaps.size() >= kSpareMaps) return;
    s.spareMaps.push_back(std::move(map));
}

}  // namespace

AsyncEventMap Async_NewEventMap() {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    if (s.spareMaps.capacity() == 0) MakeSpareMaps(s);
    if (s.spareMaps.empty()) return {};
    AsyncEventMap map = std::move(s.spareMaps.back());
    s.spareMaps.pop_back();
    return map;
}

void Async_PostEvent(AsyncEventMap map, int32_t subtype) {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    s.posted.push_back(PostedEvent{std::move(map), subtype});
}

void Async_PostEventReleasing(AsyncEventMap map, int32_t subtype, AsyncEventRelease release, int32_t index) {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    s.posted.push_back(PostedEvent{std::move(map), subtype, release, index});
}

namespace {

// The oldest completed request, taken out of the list; null when none.
HTTP_REQ_CONTEXT* TakeCompleted() {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    for (auto it = s.requests.rbegin(); it != s.requests.rend(); ++it) {
        if ((*it)->state == ASYNC_STATE_COMPLETE) {
            HTTP_REQ_CONTEXT* request = *it;
            s.requests.erase(std::next(it).base());
            return request;
        }
    }
    return nullptr;
}

bool TakePosted(PostedEvent* out) {
    AsyncState& s = State();
    MutexLock hold(s.lock);
    if (s.postedHead >= s.posted.size()) {
        s.posted.clear();
        s.postedHead = 0;
        return false;
    }
    *out = std::move(s.posted[s.postedHead++]);
    return true;
}

}  // namespace

int32_t Async_Dispatch(const AsyncDeliverFn& deliver) {
    int32_t delivered = 0;
    // Per-frame work of the active requests; only this pass deletes requests,
    // so the snapshot stays valid while the routines run. The snapshot's
    // storage is borrowed from the state (a dispatch run from a routine finds
    // none there and makes its own).
    AsyncState& s = State();
    std::vector<HTTP_REQ_CONTEXT*> working = std::move(s.working);
    working.clear();
    {
        MutexLock hold(s.lock);
        for (HTTP_REQ_CONTEXT* request : s.requests) {
            if (request->active && request->state != ASYNC_STATE_COMPLETE && request->perFrame != nullptr) {
                working.push_back(request);
            }
        }
    }
    for (HTTP_REQ_CONTEXT* request : working) request->perFrame(request);
    working.clear();
    s.working = std::move(working);
    // Completion routines may queue further requests (the next dialog); they
    // run outside the lock, with the request already out of the list.
    while (HTTP_REQ_CONTEXT* request = TakeCompleted()) {
        AsyncEventMap map;
        int32_t subtype = request->completion != nullptr ? request->completion(request, &map) : 0;
        delete request;
        if (subtype != 0) {
            if (deliver) deliver(subtype, map);
            ++delivered;
        }
    }
    PostedEvent event;
    while (TakePosted(&event)) {
        if (deliver) deliver(event.subtype, event.map);
        if (event.release != nullptr && event.index >= 0) event.release(event.index);
        KeepSpareMap(std::move(event.map));
        ++delivered;
    }
    return delivered;
}

void Async_FreeAll() {
    AsyncState& s = State();
    std::deque<HTTP_REQ_CONTEXT*> requests;
    {
        MutexLock hold(s.lock);
        requests.swap(s.requests);
        s.posted.clear();
        s.postedHead = 0;
        s.spareMaps = std::vector<AsyncEventMap>();  // its storage too: the next map makes the spares anew
        s.working = std::vector<HTTP_REQ_CONTEXT*>();
    }
    for (HTTP_REQ_CONTEXT* request : requests) delete request;
}
