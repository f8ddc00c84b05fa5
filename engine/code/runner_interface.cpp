// The runner interface table for extension libraries.
//
// Maps, lists, buffers and asynchronous events belong to higher layers and
// are reached through DS_Provider() and Io_Provider(); the file slots use the file sandbox's
// mappings and whitelists. Web requests, sprites from requests and the
// message box are not served: those slots keep the signature and answer as
// the service answers a bad index.
#include "engine/code/runner_interface.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/calling.h"
#include "engine/code/code_state.h"
#include "engine/code/dll.h"
#include "engine/code/ds_provider.h"
#include "engine/code/extension.h"
#include "engine/code/function_table.h"
#include "engine/code/io_provider.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/core/process_services.h"
#include "engine/core/sandbox.h"
#include "engine/core/timing.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/mutex.h"
#include "engine/value/convert.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "platform/fs/file_system.h"

namespace {

// Lexically normalised absolute path ("" for a relative one).
std::string Normalise(const char* path) {
    // Null, empty and relative paths give "", which callers treat as a refusal. The work is on the
    // text alone: symbolic links are not followed and the path need not exist.
    if (path == nullptr || path[0] != '/') return "";
    std::vector<std::string> parts;
    std::string part;
    // The added slash ends the last part, so the loop stores it like the others.
    const std::string text = std::string(path) + "/";
    for (char c : text) {
        if (c != '/') {
            part += c;
            continue;
        }
        // ".." drops the part before it and has no effect at the root, while empty parts and "."
        // vanish. So "/a/./b//../c" becomes "/a/c", and "/.." becomes "/".
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

// Tells whether path is the directory or lies below it; both must be normalised already. Comparing
// with a closing slash keeps "/save" from covering "/saves/x", and the first test lets "/save"
// itself count.
bool Under(const std::string& path, const std::string& directory) {
    if (directory.empty()) return false;
    std::string dir = directory;
    if (dir.back() != '/') dir += '/';
    return path + "/" == dir || path.compare(0, dir.size(), dir) == 0;
}

// Whitelists a directory unless one of the list's directories covers it.
bool AddDirectory(SandboxList list, const char* path) {
    // The normalised form is what gets checked and stored, so different spellings of a directory
    // lead to one entry. True means the list covers the directory, whether or not an entry was
    // added now.
    const std::string p = Normalise(path);
    if (p.empty() || !RunnerInterface_PathAllowed(p.c_str())) return false;
    if (!Sandbox_IsUnderWhitelistDir(list, p.c_str())) Sandbox_AddWhitelistEntry(list, p.c_str(), true);
    return true;
}

// Whitelists a file unless the list already allows it.
bool AddFile(SandboxList list, const char* path) {
    // Works like AddDirectory, but the entry is made for a single file, and one that the list
    // already allows is not added again.
    const std::string p = Normalise(path);
    if (p.empty() || !RunnerInterface_PathAllowed(p.c_str())) return false;
    if (!Sandbox_IsWhitelisted(list, p.c_str())) Sandbox_AddWhitelistEntry(list, p.c_str(), false);
    return true;
}

// A mapped path copied into a library's buffer; false when there is none or
// it does not fit.
bool CopyPath(const std::string& path, bool mapped, char* out, int size) {
    // With a usable buffer, out is emptied first, so a failure leaves an empty string and not a
    // partial path. The terminator needs room too: size 5 takes at most 4 characters.
    if (out == nullptr || size <= 0) return false;
    out[0] = '\0';
    if (!mapped || path.empty() || path.size() >= size_t(size)) return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

bool AddValue(int map, const char* key, const RValue& value) {
    // A null key is turned down here, before the provider is asked, so the slots that add to maps
    // need no test of their own.
    return key != nullptr && DS_Provider().MapAddValue(map, key, &value);
}

std::string FormatV(const char* format, va_list args) {
    va_list copy;
    // The list is walked twice, once to measure and once to write. The first walk uses up its
    // list, so it gets a copy; the caller still has to call va_end on args.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size < 0) return "";
    // The extra byte is for the terminator that vsnprintf writes; the resize below takes it off
    // again.
    std::string out(size_t(size) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(size_t(size));
    return out;
}

// --- slots 0-31 ------------------------------------------------------------------
void S0_DebugPrintf(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    // The text is cut to 1023 characters plus the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes through "%s", so percent signs in it are not read as a format a
    // second time. Slots 1 and 3 do the same.
    DebugConsole->Output("%s", text);
}
void S1_ReleasePrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // FormatV measures first, so unlike slot 0 this one does not cut long text.
    const std::string text = FormatV(format, args);
    va_end(args);
    ReleaseConsole->Output("%s", text.c_str());
}
int S2_MessageBox(const char* text) {
    // The text goes to the release console.
    ReleaseConsole->Output("%s\n", text ? text : "");
    // Answers 0 at once, without waiting for a user.
    return 0;
}
void S3_ReportError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatV(format, args);
    va_end(args);
    ReportError("%s", text.c_str());
}
// The memory is not cleared, and a negative size counts as 0. Blocks belong to the engine's memory
// manager, so a library returns them through slot 6 and not through its own free.
void* S4_Alloc(int size) { return Mem_AllocUncleared(size > 0 ? size_t(size) : 0); }
// A negative size becomes 0 before the cast, which would otherwise turn it into a huge unsigned
// one.
void* S5_Realloc(void* block, int size) { return Code_Realloc(block, size > 0 ? size_t(size) : 0); }
void S6_Free(void* block) { Mem_Free(block); }
char* S7_StrDup(const char* text) { return Code_StrDup(text); }
// Slots 8 to 16 pass straight to the argument readers. None of them takes the argument count, so
// the library has to keep i within the arguments it was given.
bool S8_ArgBool(RValue* args, int i) { return Arg_GetBool(args, i); }
float S9_ArgFloat(RValue* args, int i) { return Arg_GetFloat(args, i); }
double S10_ArgReal(RValue* args, int i) { return Arg_GetReal(args, i); }
int S11_ArgInt32(RValue* args, int i) { return Arg_GetInt32(args, i); }
uint32_t S12_ArgUint32(RValue* args, int i) { return Arg_GetUint32(args, i); }
int64_t S13_ArgInt64(RValue* args, int i) { return Arg_GetInt64(args, i); }
void* S14_ArgPointer(RValue* args, int i) { return Arg_GetPointer(args, i); }
int64_t S15_ArgPointerOrInt(RValue* args, int i) { return Arg_GetPointerOrInt(args, i); }
const char* S16_ArgString(RValue* args, int i) { return Arg_GetString(args, i); }
bool S17_ToBool(RValue* v) { return RValue_ToBool(v); }
double S18_AsReal(RValue* v) { return RValue_AsReal(v); }
void* S19_ToPointer(RValue* v) { return reinterpret_cast<void*>(RValue_ToPointer(v)); }
int64_t S20_ToInt64(RValue* v) { return RValue_ToInt64(v); }
int S21_ToInt32(RValue* v) { return RValue_ToInt32(v); }
int S22_Hash(RValue* v) { return int(RValue_Hash(v)); }
void S23_SetIndexed(RValue* array, RValue* source, ZMObjectBase* self, int index) {
    Array_SetIndexed(array, source, self, index);
}
bool S24_GetElement(RValue* out, RValue* array, ZMObjectBase* self, int index, bool write, bool grow) {
    return Array_GetElement(out, array, self, index, write, grow);
}
void S25_Assign(RValue* dest, RValue* source) { RValue_Assign(dest, source); }
int S26_Kind(RValue* v) { return int(RValue_Kind(v)); }
// The value is left undefined after its release, so it can be reused or released again without
// touching the old contents.
void S27_Release(RValue* v) {
    RValue_FreeIfNeeded(v);
    RValue_InitUndefined(v);
}
void S28_SetString(RValue* v, const char* text) { RValue_SetString(v, text); }
void S29_ArrayOfReals(RValue* result, int count, const double* values) {
    // A count of zero or less makes an empty array, and values is then not read. Otherwise it must
    // point to at least count doubles.
    std::vector<RValue> elements(size_t(count > 0 ? count : 0));
    for (size_t i = 0; i < elements.size(); ++i) RValue_InitReal(&elements[i], values[i]);
    // The array is built by the builtin itself, called without self or other. The elements are
    // plain reals, so the temporary vector has nothing to release.
    F_NewTSKArray(result, nullptr, nullptr, int(elements.size()), elements.data());
}
int S30_ScriptFind(const char* name) { return Script_FindByName(name); }

// --- slots 32-66 -----------------------------------------------------------------
bool S32_FunctionFind(const char* name, int* index) {
    // The lookup writes to a local, so index may be null. It starts at -1, which is what the
    // library sees if the lookup stores nothing.
    int32_t found = -1;
    const bool ok = Function_FindByName(name, &found);
    if (index) *index = found;
    return ok;
}
// Slots 33 to 35 do nothing, and the pointers passed to them are not called or kept.
void S33_HttpGet(const char*, int, void*, void*, void*) {}
void S34_HttpPost(const char*, const char*, void*, void*, void*) {}
void S35_HttpRequest(const char*, const char*, const char*, void*, void*, void*, void*, int) {}
int S36_SpriteLoaded(void*, void*, int* map) {
    if (map) *map = -1;
    return 60;
}
void S37_SpriteCleanup(void*) {}
void* S38_SpriteContext(int* index, int, int, int, int) {
    if (index) *index = -1;
    return nullptr;
}
int64_t S39_TimeUs() { return Timing_GetTimeUs(); }
void S40_Sleep(int64_t us, bool precise) { Timing_Sleep(us, precise); }
// The library owns the mutex until it hands it to slot 42. An unnamed lock gets a common default
// name but is still a separate mutex.
void* S41_LockCreate(const char* name) { return new Mutex(name ? name : "ExtensionMutex"); }
// Deleting null does nothing. The lock must not be held or waited on by a thread at this point.
void S42_LockDestroy(void* lock) { delete static_cast<Mutex*>(lock); }
// A null lock also answers true, although nothing is locked; slot 44 ignores null in the same way,
// so the pair stays balanced.
bool S43_LockEnter(void* lock) {
    if (lock) static_cast<Mutex*>(lock)->Lock();
    return true;
}
void S44_LockLeave(void* lock) {
    if (lock) static_cast<Mutex*>(lock)->Unlock();
}
void S45_PostEvent(int map, int subtype) {
    // An event without a buffer is posted with -1 as the buffer id.
    Io_Provider().PostBufferEvent(map, -1, subtype);
}
void S46_PostEventBuffer(int map, int buffer, int subtype) {
    Io_Provider().PostBufferEvent(map, buffer, subtype);
}
// count triples (key, double, text or null): a text is stored as the text,
// else the double.
int S47_MapFromPairs(int count, ...) {
    const int map = DS_Provider().MapCreate();
    // Leaves before va_start, so there is no argument list to close on this path.
    if (map < 0) return -1;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        // The reads must follow the order and types the caller passed: pointer, double, pointer.
        // An integer passed as the number would be read wrongly, as variadic arguments are not
        // converted to double from int.
        const char* key = va_arg(args, const char*);
        const double number = va_arg(args, double);
        const char* text = va_arg(args, const char*);
        // The value is made anew for each triple and destroyed at the end of the turn, after the
        // map has been given it. A null key skips its entry but not the rest.
        CValue value = text != nullptr ? CValue(text) : CValue(number);
        AddValue(map, key, *value.raw());
    }
    va_end(args);
    return map;
}
// The temporary CValue lives until the end of the full expression, so its raw pointer holds for
// the whole call.
bool S48_MapAddReal(int map, const char* key, double number) { return AddValue(map, key, *CValue(number).raw()); }
bool S49_MapAddString(int map, const char* key, const char* text) {
    // Null text is stored as an empty string, unlike slot 47, where it selects the number.
    return AddValue(map, key, *CValue(text != nullptr ? text : "").raw());
}
bool S50_MapAddInt64(int map, const char* key, int64_t number) {
    RValue value;
    // Kept as a 64-bit integer, because a double cannot hold every whole number above 2 to the
    // power 53.
    RValue_InitInt64(&value, number);
    return AddValue(map, key, value);
}
bool S51_BufferCopyOut(int buffer, uint8_t** block, int* size) {
    // Each output that was given is cleared before the arguments are checked, so a refused call
    // leaves null and 0 and not old values.
    if (block) *block = nullptr;
    if (size) *size = 0;
    if (block == nullptr || size == nullptr) return false;
    // The provider writes a 32-bit length into this local, which is passed on even when the copy
    // fails; it is 0 if the provider leaves it alone.
    int32_t length = 0;
    const bool ok = Io_Provider().BufferCopyOut(buffer, block, &length);
    *size = length;
    return ok;
}
int S52_BufferCopyIn(int buffer, int offset, const uint8_t* bytes, int size, bool grow, bool wrap) {
    // Null bytes and negative sizes give -1 without reaching the provider. A size of 0 is passed
    // on.
    if (bytes == nullptr || size < 0) return -1;
    return Io_Provider().BufferCopyIn(buffer, offset, bytes, size, grow, wrap);
}
int S53_BufferCreate(int size, int type, int alignment) {
    return Io_Provider().BufferCreate(size, type, alignment);
}
int S56_ListCreate() { return DS_Provider().ListCreate(); }
void S57_MapAddList(int map, const char* key, int list) {
    if (key != nullptr) DS_Provider().MapAddList(map, key, list);
}
void S58_ListAddMap(int list, int map) {
    // The map id goes in as a double with the last argument true; slot 66 passes false for a plain
    // number.
    DS_Provider().ListAddValue(list, CValue(double(map)).raw(), true);
}
void S59_MapClear(int map) {
    DS_Provider().MapClear(map);
}
void S60_ListClear(int list) {
    DS_Provider().ListClear(list);
}
bool S61_BundleExists(const char* name) { return OSFile_BundleExists(name); }
bool S62_MapBundlePath(char* out, int size, const char* name) {
    std::string path;
    const bool mapped = OSFile_MapBundle(name, &path);
    return CopyPath(path, mapped, out, size);
}
bool S63_SaveExists(const char* name) { return OSFile_SaveExists(name); }
bool S64_MapSavePath(char* out, int size, const char* name) {
    std::string path;
    const bool mapped = OSFile_MapSave(name, &path);
    return CopyPath(path, mapped, out, size);
}
bool S65_Base64(const uint8_t* data, int64_t length, char* out, int64_t size) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Even empty input needs a buffer of 4 or more, though it writes just the terminator.
    if (length < 0 || out == nullptr || size < 4) return false;
    const int64_t groups = (length + 2) / 3;
    // The test asks for one group of four beyond the text. Five bytes make 2 groups, so size must
    // be at least 12, while 8 characters and the terminator are written. Comparing in groups
    // avoids multiplying a large count by four.
    if (size / 4 - 1 < groups) return false;
    char* o = out;
    for (int64_t i = 0; i < length; i += 3) {
        const int64_t left = length - i;
        // Packs up to three bytes into 24 bits, and the tests on left stop reads past the end. A
        // lone byte 0x4D gives 0x4D0000, whose first two digits are 19 and 16, so the output is
        // "TQ==".
        const uint32_t bits = uint32_t(data[i]) << 16 | (left > 1 ? uint32_t(data[i + 1]) << 8 : 0) |
                              (left > 2 ? uint32_t(data[i + 2]) : 0);
        *o++ = kDigits[(bits >> 18) & 63];
        *o++ = kDigits[(bits >> 12) & 63];
        *o++ = left > 1 ? kDigits[(bits >> 6) & 63] : '=';
        *o++ = left > 2 ? kDigits[bits & 63] : '=';
    }
    *o = '\0';
    return true;
}
void S66_ListAddInt64(int list, int64_t number) {
    RValue value;
    RValue_InitInt64(&value, number);
    DS_Provider().ListAddValue(list, &value, false);
}

// --- slots 67-98 -----------------------------------------------------------------
bool S67_ReadDir(const char* path) { return AddDirectory(SANDBOX_READ, path); }
bool S68_ReadFile(const char* path) { return AddFile(SANDBOX_READ, path); }
bool S69_WriteDir(const char* path) { return AddDirectory(SANDBOX_WRITE, path); }
bool S70_WriteFile(const char* path) { return AddFile(SANDBOX_WRITE, path); }
const char* S71_KindName(RValue* v) { return RValue_KindName(v); }
void S72_MapAddBool(int map, const char* key, bool flag) {
    RValue value;
    RValue_InitBool(&value, flag ? 1 : 0);
    // The slot returns nothing, so a library does not learn whether the value was added.
    AddValue(map, key, value);
}
void S73_MapAddValue(int map, const char* key, RValue* value) {
    if (value != nullptr) AddValue(map, key, *value);
}
void S74_MapDestroy(int map) {
    DS_Provider().MapDestroy(map);
}
void S75_StructCreate(RValue* result) {
    // The old contents are released first, so result must be an initialised value; uninitialised
    // memory would be freed as if it were one.
    RValue_FreeIfNeeded(result);
    Struct_CreateValue(result);
}
// The shared test of the slots that work on structs. For null or a value of another kind it gives
// null, and the adding slots then silently do nothing.
ZMObjectBase* StructOf(RValue* v) { return v && RValue_Kind(v) == VALUE_OBJECT ? v->obj : nullptr; }
void S76_AddBool(RValue* s, const char* name, bool b) {
    if (ZMObjectBase* o = StructOf(s)) o->AddBool(name, b, 0);
}
void S77_AddReal(RValue* s, const char* name, double d) {
    if (ZMObjectBase* o = StructOf(s)) o->AddReal(name, d, 0);
}
void S78_AddInt(RValue* s, const char* name, int i) {
    if (ZMObjectBase* o = StructOf(s)) o->AddInt(name, i, 0);
}
void S79_AddValue(RValue* s, const char* name, RValue* v) {
    if (ZMObjectBase* o = StructOf(s)) o->AddRValue(name, v, 0);
}
void S80_AddString(RValue* s, const char* name, const char* text) {
    if (ZMObjectBase* o = StructOf(s)) o->AddString(name, text, 0);
}
bool S81_ReadAllowed(const char* path) {
    const std::string p = Normalise(path);
    // A null or relative path normalises to "" and is refused without asking the whitelist; slot
    // 82 does the same.
    return !p.empty() && Sandbox_IsUnderWhitelistDir(SANDBOX_READ, p.c_str());
}
bool S82_WriteAllowed(const char* path) {
    const std::string p = Normalise(path);
    return !p.empty() && Sandbox_IsWhitelisted(SANDBOX_WRITE, p.c_str());
}
// The stored copies slot 83 hands back: they live as long as the process.
const char* StoredCopy(const std::string& path) {
    // A set keeps its nodes in place, so pointers handed out earlier stay valid as more paths are
    // added. Asking for the same path again gives the same pointer and takes no more memory.
    static std::set<std::string> copies;
    return copies.insert(path).first->c_str();
}
const char* S83_ReadAdd(const char* path, bool directory) {
    // Held to the same folders as slots 67 and 68; null when refused.
    if (!(directory ? AddDirectory(SANDBOX_READ, path) : AddFile(SANDBOX_READ, path))) return nullptr;
    // Reached once the path has been accepted. The full path is copied because the library
    // receives a bare pointer, and the temporary strings end with this statement.
    return StoredCopy(Path_Full(Normalise(path).c_str()));
}
bool S84_DirectoryExists(const char* path) {
    return path && FS_IsDirectory(path);
}
// Looks a buffer id up once; slots 86 and 87 then take the pointer. They answer 0 and null for a
// null pointer, so a failed lookup can be passed on unchecked.
void* S85_BufferGet(int buffer) { return Io_Provider().BufferGet(buffer); }
int S86_BufferTell(void* buffer) {
    return buffer != nullptr ? Io_Provider().BufferTell(buffer) : 0;
}
void* S87_BufferData(void* buffer) {
    return buffer != nullptr ? Io_Provider().BufferData(buffer) : nullptr;
}
const char* S88_SavePrePend() { return Runner_GetSavePrePend(); }
void S90_AddInt64(RValue* s, const char* name, int64_t i) {
    if (ZMObjectBase* o = StructOf(s)) o->AddInt64(name, i, 0);
}
// A value that is not a struct gives null before any lookup by name.
RValue* S91_FindMember(RValue* s, const char* name) {
    ZMObjectBase* o = StructOf(s);
    return o ? ZMObjectBase_FindVarByName(o, name) : nullptr;
}
int S92_MemberNames(RValue*, const char**, int* count) {
    // Reported as no members: the member map is not walked from here.
    if (count) *count = 0;
    return 0;
}
RValue* S93_ArgStruct(RValue* args, int i) {
    // Returns the argument in place and not a copy, so it is good for as long as args is. The
    // caller must make sure that argument i exists, as no count is passed.
    if (RValue_Kind(&args[i]) == VALUE_OBJECT) return &args[i];
    const RFunction* entry = Function_CurrentBuiltin();
    // Arguments are numbered from 1 in the message, so i = 0 is reported as argument 1. The
    // library still has to deal with the null that follows.
    ReportError("%s argument %d incorrect type (%s) expecting a struct (object)",
                entry ? entry->name : ARG_UNKNOWN_BUILTIN, i + 1, RValue_KindName(&args[i]));
    return nullptr;
}
void S94_OptionValue(RValue* result, const char* package, const char* option) {
    Extension_GetOptionValue(package, option, result);
}
const char* S95_OptionString(const char* package, const char* option) {
    return Extension_GetOptionString(package, option);
}
double S96_OptionReal(const char* package, const char* option) { return Extension_GetOptionReal(package, option); }
bool S97_InfoFlag16() { return false; }  // the general settings do not keep this header flag
// -1 marks a value that is not an array, or one with no storage, and so differs from the 0 of an
// empty array.
int S98_ArrayLength(RValue* v) { return v && RValue_Kind(v) == VALUE_ARRAY && v->arr ? v->arr->m_length : -1; }

// Strips the function's type so that functions and data pointers fit in one table. Nothing checks
// the signatures afterwards: the library must call a slot with exactly the types of the function
// placed there.
template <typename F>
const void* Address(F function) {
    return reinterpret_cast<const void*>(function);
}

}  // namespace

int32_t* RunnerInterface_AsyncIdCounter() {
    // The counter belongs to the provider installed at the time of the call.
    return Io_Provider().AsyncIdCounter();
}

// Allows the program folder, the save folder and what lies below them. With "/srv/app" as the
// program folder, "/srv/app/../x" becomes "/srv/x" and is refused unless the save folder covers
// it.
bool RunnerInterface_PathAllowed(const char* path) {
    const std::string p = Normalise(path);
    if (p.empty()) return false;
    // Both folders are read anew on every call, so a changed save folder counts at once. One that
    // is not absolute normalises to "" and allows nothing.
    const std::string program = Normalise(DLL_ProgramFolder());
    const std::string save = Normalise(Runner_GetSavePrePend());
    return (!program.empty() && Under(p, program)) || (!save.empty() && Under(p, save));
}


void RunnerInterface_Fill(ZMRunnerInterface* t) {
    // The position in this list is the slot number libraries use, so an entry must not be moved or
    // removed. Slot 31 is null, slots 54 and 55 are addresses of integers and not functions, and
    // slot 89 repeats the function of slot 78. The address in slot 55 is fetched during the fill,
    // so the provider meant to own the counter has to be installed before.
    const void* const slots[RUNNER_INTERFACE_SLOTS] = {
        Address(S0_DebugPrintf),   Address(S1_ReleasePrintf), Address(S2_MessageBox),     Address(S3_ReportError),
        Address(S4_Alloc),         Address(S5_Realloc),       Address(S6_Free),           Address(S7_StrDup),
        Address(S8_ArgBool),       Address(S9_ArgFloat),      Address(S10_ArgReal),       Address(S11_ArgInt32),
        Address(S12_ArgUint32),    Address(S13_ArgInt64),     Address(S14_ArgPointer),    Address(S15_ArgPointerOrInt),
        Address(S16_ArgString),    Address(S17_ToBool),       Address(S18_AsReal),        Address(S19_ToPointer),
        Address(S20_ToInt64),      Address(S21_ToInt32),      Address(S22_Hash),          Address(S23_SetIndexed),
        Address(S24_GetElement),   Address(S25_Assign),       Address(S26_Kind),          Address(S27_Release),
        Address(S28_SetString),    Address(S29_ArrayOfReals), Address(S30_ScriptFind),    nullptr,
        Address(S32_FunctionFind), Address(S33_HttpGet),      Address(S34_HttpPost),      Address(S35_HttpRequest),
        Address(S36_SpriteLoaded), Address(S37_SpriteCleanup), Address(S38_SpriteContext), Address(S39_TimeUs),
        Address(S40_Sleep),        Address(S41_LockCreate),   Address(S42_LockDestroy),   Address(S43_LockEnter),
        Address(S44_LockLeave),    Address(S45_PostEvent),    Address(S46_PostEventBuffer), Address(S47_MapFromPairs),
        Address(S48_MapAddReal),   Address(S49_MapAddString), Address(S50_MapAddInt64),   Address(S51_BufferCopyOut),
        Address(S52_BufferCopyIn), Address(S53_BufferCreate), &Code_State().runnerUnusedInteger, RunnerInterface_AsyncIdCounter(),
        Address(S56_ListCreate),   Address(S57_MapAddList),   Address(S58_ListAddMap),    Address(S59_MapClear),
        Address(S60_ListClear),    Address(S61_BundleExists), Address(S62_MapBundlePath), Address(S63_SaveExists),
        Address(S64_MapSavePath),  Address(S65_Base64),       Address(S66_ListAddInt64),  Address(S67_ReadDir),
        Address(S68_ReadFile),     Address(S69_WriteDir),     Address(S70_WriteFile),     Address(S71_KindName),
        Address(S72_MapAddBool),   Address(S73_MapAddValue),  Address(S74_MapDestroy),    Address(S75_StructCreate),
        Address(S76_AddBool),      Address(S77_AddReal),      Address(S78_AddInt),        Address(S79_AddValue),
        Address(S80_AddString),    Address(S81_ReadAllowed),  Address(S82_WriteAllowed),  Address(S83_ReadAdd),
        Address(S84_DirectoryExists), Address(S85_BufferGet), Address(S86_BufferTell),    Address(S87_BufferData),
        Address(S88_SavePrePend),  Address(S78_AddInt),       Address(S90_AddInt64),      Address(S91_FindMember),
        Address(S92_MemberNames),  Address(S93_ArgStruct),    Address(S94_OptionValue),   Address(S95_OptionString),
        Address(S96_OptionReal),   Address(S97_InfoFlag16),   Address(S98_ArrayLength),
    };
    // Copies the whole table at once, so t->slot must have room for RUNNER_INTERFACE_SLOTS
    // pointers. Whatever it held before is replaced.
    std::memcpy(t->slot, slots, sizeof slots);
}
