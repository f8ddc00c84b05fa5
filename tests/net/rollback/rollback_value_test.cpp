// Values in the rollback state encoding: shared and self-holding structs and
// arrays keep their shape, numbers keep their bits, references follow the
// instance mapping, and damaged bytes are refused before anything is made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/code/calling.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/net/rollback/rollback_state.h"
#include "engine/object/instance.h"
#include "engine/sequence/anim_curve.h"
#include "engine/value/object_base.h"
#include "tests/net/rollback/rollback_game_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Writes one value with a writer of its own, so objects shared between two calls are not
// recognised as shared.
std::vector<uint8_t> Encode(const RValue* value) {
    Rollback::ByteWriter out;
    Rollback::WriteSingleValue(out, value);
    return out.bytes;
}

// On success the returned value holds what was read; on damaged bytes it stays undefined. The flag
// is optional, and when given it is written on success and failure alike.
CValue Decode(const std::vector<uint8_t>& bytes, bool* ok = nullptr) {
    Rollback::ByteReader in(bytes.data(), bytes.size());
    CValue value;
    const bool read = Rollback::ReadSingleValue(in, value.raw());
    if (ok) *ok = read;
    return value;
}

CValue NewStruct() {
    CValue value;
    Struct_CreateValue(value.raw());
    return value;
}

using RollbackValueTest = RollbackGameTest;

TEST_F(RollbackValueTest, ScalarsKeepKindAndBits) {
    Start({});
    RValue values[6];
    // NaN is unequal to itself and -0.0 equals 0.0, so comparing with == would fail on the first
    // and miss a lost sign on the second. Hence the byte comparison below.
    RValue_InitReal(&values[0], std::numeric_limits<double>::quiet_NaN());
    RValue_InitReal(&values[1], -0.0);
    // Needs more than the 53 bits of precision a double has, so a detour through a double would
    // change it.
    RValue_InitInt64(&values[2], INT64_MIN + 5);
    RValue_InitInt32(&values[3], -7);
    RValue_InitBool(&values[4], 1);
    RValue_InitUndefined(&values[5]);
    for (const RValue& v : values) {
        const CValue back = Decode(Encode(&v));
        EXPECT_EQ(back.raw()->kind, v.kind);
        EXPECT_EQ(std::memcmp(&back.raw()->v64, &v.v64, 8), 0) << "kind " << v.kind;
    }
    // The text ends at its first zero byte, so only "cut" comes back.
    CValue text("cut\0here");
    EXPECT_STREQ(RValue_GetStringOrEmpty(Decode(Encode(text.raw())).raw()), "cut");
}

TEST_F(RollbackValueTest, SharedAndSelfHoldingObjectsKeepTheirShape) {
    Start({});
    // outer = { a: s, b: s, self: outer, list: arr, again: arr, inner: { n: 3 } } with s = { hp: 5 }.
    CValue outer = NewStruct();
    CValue shared = NewStruct();
    shared.raw()->obj->AddReal("hp", 5, VALUE_FLAGS_LITERAL_MEMBER);
    ZMObjectBase* o = outer.raw()->obj;
    o->AddRValue("a", shared.raw(), VALUE_FLAGS_LITERAL_MEMBER);
    o->AddRValue("b", shared.raw(), VALUE_FLAGS_LITERAL_MEMBER);
    // The struct holds itself. A writer that followed every member without remembering what it had
    // already written would never finish.
    o->AddRValue("self", outer.raw(), VALUE_FLAGS_LITERAL_MEMBER);
    CValue list = CallBuiltinByName("array_create", {CValue(2), CValue(9)});
    o->AddRValue("list", list.raw(), VALUE_FLAGS_LITERAL_MEMBER);
    o->AddRValue("again", list.raw(), VALUE_FLAGS_LITERAL_MEMBER);

    const std::vector<uint8_t> bytes = Encode(outer.raw());
    const CValue back = Decode(bytes);
    ASSERT_EQ(RValue_Kind(back.raw()), VALUE_OBJECT);
    ZMObjectBase* b = back.raw()->obj;
    // The copy must be a new object, or the checks below would only look at the original again.
    ASSERT_NE(b, o);
    RValue* a = ZMObjectBase_FindVarByName(b, "a");
    RValue* a2 = ZMObjectBase_FindVarByName(b, "b");
    RValue* self = ZMObjectBase_FindVarByName(b, "self");
    RValue* l1 = ZMObjectBase_FindVarByName(b, "list");
    RValue* l2 = ZMObjectBase_FindVarByName(b, "again");
    ASSERT_TRUE(a && a2 && self && l1 && l2);
    // Compares pointers, not contents: two separate structs with hp 5 would look alike but would
    // no longer be shared.
    EXPECT_EQ(a->obj, a2->obj);
    // The inner reference has to lead to the copy and not back to the original.
    EXPECT_EQ(self->obj, b);
    EXPECT_EQ(l1->arr, l2->arr);
    ASSERT_EQ(l1->arr->m_length, 2);
    EXPECT_EQ(l1->arr->m_elements[1].real, 9);
    EXPECT_EQ(Rollback_TestVar(a->obj, "hp"), 5);
    // The copy encodes to the same bytes.
    EXPECT_EQ(Encode(back.raw()), bytes);
}

TEST_F(RollbackValueTest, MethodsKeepFunctionAndBoundSelf) {
    Start({});
    CValue bound = NewStruct();
    bound.raw()->obj->AddReal("k", 1, VALUE_FLAGS_LITERAL_MEMBER);
    for (bool withSelf : {false, true}) {
        // An empty CValue is undefined and binds no self, so both forms of a method pass through
        // the encoding.
        CValue method = CallBuiltinByName("method", {withSelf ? bound : CValue(), CValue(0)});
        ASSERT_EQ(RValue_Kind(method.raw()), VALUE_OBJECT);
        const CValue back = Decode(Encode(method.raw()));
        ASSERT_EQ(RValue_Kind(back.raw()), VALUE_OBJECT);
        EXPECT_EQ(back.raw()->obj->m_kind, OBJECT_KIND_METHOD);
        const CValue index = CallBuiltinByName("method_get_index", {back});
        EXPECT_EQ(index.raw()->real, 0);
        const CValue self = CallBuiltinByName("method_get_self", {back});
        // Only the presence of a bound self is compared. The decoded self is a struct of its own,
        // so its address would not match.
        EXPECT_EQ(RValue_Kind(self.raw()) == VALUE_OBJECT, withSelf);
    }
}

// An empty run of bytes (the input state before any input, an empty vector
// whose data() is null) copies nothing in either direction.
TEST_F(RollbackValueTest, EmptyRunsOfBytesCopyNothing) {
    // An empty vector may return null from data(), and handing null to memcpy is undefined even
    // for a length of 0.
    const std::vector<uint8_t> none;
    Rollback::ByteWriter out;
    out.Raw(none.data(), none.size());
    // A single byte between two empty runs shows that neither run added anything.
    out.U8(7);
    out.Raw(none.data(), none.size());
    ASSERT_EQ(out.bytes, std::vector<uint8_t>{7});
    Rollback::ByteReader in(none.data(), none.size());
    EXPECT_TRUE(in.Raw(nullptr, 0));
    // Reading past the end gives 0 and clears ok, so callers have to look at ok and not at the
    // value.
    EXPECT_EQ(in.U8(), 0);
    EXPECT_FALSE(in.ok);
    EXPECT_FALSE(in.Raw(nullptr, 0));  // the first failure is kept
}

TEST_F(RollbackValueTest, DamagedBytesAreRefused) {
    Start({});
    CValue outer = NewStruct();
    CValue list = CallBuiltinByName("array_create", {CValue(4), CValue("x")});
    outer.raw()->obj->AddRValue("list", list.raw(), VALUE_FLAGS_LITERAL_MEMBER);
    const std::vector<uint8_t> bytes = Encode(outer.raw());
    // Tries every shorter length from 0 up to one byte less than the whole. The full length is
    // left out because it is valid.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        bool ok = true;
        const CValue back = Decode(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)), &ok);
        EXPECT_FALSE(ok) << "cut at " << cut;
        // A failed read hands back nothing half made, even when the cut falls late in the array.
        EXPECT_EQ(RValue_Kind(back.raw()), VALUE_UNDEFINED);
    }
    // An array length far beyond the bytes: kind 2, header New, RefID 0, length 2^31-1.
    const std::vector<uint8_t> huge = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    // The 13 bytes end right after the length, so the reader has to compare the length with what
    // is left before it reserves memory for 2147483647 elements.
    bool ok = true;
    Decode(huge, &ok);
    EXPECT_FALSE(ok);
    // Arrays inside arrays deeper than the reader follows.
    std::vector<uint8_t> deep;
    // The 9 bytes repeat 5000 times, 45000 in all. A reader that calls itself for each level needs
    // a depth limit, or such input could exhaust the stack.
    for (int i = 0; i < 5000; ++i) deep.insert(deep.end(), {2, 0, 0, 0, 3, 1, 0, 0, 0});
    Decode(deep, &ok);
    EXPECT_FALSE(ok);
}

}  // namespace

namespace {

// A script-made curve of one channel with two points.
CAnimCurve* NewCurve(float lastValue) {
    // Builds the curve from the inside out: points into the channel, then the channel into the
    // curve. Nothing is freed here, since each part is handed on to the next.
    CAnimCurve* curve = AnimCurve_New();
    curve->name = std::string("bounce");
    auto* channel = new CAnimCurveChannel();
    channel->name = std::string("y");
    channel->type = ANIMCURVE_BEZIER;
    std::vector<CCurvePoint*> points;
    for (float x : {0.0f, 1.0f}) {
        auto* point = new CCurvePoint();
        point->posx = x;
        // Gives the points (0, 0) and (1, lastValue), so a last value of 3 comes back as 3 in the
        // second point.
        point->value = x * lastValue;
        point->outY = 0.25f;
        points.push_back(point);
    }
    channel->SetPoints(std::move(points));
    curve->SetChannels({channel});
    return curve;
}

TEST_F(RollbackValueTest, CurvesComeBackAndTheCurveALoadReplacesIsFreed) {
    Start({});
    Frames(1);
    CInstance* player = Player(0);
    ASSERT_NE(player, nullptr);
    CValue held;
    // The pointer and the kind are set by hand, and both are needed for the value to count as an
    // object.
    held.raw()->obj = NewCurve(3);
    held.raw()->kind = VALUE_OBJECT;
    player->AddRValue("curve", held.raw(), 0);
    RollbackListener& listener = Net_State().rollbackListener;
    std::vector<uint8_t> saved;
    std::vector<int32_t> ids;
    ASSERT_TRUE(listener.SaveGameState(&saved, &ids));
    // Counted while the curve is in place. Each load makes one curve and drops one, so the number
    // must stay the same.
    const int32_t curvesBefore = AnimCurve_Count();

    // The first round replaces the script-made curve, the later ones replace a curve that a load
    // made.
    for (int round = 0; round < 3; ++round) {
        // Fetched anew each round, because every load puts a different curve in the variable.
        // After the load the old pointer is only looked up in the table.
        auto* current = static_cast<CAnimCurve*>(ZMObjectBase_FindVarByName(player, "curve")->obj);
        ASSERT_TRUE(listener.LoadGameState(saved, &ids));
        // The curve the variable held before the load left the table.
        EXPECT_FALSE(AnimCurve_Contains(current)) << "round " << round;
        EXPECT_EQ(AnimCurve_Count(), curvesBefore) << "round " << round;
    }
    auto* loaded = static_cast<CAnimCurve*>(ZMObjectBase_FindVarByName(player, "curve")->obj);
    ASSERT_EQ(loaded->channels.size(), 1u);
    ASSERT_EQ(loaded->channels[0]->points.size(), 2u);
    EXPECT_EQ(*loaded->name, "bounce");
    EXPECT_EQ(loaded->channels[0]->type, ANIMCURVE_BEZIER);
    EXPECT_EQ(loaded->channels[0]->points[1]->value, 3.0f);
    EXPECT_EQ(loaded->channels[0]->points[1]->outY, 0.25f);
    std::vector<uint8_t> again;
    ASSERT_TRUE(listener.SaveGameState(&again, &ids));
    // Encoding the loaded curve must give the same bytes, which also covers the fields not checked
    // one by one above.
    EXPECT_EQ(again, saved);
}

}  // namespace
