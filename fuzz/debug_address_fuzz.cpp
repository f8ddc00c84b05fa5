// Fuzz target: the debugger's host[:port] text from the command line.
#include <cstdint>
#include <string>

#include "engine/debug/debug_server.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string host;
    int32_t port = 0;
    if (Debug_ParseServerAddress(text.c_str(), &host, &port) && (port < 0 || port > 65535 || host.empty())) {
        __builtin_trap();
    }
    return 0;
}
