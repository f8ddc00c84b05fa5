// Fixture of the boss movement tests: a boss placed through its Create event
// (the enemy set-up of its table row) with a 16 px box, no gravity and its gun
// held, the variables its boss object's Create would add, its movement script
// called on it directly, and the instances it asks scr_create_depth for.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/game/enemies/enemy_pattern_fixture.h"

class BossMoveTest : public EnemyPatternTest {
protected:
    using Point = std::pair<double, double>;

    // A boss of the object at (x, y) with the values its object's Create adds.
    static ZMObjectBase* Boss(int32_t object, double x, double y,
                              std::initializer_list<std::pair<const char*, double>> values = {}) {
        ZMObjectBase* boss = Placed(object, x, y);
        for (const auto& [name, value] : values) SetInstanceValue(boss, name, value);
        return boss;
    }
    // A new spy, the previous one ended first (one spy at a time).
    void Spy(std::initializer_list<const char*> names) {
        m_spy.reset();
        EnemyTest::Spy(names);
    }
    // Where scr_create_depth was asked to make the object, in call order.
    std::vector<Point> Where(int32_t object) const {
        std::vector<Point> points;
        for (const CallSpy::Args& args : m_spy->Calls("scr_create_depth"))
            if (args.at(3).real() == object) points.emplace_back(args.at(0).real(), args.at(1).real());
        return points;
    }
    // The depths asked for the object, in call order.
    std::vector<double> Depths(int32_t object) const {
        std::vector<double> depths;
        for (const CallSpy::Args& args : m_spy->Calls("scr_create_depth"))
            if (args.at(3).real() == object) depths.push_back(args.at(2).real());
        return depths;
    }
    // The live instances of an object, oldest first.
    static std::vector<ZMObjectBase*> All(int32_t object) {
        std::vector<ZMObjectBase*> all;
        const CObject* record = Object_GetByIndex(object);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) all.push_back(node->instance);
        return all;
    }
    // Calls the movement script until `done` holds or `limit` calls have run;
    // the number of calls made.
    template <class Done>
    static int CallUntil(ZMObjectBase* boss, const char* script, int limit, Done&& done) {
        int calls = 0;
        while (calls < limit && !done()) {
            Call(boss, script);
            ++calls;
        }
        return calls;
    }
};
