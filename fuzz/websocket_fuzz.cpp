// Fuzz target: WebSocket frames received in two reads (cut at the input's
// first byte), the server's upgrade request check and the client's check of
// the upgrade answer.
#include <cstdint>
#include <string>

#include "engine/net/websocket_frame.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    if (size == 0) return 0;
    const size_t cut = size > 1 ? data[0] % size : 0;
    CWsDecoder decoder;
    decoder.Append(data, cut);
    for (WsEvent e = decoder.Next(); e.kind != WsEventKind::None; e = decoder.Next()) {
        if (e.kind == WsEventKind::Close || e.kind == WsEventKind::Error) break;
    }
    decoder.Append(data + cut, size - cut);
    for (WsEvent e = decoder.Next(); e.kind != WsEventKind::None; e = decoder.Next()) {
        if (e.kind == WsEventKind::Close || e.kind == WsEventKind::Error) break;
    }
    std::string key, reason;
    Ws_ParseUpgradeRequest(data, size, &key, &reason);
    size_t consumed = 0;
    Ws_CheckUpgradeAnswer(data, size, "dGhlIHNhbXBsZSBub25jZQ==", &consumed);
    return 0;
}
