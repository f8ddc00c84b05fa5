// Fixture of the effect-struct and bus tests: the audio fixture with the
// object model, the collector's roots and the audio builtins, plus member
// access through the structs' prototypes and a deterministic collection.
#pragma once

#include <vector>

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_effect_struct.h"
#include "engine/code/function_table.h"
#include "engine/value/gc.h"
#include "engine/value/convert.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/gc_probe.h"
#include "tests/support/prototype_members.h"

class EffectStructTest : public AudioTest, protected PrototypeMembers, protected GcProbe {
protected:
    void SetUp() override {
        JS_InitObjectModel();
        m_threaded = GC_GetThreadedRelease();
        GC_SetThreadedRelease(false);
        GC_CreateRoots(0);
        AudioTest::SetUp();
        Audio_RegisterBuiltins();
    }
    void TearDown() override {
        AudioTest::TearDown();
        Function_FreeTable();
        GC_SetThreadedRelease(m_threaded);
        Value_ResetState();
    }

    CValue Call(const char* name, std::vector<CValue> args) { return CallBuiltinByName(name, std::move(args)); }
    static ZMObjectBase* Obj(const CValue& v) { return RValue_Kind(v.raw()) == VALUE_OBJECT ? v.raw()->obj : nullptr; }
    static AudioEffectStruct* Effect(const CValue& v) { return AudioEffectStruct_FromValue(v.raw()); }
    static CValue Value(ZMObjectBase* object) {
        CValue value;
        RValue* raw = value.raw();
        if (object == nullptr) return value;
        raw->obj = object;
        raw->flags = 0;
        raw->kind = VALUE_OBJECT;
        return value;
    }
    // A new empty array value.
    static CValue EmptyArray() {
        CValue value;
        RValue_SetNewArray(value.raw(), 0);
        return value;
    }
    static double Real(const CValue& v) { return RValue_ToReal(v.raw()); }
    static uint32_t Kind(const CValue& v) { return RValue_Kind(v.raw()); }

    // A plain struct with real members, for creation arguments.
    static ZMObjectBase* Struct(std::initializer_list<std::pair<const char*, double>> members) {
        ZMObjectBase* s = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
        JS_InitObject(s);
        for (const auto& [name, value] : members) s->AddReal(name, value, 0);
        return s;
    }

private:
    bool m_threaded = false;
};
