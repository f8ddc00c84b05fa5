// Fixture of the texture and surface tests: the drawing core with the
// texture, texture-table and surface areas installed, and every table of
// theirs emptied afterwards.
#pragma once

#include "engine/assets/assets_state.h"
#include "engine/assets/texture_page.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "tests/support/graphics_fixture.h"

inline void ResetTextureAreas() {
    Assets_ResetState();
    ResetGraphicsState();
    DataFile_ResetState();
}

// Loads writer-made file bytes through the real chunk walk.
inline bool LoadTextureFile(const std::vector<uint8_t>& bytes) {
    TexturePages_RegisterLoaders();
    DataFile_UseImage(bytes.data(), bytes.size());
    if (!LoadGame_PreScan(DataFile_Image(), DataFile_ImageSize())) return false;
    return LoadGameData_ProcessChunks(DataFile_Image(), DataFile_ImageSize());
}

// The texture area installed and a width x height device with its frame open.
inline bool InitTexturedDevice(int32_t width, int32_t height) {
    GR_Display().maxWidth = width;
    GR_Display().maxHeight = height;
    if (!GR_Gpu_Init(nullptr, width, height, 0)) return false;
    GR_Gpu_StartFrame();
    return true;
}
