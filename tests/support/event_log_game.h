// A writer-made game whose objects log every event they run, for tests that
// watch the frame step through the real passes. Each handler is one native
// event function (EventLog_Handler) bound through the test's link table; it
// logs the event read from the dispatch context and then runs the action a
// test attached to that object's event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CInstance;
class ZMObjectBase;

// Entries read "step", "begin step", "end step", "alarm 0", "outside",
// "draw", "create", "game start", "game end", "room start", "room end";
// objects other than object 0 prefix their index ("obj1 step"). Tests may
// append their own entries.
std::vector<std::string>& EventLog();

using EventAction = std::function<void(CInstance* self)>;
// Runs after the object's (type, subtype) handler has logged.
void EventLog_On(int32_t object, int32_t type, int32_t subtype, EventAction action);
// Runs before each handler logs: a test's probe of the state the frame's
// other passes change, so what it notices lands in its place in the log.
void EventLog_SetProbe(std::function<void()> probe);
// Clears the log, the actions and the probe.
void EventLog_Reset();
void EventLog_Handler(ZMObjectBase* self, ZMObjectBase* other);

struct EventLogObject {
    std::vector<std::pair<int32_t, int32_t>> events;  // (type, subtype) handled
};
struct EventLogRoom {
    std::vector<int32_t> objects;  // one placed instance of each, at x = -50 (outside the room)
};
struct EventLogGameDesc {
    std::vector<EventLogObject> objects;
    std::vector<EventLogRoom> rooms;
    std::vector<int32_t> roomOrder;
    uint32_t handlerCode = 0;            // the link table's index of EventLog_Handler
    std::vector<uint32_t> globalInit;    // code indices
    std::vector<uint32_t> gameEnd;       // code indices
    // Scripts by name and code index (an index outside the link table makes
    // a script that cannot be prepared).
    std::vector<std::pair<std::string, uint32_t>> scripts;
    // Non-empty: an options chunk with these constants (name, value).
    std::vector<std::pair<std::string, std::string>> optionConstants;
    int32_t windowWidth = 640, windowHeight = 360;
    bool unknownChunk = false;  // a chunk of tag ZZZZ at the end
    // Non-empty: one extension whose script file names this init function.
    std::string extensionInit;
};
std::vector<uint8_t> EventLog_GameFile(const EventLogGameDesc& desc);
