// Fuzz target: the packet reader of received stream bytes (cut at the
// input's first byte into two reads, under each set of rules), the unit of
// a datagram and the reliable-UDP check of a received datagram.
#include <cstdint>

#include "engine/net/packet_framing.h"
#include "engine/net/reliable_udp.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    if (size == 0) return 0;
    const size_t cut = size > 1 ? data[0] % size : 0;
    const PacketRules rules[] = {{true, false, false}, {true, true, false}, {true, false, true}, {false, false, false}};
    for (const PacketRules& r : rules) {
        CPacketStream stream;
        const uint8_t* unit = nullptr;
        size_t unitSize = 0;
        bool malformed = false;
        stream.Append(data, cut);
        while (stream.Next(r, &unit, &unitSize, &malformed)) {
        }
        stream.Append(data + cut, size - cut);
        while (stream.Next(r, &unit, &unitSize, &malformed)) {
        }
    }
    const uint8_t* unit = nullptr;
    size_t unitSize = 0;
    Packet_DatagramUnit(data, size, &unit, &unitSize);
    const uint8_t* payload = nullptr;
    size_t payloadSize = 0;
    Rely_Receive(1, data, size, "127.0.0.1", 9, &payload, &payloadSize);
    Rely_Forget(-1);
    return 0;
}
