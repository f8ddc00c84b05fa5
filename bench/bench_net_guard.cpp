// Benchmarks keep the network on loopback: broadcast and all-nodes traffic
// goes there, and any other destination stops the run naming it.
#include "platform/net/net_guard.h"

namespace {

const bool g_guarded = [] {
    NetGuard_EnableAborting("benchmark");
    return true;
}();

}  // namespace
