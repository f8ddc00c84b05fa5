// Calls of compiled scripts: the arguments arrive in order in one block, and
// the result comes back to a script's call or replaces, drops or keeps the
// value of an engine caller's result slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/exception.h"
#include "engine/code/script_api.h"
#include "engine/value/compiled_call.h"
#include "tests/code/calling_fixture.h"

namespace {

// What the recording script last saw: each argument's kind and its number
// or text.
std::vector<std::string> g_compiledCallSeen;

std::string CompiledCallShow(const RValue& v) {
    const CValue& value = CValue::View(v);
    if (value.isString()) return std::string("'") + value.text() + "'";
    return std::to_string(RValue_Kind(&v)) + ":" + std::to_string(value.toInt());
}

// Records its arguments and returns a new string of their count.
RValue CompiledCallRecord(ZMObjectBase*, ZMObjectBase*, int argc, const RValue* args) {
    g_compiledCallSeen.clear();
    for (int i = 0; i < argc; ++i) g_compiledCallSeen.push_back(CompiledCallShow(args[i]));
    return CValue(std::to_string(argc).c_str()).release();
}

RValue CompiledCallThrow(ZMObjectBase*, ZMObjectBase*, int, const RValue*) { Exception_ThrowReport("refused"); }

class CompiledCallTest : public CallingTest {};

TEST_F(CompiledCallTest, PointedArgumentsArriveInOrderAndTheResultReplacesTheHeldValue) {
    // No arguments, one, the last that fits the block on the stack, and two
    // that take a block of their own.
    for (int count : {0, 1, 16, 17, 40}) {
        SCOPED_TRACE(count);
        std::vector<CValue> values;
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) {
            values.emplace_back(i % 3 == 0 ? CValue(("s" + std::to_string(i)).c_str()) : CValue(i * 2));
            expected.push_back(CompiledCallShow(*values.back().raw()));
        }
        std::vector<RValue*> pointers;
        for (CValue& v : values) pointers.push_back(v.raw());
        CValue result("held");
        CompiledScript_CallPointers(CompiledCallRecord, nullptr, nullptr, result.raw(), count, pointers.data());
        EXPECT_EQ(g_compiledCallSeen, expected);
        // The held string is released (the leak check sees it otherwise).
        EXPECT_STREQ(result.text(), std::to_string(count).c_str());
    }
}

TEST_F(CompiledCallTest, NoResultSlotDropsTheResultAndAThrowKeepsTheHeldValue) {
    CompiledScript_Call(CompiledCallRecord, nullptr, nullptr, nullptr, 0, nullptr);
    CValue argument = 5;
    RValue* pointers[] = {argument.raw()};
    CValue result("held");
    EXPECT_THROW(CompiledScript_CallPointers(CompiledCallThrow, nullptr, nullptr, result.raw(), 1, pointers),
                 ZMTSKException);
    EXPECT_STREQ(result.text(), "held");
    EXPECT_THROW(CompiledScript_Call(CompiledCallThrow, nullptr, nullptr, result.raw(), 1, argument.raw()),
                 ZMTSKException);
    EXPECT_STREQ(result.text(), "held");
}

TEST_F(CompiledCallTest, ScriptCallPacksNumbersValuesAndTemporariesInOrder) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = self;
    ScriptFrame frame("tsk_Script_compiled_call_caller", self, other);
    const CValue text("kept");
    const std::string bool_ = std::to_string(VALUE_BOOL) + ":1";
    const std::string real3 = std::to_string(VALUE_REAL) + ":3";
    // Numbers and values only (packed straight), and with a text that
    // becomes a temporary value first.
    CValue packed = frame.call(CompiledCallRecord, 3, true, text, 2.5);
    EXPECT_EQ(g_compiledCallSeen, (std::vector<std::string>{real3, bool_, "'kept'", std::to_string(VALUE_REAL) + ":2"}));
    EXPECT_STREQ(packed.text(), "4");
    CValue mixed = frame.call(CompiledCallRecord, "made", 3, text);
    EXPECT_EQ(g_compiledCallSeen, (std::vector<std::string>{"'made'", real3, "'kept'"}));
    EXPECT_STREQ(mixed.text(), "3");
    CValue none = frame.call(CompiledCallRecord);
    EXPECT_TRUE(g_compiledCallSeen.empty());
    EXPECT_STREQ(none.text(), "0");
}

// A value handed back through two script calls: the innermost script
// returns a copy of it, the middle one returns the call's result as it is.
RValue g_compiledCallPassed;

RValue tsk_Script_compiled_call_inner(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_compiled_call_inner", self, other, argc, args);
    frame.line(1);
    return frame.ret(CValue::Copy(g_compiledCallPassed));
}

RValue tsk_Script_compiled_call_middle(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_compiled_call_middle", self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(tsk_Script_compiled_call_inner));
}

TEST_F(CompiledCallTest, AResultPassedOnThroughScriptCallsKeepsEveryBit) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* other = self;
    ScriptFrame frame("tsk_Script_compiled_call_outer", self, other);
    CValue array;
    array[0] = 7;
    const CValue text("passed");
    struct Case {
        const char* name;
        RValue bits;
    };
    const Case cases[] = {
        {"real", CValue(2.5).release()},
        {"bool", CValue(true).release()},
        {"undefined", CValue().release()},
        {"int64 with flags set", RValue{{.v64 = -0x123456789ab}, 0x5, VALUE_INT64}},
        {"int32 with flags set", RValue{{.v64 = 42}, 0x80000001u, VALUE_INT32}},
        {"text", *text.raw()},
        {"array", *array.raw()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_compiledCallPassed = c.bits;
        CValue result = frame.call(tsk_Script_compiled_call_middle);
        EXPECT_EQ(result.raw()->v64, c.bits.v64);
        EXPECT_EQ(result.raw()->flags, c.bits.flags);
        EXPECT_EQ(result.raw()->kind, c.bits.kind);
    }
    // A text result joined by the operator's helper, whose result comes
    // back in registers the same way.
    g_compiledCallPassed = *text.raw();
    CValue joined = frame.call(tsk_Script_compiled_call_middle) + text;
    EXPECT_STREQ(joined.text(), "passedpassed");
}

}  // namespace
