// Operating-system and device builtins: URL opening, text hashing and base64,
// the clipboard, locale and network queries, and the builtins of services this
// platform lacks that accept their arguments and do nothing. Registered by
// Zumo_RegisterBuiltins (the clipboard trio by Misc_RegisterClipboardBuiltins).
#pragma once

#include <cstdint>
#include <string>


struct RValue;
class ZMObjectBase;

// --- services -----------------------------------------------------------------
// Dots per inch of the screen; 96 when no display can be asked.
double Display_GetDPIX();
double Display_GetDPIY();
// Kernel version as major * 65536 + minor; -1 when it cannot be read.
double OS_GetVersion();
// Language (ISO 639, e.g. "en") and region (ISO 3166, e.g. "GB") of the user's
// locale, from LC_ALL / LC_MESSAGES / LANG; "" when unknown. At most 15 bytes.
std::string OS_GetLanguage();
std::string OS_GetRegion();
// A non-loopback network interface is up.
bool OS_HasInternet();
// The machine id (/etc/machine-id), or "NOT SUPPORTED".
std::string OS_GetDeviceId();

// Opens a URL in the user's browser: 0 when the browser was started, 1
// otherwise. Only http, https and mailto URLs are opened; the URL is handed to
// "xdg-open" unchanged as one argument.
int32_t OpenURL(const char* url);
// The scheme test of OpenURL: http:, https: or mailto: (any letter case).
bool OpenURL_IsAllowed(const char* url);

// Starts a program from an argument vector (argv[0] is the program, searched
// in PATH; the vector ends with null) without waiting for it, through the
// spawn provider (spawn_provider.h); true when it started.
bool OS_Spawn(const char* const* argv);

// --- hashing helpers ---------------------------------------------------------------
// Lower-case hexadecimal digests of a byte range.
std::string Hash_MD5Hex(const void* data, size_t length);
std::string Hash_SHA1Hex(const void* data, size_t length);
// Digest of a whole file read in 2048-byte pieces; false when it cannot be opened.
bool Hash_MD5File(const char* path, std::string* hex);
bool Hash_SHA1File(const char* path, std::string* hex);
// UTF-16LE bytes of a UTF-8 text (surrogate pairs above U+FFFF; a malformed
// sequence becomes U+FFFD).
std::string Text_ToUTF16LE(const char* utf8);

// The clipboard builtins go through the clipboard provider
// (clipboard_provider.h).

// --- registration groups ------------------------------------------------------------
void OS_RegisterUrlBuiltins();
void OS_RegisterHashBuiltins();
void OS_RegisterQueryBuiltins();
void OS_RegisterServiceStubBuiltins();

// The video_* builtins (video_builtins.cpp); registered by Zumo_RegisterBuiltins.
void OS_RegisterVideoBuiltins();
// Frees video_draw's surface (shut-down and tests).
void Video_FreeDrawSurface();
// os_get_info and application_get_position (os_info_builtins.cpp).
void OS_RegisterInfoBuiltins();
// A new ds_map of the graphics adapter's facts and device objects; its index.
int32_t OS_GetInfoMap();
