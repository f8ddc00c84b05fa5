// A debug provider for tests that records the debugger's typed messages as
// "<type> <text>" and otherwise answers as the null object does; installed
// for the life of the object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/debug_provider.h"

class CDebuggerMessageLog final : public CNullDebugProvider {
public:
    void Message(uint16_t type, const char* text) override { messages.push_back(std::to_string(type) + " " + text); }

    std::vector<std::string> messages;

private:
    ProviderScope<IDebugProvider> m_scope{Debug_SetProvider, this};
};
