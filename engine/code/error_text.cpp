// Error text: stack-trace texts, context header by event type, position line.
#include "engine/code/error_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/code/err_console.h"
#include "engine/code/error_context.h"
#include "engine/code/error_event_names.h"
#include "engine/code/sequence_provider.h"
#include "engine/code/stack_trace.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/value/current_room_provider.h"
#include "engine/value/graphics_facts_provider.h"

namespace {

// Builds the text of a runtime error from the context header, chosen by the type of the current
// event, and the interpreter's position. Error_BuildText asks the VM for that position and hands
// it, or null, to Error_BuildTextAt, which fills the info record, settles the action number and
// collects the output in a console object whose text it returns. Traces of the running code and
// traces from a linked frame go through the same formatter. Event type, event number, object and
// action are read from Error_Context() at the time of the call, so the context must still describe
// the failing event.
constexpr size_t kHeaderSize = 32 * 1024;

const char* OrUndefined(const char* name) { return name != nullptr ? name : "<undefined>"; }

// The number at the end of a compiled event function's name.
int32_t TrailingNumber(const char* name) {
    const char* end = name + std::strlen(name);
    // The test against name keeps p[-1] inside the text. The cast is needed because isdigit is
    // undefined for negative char values.
    const char* p = end;
    while (p > name && std::isdigit(static_cast<unsigned char>(p[-1]))) --p;
    if (p == end) return 0;
    // For a name ending in "_12" p points at "12" and the result is 12. strtoll saturates on very
    // long digit runs, and the clamp below then gives INT32_MAX.
    long long value = std::strtoll(p, nullptr, 10);
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

// One text per frame of the walk: "%s (line %d)", or the name alone.
std::vector<std::string> TraceTexts(StackTraceWalk walk) {
    std::vector<std::string> texts;
    char buffer[1024];
    for (; const StackTraceFrame* f = walk.frame(); walk.next()) {
        const char* name = OrUndefined(StackTrace_Name(f));
        const int32_t line = StackTrace_Line(f);
        // A negative line marks a frame without line information, so the text is the bare name.
        // That name is not limited by the buffer, while the formatted form is cut at 1023
        // characters.
        if (line < 0) {
            texts.emplace_back(name);
        } else {
            std::snprintf(buffer, sizeof buffer, "%s (line %d)", name, line);
            texts.emplace_back(buffer);
        }
    }
    return texts;
}

}  // namespace

std::vector<std::string> Error_StackTraceTexts(const StackTraceFrame* head) {
    return TraceTexts(StackTraceWalk(head, 0));
}

std::vector<std::string> Error_RunningStackTraceTexts() { return TraceTexts(StackTraceWalk()); }

std::string Error_FormatHeader(const char* message, int32_t actionNumber) {
    const ErrorEventContext& context = Error_Context();
    if (message == nullptr) message = "";
    // Zero-filled, so the buffer reads as a terminated text whatever is written. The resize at the
    // end trims it to the characters in use.
    std::string header(kHeaderSize, '\0');
    char* out = header.data();
    switch (context.eventType) {
        case EVENT_ROOM_CREATION_CODE: {
            const char* room = OrUndefined(CurrentRoom_Provider().CurrentRoomName());
            std::snprintf(out, kHeaderSize, "%sFATAL ERROR in Room Creation Code for room %s\n\n\n%s\n", "", room,
                          message);
            break;
        }
        case EVENT_SHADER_COMPILE: {
            bool fragment = false;
            // The call also sets fragment, so it has to come before the lead text is chosen.
            const char* shader = OrUndefined(GraphicsFacts_Provider().CompilingShader(&fragment));
            const char* lead = fragment ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                        : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ";
            std::snprintf(out, kHeaderSize, "%s%s\n\n\n%s\n", lead, shader, message);
            break;
        }
        case EVENT_TIMELINE_MOMENT: {
            // For this event type eventObject holds a timeline index and eventNumber the time
            // step, not an object and an event number.
            const char* timeline = OrUndefined(Sequence_Provider().TimelineName(context.eventObject));
            std::snprintf(out, kHeaderSize, "%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s",
                          "", actionNumber, context.eventNumber, timeline, message);
            break;
        }
        default: {
            // The event name lives in a static buffer: copy it before the
            // object name look-up could reuse it.
            std::string event = Error_EventName(context.eventType, context.eventNumber);
            std::snprintf(out, kHeaderSize, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", "",
                          actionNumber, event.c_str(), Error_ObjectName(context.eventObject), message);
            break;
        }
    }
    header.resize(std::strlen(header.c_str()));
    return header;
}

std::string Error_BuildText(const char* message, ErrorTextInfo* info) {
    ErrorInterpreterPosition position;
    // The position lives in this frame and stays valid for the whole call that reads it.
    return Error_BuildTextAt(message, info, VM_ErrorPosition(&position) ? &position : nullptr);
}

std::string Error_BuildTextAt(const char* message, ErrorTextInfo* info, const ErrorInterpreterPosition* running) {
    ErrorTextInfo local;
    // Binding to a local record when the caller passes null lets the code below fill the fields
    // without further tests.
    ErrorTextInfo& where = info != nullptr ? *info : local;
    where.frames = Error_RunningStackTraceTexts();
    where.scriptName.clear();
    where.line = -1;

    const bool interpreting = running != nullptr;
    const ErrorInterpreterPosition position = interpreting ? *running : ErrorInterpreterPosition{};
    const char* codeName = OrUndefined(position.codeName);

    // The stored action counts from 0: eventAction 0 is reported as action number 1.
    int32_t actionNumber = Error_Context().eventAction + 1;
    if (interpreting && position.hasLineInfo) {
        where.scriptName = codeName;
        where.line = position.line;
        // For object event code the number comes from the function name instead: a name ending in
        // "_3" reports action 3, one without final digits reports 0.
        if (std::strncmp(codeName, "tsk_Object", 10) == 0) actionNumber = TrailingNumber(codeName);
    }
    // The innermost stack-trace frame takes precedence over the interpreter's code name. The line
    // is left alone, so it is the interpreter's line or -1.
    if (const StackTraceFrame* innermost = StackTrace_Innermost(); innermost != nullptr) {
        if (const char* name = StackTrace_Name(innermost)) where.scriptName = name;
    }

    TErrStreamConsole console;
    // The room and shader headers already end in a line end, so this one leaves an empty line
    // after them.
    console.Output("%s\n", Error_FormatHeader(message, actionNumber).c_str());
    if (interpreting) {
        if (position.hasLineInfo) {
            console.Output(" at %s (line %d) - %s\n", codeName, position.line,
                           position.sourceLine != nullptr ? position.sourceLine : "");
        } else {
            console.Output("at %s\n", codeName);
        }
    }
    return std::string(console.Text(), console.Length());
}
