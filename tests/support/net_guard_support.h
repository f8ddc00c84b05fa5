// The loopback guard of the test programs: broadcast and all-nodes traffic
// goes to loopback, and a test that tries any destination outside loopback
// fails with a message naming it.
#pragma once

#include <string>
#include <vector>

// Switches the guard on for the whole test program (from its main).
void TestNet_GuardLoopback();

// While one is alive, refusals are expected: recorded for the test to read
// instead of failing it.
class NetGuardExpect {
public:
    NetGuardExpect();
    ~NetGuardExpect();
    NetGuardExpect(const NetGuardExpect&) = delete;
    NetGuardExpect& operator=(const NetGuardExpect&) = delete;
    // The refusals since this object was made (or since the last call).
    std::vector<std::string> Refusals();
};
