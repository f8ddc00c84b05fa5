// Direct JSON reader for json_parse: plain standard JSON straight into
// script values, without building a json-c document first.
#pragma once

struct RValue;

// Reads a whole document whose top level is an object or an array into
// `out` and gives true. Gives false, `out` left undefined, for any text it
// does not settle by itself: malformed text, deep nesting, top-level
// scalars, surrogate or NUL escapes, raw control characters, numbers json-c
// treats specially (more than 18 integer digits, -0, out of range) and the
// lenient forms json-c accepts (comments, single quotes, NaN, trailing
// text). The caller then parses the text with json-c.
bool JSON_ReadDocument(const char* text, RValue* out);
