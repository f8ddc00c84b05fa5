// Buffer transfers with the outside: whole files and surface pixels.
#include <cstring>
#include <vector>

#include "engine/core/file_areas.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "engine/file/buffer.h"
#include "engine/file/load_save.h"
#include "engine/memory/memory_manager.h"

// Moves bytes between an IBuffer and two outside stores, whole files and the pixels of surfaces.
// The file methods first clamp the asked range, saving against m_usedSize and loading against the
// file's length, and then make a single write or copy. GetSurface appends pixel rows through
// WriteBytes, while SetSurface uploads straight from m_data once the image is known to fit in
// m_size. Sizes are worked out in 64 bits and narrowed after the range checks.
bool IBuffer::SaveToFile(const char* name, int32_t offset, int32_t count) {
    int64_t at = offset < 0 ? 0 : offset;
    if (at > m_usedSize - 1) at = m_usedSize > 0 ? m_usedSize - 1 : 0;
    int64_t total = count < 0 ? m_usedSize : count;
    if (total > m_usedSize - at) total = m_usedSize - at;
    if (total < 0) total = 0;
    return LoadSave_WriteFile(name, m_data + at, static_cast<size_t>(total));
}

bool IBuffer::LoadFromFile(const char* name, int32_t sourceOffset, int32_t count, int32_t destinationOffset) {
    if (name == nullptr || std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0) {
        return false;
    }
    std::string path;
    if (!OSFile_MapForRead(name, &path, false)) return false;
    std::vector<uint8_t> bytes;
    if (!LoadSave_ReadWholeFile(path, &bytes)) return false;
    const int64_t length = static_cast<int64_t>(bytes.size());
    // An empty file counts as loaded and leaves the buffer untouched. Longer files than this bound
    // could not be described by the int32_t counts passed below.
    if (length <= 0 || length > 0x7FFFFFFF) return true;
    const int64_t from = sourceOffset < 0 ? 0 : (sourceOffset > length - 1 ? length - 1 : sourceOffset);
    // A negative count asks for the whole file, which the next line trims: length 100,
    // sourceOffset 90 and count -1 give 10 bytes.
    int64_t total = count < 0 ? length : count;
    if (total > length - from) total = length - from;
    // A wrap buffer gets a negative destination offset as it stands; the other kinds start at 0
    // instead.
    IBuffer_CopyFromMemory(this, bytes.data() + from, static_cast<int32_t>(total), 0, static_cast<int32_t>(total),
                           m_kind == BUFFER_WRAP ? destinationOffset : (destinationOffset < 0 ? 0 : destinationOffset),
                           true, m_kind == BUFFER_WRAP, false);
    return true;
}

void IBuffer::GetSurface(int32_t surface) {
    if (!Surface_Exists(surface)) return;
    const int32_t width = Surface_GetWidth(surface);
    const int32_t height = Surface_GetHeight(surface);
    const int64_t row = static_cast<int64_t>(width) * GR_FormatBytesPerPixel(Surface_GetFormat(surface));
    if (width <= 0 || height <= 0 || row > 0x7FFFFFFF) return;
    uint8_t* pixels = GR_Texture_ReadPixels(GR_Texture_GetGpu(Surface_GetTexture(surface)), 0, 0, width, height);
    if (pixels == nullptr) return;
    // Going row by row keeps each count within int32_t even when the whole image is larger.
    for (int32_t y = 0; y < height; ++y) {
        WriteBytes(1, pixels + row * y, static_cast<int32_t>(row));
    }
    MemoryManager::Free(pixels);
}

void IBuffer::SetSurface(int32_t surface, int32_t offset) {
    if (!Surface_Exists(surface) || offset < 0) return;
    const int32_t width = Surface_GetWidth(surface);
    const int32_t height = Surface_GetHeight(surface);
    const int64_t bytes = static_cast<int64_t>(width) * height * GR_FormatBytesPerPixel(Surface_GetFormat(surface));
    if (width <= 0 || height <= 0 || m_size < offset + bytes) return;
    GR_Texture_WritePixels(m_data + offset, GR_Texture_GetGpu(Surface_GetTexture(surface)), 0, 0, width, height);
}
