// The local-network protocol's fixed values: message ids and lengths, the
// world frame's layout, the buffer kinds and field types, the announcement
// port and the bounds the host and the clients keep on what a peer sends.
#pragma once

#include <cstdint>
#include <string>

namespace online {

// Client-to-server message ids and the shortest packet of each.
constexpr int32_t kMsgKey = 0;
constexpr int32_t kMsgName = 1;
constexpr int32_t kMsgKeepAlive = 2;
constexpr int32_t kKeyLength = 6;
constexpr int32_t kIdLength = 2;

// The world frame: count and own position, then one record per player.
constexpr int32_t kFrameHead = 8;
constexpr int32_t kRecordSize = 34;
constexpr int32_t kRecordSlots = 11;
constexpr int32_t kRecordValues = 16;  // slots, x, y, sprite, sub-image, tint
constexpr int32_t kFrameBufferSize = 16384;
constexpr int32_t kFrameRecordsMax = (kFrameBufferSize - kFrameHead) / kRecordSize;  // 481

constexpr int32_t kAnnounceBufferSize = 32;
constexpr int32_t kAnnouncePort = 6511;
constexpr int32_t kMaxClients = 8;
constexpr int32_t kMessageBufferSize = 256;

// The longest name the host keeps, in bytes, and the most messages it takes
// from one client in one frame.
constexpr size_t kNameBytesMax = 64;
constexpr int32_t kMessagesPerFrameMax = 1000;

// Buffer kinds and field types of the buffer builtins.
constexpr int32_t kBufferFixed = 0;
constexpr int32_t kBufferGrow = 1;
constexpr int32_t kBufferU8 = 1;
constexpr int32_t kBufferS16 = 4;
constexpr int32_t kBufferU32 = 5;
constexpr int32_t kBufferS32 = 6;
constexpr int32_t kBufferString = 11;
constexpr int32_t kSeekStart = 0;

// Networking event types and the event's subtype.
constexpr int32_t kNetConnect = 1;
constexpr int32_t kNetData = 3;
constexpr int32_t kAsyncNetworking = 68;

// The number of whole records a world frame of `length` bytes holds for a
// declared `count`: never more than the bytes hold, nor than a frame can carry.
inline int64_t FrameRecords(double count, double length) {
    if (!(length >= kFrameHead) || !(count > 0)) return 0;
    const int64_t whole = (static_cast<int64_t>(length) - kFrameHead) / kRecordSize;
    const int64_t declared = count < 4294967296.0 ? static_cast<int64_t>(count) : whole;
    int64_t records = declared < whole ? declared : whole;
    return records < kFrameRecordsMax ? records : kFrameRecordsMax;
}

// A name cut to at most kNameBytesMax bytes, at a UTF-8 character boundary.
inline std::string CutName(const std::string& name) {
    if (name.size() <= kNameBytesMax) return name;
    size_t end = kNameBytesMax;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

}  // namespace online
