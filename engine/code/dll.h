// Native libraries: loading (from the program's own folder only), export
// look-up, the table of defined library functions, and calls through libffi
// with script values converted to doubles and text pointers.
//
// Main thread only; the table and the failure cache are not locked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/code/function_table.h"

struct RValue;
class ZMObjectBase;

constexpr int DLL_MAX_ARGS = 16;
constexpr size_t DLL_PATH_SIZE = 1024;

// How an export was found.
enum DllLookupKind : int32_t {
    DLL_LOOKUP_PLAIN = 0,      // the external name
    DLL_LOOKUP_DECORATED = 1,  // "_name@bytes"
    DLL_LOOKUP_BUILTIN = 2,    // an export with the builtin signature
};

struct DLL_RFunction {
    std::string libraryPath;  // resolved path: key of re-use and DLL_Free
    void* module = nullptr;   // null after DLL_Free
    std::string externalName;
    int32_t lookupKind = DLL_LOOKUP_PLAIN;
    void* entry = nullptr;
    int32_t argCount = 0;
    int32_t argKinds[DLL_MAX_ARGS] = {};  // 1 text, 0 number
    int32_t textResult = 0;
};

// Resolves `name` to a path in the program's folder (the folder of the
// running executable; any directory part of `name` is dropped) and loads it.
// With `reuse`, a module already loaded for that path is returned. Failures
// write one release-console line with the loader's message and an inspection
// of the file. `resolved` receives the path (at most `resolvedSize` bytes).
void* DLL_Load(const char* name, const char* functionName, bool reuse, char* resolved, size_t resolvedSize);
void* DLL_FindEntry(void* module, const char* resolvedPath, const char* externalName, int32_t* lookupKind,
                    int32_t argCount, const int32_t* argKinds);
// Index of the defined function, or -1.
int32_t DLL_Define(const char* libraryName, const char* externalName, bool callingConvention, int32_t argCount,
                   const int32_t* argKinds, bool textResult);
DLL_RFunction* DLL_GetFunction(int32_t index);
int32_t DLL_FunctionCount();
// Calls defined function `index` with borrowed argument values; the result is
// the number 0 unless the call produced something.
void DLL_Call(ZMObjectBase* self, ZMObjectBase* other, int32_t index, int argc, RValue* args, RValue* result);
void DLL_Free(const char* path);
// Loads (no re-use), finds the export as a function of one text and calls it.
int32_t DLL_LoadAndCall(const char* libraryName, const char* exportName, const char* argument);
// Why the file at `path` is not a loadable library for this program; "" when
// nothing is wrong with it.
std::string DLL_InspectFile(const char* path);
// Display name of an ELF machine number.
const char* DLL_MachineName(uint32_t machine);
// The program's folder with a trailing '/' (overridable for tests).
const char* DLL_ProgramFolder();
void DLL_SetProgramFolder(const char* folder);  // null: back to the executable's folder
// Drops every definition and unloads the libraries (tests, shut-down).
void DLL_FreeAll();

// Builtins external_define, external_call, external_free.
BUILTIN(F_ExternalDefine);
BUILTIN(F_ExternalCall);
BUILTIN(F_ExternalFree);
