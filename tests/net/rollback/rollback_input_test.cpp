// Rollback input definitions and records: the bit layout, record sizes, the
// struct rollback_get_input gives (buttons with pressed and released, analog
// values unpacked), shared labels, duplicates and the default definition.
#include <gtest/gtest.h>

#include "engine/code/calling.h"
#include "engine/input/io_messages.h"
#include "engine/input/io_update.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_input.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"
#include "tests/net/rollback/rollback_game_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Puts a fresh struct in the holder and adds one real member for each name and code pair. The
// returned pointer is the object the holder refers to, so the holder has to outlive every use of
// it.
ZMObjectBase* Definition(CValue& holder, std::initializer_list<std::pair<const char*, double>> members) {
    Struct_CreateValue(holder.raw());
    for (const auto& [name, code] : members) holder.raw()->obj->AddReal(name, code, VALUE_FLAGS_LITERAL_MEMBER);
    return holder.raw()->obj;
}

// The struct of player 0 for a current and previous record.
CValue InputStruct(std::vector<uint8_t> now, std::vector<uint8_t> before) {
    // One player slot has to exist before index 0 of the current and previous lists is written.
    RollbackInput_Resize(1);
    Net_State().rollbackInput.current[0] = std::move(now);
    Net_State().rollbackInput.previous[0] = std::move(before);
    CValue out;
    RollbackInput_GetStruct(out.raw(), 0, false);
    return out;
}

using RollbackInputTest = RollbackGameTest;

TEST_F(RollbackInputTest, KeyFieldsPackInCodeOrderAndGivePressedAndReleased) {
    Start({});
    CValue def;
    // The members are listed with left first, so the expected bit order can only come from sorting
    // by code: 32 before 37.
    RollbackInput_Define(Definition(def, {{"left", 37}, {"jump", 32}}));
    EXPECT_EQ(Net_State().rollbackInput.recordSize, 1);
    // Bit 0 is the lower code (jump 32), bit 1 left 37.
    IO_Update();  // the input's first update starts the key states
    IO_OnKeyDown(37, 0, false);
    // The key event shows in the packed record after this update. Left held alone sets bit 1,
    // which is 1 << 1 = 0x02.
    IO_Update();
    EXPECT_EQ(RollbackInput_PackLocal(), std::vector<uint8_t>{0x02});
    IO_OnKeyUp(37, 0);
    IO_Update();

    // Jump is held now and was not before, so it counts as pressed. Left was held before and is
    // not now, so it counts as released.
    const CValue in = InputStruct({0x01}, {0x02});
    ZMObjectBase* s = in.raw()->obj;
    struct Member {
        const char* name;
        double value;
    };
    const Member expected[] = {{"jump", 1}, {"jump_pressed", 1}, {"jump_released", 0},
                               {"left", 0}, {"left_pressed", 0}, {"left_released", 1}};
    for (const Member& m : expected) EXPECT_EQ(Rollback_TestVar(s, m.name), m.value) << m.name;
}

TEST_F(RollbackInputTest, RecordSizesFollowTheFieldWidths) {
    Start({});
    struct Case {
        std::initializer_list<std::pair<const char*, double>> members;
        // The byte count is the bit count rounded up to whole bytes: 1 gives 1, 17 gives 3 and 49
        // gives 7.
        int32_t bits, bytes;
    };
    const Case cases[] = {
        {{{"a", 65}}, 1, 1},
        {{{"wx", 40962}, {"b", 1}, {"c", 2}, {"d", 3}}, 17, 3},          // 14 + 3 buttons
        {{{"ax", 32785}, {"trigger", 32775}, {"mx", 40960}}, 49, 7},     // 9 + 8 + 32
    };
    for (const Case& c : cases) {
        CValue def;
        // Every definition has to replace the one before it. If fields piled up, the second case
        // would count 18 bits instead of 17.
        RollbackInput_Define(Definition(def, c.members));
        EXPECT_EQ(Net_State().rollbackInput.bitCount, c.bits);
        EXPECT_EQ(Net_State().rollbackInput.recordSize, c.bytes);
    }
}

TEST_F(RollbackInputTest, AnalogFieldsComeBackAsNumbers) {
    Start({});
    struct Case {
        int32_t code;
        uint32_t packed;
        double value;
    };
    // The axis rows fit packed / 250 - 1, so 0 gives -1, 250 gives 0 and 500 gives 1. The analog
    // button row fits packed / 250, so 125 gives 0.5. The room coordinate is read back as signed,
    // or -5 would come out as 4294967291.
    const Case cases[] = {
        {32785, 0, -1.0}, {32785, 500, 1.0}, {32785, 250, 0.0},   // gamepad axis
        {32775, 125, 0.5},                                          // analog button
        {40960, static_cast<uint32_t>(-5), -5.0},                   // room x, 32 bits
        {40962, 16384 & 0x3FFF, 0.0},                               // window x keeps 14 bits
    };
    for (const Case& c : cases) {
        CValue def;
        RollbackInput_Define(Definition(def, {{"v", c.code}}));
        std::vector<uint8_t> record(static_cast<size_t>(Net_State().rollbackInput.recordSize), 0);
        // The definition has a single field, so its bits start at 0 and its width alone decides
        // how much of the record is used.
        RollbackInput_PutBits(record, 0, RollbackInput_Width(c.code), c.packed);
        // A 32-bit width needs its own mask because shifting a 32-bit value by 32 is undefined in
        // C++. For width 14 the mask is (1 << 14) - 1 = 0x3FFF.
        EXPECT_EQ(RollbackInput_GetBits(record, 0, RollbackInput_Width(c.code)), c.packed & (RollbackInput_Width(c.code) == 32 ? ~0u : (1u << RollbackInput_Width(c.code)) - 1));
        const CValue in = InputStruct(record, record);
        EXPECT_DOUBLE_EQ(Rollback_TestVar(in.raw()->obj, "v"), c.value) << c.code;
        ZMObjectBase* s = in.raw()->obj;
        // Analog fields have no pressed member at all, which differs from having one that reads 0.
        EXPECT_EQ(s->FindOwnVar(Variable_GetId(s, "v_pressed")), nullptr);
    }
}

TEST_F(RollbackInputTest, SharedLabelsDuplicatesAndTheDefault) {
    Start({});
    // { move: [37, 65] }: two fields, move is 1 when either is held.
    CValue def;
    Struct_CreateValue(def.raw());
    // The built-in fills both elements with 37, then the second is overwritten to give [37, 65].
    CValue codes = CallBuiltinByName("array_create", {CValue(2), CValue(37)});
    codes.raw()->arr->m_elements[1].real = 65;
    def.raw()->obj->AddRValue("move", codes.raw(), VALUE_FLAGS_LITERAL_MEMBER);
    RollbackInput_Define(def.raw()->obj);
    ASSERT_EQ(Net_State().rollbackInput.definition.size(), 2u);
    // Bit 1 is code 65 and bit 0 is code 37, and either bit alone must set move. The temporary
    // struct lives until the end of the full expression, so its object is still there while the
    // member is read.
    EXPECT_EQ(Rollback_TestVar(InputStruct({0x02}, {0x00}).raw()->obj, "move"), 1);
    EXPECT_EQ(Rollback_TestVar(InputStruct({0x01}, {0x00}).raw()->obj, "move"), 1);

    CValue twice;
    RollbackInput_Define(Definition(twice, {{"fire", 32}, {"jump", 32}}));
    // One label over two codes is allowed, but one code under two labels is an error, reported
    // through the collected error text.
    EXPECT_NE(Errors().find("Input definition contains constant 32 twice which is not allowed."), std::string::npos);

    Net_ResetState();
    // Finalizing after a reset, with no definition given in between, is what brings in the default
    // one.
    RollbackInput_Finalize();
    const CValue in = InputStruct({0, 0}, {0, 0});
    for (const char* label : {"w", "a", "s", "d", "z", "x", "c", "space", "up", "left", "down", "right"}) {
        ZMObjectBase* s = in.raw()->obj;
        EXPECT_NE(s->FindOwnVar(Variable_GetId(s, label)), nullptr) << label;
    }
    // The twelve labels above need more than 8 bits at one bit per key, so the record takes a
    // second byte.
    EXPECT_EQ(Net_State().rollbackInput.recordSize, 2);
}

}  // namespace
