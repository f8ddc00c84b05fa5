// Shared pieces of the texture load manager's files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TextureLoadManager;

// Sprite request states the update pass looks at.
constexpr int32_t SPRITE_REQUEST_RETIRE = 10;
constexpr int32_t SPRITE_REQUEST_FINISHED = 11;

// Queues a job on the job manager's workers; false when it cannot be queued.
bool TextureLoad_SubmitJob(void (*callback)(void*), void* userData);
// Runs `action` with the manager under its lock; nothing once it is gone.
void TextureLoad_WithManager(void (*action)(TextureLoadManager*, void*), void* context);
