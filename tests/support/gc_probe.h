// Helpers of the tests that run the collector: a whole collection checked
// for consistency, and whether an object still holds a collector slot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/value/gc.h"
#include "engine/value/object_base.h"

// Mixed into fixtures of tests that look at what a collection keeps.
class GcProbe {
protected:
    // A full collection, waited for, with the collector's invariants checked.
    static void Collect() {
        GC_CollectAll();
        GC_WaitForThread();
        EXPECT_EQ(GC_CheckInvariants(), "");
    }
    // Whether a slot of the collector holds the object (slots move).
    static bool Live(const ZMObjectBase* object) {
        for (int32_t i = 0; i < GC_SlotCapacity(); ++i) {
            if (GC_SlotObject(i) == object) return true;
        }
        return false;
    }
};
