// The loopback guard switched on for every test: refusals fail the running
// test unless it expects them.
#include "tests/support/net_guard_support.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/net/net_guard.h"
#include "platform/net/net_targets.h"

namespace {

std::atomic<int> g_expecting{0};

void Report(const std::string& refusal) {
    if (g_expecting.load() == 0) ADD_FAILURE() << "a test tried to reach beyond loopback: " << refusal;
}

}  // namespace

void TestNet_GuardLoopback() {
    NetTargets_UseLoopback(true);
    NetGuard_Enable(Report);
}

NetGuardExpect::NetGuardExpect() {
    ++g_expecting;
    NetGuard_TakeRefusals();
}

NetGuardExpect::~NetGuardExpect() { --g_expecting; }

std::vector<std::string> NetGuardExpect::Refusals() { return NetGuard_TakeRefusals(); }
