// instance_nearest over long instance lists, which a position grid answers:
// every answer must be the one the plain walk over the object's list gives
// (the first live member in list order among equal distances), before and
// after members move, join, leave, change object or stop being live.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/instance_nearest_index.h"
#include "engine/object/object.h"
#include "tests/object/instance_fixture.h"

namespace {

// The walk the grid must agree with.
CInstance* WalkNearest(const CObject* object, float x, float y) {
    CInstance* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (CObjectInstanceNode* node = object->m_instancesRecursive.first; node && node->instance; node = node->next) {
        CInstance* instance = node->instance;
        if (!Instance_IsLive(instance)) continue;
        const float dx = instance->m_x - x, dy = instance->m_y - y;
        const float d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = instance;
        }
    }
    return best;
}

class InstanceNearestIndexTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        InstanceNearest_Reset();
        m_parent = AddObject();
        m_child = AddObject(m_parent->m_index);
        m_other = AddObject();
        FinishObjects();
        // A lattice of 8-pixel steps: many queries fall at equal distances
        // from two or four members. Children and parents alternate in the
        // parent's list.
        for (int i = 0; i < 120; ++i) {
            CObject* object = i % 3 == 0 ? m_child : m_parent;
            m_made.push_back(Create(object, float(i % 12) * 8, float(i / 12) * 8));
        }
    }
    void TearDown() override {
        InstanceNearest_Reset();
        InstanceTest::TearDown();
    }

    // Queries a spread of points (inside, on the lattice's half steps, far
    // outside) against the walk, for the parent and the child.
    void ExpectSameAsWalk(const std::string& label) {
        SCOPED_TRACE(label);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> spread(-40.0f, 140.0f);
        std::vector<std::pair<float, float>> points{{4, 4}, {0, 0}, {-500, 30}, {3000, -3000}, {44, 36}, {88, 72}};
        for (int i = 0; i < 60; ++i) points.emplace_back(std::round(spread(random)), std::round(spread(random)));
        for (int i = 0; i < 60; ++i) points.emplace_back(std::round(spread(random)) + 0.5f, spread(random));
        for (const CObject* object : {m_parent, m_child}) {
            // The first query after a change walks; the next ones use the grid.
            for (int round = 0; round < 2; ++round) {
                for (const auto& [x, y] : points) {
                    const CInstance* want = WalkNearest(object, x, y);
                    const CInstance* got = Instance_Nearest(x, y, object->m_index);
                    ASSERT_EQ(want, got) << "object " << object->m_index << " at " << x << "," << y << " round "
                                         << round;
                }
            }
        }
    }

    CObject* m_parent = nullptr;
    CObject* m_child = nullptr;
    CObject* m_other = nullptr;
    std::vector<CInstance*> m_made;
};

TEST_F(InstanceNearestIndexTest, AnswersAsTheWalkDoesThroughEveryKindOfChange) {
    ExpectSameAsWalk("as made");
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"moved onto another member",
         [this] { Instance_SetPosition(m_made[119], 0, 0); }},
        {"moved far out", [this] { Instance_SetPosition(m_made[5], -2000, 9000); }},
        {"moved to where a query looks",
         [this] { Instance_SetPosition(m_made[60], 44, 36); }},
        {"destroyed", [this] { Instance_DestroyOne(m_made[0]); }},
        {"deactivated", [this] { Instance_Deactivate(m_made[13]); }},
        {"activated again", [this] { Instance_Activate(m_made[13]); }},
        {"a new member on an old one's place",
         [this] { m_made.push_back(Create(m_child, 8, 0)); }},
        {"changed to an unrelated object",
         [this] { Instance_ChangeObjectIndex(m_made[1], m_other->m_index); }},
        {"changed between child and parent (joins the end of the list)",
         [this] { Instance_ChangeObjectIndex(m_made[3], m_parent->m_index); }},
        {"not a number", [this] { Instance_SetPosition(m_made[20], NAN, 16); }},
        {"infinitely far",
         [this] { Instance_SetPosition(m_made[21], INFINITY, 16); }},
        {"beyond the grid's reach",
         [this] { Instance_SetPosition(m_made[22], 3.0e9f, 3.0e9f); }},
    };
    for (const Change& change : changes) {
        change.apply();
        ExpectSameAsWalk(change.name);
    }
}

TEST_F(InstanceNearestIndexTest, AllOnOnePointGiveTheFirstInListOrder) {
    for (CInstance* instance : m_made) Instance_SetPosition(instance, 50, 50);
    Instance_Deactivate(m_made[0]);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(m_made[1], Instance_Nearest(0, 0, m_parent->m_index));
        EXPECT_EQ(m_made[3], Instance_Nearest(90, -7, m_child->m_index));
    }
    ExpectSameAsWalk("one point");
}

TEST_F(InstanceNearestIndexTest, AMemberMovedBetweenQueriesIsSeenWhereItIsNow) {
    // Settled: the grid answers.
    for (int round = 0; round < 3; ++round) EXPECT_EQ(m_made[0], Instance_Nearest(-30, -30, m_parent->m_index));
    CInstance* last = m_made.back();
    Instance_SetPosition(last, -29, -29);
    EXPECT_EQ(last, Instance_Nearest(-30, -30, m_parent->m_index));
    EXPECT_EQ(last, Instance_Nearest(-30, -30, m_parent->m_index));
    last->m_x = 500;
    Instance_NoteMoved(last);
    EXPECT_EQ(m_made[0], Instance_Nearest(-30, -30, m_parent->m_index));
    EXPECT_EQ(m_made[0], Instance_Nearest(-30, -30, m_parent->m_index));
}

TEST_F(InstanceNearestIndexTest, QueriesThatCannotUseTheGridStillAnswer) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(WalkNearest(m_parent, NAN, 0), Instance_Nearest(NAN, 0, m_parent->m_index));
        EXPECT_EQ(WalkNearest(m_parent, 5e9f, 5e9f), Instance_Nearest(5e9f, 5e9f, m_parent->m_index));
        EXPECT_EQ(nullptr, Instance_Nearest(0, 0, m_other->m_index));
    }
    for (CInstance* instance : m_made) Instance_Deactivate(instance);
    for (int round = 0; round < 2; ++round) EXPECT_EQ(nullptr, Instance_Nearest(0, 0, m_parent->m_index));
}

}  // namespace
