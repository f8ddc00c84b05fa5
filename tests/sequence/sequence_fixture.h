// Fixture of the sequence tests: the curve fixture's object model and
// property helpers, the sequence_* builtins, and empty sequence tables
// before and after each test.
#pragma once

#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/convert.h"
#include "tests/sequence/curve_fixture.h"
#include "tests/support/builtin_call.h"

// Puts each test on cleared sequence state with the sequence builtins registered, and offers short
// helpers around script values and keyframes. SetUp runs the base fixture first, then the reset,
// then the registration. Items is the base of Objects and Numbers, which unpack script arrays into
// vectors that compare in one line. RealKey makes a key that AddKeyframe files in a store.
class SequenceTest : public CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        Sequence_ResetState();
        Sequence_RegisterSequenceBuiltins();
    }

    CValue Call(const char* name, std::vector<CValue> args) { return CallBuiltinByName(name, std::move(args)); }
    static double Real(const CValue& v) { return RValue_ToReal(v.raw()); }
    // Gives null for a value of another kind, so check before using the result as an object.
    static ZMObjectBase* Obj(const CValue& v) { return RValue_Kind(v.raw()) == VALUE_OBJECT ? v.raw()->obj : nullptr; }
    static std::string Str(const CValue& v) { return RValue_GetStringOrEmpty(v.raw()); }
    // Elements of an array value.
    static std::vector<CValue> Items(const CValue& v) {
        std::vector<CValue> items;
        // A value that is no array gives the same empty vector as an empty array.
        if (RValue_Kind(v.raw()) != VALUE_ARRAY || v.raw()->arr == nullptr) return items;
        for (int32_t i = 0; i < v.raw()->arr->m_length; ++i) {
            CValue item;
            RValue_Copy(item.raw(), &v.raw()->arr->m_elements[i]);
            items.push_back(item);
        }
        return items;
    }
    static std::vector<ZMObjectBase*> Objects(const CValue& v) {
        std::vector<ZMObjectBase*> objects;
        // An element that is no object becomes a null entry, so size and positions still match the
        // array.
        for (const CValue& item : Items(v)) objects.push_back(Obj(item));
        return objects;
    }
    static std::vector<double> Numbers(const CValue& v) {
        std::vector<double> numbers;
        for (const CValue& item : Items(v)) numbers.push_back(Real(item));
        return numbers;
    }
    // A keyframe in the store with one key per (channel, key).
    static Keyframe* AddKeyframe(CKeyFrameStore* store, float frame, float length, bool stretch,
                                 std::vector<CTrackKeyBase*> keys) {
        KeyChannelMap map;
        // The key's own channel is the map key, so set it before the call.
        for (CTrackKeyBase* key : keys) KeyChannelMap_Put(map, key->channel, key);
        EXPECT_TRUE(store->AddKeyframe(frame, length, stretch, false, map));
        // The store sorts by frame, so the new keyframe need not be the last one and is looked up
        // by its frame.
        for (Keyframe* k : store->keyframes) {
            if (k->frame == frame) return k;
        }
        return nullptr;
    }
    static CRealTrackKey* RealKey(float value, int32_t channel = 0) {
        auto* key = new CRealTrackKey();
        key->value = value;
        key->channel = channel;
        return key;
    }
};
