// The wallpaper link's packets: a 32-bit little-endian length, then that
// many bytes of JSON text. The reader keeps a packet split across receives
// and refuses lengths beyond the link's 65,537-byte buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kWallpaperBufferSize = 65537;
// The longest text one packet may carry (the buffer less the length and terminator).
constexpr size_t kWallpaperMaxText = kWallpaperBufferSize - 5;

class CWallpaperPacketReader {
public:
    // Adds received bytes. False when a length does not fit the buffers: the
    // bytes held are dropped (the stream cannot be followed any more).
    bool Append(const uint8_t* bytes, size_t size);
    // The next whole packet's text; false when none is complete.
    bool Next(std::string* text);
    size_t Held() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};

// Length and text in one packet; false when the text is too long.
bool WallpaperPacket_Build(const std::string& text, std::vector<uint8_t>* out);
