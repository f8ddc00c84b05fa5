// The live-wallpaper settings: definition, values, merges and their messages.
#include "engine/net/wallpaper/wallpaper_config.h"

#include <json-c/json.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/net/net_state.h"
#include "engine/net/wallpaper/wallpaper_link.h"
#include "engine/object/event_dispatch.h"
#include "engine/stdlib/json_convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Turns a game's array of setting entries into a struct of current values, keeps that struct in
// the shared net state, and exchanges it with the wallpaper host as JSON text. A definition is
// parsed in full before it replaces the old one; its values are then saved as text, which a later
// reset merges back in. Host updates and resets both go through one recursive merge and then
// perform the event, so scripts see the merged values. Sending happens only in wallpaper mode, but
// parsing, merging and events do not depend on it.
constexpr int kOtherEvent = 7;

// Wallpaper_ClearConfig overwrites this object in place, so the reference stays good across a
// clear while the pointers inside it do not.
NetState::WallpaperConfig& Config() { return Net_State().wallpaper; }


// No GC root is added here; Wallpaper_SetConfig roots the structs it holds on to.
ZMObjectBase* NewStruct() {
    RValue v{};
    JS_NewObject(&v);
    return v.obj;
}

// Null stands for both a missing member and one that is not a string, so callers treat a wrongly
// typed "type" or "name" as absent.
const char* StringMember(ZMObjectBase* obj, const char* name) {
    RValue* member = JS_FindMember(obj, name);
    return member != nullptr && RValue_Kind(member) == VALUE_STRING ? RValue_GetStringOrNull(member) : nullptr;
}

// Consumes the caller's reference to json. The text from json-c lives in a buffer owned by the
// object, so it has to be copied into the string before the put. A null pointer is how json-c
// represents JSON null, hence the literal text.
std::string JsonText(json_object* json) {
    std::string text = json != nullptr ? json_object_to_json_string_ext(json, JSON_C_TO_STRING_PLAIN) : "null";
    json_object_put(json);
    return text;
}

std::string ValueText(ZMObjectBase* obj) {
    RValue v{};
    v.obj = obj;
    v.kind = VALUE_OBJECT;
    return JsonText(JSON_FromValue(&v));
}

// Works recursively: each named section becomes a nested struct and each named value a member. For
// example, a section "look" whose children hold one entry "size" with value 3 gives {look: {size:
// 3}}. The first bad entry makes every level return false, and members added before it stay in
// target, so the caller has to discard the struct.
bool ParseDefinition(ZMObjectBase* target, RefArray* array) {
    for (int32_t i = 0; i < Array_GetLength(array); ++i) {
        RValue* element = Array_GetItem(array, i);
        if (RValue_Kind(element) != VALUE_OBJECT || element->obj == nullptr) {
            ReportError("Error in LiveWallpaper config definition. Array members should be objects.");
            return false;
        }
        ZMObjectBase* entry = element->obj;
        const char* type = StringMember(entry, "type");
        const char* name = StringMember(entry, "name");
        RValue* value = JS_FindMember(entry, "value");
        RValue* children = JS_FindMember(entry, "children");
        // An unset member counts as missing, so an entry with an unset value is skipped below
        // instead of being reported as an unsupported kind.
        if (value != nullptr && RValue_Kind(value) == VALUE_UNSET) value = nullptr;
        if (children != nullptr && RValue_Kind(children) == VALUE_UNSET) children = nullptr;
        const bool section = type != nullptr && std::strcmp(type, "section") == 0;
        // A section with children takes this path and its own value is ignored. One without
        // children is handled like an ordinary entry.
        if (section && children != nullptr) {
            if (RValue_Kind(children) != VALUE_ARRAY || children->arr == nullptr) {
                ReportError("Error in LiveWallpaper config definition. Expected array in children property in section.");
                return false;
            }
            ZMObjectBase* child = NewStruct();
            // Children of an unnamed section are still parsed, so an error in them fails the
            // definition even though their struct is attached nowhere.
            if (!ParseDefinition(child, children->arr)) return false;
            if (name != nullptr) target->AddObject(name, child, VALUE_FLAGS_LITERAL_MEMBER);
            continue;
        }
        // Entries without a name or a value hold no setting; they are passed over without an
        // error.
        if (name == nullptr || value == nullptr) continue;
        switch (RValue_Kind(value)) {
            // Bools share the path of reals, so a bool in the definition is stored as a real
            // member.
            case VALUE_REAL:
            case VALUE_BOOL:
                target->AddReal(name, value->real, VALUE_FLAGS_LITERAL_MEMBER);
                break;
            case VALUE_STRING:
                target->AddString(name, RValue_GetStringOrEmpty(value), VALUE_FLAGS_LITERAL_MEMBER);
                break;
            case VALUE_INT32:
            case VALUE_INT64:
                // Integers are added as the whole value, which keeps their 32-bit or 64-bit kind
                // rather than turning them into reals.
                target->AddRValue(name, value, VALUE_FLAGS_LITERAL_MEMBER);
                break;
            default:
                ReportError("Error in LiveWallpaper config definition. Unsupported value of property '%s' of kind '%i'.",
                            name, static_cast<int>(RValue_Kind(value)));
                return false;
        }
    }
    return true;
}

// Merges one level; an unsupported member or a struct where the values hold
// none stops this level only.
void Merge(json_object* update, ZMObjectBase* values) {
    json_object_object_foreach(update, key, member) {
        switch (json_object_get_type(member)) {
            case json_type_double:
                values->AddReal(key, json_object_get_double(member), VALUE_FLAGS_LITERAL_MEMBER);
                break;
            case json_type_int: {
                // The converter chooses the integer kind, so it is not fixed here.
                RValue v{};
                JSON_ToValue(member, &v);
                values->AddRValue(key, &v, VALUE_FLAGS_LITERAL_MEMBER);
                break;
            }
            case json_type_string:
                values->AddString(key, json_object_get_string(member), VALUE_FLAGS_LITERAL_MEMBER);
                break;
            case json_type_boolean:
                values->AddBool(key, json_object_get_boolean(member) != 0, VALUE_FLAGS_LITERAL_MEMBER);
                break;
            case json_type_object: {
                RValue* existing = JS_FindMember(values, key);
                // A nested object is merged into a struct that already exists, so an update cannot
                // create a new section or turn a plain value into one.
                if (existing == nullptr || RValue_Kind(existing) != VALUE_OBJECT || existing->obj == nullptr) return;
                Merge(member, existing->obj);
                break;
            }
            default:
                // JSON null and arrays end up here.
                ReportError("Error in LiveWallpaper config update. Unsupported value of property '%s' of kind '%i'.", key,
                            static_cast<int>(json_object_get_type(member)));
                return;
        }
    }
}

BUILTIN(F_WallpaperSetConfig) {
    // A call without arguments leaves the current configuration alone and reports nothing.
    if (argc < 1) return;
    Wallpaper_SetConfig(&args[0]);
}

}  // namespace

void Wallpaper_SetConfig(RValue* definition) {
    if (RValue_Kind(definition) != VALUE_ARRAY || definition->arr == nullptr) {
        ReportError("Error in LiveWallpaper config definition. Expected array.");
        return;
    }
    ZMObjectBase* values = NewStruct();
    // Parsing creates further structs and strings, and until the parse ends nothing else refers to
    // this one, so a root keeps the collector from freeing it.
    GC_AddRoot(values);
    const bool parsed = ParseDefinition(values, definition->arr);
    GC_RemoveRoot(values);
    if (!parsed) {
        ReportError("Error parsing LiveWallpaper initial config.");
        return;
    }
    // Clearing waits until the parse has succeeded, so a faulty definition leaves the previous
    // configuration in force.
    Wallpaper_ClearConfig();
    json_object* message = json_object_new_object();
    json_object_object_add(message, "type", json_object_new_string("config_definition"));
    // The add hands the new JSON value over to message, so the single put in JsonText releases the
    // whole tree.
    json_object_object_add(message, "value", JSON_FromValue(definition));
    Config().definitionText = JsonText(message);
    Config().haveDefinition = true;
    // The wrapper has the shape of the outgoing message, {"type": "config", "value": {...}}. Sends
    // serialise the wrapper, while merges write through the values pointer kept beside it.
    Config().config = NewStruct();
    Config().config->AddString("type", "config", VALUE_FLAGS_LITERAL_MEMBER);
    Config().config->AddObject("value", values, VALUE_FLAGS_LITERAL_MEMBER);
    // This root belongs to the wrapper; Wallpaper_ClearConfig removes it through the same pointer.
    GC_AddRoot(Config().config);
    Config().values = values;
    // Taken before the event runs, so changes that scripts make in response do not become part of
    // what a reset restores.
    Config().initialText = ValueText(values);
    GameVariables_SetWallpaperValues(values);
    Event_PerformAll(kOtherEvent, kWallpaperEventSubtype);
    Wallpaper_SendDefinition();
    Wallpaper_SendConfig();
}

// The JSON stays owned by the caller. An update that arrives before any definition is ignored, as
// there is no struct to merge into. The event is performed even if the merge stopped early,
// because some members may have changed by then.
void Wallpaper_ApplyUpdate(json_object* value) {
    if (Config().config == nullptr) return;
    if (json_object_get_type(value) != json_type_object) {
        ReportError("Error in LiveWallpaper config update. Expected object as argument.");
        return;
    }
    Merge(value, Config().values);
    Event_PerformAll(kOtherEvent, kWallpaperEventSubtype);
}

// Restores from the saved text because the live struct has been changed by merges. Members missing
// from the initial values are not removed: {speed: 1} merged over {speed: 5, extra: 2} leaves
// {speed: 1, extra: 2}.
void Wallpaper_ResetConfig() {
    // The holder releases the parsed tree on every way out, including an unwind from an error or
    // from event code.
    const std::unique_ptr<json_object, int (*)(json_object*)> held(JSON_Tokenise(Config().initialText.c_str()),
                                                                   json_object_put);
    json_object* initial = held.get();
    if (initial == nullptr) {
        ReportError("JSON parse error of LiveWallpaper config update.");
    } else if (Config().config != nullptr) {
        if (json_object_get_type(initial) == json_type_object) {
            Merge(initial, Config().values);
            Event_PerformAll(kOtherEvent, kWallpaperEventSubtype);
        } else {
            ReportError("Error in LiveWallpaper config update. Expected object as argument.");
        }
    }
    if (Config().config == nullptr) return;
    Wallpaper_SendConfig();
}

void Wallpaper_SendDefinition() {
    // The text was fixed when the definition was made. The result of the send is ignored; a host
    // that joins later gets the definition through its "connected" message.
    if (Process_Settings().wallpaperMode && Config().haveDefinition) WallpaperNetwork_Send(Config().definitionText);
}

void Wallpaper_SendConfig() {
    // Serialised at the time of the call, so it carries the values merged up to now.
    if (Process_Settings().wallpaperMode && Config().config != nullptr) WallpaperNetwork_Send(ValueText(Config().config));
}

ZMObjectBase* Wallpaper_Values() { return Config().values; }

void Wallpaper_ClearConfig() {
    NetState::WallpaperConfig& state = Net_State().wallpaper;
    // The root has to go before the state is overwritten, since the only pointer to the wrapper
    // kept here is lost with it.
    if (state.config != nullptr) GC_RemoveRoot(state.config);
    state = NetState::WallpaperConfig{};
    // Withdraws the old struct from the script variable too, so the variable is not left pointing
    // at values that have lost their root.
    GameVariables_SetWallpaperValues(nullptr);
}

void Wallpaper_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"wallpaper_set_config", F_WallpaperSetConfig, 1},
    };
    RegisterBuiltins(kEntries);
}
