// Language error objects: the reference and type errors that the object model
// and the operators' script-language modes throw.
#include <string>
#include <vector>

#include "engine/code/error_text.h"
#include "engine/code/exception.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

constexpr const char kErrorClass[] = "Error";
// Member flags of the constructor link in slot 0 (configurable, writable,
// not enumerable).
constexpr uint32_t kLinkFlags = 6;

}  // namespace

void Error_CreateObject(const char* name, ZMObjectBase* prototype, RValue* out, const char* message) {
    JS_NewObject(out);
    ZMObjectBase* error = out->obj;
    error->m_prototype = prototype;
    if (prototype != nullptr) GC_WriteBarrier(error, prototype);
    error->m_flags |= OBJECT_FLAG_EXTENSIBLE;
    error->m_class = kErrorClass;
    error->AddString("message", message != nullptr ? message : "", VALUE_FLAGS_LITERAL_MEMBER);
    error->AddString("name", name != nullptr ? name : "", VALUE_FLAGS_LITERAL_MEMBER);
    error->AddString("callstack", "", VALUE_FLAGS_LITERAL_MEMBER);
    // The constructor link: a struct whose "constructor" is the error.
    RValue link;
    JS_NewObject(&link);
    link.obj->AddObject("constructor", error, VALUE_FLAGS_LITERAL_MEMBER);
    RValue* slot = error->GetOwnVarRef(0);
    RValue_FreeIfNeeded(slot);
    slot->obj = link.obj;
    slot->flags = kLinkFlags;
    slot->kind = VALUE_OBJECT;
    GC_WriteBarrier(error, link.obj);
}

ZMObjectBase* Error_CreateThrown(const char* name, const char* message) {
    ErrorTextInfo info;
    const std::string longMessage = Error_BuildText(message, &info);
    RValue out;
    Error_CreateObject(name, JS_GetObjectPrototype(), &out, message);
    std::vector<const char*> frames;
    frames.reserve(info.frames.size());
    for (const std::string& frame : info.frames) frames.push_back(frame.c_str());
    const char* script = info.scriptName.empty() ? "unknown" : info.scriptName.c_str();
    Exception_AddDetails(out.obj, longMessage.c_str(), script, info.line, frames.data(),
                         static_cast<int32_t>(frames.size()));
    return out.obj;
}
