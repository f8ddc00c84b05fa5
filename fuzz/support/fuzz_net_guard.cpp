// Fuzz runs keep the network on loopback: broadcast and all-nodes traffic
// goes there, and any other destination stops the run naming it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/net/net_guard.h"
#include "platform/net/net_targets.h"

namespace {

void Report(const std::string& refusal) {
    std::fprintf(stderr, "fuzz input tried to reach beyond loopback: %s\n", refusal.c_str());
    std::abort();
}

const bool g_guarded = [] {
    NetTargets_UseLoopback(true);
    NetGuard_Enable(Report);
    return true;
}();

}  // namespace
