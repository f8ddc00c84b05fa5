// JSON both ways through json-c: script values to JSON and back (structs and
// arrays), maps and lists to JSON and back (json_decode / json_encode), and
// the marked strings that carry NaN, infinities and wide integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct RValue;
struct json_object;
class CDS_Map;

// Parses a whole text (nesting up to 128 levels); null when it does not
// parse. The caller releases the result with json_object_put.
json_object* JSON_Tokenise(const char* text);

// Script value to JSON (null for what JSON cannot hold); never null itself
// for a value that converts, null meaning JSON null.
json_object* JSON_FromValue(const RValue* value);
json_object* JSON_FromMap(const CDS_Map* map);
// JSON to a script value: objects become structs, arrays script arrays.
void JSON_ToValue(json_object* json, RValue* out);

// A JSON string's text (no NUL inside) into `out`: the marked texts become
// NaN, the infinities and wide integers, any other text a string.
void JSON_TextToValue(const char* text, size_t length, RValue* out);

// A missing text sets undefined and gives true; a text that does not parse
// gives false; otherwise `out` receives the value.
bool JSON_ParseText(RValue* out, const char* text);
// The map's JSON text in json-c's spaced form; false when the index names no map.
bool JSON_EncodeMap(int32_t map, std::string* text);
// Parses the text; -1 when it does not parse. A negative index makes a new
// map of the top-level object and returns its index; otherwise the members
// are added to that map and the result is -1.
int32_t JSON_DecodeToMap(const char* text, int32_t map);
// New map / list from a JSON object / array (under the lock).
int32_t JSON_ObjectToNewMap(json_object* object);
int32_t JSON_ArrayToNewList(json_object* array);

void JSON_RegisterBuiltins();
