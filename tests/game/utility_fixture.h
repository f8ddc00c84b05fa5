// Fixture of the tests of the shared helper scripts: a menu room to put
// instances in (16 px blocks and movers), built-in variables by name, and
// calls of the helpers on an instance.
#pragma once

#include <initializer_list>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

class UtilityTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        if (HasFatalFailure()) return;
        Enter(rm::rm_stats);
        RemoveMenuButtons();
    }

    // An instance of the object at (x, y) showing a 16 by 16 sprite with its
    // origin at the top left, unless another sprite is given; the sprite is its
    // mask too (also for objects with a mask of their own, such as the player).
    // Kept (GameTest::Kept): tests read what it left behind once it has gone.
    static ZMObjectBase* Make(int32_t object, double x, double y, int32_t sprite = spr::spr_block) {
        ZMObjectBase* instance = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        Set(instance, "sprite_index", sprite);
        Set(instance, "mask_index", sprite);
        return Kept(instance);
    }
    // A row of 16 px solid blocks from x0 up to x1 at y.
    static void Row(double x0, double x1, double y) {
        for (double x = x0; x < x1; x += 16) Make(obj::obj_184, x, y);
    }
    // A built-in variable of an instance by name.
    static double Get(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get().real();
    }
    static void Set(ZMObjectBase* instance, const char* name, const CValue& value) {
        const BuiltinName variable(name);
        Builtin(instance, variable) = value;
    }
    static double Number(ZMObjectBase* instance, const char* name) { return InstanceValue(instance, name).real(); }
    // Instances of the object not destroyed (a destroyed one stays listed
    // until the end of the event pass).
    static int Live(int32_t object) {
        int count = 0;
        const CObject* record = Object_GetByIndex(object);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) ++count;
        return count;
    }
    static CValue Call(ZMObjectBase* self, const char* script, std::initializer_list<CValue> args = {}) {
        return CallScriptAs(self, script, args);
    }
};
