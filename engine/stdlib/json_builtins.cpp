// The JSON builtins: json_decode / json_encode (maps and lists) and
// json_parse / json_stringify (structs and arrays).
#include <json-c/json.h>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// json-c owns the text it returns and frees it with `json`, so callers drop the object after this
// call, not before. A null `json` is valid here: json-c writes it as the text null.
void SetJsonText(RValue* result, json_object* json, bool pretty) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    RValue_SetString(result,
                     json_object_to_json_string_ext(json, pretty ? JSON_C_TO_STRING_PRETTY : JSON_C_TO_STRING_PLAIN));
}

BUILTIN(F_JsonDecode) {
    // The result starts as a map reference with index -1, and missing, empty or non-string input
    // returns with that value in place.
    DS_MakeRef(result, DS_KIND_MAP, -1);
    const char* text = argc > 0 ? RValue_GetStringOrNull(&args[0]) : nullptr;
    if (text == nullptr || text[0] == '\0' || RValue_Kind(&args[0]) != VALUE_STRING) return;
    json_object* json = JSON_Tokenise(text);
    if (json == nullptr || json_object_get_type(json) != json_type_object) {
        // Text that is not a JSON object is kept under the key "default".
        json_object* wrapper = json_object_new_object();
        // The wrapper takes over the reference to `json`, so the single put below releases both.
        // For example, [1,2] becomes {"default": [1,2]}, while text that fails to parse is kept
        // whole as a string.
        json_object_object_add(wrapper, "default", json ? json : json_object_new_string(text));
        json = wrapper;
    }
    DS_MakeRef(result, DS_KIND_MAP, JSON_ObjectToNewMap(json));
    json_object_put(json);
}

BUILTIN(F_JsonEncode) {
    RValue_InitUndefined(result);
    // An empty string is the answer for a missing argument or an index with no map.
    RValue_SetString(result, "");
    if (argc < 1) return;
    const int32_t index = RValue_Kind(&args[0]) == VALUE_REF ? Ref_Index(args[0].v64) : RValue_ToInt32(&args[0]);
    const bool pretty = argc > 1 && Arg_GetBool(args, 1);
    // Held from the lookup until the text is built, so the map cannot be removed under the lock in
    // between. JSON_FromMap takes the lock again, so DsLock has to allow nesting.
    DsLock lock;
    const CDS_Map* map = DS_Maps().Get(index);
    if (map == nullptr) return;
    json_object* json = JSON_FromMap(map);
    SetJsonText(result, json, pretty);
    json_object_put(json);
}

BUILTIN(F_JsonParse) {
    RValue_InitUndefined(result);
    if (argc < 1 || RValue_Kind(&args[0]) != VALUE_STRING) {
        ReportError("json_parse : expects a string argument");
        return;
    }
    const char* text = RValue_GetStringOrNull(&args[0]);
    // Empty text leaves the result undefined without reporting an error.
    if (text == nullptr || text[0] == '\0') return;
    if (!JSON_ParseText(result, text)) ReportError("JSON parse error");
}

BUILTIN(F_JsonStringify) {
    RValue_InitUndefined(result);
    if (argc < 1) {
        ReportError("json_stringify expects a parameter");
        return;
    }
    const bool pretty = argc > 1 && Arg_GetBool(args, 1);
    // May be null, for instance for an undefined argument; both SetJsonText and json_object_put
    // accept that.
    json_object* json = JSON_FromValue(&args[0]);
    SetJsonText(result, json, pretty);
    json_object_put(json);
}

}  // namespace

void JSON_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"json_decode", F_JsonDecode, 1},
        {"json_encode", F_JsonEncode, FUNCTION_ARGS_ANY},
        {"json_parse", F_JsonParse, 1},
        {"json_stringify", F_JsonStringify, FUNCTION_ARGS_ANY},
    };
    RegisterBuiltins(kEntries);
}
