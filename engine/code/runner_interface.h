// The runner interface handed to an extension library's initialiser: 99
// eight-byte slots (792 bytes), slot n at byte offset 8n. Every slot but 31
// (null), 54 and 55 (addresses of 32-bit integers) is a C-convention function.
// The slot order and signatures are fixed for separately built libraries.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int RUNNER_INTERFACE_SLOTS = 99;

struct ZMRunnerInterface {
    const void* slot[RUNNER_INTERFACE_SLOTS];
};
static_assert(sizeof(ZMRunnerInterface) == 792, "the runner interface is 792 bytes");

// The map, list and event slots go to DS_Provider()
// (engine/code/ds_provider.h), the buffer slots and the asynchronous id
// counter to Io_Provider() (engine/code/io_provider.h); while one is its null
// object a slot answers as the service answers a bad index (false, -1, 0 or
// null).

// Fills every slot.
void RunnerInterface_Fill(ZMRunnerInterface* table);

// The counter asynchronous requests take their ids from (slot 55): the
// engine's own once the input/output provider is installed.
int32_t* RunnerInterface_AsyncIdCounter();

// Libraries add paths to the file sandbox's read and write whitelists (the
// ones the save and bundle mappings consult; slots 67-70, 83). Only absolute
// paths inside the program's folder or the save area are accepted.
bool RunnerInterface_PathAllowed(const char* path);
