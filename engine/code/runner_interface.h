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

struct RValue;

// The services of higher layers behind the map, list, buffer and event slots:
// filled once at start-up by the input/output layer (Buffers_Install). A slot
// whose service is missing answers as the service answers a bad index
// (false, -1, 0 or null). Maps and lists are named by their ds index; every
// map and list service takes the data-structure lock itself.
struct RunnerServices {
    // Posts the map as an asynchronous event (destroyed after delivery),
    // with the buffer (freed after delivery; -1: none).
    void (*postEvent)(int32_t map, int32_t buffer, int32_t subtype) = nullptr;
    int32_t (*mapCreate)() = nullptr;
    // Adds a key of that value; false when there is no such map or the key is present.
    bool (*mapAdd)(int32_t map, const char* key, const RValue* value) = nullptr;
    // Stores the list under the key, marked as a nested list.
    void (*mapAddList)(int32_t map, const char* key, int32_t list) = nullptr;
    // Empties the map / list, destroying the structures marked in it.
    void (*mapClear)(int32_t map) = nullptr;
    void (*mapDestroy)(int32_t map) = nullptr;
    int32_t (*listCreate)() = nullptr;
    // Appends the value (marked as a nested map when `isMap`).
    void (*listAdd)(int32_t list, const RValue* value, bool isMap) = nullptr;
    void (*listClear)(int32_t list) = nullptr;
    int32_t (*bufferCreate)(int32_t size, int32_t type, int32_t alignment) = nullptr;
    // The buffer object of an index (null for none).
    void* (*bufferGet)(int32_t buffer) = nullptr;
    int32_t (*bufferTell)(void* buffer) = nullptr;
    void* (*bufferData)(void* buffer) = nullptr;
    // The used bytes as a new memory-manager block (null and 0 when empty);
    // false when the buffer does not exist.
    bool (*bufferCopyOut)(int32_t buffer, uint8_t** block, int32_t* size) = nullptr;
    // Copies bytes in at the offset; the end offset, or -1.
    int32_t (*bufferCopyIn)(int32_t buffer, int32_t offset, const uint8_t* bytes, int32_t size, bool grow,
                            bool wrap) = nullptr;
    // The counter the engine's asynchronous requests take their ids from.
    int32_t* (*asyncIdCounter)() = nullptr;
};
RunnerServices& RunnerInterface_Services();

// Fills every slot.
void RunnerInterface_Fill(ZMRunnerInterface* table);

// The counter asynchronous requests take their ids from (slot 55): the
// engine's own once its services are installed.
int32_t* RunnerInterface_AsyncIdCounter();

// Libraries add paths to the file sandbox's read and write whitelists (the
// ones the save and bundle mappings consult; slots 67-70, 83). Only absolute
// paths inside the program's folder or the save area are accepted.
bool RunnerInterface_PathAllowed(const char* path);
