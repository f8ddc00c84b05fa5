// The debug provider slot: the null object by default, a provider installed
// for a scope and the one before put back, null standing for the null object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug_provider.h"
#include "engine/core/debugger_message.h"
#include "tests/support/debug_provider_log.h"

namespace {

TEST(DebugProvider, AScopeInstallsItsProviderAndPutsTheOneBeforeBack) {
    IDebugProvider* const before = &Debug_Provider();
    {
        CDebuggerMessageLog log;
        EXPECT_EQ(&Debug_Provider(), &log);
        EXPECT_FALSE(Debug_ProviderIsNull());
        {
            CNullDebugProvider inner;
            ProviderScope<IDebugProvider> scope(Debug_SetProvider, &inner);
            EXPECT_EQ(&Debug_Provider(), &inner);
            Core_DebuggerMessage(DEBUGGER_MESSAGE_FLOW, "not logged");
        }
        Core_DebuggerMessage(DEBUGGER_MESSAGE_GRAPHICS, "Free surface (id %i)", 3);
        EXPECT_EQ(log.messages, (std::vector<std::string>{"4 Free surface (id 3)"}));
    }
    EXPECT_EQ(&Debug_Provider(), before);
}

TEST(DebugProvider, NullInstallsTheNullObject) {
    CNullDebugProvider other;
    IDebugProvider* const before = Debug_SetProvider(&other);
    EXPECT_EQ(Debug_SetProvider(nullptr), &other);
    EXPECT_TRUE(Debug_ProviderIsNull());
    // The null object: no client, nothing taken, a failed evaluation.
    IDebugProvider& null = Debug_Provider();
    EXPECT_FALSE(null.Attached());
    EXPECT_FALSE(null.TakeError("text"));
    EXPECT_FALSE(null.EvaluateCondition(nullptr, 0, nullptr, nullptr));
    EXPECT_FALSE(null.BreakpointsLifted());
    Debug_SetProvider(before);
}

// A message longer than the 512-byte buffer is cut, not overrun.
TEST(DebugProvider, LongMessagesAreCut) {
    CDebuggerMessageLog log;
    const std::string text(700, 'x');
    Core_DebuggerMessage(DEBUGGER_MESSAGE_SCRIPT, "%s", text.c_str());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "1 " + std::string(511, 'x'));
}

}  // namespace
