// Asynchronous buffer saves and loads: single requests and named groups, done
// in the frame's asynchronous pass and answered by one save/load event
// (subtype 72) per request with "id", "status" and "error".
#pragma once

#include <cstdint>

#include "engine/file/async_request.h"

constexpr int32_t ASYNC_SUBTYPE_SAVE_LOAD = 72;

// Queue a save of a range of the used bytes (copied now) / a load into a
// buffer at an offset. Groupable requests join an open group (result -1);
// null completion: the default event. Returns the request id or -1.
int32_t Buffer_QueueAsync(int32_t bufferIndex, const char* fileName, int32_t offset, int32_t size,
                          AsyncCompletionRoutine completion, void* userRecord, bool groupable, const char* groupName);
int32_t Buffer_QueueAsyncLoad(int32_t bufferIndex, const char* fileName, int32_t offset, int32_t size,
                              AsyncCompletionRoutine completion, void* userRecord, bool groupable,
                              const char* groupName);
bool Buffer_IsGroupOpen();
// The status of a finished request (1: every entry succeeded).
int32_t BufferAsync_Status(const HTTP_REQ_CONTEXT* request);
// Closes any open group and drops what is pending, giving back the queued
// loads' hold on their buffers (part of Io_ResetState).
void BufferAsync_Reset();
// Queues an event with its map (Async_PostEvent); the buffer of that index
// is freed after delivery.
void Async_PostEventWithBuffer(AsyncEventMap map, int32_t bufferIndex, int32_t subtype);
// Registers the asynchronous buffer builtins.
void BufferAsync_RegisterBuiltins();
