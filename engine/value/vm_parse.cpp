// The interpreter's text-to-number parsers over the value scanners.
#include "engine/value/vm_parse.h"

#include "engine/core/error.h"
#include "engine/value/convert.h"

namespace {
// Written on success as well as on failure, so a caller can reuse one flag without clearing it;
// null means the caller doesn't want the outcome.
void SetFailed(bool* failed, bool value) {
    if (failed) *failed = value;
}
// A missing text is reported as the empty text.
const char* Printable(const char* text) { return text ? text : ""; }
}  // namespace

double VM_StringToReal(const char* text, bool report, bool* failed) {
    double d = 0.0;
    const bool ok = String_ParseReal(text, &d);
    // Set ahead of the report, so the flag already holds the outcome when ReportError runs.
    SetFailed(failed, !ok);
    if (ok) return d;
    if (report) ReportError("unable to convert string \"%s\" to float", Printable(text));
    return 0.0;
}

int64_t VM_StringToInt64(const char* text, bool report, bool* failed) {
    int64_t i = 0;
    const bool ok = String_ParseInt64(text, &i);
    SetFailed(failed, !ok);
    if (ok) return i;
    if (report) ReportError("unable to convert string \"%s\" to int64", Printable(text));
    // The text "0" also returns 0, so only *failed tells the two apart.
    return 0;
}

bool VM_StringToBool(const char* text, bool report, bool* failed) {
    uint8_t b = 0;
    const bool ok = String_ParseBool(text, &b);
    SetFailed(failed, !ok);
    // Any nonzero byte from the scanner counts as true.
    if (ok) return b != 0;
    if (report) ReportError("unable to convert string \"%s\" to bool", Printable(text));
    return false;
}
