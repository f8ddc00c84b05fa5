// The file area's one set of run-time state: the asynchronous requests and
// the posted events waiting for the frame's dispatch. Internal to
// engine/file: included by its .cpp files and by tests.
#pragma once

#include <cstdint>
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/file/async_request.h"
#include "engine/memory/mutex.h"

// The whole run-time state of the file area; File_ResetState() brings it
// back to its start-up values.
struct FileState {
    // The asynchronous requests (async_request.cpp): the request counter, the
    // listed requests (head first) and the events posted for the next
    // dispatch. Requests join and leave from any thread (the workers that
    // serve them), hence the lock, which guards the other three members.
    struct Async {
        struct PostedEvent {
            AsyncEventMap map;
            int32_t subtype;
            AsyncEventRelease release = nullptr;  // runs with the index after delivery
            int32_t index = -1;
        };
        Mutex lock{"HttpMutex"};
        int32_t nextId = 0;
        std::deque<HTTP_REQ_CONTEXT*> requests;
        // The events still to deliver are posted[postedHead..]; the vector
        // empties (keeping its storage) once the dispatch reaches its end.
        std::vector<PostedEvent> posted;
        size_t postedHead = 0;
        // Emptied maps of delivered events, their storage kept for the next
        // events' maps (Async_NewEventMap).
        std::vector<AsyncEventMap> spareMaps;
        // The dispatch's list of requests with per-frame work, its storage
        // kept for the next dispatch (only the dispatching thread uses it).
        std::vector<HTTP_REQ_CONTEXT*> working;
    } async;
};

// The one record, defined in file_state.cpp.
FileState& File_State();

// Brings the whole file area back to its start-up state: every request and
// posted event deleted and the request counter back to 0 (tests, restart).
void File_ResetState();
