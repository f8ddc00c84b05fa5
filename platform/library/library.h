// The native-library layer: loading shared libraries, finding their exports
// and calling an export whose arguments are only known at run time.
//
// Design principles
// - Callers validate: the engine decides which file to load, checks argument
//   counts and kinds, and words every message. Null handles and names here
//   give null / false, never a crash.
// - Errors come back as return values; a failed load hands back the loader's
//   own message for the engine to show.
// - A back end never calls upward: a library's exports are called only when
//   the engine asks, with the engine's arguments.
// - Libraries load with every symbol bound at once and kept local, so one
//   library's names never resolve another's.
#pragma once

#include <cstdint>
#include <string>

// A loaded library, or null for "none".
using LibraryHandle = void*;

// Loads the library at `path`. Null on failure, with the loader's message in
// `error` (when given).
LibraryHandle Library_Open(const char* path, std::string* error);
// The address of export `name`, or null.
void* Library_Find(LibraryHandle library, const char* name);
void Library_Close(LibraryHandle library);

// Kinds of a run-time call's arguments and result.
enum class LibraryValue : uint8_t { Double, Pointer };

// Calls `entry` with `argc` (0-16) arguments: values[i] points at a double or
// a pointer as kinds[i] says. The result goes where `result` points (a double
// or a pointer). False when the call cannot be prepared (nothing is called).
bool Library_Call(void* entry, int argc, const LibraryValue* kinds, void* const* values, LibraryValue resultKind,
                  void* result);
