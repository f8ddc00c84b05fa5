// Asynchronous requests and the queue of asynchronous events the frame
// delivers.
//
// A request record takes the next id of the process-wide request counter and
// joins the request list under the "HttpMutex" lock. Whoever serves it marks
// it complete (state ASYNC_STATE_COMPLETE) with a status and its data; the
// frame's asynchronous dispatch (Async_Dispatch) then calls the record's
// completion routine, which fills the event's key/value pairs and returns the
// event subtype, hands the event to the deliverer and deletes the record.
// Events posted directly (Async_PostEvent) are delivered the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int32_t ASYNC_STATE_ACTIVE = 1;
constexpr int32_t ASYNC_STATE_COMPLETE = 7;

// One key of an asynchronous event's map: a text or a real.
struct AsyncEventEntry {
    std::string key;
    bool isText = false;
    std::string text;
    double real = 0.0;
};
using AsyncEventMap = std::vector<AsyncEventEntry>;

void AsyncEventMap_AddText(AsyncEventMap* map, const char* key, const char* text);
void AsyncEventMap_AddReal(AsyncEventMap* map, const char* key, double value);
// The entry of that key, or null.
const AsyncEventEntry* AsyncEventMap_Find(const AsyncEventMap& map, const char* key);

struct HTTP_REQ_CONTEXT;
// Completion routine: fills the event map of a completed request and returns
// the event subtype (0: no event).
using AsyncCompletionRoutine = int32_t (*)(HTTP_REQ_CONTEXT* request, AsyncEventMap* map);

struct HTTP_REQ_CONTEXT {
    // Takes the next id and joins the request list (at its head, or its end
    // when `appendAtEnd`). `url` may be null.
    HTTP_REQ_CONTEXT(const char* url, AsyncCompletionRoutine completion, void* userData, bool appendAtEnd);
    // Leaves the request list.
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    int32_t id = 0;
    int32_t state = ASYNC_STATE_ACTIVE;
    int32_t httpStatus = 0;
    bool active = true;
    std::string url;
    std::vector<char> data;  // the result bytes (data size = data.size())
    AsyncCompletionRoutine completion = nullptr;
    void* userData = nullptr;
    // Called at every dispatch while the request is active and not complete
    // (the buffer save and load groups do their file work here). Null: none.
    void (*perFrame)(HTTP_REQ_CONTEXT* request) = nullptr;
};

// The id the next request will get (the request counter).
int32_t Async_PeekNextId();
// The request counter itself, for extension libraries that take their ids
// from it (read and raised without the lock, as they do it).
int32_t* Async_IdCounter();

// Under the request lock: the listed request of that id is marked complete
// with the status and the data (copied, with its terminator when it is a
// text). False when no request of that id is listed.
bool Async_CompleteRequest(int32_t id, int32_t status, const char* data, size_t size);

// True while a request of that id is listed.
bool Async_IsListed(int32_t id);
size_t Async_RequestCount();

// An empty map for an event to post: one a delivered event left, with its
// storage, when there is one (an event posted every frame then builds its map
// without allocating), else a new one.
AsyncEventMap Async_NewEventMap();
// Queues an event with its map, delivered at the next dispatch.
void Async_PostEvent(AsyncEventMap map, int32_t subtype);
// Frees what an event carried (a buffer, a ds_map its map names) by index.
using AsyncEventRelease = void (*)(int32_t index);
// Queues an event as Async_PostEvent does; after its delivery `release` runs
// with the index, unless the index is negative (the buffer and map forms: Async_PostEventWithBuffer in
// engine/io/buffer/buffer_async.h, Async_PostEventWithMap in engine/stdlib/ds/ds_install.h).
void Async_PostEventReleasing(AsyncEventMap map, int32_t subtype, AsyncEventRelease release, int32_t index);

// Frame delivery: every active request with a per-frame routine runs it; then
// every completed request (oldest first) runs its completion
// routine and is deleted; then the posted events follow in order. The
// deliverer gets each event's subtype and map. Returns the events delivered.
using AsyncDeliverFn = std::function<void(int32_t subtype, const AsyncEventMap& map)>;
int32_t Async_Dispatch(const AsyncDeliverFn& deliver);

// Deletes every request and posted event (shut-down); the id counter keeps
// counting. File_ResetState (engine/file/file_state.h) also starts it over.
void Async_FreeAll();
