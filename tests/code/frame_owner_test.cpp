// The array owner while compiled scripts run: a script's code owns under its
// self, whatever a script sets the owner to goes when it returns or throws,
// the caller's own setting survives its callees, and frames nested past the
// trace-frame pool behave the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/code/exception.h"
#include "engine/code/script_api.h"
#include "engine/code/stack_trace.h"
#include "tests/code/calling_fixture.h"

namespace {

using FrameOwnerTest = CallingTest;

constexpr int64_t kFrameOwnerOutside = 0x1234;
constexpr int64_t kFrameOwnerCallerSets = 0x77;  // as @@array_set_owner@@ sets it
constexpr int64_t kFrameOwnerCalleeSets = 0x99;

// What the two scripts saw, and how the callee leaves.
struct FrameOwnerSeen {
    int64_t callerAtEntry = -1;
    int64_t calleeAtEntry = -1;
    int64_t calleeArrayOwner = -1;  // owner of an array the callee made
    int64_t callerAfterCall = -1;
    int64_t callerArrayOwner = -1;  // owner of an array the caller made after the call
};
FrameOwnerSeen g_frameOwnerSeen;
bool g_frameOwnerCalleeThrows = false;
bool g_frameOwnerCallerCatches = false;
ZMObjectBase* g_frameOwnerCalleeSelf = nullptr;

RValue tsk_Script_owner_callee(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_owner_callee", self, other, argc, args);
    frame.line(1);
    g_frameOwnerSeen.calleeAtEntry = ArrayOwner_Save();
    CValue made;
    made[0] = 1;
    g_frameOwnerSeen.calleeArrayOwner = made.raw()->arr->m_owner;
    ArrayOwner_Set(kFrameOwnerCalleeSets);
    if (g_frameOwnerCalleeThrows) Exception_ThrowReport("owner test");
    return frame.ret();
}

RValue tsk_Script_owner_caller(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_owner_caller", self, other, argc, args);
    frame.line(1);
    g_frameOwnerSeen.callerAtEntry = ArrayOwner_Save();
    ArrayOwner_Set(kFrameOwnerCallerSets);
    frame.line(2);
    try {
        ZMObjectBase* calleeOther = self;
        const CValue calleeResult = CValue::Adopt(tsk_Script_owner_callee(g_frameOwnerCalleeSelf, calleeOther, 0,
                                                                          nullptr));
    } catch (const ZMTSKException& e) {
        if (!g_frameOwnerCallerCatches) throw;
        frame.caught(e);
    }
    g_frameOwnerSeen.callerAfterCall = ArrayOwner_Save();
    CValue made;
    made[0] = 1;
    g_frameOwnerSeen.callerArrayOwner = made.raw()->arr->m_owner;
    return frame.ret();
}

TEST_F(FrameOwnerTest, EachScriptOwnsUnderItsSelfAndWhatItSetsLeavesWithIt) {
    ZMObjectBase* callerSelf = NewStruct();
    g_frameOwnerCalleeSelf = NewStruct();
    const int64_t caller = reinterpret_cast<int64_t>(callerSelf);
    const int64_t callee = reinterpret_cast<int64_t>(g_frameOwnerCalleeSelf);
    struct Case {
        const char* name;
        bool throws;
        bool catches;
        bool pastThePool;  // the caller and the callee both nested past the pool's end
        int64_t callerAfterCall;  // -1: the caller does not get there
    };
    const Case cases[] = {
        {"returns", false, false, false, kFrameOwnerCallerSets},
        {"throws through the caller", true, false, false, -1},
        {"throws to the caller's catch", true, true, false, caller},
        {"returns past the pool", false, false, true, kFrameOwnerCallerSets},
        {"throws through the caller past the pool", true, false, true, -1},
        {"throws to the caller's catch past the pool", true, true, true, caller},
    };
    ZMObjectBase* fillSelf = NewStruct();
    ZMObjectBase* fillOther = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_frameOwnerSeen = FrameOwnerSeen{};
        g_frameOwnerCalleeThrows = c.throws;
        g_frameOwnerCallerCatches = c.catches;
        ArrayOwner_Set(kFrameOwnerOutside);
        std::vector<std::unique_ptr<ScriptFrame>> fill;
        int64_t below = kFrameOwnerOutside;
        if (c.pastThePool) {
            while (g_StackTraceTop != kStackTracePoolEnd)
                fill.push_back(std::make_unique<ScriptFrame>("tsk_Script_owner_fill", fillSelf, fillOther));
            ArrayOwner_Set(kFrameOwnerOutside + 1);  // the last pooled frame's own setting
            below = kFrameOwnerOutside + 1;
        }
        ZMObjectBase* other = nullptr;
        CValue result;
        bool thrown = false;
        try {
            result = CValue::Adopt(tsk_Script_owner_caller(callerSelf, other, 0, nullptr));
        } catch (const ZMTSKException&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, c.throws && !c.catches);
        EXPECT_EQ(g_frameOwnerSeen.callerAtEntry, caller);
        EXPECT_EQ(g_frameOwnerSeen.calleeAtEntry, callee);
        EXPECT_EQ(g_frameOwnerSeen.calleeArrayOwner, callee);
        EXPECT_EQ(g_frameOwnerSeen.callerAfterCall, c.callerAfterCall);
        if (c.callerAfterCall != -1) {
            EXPECT_EQ(g_frameOwnerSeen.callerArrayOwner, c.callerAfterCall);
        }
        EXPECT_EQ(ArrayOwner_Save(), below) << "the frame below has its own owner back";
        while (!fill.empty()) fill.pop_back();
        EXPECT_EQ(ArrayOwner_Save(), kFrameOwnerOutside);
        EXPECT_EQ(StackTrace_Innermost(), nullptr);
    }
    ArrayOwner_Set(0);
}

}  // namespace
