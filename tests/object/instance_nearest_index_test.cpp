// instance_nearest over long instance lists, which a position grid answers:
// every answer must be the one the plain walk over the object's list gives
// (the first live member in list order among equal distances), before and
// after members move, join, leave, change object or stop being live.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/object/collision/collision_query.h"
#include "engine/object/collision/collision_tree.h"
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

// A few members moving between queries (platforms among a room's blocks)
// are taken aside instead of lapsing the grid: the grid keeps answering,
// as the walk does, where the moved members are now, ties between moved and
// unmoved members going to the first in list order; too many moved, or a
// member joining or leaving before or after moves, lapse it and the answers
// stay the walk's.
TEST_F(InstanceNearestIndexTest, MembersMovingBetweenQueriesAreSeenWhereTheyAreWhileTheGridAnswers) {
    struct Step {
        const char* name;
        std::vector<std::pair<int, std::pair<float, float>>> moves;  // member, to
    };
    const Step steps[] = {
        {"the first member onto a tie with later ones", {{0, {44, 40}}, {119, {200, 200}}}},
        {"the last member onto a tie with earlier ones", {{119, {44, 44}}, {0, {0, 0}}}},
        {"on and off the lattice, into an empty stretch", {{60, {-20, 3}}, {61, {300, -50}}, {119, {4, 4}}}},
        {"the same members again, one by its own step", {{60, {-20, 4}}, {61, {301, -50}}, {0, {88, 72}}}},
        {"not a number and beyond the reach", {{61, {NAN, 8}}, {60, {3.0e9f, 0}}}},
        {"back onto the lattice", {{61, {8, 8}}, {60, {0, 0}}}},
    };
    // Settled: the grid is built.
    for (int round = 0; round < 3; ++round) Instance_Nearest(-30, -30, m_parent->m_index);
    const uint64_t answeredBefore = InstanceNearest_MovedAsideAnswers();
    for (const Step& step : steps) {
        for (const auto& [member, to] : step.moves) Instance_SetPosition(m_made[member], to.first, to.second);
        const uint64_t answered = InstanceNearest_MovedAsideAnswers();
        ExpectSameAsWalk(step.name);
        EXPECT_GT(InstanceNearest_MovedAsideAnswers(), answered) << step.name;
    }
    EXPECT_GT(InstanceNearest_MovedAsideAnswers(), answeredBefore);

    // More moved than the grid keeps aside: it lapses, and is built again.
    for (size_t i = 0; i < m_made.size(); i += 3) Instance_SetPosition(m_made[i], m_made[i]->m_x + 1, m_made[i]->m_y);
    ExpectSameAsWalk("a third of the members moved");
    // A member moved, then one joining: the grid lapses too.
    ExpectSameAsWalk("settled again");
    Instance_SetPosition(m_made[7], 1, 1);
    m_made.push_back(Create(m_child, 0, 0));
    ExpectSameAsWalk("moved, then joined on a tie");
    Instance_SetPosition(m_made[8], 2, 2);
    Instance_DestroyOne(m_made[7]);
    ExpectSameAsWalk("moved, then another left");
    // A move after a join finds the grid lapsed and leaves it so.
    m_made.push_back(Create(m_parent, -35, -35));
    Instance_SetPosition(m_made[9], 3, 3);
    EXPECT_EQ(m_made.back(), Instance_Nearest(-30, -30, m_parent->m_index));
    ExpectSameAsWalk("joined, then moved");
}

// Both ways give the same answers: moves taken aside and moves lapsing the
// grid, over the same steps.
TEST_F(InstanceNearestIndexTest, MovesTakenAsideAnswerAsMovesThatLapseTheGrid) {
    auto run = [this](bool aside) {
        InstanceNearest_SetMovedAside(aside);
        std::vector<const CInstance*> answers;
        for (int step = 0; step < 40; ++step) {
            Instance_SetPosition(m_made[(step * 7) % 120], float(step % 9) * 4, float(step % 5) * 8);
            Instance_SetPosition(m_made[119], float(step) * 2, 36);
            for (int q = 0; q < 6; ++q) {
                answers.push_back(Instance_Nearest(float((step * 13 + q * 17) % 100), float(q * 12), m_parent->m_index));
                answers.push_back(Instance_Nearest(float(q * 16), float((step + q) % 80), m_child->m_index));
            }
        }
        InstanceNearest_SetMovedAside(true);
        return answers;
    };
    const std::vector<CInstance*> start = m_made;
    std::vector<std::pair<float, float>> places;
    for (CInstance* instance : m_made) places.emplace_back(instance->m_x, instance->m_y);
    const uint64_t answered = InstanceNearest_MovedAsideAnswers();
    const std::vector<const CInstance*> aside = run(true);
    EXPECT_GT(InstanceNearest_MovedAsideAnswers(), answered);
    for (size_t i = 0; i < start.size(); ++i) Instance_SetPosition(start[i], places[i].first, places[i].second);
    InstanceNearest_Reset();
    const uint64_t answeredAside = InstanceNearest_MovedAsideAnswers();
    const std::vector<const CInstance*> lapsing = run(false);
    EXPECT_EQ(InstanceNearest_MovedAsideAnswers(), answeredAside);
    EXPECT_EQ(aside, lapsing);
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

// The search closes the sides of its rings by distance bounds: queries from
// every side of layouts with wide empty stretches, from far off the grid
// and at equal distances from several members must still find what the walk
// finds.
TEST_F(InstanceNearestIndexTest, QueriesFromAllAroundLayoutsWithEmptyStretchesAnswerAsTheWalk) {
    struct Layout {
        const char* name;
        std::function<std::pair<float, float>(int i)> place;
    };
    const Layout layouts[] = {
        // Ground: three rows of a 16-pixel lattice far below the origin.
        {"a band of ground", [](int i) { return std::pair{float(i % 40) * 16, 400 + float(i / 40) * 16}; }},
        // Each column a row lower than the one before: the grid's top rows
        // are empty over most of its width.
        {"a staircase", [](int i) { return std::pair{float(i % 15) * 16, float(i / 15 + i % 15) * 16}; }},
        {"one row", [](int i) { return std::pair{float(i) * 3, 50.0f}; }},
        {"one column", [](int i) { return std::pair{-20.0f, float(i) * 5}; }},
        // Two clusters with an empty stretch between them.
        {"two clusters far apart",
         [](int i) {
             const float base = i % 2 ? 2000.0f : 0.0f;
             return std::pair{base + float(i % 10) * 4, base + float(i / 20) * 4};
         }},
        // Uneven: a dense corner and members strewn thinly over the rest.
        {"a dense corner and a thin spread",
         [](int i) {
             if (i % 4 == 0) return std::pair{float(i % 7) * 2, float(i % 5) * 2};
             return std::pair{float((i * 7919) % 997), float((i * 104729) % 991)};
         }},
        {"a scatter of fractions",
         [](int i) { return std::pair{float((i * 37) % 101) * 1.37f, float((i * 53) % 89) * 2.11f}; }},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (size_t i = 0; i < m_made.size(); ++i) {
            const auto [x, y] = layout.place(int(i));
            Instance_SetPosition(m_made[i], x, y);
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        // Not-live members are never the answer, wherever they are.
        for (size_t i = 4; i < m_made.size(); i += 9) Instance_Deactivate(m_made[i]);
        // Points over the layout's box grown by twice its size each way, at
        // whole and half steps of an eighth of it, then random ones.
        const float w = std::max(maxX - minX, 8.0f), h = std::max(maxY - minY, 8.0f);
        std::vector<std::pair<float, float>> points;
        for (int a = -16; a <= 24; ++a) {
            for (int b = -16; b <= 24; ++b) points.emplace_back(minX + w * float(a) / 8, minY + h * float(b) / 8);
        }
        std::mt19937 random(11);
        std::uniform_real_distribution<float> sx(minX - 3 * w, maxX + 3 * w), sy(minY - 3 * h, maxY + 3 * h);
        for (int i = 0; i < 300; ++i) points.emplace_back(sx(random), sy(random));
        points.emplace_back(-9.0e6f, 9.0e6f);
        for (const CObject* object : {m_parent, m_child}) {
            for (int round = 0; round < 2; ++round) {
                for (const auto& [x, y] : points) {
                    ASSERT_EQ(WalkNearest(object, x, y), Instance_Nearest(x, y, object->m_index))
                        << "object " << object->m_index << " at " << x << "," << y << " round " << round;
                }
            }
        }
        for (size_t i = 4; i < m_made.size(); i += 9) Instance_Activate(m_made[i]);
    }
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

// The grid follows positions, not boxes: a member's box recomputed or its
// mask changed leaves it answering, a position written straight into a
// member is seen once the collision tree is rebuilt over it (as a state load
// does), and a member's instance_place there and back leaves it as it was.
TEST_F(InstanceNearestIndexTest, BoxWorkKeepsTheGridAndPositionsWrittenBehindItAreSeen) {
    CollisionTree_Rebuild(false);
    for (int round = 0; round < 3; ++round) EXPECT_EQ(m_made[0], Instance_Nearest(-30, -30, m_parent->m_index));
    const uint64_t positions = m_parent->m_instancesRecursive.positions;
    CInstance* last = m_made.back();
    Compute_BoundingBox(last, true);
    Instance_SetMaskIndex(last, 3);
    Query_InstancePlace(last, -29, -29, QUERY_TARGET_ALL, nullptr);
    EXPECT_EQ(m_parent->m_instancesRecursive.positions, positions);
    EXPECT_EQ(m_made[0], Instance_Nearest(-30, -30, m_parent->m_index));
    last->m_x = -29;
    last->m_y = -29;
    CollisionTree_Rebuild(false);
    EXPECT_EQ(last, Instance_Nearest(-30, -30, m_parent->m_index));
    EXPECT_EQ(last, Instance_Nearest(-30, -30, m_parent->m_index));
    ExpectSameAsWalk("after the rebuild");
}

}  // namespace
