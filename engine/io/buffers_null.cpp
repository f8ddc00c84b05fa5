// The null buffer table: game_save_buffer and game_load_buffer find no buffer.
#include "engine/io/buffers_null.h"

#include "engine/core/seam_fill.h"
#include "engine/io/game_save.h"

namespace {
IBuffer* NoBuffer(int32_t) { return nullptr; }
}  // namespace

void Buffers_InstallNull() { Seam_SetIfEmpty(GameSave_Services().bufferAt, NoBuffer); }
