// Length-prefixed JSON packets of the wallpaper link.
#include "engine/net/wallpaper/wallpaper_packets.h"

#include "engine/net/packet_framing.h"

// Collects stream bytes and cuts them into texts by their length prefix; the builder makes the
// same layout for sending. Append is called after each receive, then Next until it returns false.
bool CWallpaperPacketReader::Append(const uint8_t* bytes, size_t size) {
    // The bound is 131,074 bytes, so unread packets cannot pile up without limit.
    if (m_bytes.size() + size > 2 * kWallpaperBufferSize) {
        m_bytes.clear();
        return false;
    }
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    if (m_bytes.size() >= 4 && Packet_ReadU32(m_bytes.data()) > kWallpaperMaxText) {
        m_bytes.clear();
        return false;
    }
    return true;
}

bool CWallpaperPacketReader::Next(std::string* text) {
    if (m_bytes.size() < 4) return false;
    const uint32_t length = Packet_ReadU32(m_bytes.data());
    if (length > kWallpaperMaxText) {
        m_bytes.clear();
        return false;
    }
    // The check for 4 bytes above keeps this unsigned subtraction from wrapping. Nothing is
    // erased, so the packet is tried again after the next Append.
    if (m_bytes.size() - 4 < length) return false;
    text->assign(reinterpret_cast<const char*>(m_bytes.data()) + 4, length);
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + 4 + length);
    // The length of the next packet is checked as soon as it is there.
    if (m_bytes.size() >= 4 && Packet_ReadU32(m_bytes.data()) > kWallpaperMaxText) m_bytes.clear();
    return true;
}

bool WallpaperPacket_Build(const std::string& text, std::vector<uint8_t>* out) {
    // On refusal, out keeps its old contents.
    if (text.size() > kWallpaperMaxText) return false;
    out->resize(4 + text.size());
    Packet_WriteU32(out->data(), static_cast<uint32_t>(text.size()));
    std::copy(text.begin(), text.end(), out->begin() + 4);
    return true;
}
