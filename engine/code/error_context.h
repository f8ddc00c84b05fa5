// What an error text says about where it happened: the event being dispatched
// and, through hooks the owning subsystems install, the names of objects,
// rooms, timelines and shaders and the interpreter's position.
#pragma once

#include <cstdint>

// Special event types of the error context.
constexpr int32_t EVENT_ROOM_CREATION_CODE = -2;
constexpr int32_t EVENT_SHADER_COMPILE = -1;
constexpr int32_t EVENT_TIMELINE_MOMENT = 100000;

// Event being run (read by event_type, event_number, event_object, event_action).
struct ErrorEventContext {
    int32_t eventType = 0;
    int32_t eventNumber = 0;
    int32_t eventObject = -1;   // object index, or the timeline index for timeline moments
    int32_t eventAction = 0;
};

ErrorEventContext& Error_Context();

// Position of the bytecode interpreter when it is running.
struct ErrorInterpreterPosition {
    const char* codeName = nullptr;
    bool hasLineInfo = false;
    int32_t line = -1;
    const char* sourceLine = "";
};

// The names the error texts need from the layers above: an object's comes
// from InstanceLookup_Provider(), the current room's from
// CurrentRoom_Provider(), the shader being compiled from
// GraphicsFacts_Provider(), a timeline's from Sequence_Provider(), the
// interpreter's position from VM_ErrorPosition. A name that is not known
// reads "<undefined>".
const char* Error_ObjectName(int32_t objectIndex);
