// Case mapping through a C.UTF-8 locale object and time printing through
// the user's locale, each without touching the process locale.
#include "platform/text/locale_text.h"

#include <locale.h>
#include <wctype.h>

namespace {

// Maps and classifies single code points through a cached UTF-8 locale and prints times through a
// second cached one. Each locale object is made on first use, under the thread-safe initialisation
// of a function static, and is kept until the process ends. The second spelling of the UTF-8 name
// is tried when the first is refused; a null result sends the four case functions to plain ASCII
// rules.
locale_t Utf8Locale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (l == static_cast<locale_t>(0)) l = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(0));
        return l;
    }();
    return locale;
}

locale_t UserLocale() {
    // The first call settles this locale for the rest of the run.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
        if (l == static_cast<locale_t>(0)) l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return l;
    }();
    return locale;
}

// wint_t holds every code point the mapping knows; larger values map to themselves.
bool Representable(uint32_t cp) { return cp <= 0x10FFFF; }

}  // namespace

bool Locale_IsUpper(uint32_t cp) {
    if (!Representable(cp)) return false;
    const locale_t l = Utf8Locale();
    if (l == static_cast<locale_t>(0)) return cp >= 'A' && cp <= 'Z';
    return iswupper_l(static_cast<wint_t>(cp), l) != 0;
}

bool Locale_IsLower(uint32_t cp) {
    if (!Representable(cp)) return false;
    const locale_t l = Utf8Locale();
    if (l == static_cast<locale_t>(0)) return cp >= 'a' && cp <= 'z';
    return iswlower_l(static_cast<wint_t>(cp), l) != 0;
}

uint32_t Locale_ToUpper(uint32_t cp) {
    if (!Representable(cp)) return cp;
    const locale_t l = Utf8Locale();
    // Only the 26 ASCII letters move here: 'a' is 97 and becomes 65, 'A', while U+00E9 comes back
    // unchanged.
    if (l == static_cast<locale_t>(0)) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
    return static_cast<uint32_t>(towupper_l(static_cast<wint_t>(cp), l));
}

uint32_t Locale_ToLower(uint32_t cp) {
    if (!Representable(cp)) return cp;
    const locale_t l = Utf8Locale();
    if (l == static_cast<locale_t>(0)) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    return static_cast<uint32_t>(towlower_l(static_cast<wint_t>(cp), l));
}

size_t Locale_FormatTime(char* out, size_t size, const char* format, const std::tm& fields) {
    // With no room even for the terminator, `out` is left untouched.
    if (size == 0) return 0;
    const locale_t l = UserLocale();
    if (l == static_cast<locale_t>(0)) return std::strftime(out, size, format, &fields);
    return strftime_l(out, size, format, &fields, l);
}
