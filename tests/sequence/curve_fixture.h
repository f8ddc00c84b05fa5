// Fixture of the animation-curve tests: the object model for struct
// properties, the animcurve_* builtins, helpers that build channels in code
// and read or write a struct property the way compiled code does.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/code/function_table.h"
#include "engine/code/script_value.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "tests/support/prototype_members.h"
#include "tests/support/value_fixture.h"

// Sets up the object model and the curve builtins for each test and offers helpers that turn short
// brace lists into points, channels and script values. Points and channels are made with plain new
// and left to the collector, so no helper deletes them. The helpers write fields directly, without
// a change stamp, which is enough while no cache has been built from the new objects.
// Value_ResetState runs last, after the base fixture's own teardown.
class CurveTest : public ValueTest, protected PrototypeMembers {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        JS_InitObjectModel();
        AnimCurve_RegisterBuiltins();
    }
    void TearDown() override {
        Sequence_ResetState();
        Function_FreeTable();
        ValueTest::TearDown();
        Value_ResetState();
    }

    // The brace order is x, y, incoming handle, outgoing handle, so {0, 0, 0, 0, 0.5f, 0} sets
    // only outX. Handles left out stay 0.
    struct P {
        float x, y;
        float inX = 0, inY = 0, outX = 0, outY = 0;
    };
    static CCurvePoint* Point(const P& p) {
        auto* point = new CCurvePoint();
        point->posx = p.x;
        point->value = p.y;
        point->inX = p.inX;
        point->inY = p.inY;
        point->outX = p.outX;
        point->outY = p.outY;
        return point;
    }
    static CAnimCurveChannel* Channel(int32_t type, const std::vector<P>& points, int32_t iterations = 16) {
        auto* channel = new CAnimCurveChannel();
        channel->type = type;
        channel->iterations = iterations;
        for (const P& p : points) channel->AddPoint(Point(p));
        return channel;
    }
    static CValue Object(ZMObjectBase* object) {
        CValue value;
        AnimCurve_SetObjectResult(value.raw(), object);
        return value;
    }

    // An array value of the given elements.
    static CValue ArrayOf(const std::vector<CValue>& items) {
        CValue value;
        RefArray* array = Array_Create();
        Array_Resize(array, static_cast<int32_t>(items.size()));
        // The resize comes first because the copies are written into elements that must already
        // exist.
        for (size_t i = 0; i < items.size(); ++i) RValue_Copy(&array->m_elements[i], items[i].raw());
        RValue* raw = value.raw();
        raw->arr = array;
        raw->flags = 0;
        raw->kind = VALUE_ARRAY;
        return value;
    }
};
