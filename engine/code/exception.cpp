// Script exceptions: the exception struct, throwing, the unhandled path and
// the exception_unhandled_handler builtin.
#include "engine/code/exception.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/error_display.h"
#include "engine/code/error_text.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/stack_trace.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/text.h"

namespace {

// Turns runtime errors and script values into thrown ZMTSKException objects and deals with those
// that nobody catches. Exception_ThrowReport gathers text and trace, Exception_ThrowError packs
// them into a struct through Exception_Create and throws it. On the unhandled path the installed
// handler is called with the payload, or a framed text is shown, and the resulting code ends the
// process. The handler is one value in Code_State(): the builtin swaps it and the unhandled path
// reads it, and an object stored there must stay registered as a collector root until it is
// replaced.
constexpr const char kExceptionClass[] = "ZMTSKException";
constexpr int kFrameRuleWidth = 92;

// The handler value; a struct handler is a collector root while installed.
BUILTIN(F_ExceptionToString) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    F_JS_Object_ToString(result, self);
}

// Exception_Create calls this for each exception, so no two of its structs share a prototype. The
// null m_prototype ends the chain here, and the bracketed class name keeps the prototype itself
// from passing IsExceptionStruct.
ZMObjectBase* CreateExceptionPrototype() {
    ZMObjectBase* proto = ZMObjectBase_Alloc(Code_GetInstanceSlotCount(), VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    proto->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    proto->m_prototype = nullptr;
    proto->m_class = "[[ZMTSKException]]";
    proto->m_kind = OBJECT_KIND_NATIVE_PROTOTYPE;
    proto->m_getOwnProperty = JS_DefaultGetOwnProperty;
    proto->AddObject("toString", JS_CreateNativeFunction(F_ExceptionToString, 0, false), VALUE_FLAGS_LITERAL_MEMBER - 1);
    return proto;
}

// Compares the class text, not the pointer, so a struct counts as an exception by its class name
// alone. The object and class are tested first because either may be null.
bool IsExceptionStruct(const RValue& v) {
    return RValue_Kind(&v) == VALUE_OBJECT && v.obj && v.obj->m_class &&
           std::strcmp(v.obj->m_class, kExceptionClass) == 0;
}

// A member read along the prototype chain (no reference taken).
RValue Member(ZMObjectBase* obj, const char* name) {
    RValue out;
    RValue_InitUnset(&out);
    JS_GetProperty(obj, &out, name);
    return out;
}

std::string FramedText(const RValue& exception) {
    std::string text;
    if (IsExceptionStruct(exception)) {
        const std::string rule = std::string(kFrameRuleWidth, '#') + "\n";
        // A borrowed value: it is read while the exception still holds the member and is not freed
        // here. No line end is added after it, since the last line Error_BuildText writes has its
        // own.
        RValue longMessage = Member(exception.obj, "longMessage");
        text = rule;
        text += RValue_GetStringOrEmpty(&longMessage);
        text += rule;
        RValue frames = Member(exception.obj, "stacktrace");
        // The trace is listed only when the member really is an array; otherwise the text ends
        // after the second rule.
        if (RValue_Kind(&frames) == VALUE_ARRAY && frames.arr) {
            for (int32_t i = 0; i < frames.arr->m_length; ++i) {
                text += RValue_GetStringOrEmpty(&frames.arr->m_elements[i]);
                text += "\n";
            }
        }
        return text;
    }
    // Any other thrown value is shown as its plain text and a line end, without rules or trace.
    CValue asText;
    RValue_InitUnset(asText.raw());
    // An unset payload is converted as undefined, and an unset conversion result is replaced by
    // undefined too, so text() below does not meet an unset value.
    JS_ToString(asText.raw(), exception.kind == VALUE_UNSET ? CValue_Undefined().raw() : &exception);
    if (RValue_Kind(asText.raw()) == VALUE_UNSET) RValue_InitUndefined(asText.raw());
    text = asText.text();
    text += "\n";
    return text;
}

bool IsNumberKind(uint32_t kind) {
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

}  // namespace

const char* ZMTSKException::Message() const {
    if (!IsExceptionStruct(*m_value.raw())) return "";
    RValue message = Member(m_value.raw()->obj, "message");
    return RValue_GetStringOrEmpty(&message);
}

void Exception_Create(RValue* out, ZMObjectBase*, ZMObjectBase*, const char* message, const char* longMessage,
                      const char* script, int32_t line, const char* const* frames, int32_t frameCount) {
    JS_NewObject(out);
    ZMObjectBase* obj = out->obj;
    obj->m_class = kExceptionClass;
    ZMObjectBase* proto = CreateExceptionPrototype();
    obj->m_prototype = proto;
    // The collector has to be told about a reference stored directly into an object's field; the
    // Add functions are used for the ordinary members instead.
    GC_WriteBarrier(obj, proto);
    obj->AddString("message", message ? message : "", VALUE_FLAGS_LITERAL_MEMBER);
    Exception_AddDetails(obj, longMessage, script, line, frames, frameCount);
}

void Exception_AddDetails(ZMObjectBase* obj, const char* longMessage, const char* script, int32_t line,
                          const char* const* frames, int32_t frameCount) {
    obj->AddString("longMessage", longMessage ? longMessage : "", VALUE_FLAGS_LITERAL_MEMBER);
    obj->AddString("script", script ? script : "", VALUE_FLAGS_LITERAL_MEMBER);
    obj->AddReal("line", line, VALUE_FLAGS_LITERAL_MEMBER);
    // The trace array: built whole, then stored (owner 0: nobody's yet).
    const int64_t savedOwner = ArrayOwner_Save();
    ArrayOwner_Set(0);
    CValue trace;
    RefArray* array = Array_Create();
    // From here trace holds the array and gives up its hold when it goes out of scope, after the
    // member has been added.
    trace.raw()->arr = array;
    trace.raw()->kind = VALUE_ARRAY;
    // A negative count gives an empty array, and frames is then not read at all, so it may be
    // null.
    Array_Resize(array, frameCount < 0 ? 0 : frameCount);
    for (int32_t i = 0; i < array->m_length; ++i) {
        // Gives the element a defined value before the string is stored in it. A null frame text
        // becomes "".
        RValue_InitUndefined(&array->m_elements[i]);
        RValue_SetString(&array->m_elements[i], frames[i] ? frames[i] : "");
    }
    obj->AddRValue("stacktrace", trace.raw(), VALUE_FLAGS_LITERAL_MEMBER);
    // Puts the caller's owner back, so that owner 0 applies to the building and storing of the
    // trace only.
    ArrayOwner_Set(savedOwner);
}

// The payload is a copy, so it stays valid after unwinding has released the value the caller
// passed.
void Exception_ThrowValue(const RValue& value) { throw ZMTSKException(value); }

void Exception_ThrowError(const char* message, const char* longMessage, const ErrorTextInfo& info) {
    // These pointers refer to the strings inside info, which outlives the Exception_Create call
    // that copies them.
    std::vector<const char*> frames;
    frames.reserve(info.frames.size());
    for (const std::string& frame : info.frames) frames.push_back(frame.c_str());
    const char* script = info.scriptName.empty() ? "unknown" : info.scriptName.c_str();
    CValue exception;
    Exception_Create(exception.raw(), nullptr, nullptr, message, longMessage, script, info.line, frames.data(),
                     static_cast<int32_t>(frames.size()));
    throw ZMTSKException(std::move(exception));
}

void Exception_ThrowReport(const char* message) {
    ErrorTextInfo info;
    // Fills info as well as returning the text, so it must run before info is passed on.
    const std::string text = Error_BuildText(message, &info);
    Exception_ThrowError(message, text.c_str(), info);
}

int32_t Exception_HandleUnhandledCode(const RValue& exception) {
    if (JS_IsCallable(&Code_State().unhandledHandler)) {
        // Starts at 1, the same code as the path without a handler, and stands unless the call
        // stores another result.
        CValue result = 1.0;
        CValue argument = CValue::Copy(exception);
        // The handler may replace itself; call a copy.
        const CValue handler = CValue::Copy(Code_State().unhandledHandler);
        RValue* argv[1] = {argument.raw()};
        ZMObjectBase* global = GC_GetGlobalObject();
        Code_CallMethod(global, global, result.raw(), 1, handler.raw(), argv);
        // Reached only when the handler returns; an exception thrown by the handler itself leaves
        // this function before it.
        Error_State().capture = true;
        return result.toInt();
    }
    const std::string text = FramedText(exception);
    Error_ShowText(text.c_str(), true);
    return 1;
}

void Exception_HandleUnhandled(const RValue& exception) {
    const int32_t code = Exception_HandleUnhandledCode(exception);
    Process_State().exitCode = code;
    // The collector and job threads are still running: ending through the
    // static destructors would tear their state down under them (a joinable
    // thread object ends the process with an abort). Flush and leave.
    std::fflush(nullptr);
    std::_Exit(code);
}

// The pointer must not be null, which std::rethrow_exception requires. The single catch clause
// lets every other exception type pass on to the caller.
void Exception_HandleUnhandledPtr(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ZMTSKException& e) {
        Exception_HandleUnhandled(*e.Value().raw());
    }
}

BUILTIN(F_ExceptionUnhandledHandler) {
    CValue handler = argc > 0 ? CValue::Copy(args[0]) : CValue();
    if (IsNumberKind(handler.kind())) {
        const int32_t n = handler.toInt();
        // Two index ranges are accepted: 0 up to Function_Count() - 1 for functions, and
        // FUNCTION_INDEX_SCRIPT_BASE upwards for scripts. An index of the base plus 3 asks whether
        // script 3 exists.
        const bool names = (n >= 0 && n < Function_Count()) ||
                           (n >= FUNCTION_INDEX_SCRIPT_BASE && Script_Exists(n - FUNCTION_INDEX_SCRIPT_BASE));
        if (names) {
            CValue method;
            Method_CreateFromIndex(method.raw(), n);
            // The number is replaced by a method value, so the unhandled path can test and call
            // every installed handler alike.
            handler = std::move(method);
        } else {
            ReportError("attempting to call invalid function with script index %d", n);
            return;
        }
    } else if (!handler.isUndefined() && !JS_IsCallable(handler.raw())) {
        ReportError("argument needs to be callable");
        return;
    }
    RValue& installed = Code_State().unhandledHandler;
    // The old root is dropped before the new one is added; installing the same object again
    // therefore still leaves it registered.
    if (RValue_Kind(&installed) == VALUE_OBJECT && installed.obj) GC_RemoveRoot(installed.obj);
    if (handler.object()) GC_AddRoot(handler.object());
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    *result = CValue::Copy(installed).release();
    // Takes over the reference held by the slot and releases it at the end of the function; the
    // result already has its own copy. The slot then receives the new handler's reference through
    // release(), without another copy.
    CValue previous = CValue::Adopt(installed);
    installed = handler.release();
}

// Refers to the live slot, so what the caller sees changes with the next installation.
const RValue& Exception_GetUnhandledHandler() { return Code_State().unhandledHandler; }
