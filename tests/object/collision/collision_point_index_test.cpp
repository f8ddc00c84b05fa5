// The ordered shape queries (collision_point, collision_ellipse,
// instance_position) answered through the box grid against a plain walk of
// the lists: the same instance (or list), in the same order, and the same
// boxes left behind, over random worlds of parents, children, masks and
// changes, and over the cases the grid must hand on (dirty, far, wide).
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/object/collision/collision_point_index.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/grid_build_pacing.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/object.h"
#include "tests/object/collision/collision_fixture.h"

// Named, so that the names stay apart from the other collision tests built
// in the same unit.
namespace point_index_test {

constexpr int32_t kRect = 1;      // 16 x 16 rectangle
constexpr int32_t kRotated = 2;   // 16 x 16 rotated rectangle, origin (8, 8)
constexpr int32_t kDiamond = 3;   // 8 x 8 precise diamond
constexpr int32_t kEmpty = 4;     // no frames: collides with nothing
constexpr int32_t kNone = -1;
constexpr int32_t kSprites[] = {kRect, kRotated, kDiamond, kEmpty, kNone};

enum class Shape { Point, Ellipse, Position };

// One query: its shape, box, target, flags and the caller.
struct Probe {
    Shape shape;
    float x1, y1, x2, y2;
    int32_t target;
    bool precise, notMe, list;
    CInstance* caller;
};

class Fixture : public CollisionTest {
protected:
    void SetUp() override {
        CollisionTest::SetUp();
        CollisionPointIndex_Reset();
        AddMaskSprite(kRect, TestMaskSprite{});
        AddMaskSprite(kRotated, RotatedRectMask());
        AddMaskSprite(kDiamond, DiamondMask());
        TestMaskSprite empty;
        empty.frameCount = 0;
        AddMaskSprite(kEmpty, empty);
        // base <- mid <- leaf, base <- side; apart stands alone.
        m_base = AddObject();
        m_mid = AddObject(m_base->m_index);
        m_leaf = AddObject(m_mid->m_index);
        m_side = AddObject(m_base->m_index);
        m_apart = AddObject();
        for (CObject* o : {m_base, m_mid, m_leaf, m_side, m_apart}) o->m_spriteIndex = kRect;
        m_diamonds = AddObject(m_base->m_index);
        m_diamonds->m_spriteIndex = kDiamond;
        FinishObjects();
    }
    void TearDown() override {
        CollisionPointIndex_Reset();
        CollisionTest::TearDown();
    }

    std::vector<CObject*> Objects() const { return {m_base, m_mid, m_leaf, m_side, m_apart, m_diamonds}; }

    // The walk the queries are defined by: candidates in list order, the
    // first (or every) one whose test holds.
    static CInstance* Walk(const Probe& p, CollisionFoundList* list) {
        CInstance* skip = nullptr;
        if (p.notMe && p.caller) {
            if (p.target == p.caller->m_id) return nullptr;
            skip = p.caller;
        }
        CInstance* found = nullptr;
        auto offer = [&](CInstance* c) {
            if (!c || !Query_IsCandidate(c) || c == skip || !Query_MatchesTarget(c, p.target)) return true;
            bool hit = false;
            switch (p.shape) {
                case Shape::Point: hit = Instance_CollisionPoint(c, p.x1, p.y1, p.precise); break;
                case Shape::Position: hit = Instance_CollisionPoint(c, p.x1, p.y1, true); break;
                case Shape::Ellipse: hit = Instance_CollisionEllipse(c, p.x1, p.y1, p.x2, p.y2, p.precise); break;
            }
            if (!hit) return true;
            if (list) {
                list->push_back(c);
                return true;
            }
            found = c;
            return false;
        };
        if (p.target == QUERY_TARGET_ALL) {
            for (CInstance* c = InstanceLists_CurrentRoom().active->head; c; c = c->m_pRoomNext)
                if (!offer(c)) break;
        } else if (p.target >= INSTANCE_ID_BASE) {
            offer(Instance_Find(p.target));
        } else if (CObject* object = Object_GetByIndex(p.target)) {
            for (CObjectInstanceNode* node = object->m_instancesRecursive.first; node; node = node->next)
                if (!offer(node->instance)) break;
        }
        return found;
    }

    static CInstance* Ask(const Probe& p, CollisionFoundList* list) {
        switch (p.shape) {
            case Shape::Point: return Query_CollisionPoint(p.caller, p.x1, p.y1, p.target, p.precise, p.notMe, list);
            case Shape::Position: return Query_InstancePosition(p.x1, p.y1, p.target, list);
            case Shape::Ellipse:
                return Query_CollisionEllipse(p.caller, p.x1, p.y1, p.x2, p.y2, p.target, p.precise, p.notMe, list);
        }
        return nullptr;
    }

    CObject* m_base = nullptr;
    CObject* m_mid = nullptr;
    CObject* m_leaf = nullptr;
    CObject* m_side = nullptr;
    CObject* m_apart = nullptr;
    CObject* m_diamonds = nullptr;
};

// Bytes of one instance's record in a transcript's state: four box edges
// and the box flags.
constexpr size_t kStateBytes = 4 * sizeof(float) + 1;

// What one run of a random world saw: per query the answer (creation ranks)
// and the boxes and box flags of every instance afterwards.
struct Transcript {
    std::vector<std::vector<int32_t>> answers;
    std::vector<std::string> states;
};

// A world of about 150 instances over six related objects, changed a little
// between bursts of queries, replayed from the same seed.
class RandomWorld {
public:
    using Create = std::function<CInstance*(CObject*, float, float)>;
    RandomWorld(Create create, std::vector<CObject*> objects, uint32_t seed)
        : m_create(std::move(create)), m_objects(std::move(objects)), m_random(seed) {}

    template <class Query>
    Transcript Run(Query query) {
        Transcript t;
        for (int i = 0; i < 150; ++i) Make();
        for (int round = 0; round < 60; ++round) {
            const int changes = Pick(0, 4);
            for (int c = 0; c < changes; ++c) Change();
            const int queries = Pick(10, 40);
            for (int q = 0; q < queries; ++q) {
                const Probe p = RandomProbe();
                CollisionFoundList list;
                CInstance* found = query(p, p.list ? &list : nullptr);
                std::vector<int32_t> answer;
                if (p.list) {
                    for (CInstance* c : list) answer.push_back(Rank(c));
                } else {
                    answer.push_back(found ? Rank(found) : -1);
                }
                t.answers.push_back(answer);
                t.states.push_back(State());
            }
        }
        for (CInstance* i : m_made)
            if (!(i->m_instanceFlags & INSTANCE_FLAG_DESTROYED)) Instance_DestroyOne(i);
        return t;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    float Coord() { return static_cast<float>(Pick(0, 3200)) / 8.0f; }  // 0 .. 400 in eighths
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    CInstance* Make() {
        CObject* object = m_objects[static_cast<size_t>(Pick(0, static_cast<int>(m_objects.size()) - 1))];
        CInstance* i = m_create(object, Coord(), Coord());
        m_rank[i] = static_cast<int32_t>(m_made.size());
        m_made.push_back(i);
        return i;
    }

    CInstance* Someone() { return m_made[static_cast<size_t>(Pick(0, static_cast<int>(m_made.size()) - 1))]; }

    int32_t Rank(CInstance* i) const {
        auto found = m_rank.find(i);
        return found == m_rank.end() ? -2 : found->second;
    }

    void Change() {
        CInstance* i = Someone();
        if (i->m_instanceFlags & INSTANCE_FLAG_DESTROYED) return;
        switch (Pick(0, 11)) {
            case 0: Make(); break;
            case 1: Instance_DestroyOne(i); break;
            case 2: Instance_SetPosition(i, Coord(), Coord()); break;
            case 3: Instance_SetImageXScale(i, static_cast<float>(Pick(-3, 3)) / 2.0f); break;
            case 4: Instance_SetImageAngle(i, static_cast<float>(Pick(0, 7) * 45)); break;
            case 5: Instance_SetSpriteIndex(i, kSprites[Pick(0, 4)]); break;
            case 6: Instance_SetMaskIndex(i, kSprites[Pick(0, 4)]); break;
            case 7:
                if (i->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED) {
                    Instance_Activate(i);
                } else {
                    Instance_Deactivate(i);
                }
                break;
            case 8: {
                CObject* to = m_objects[static_cast<size_t>(Pick(0, static_cast<int>(m_objects.size()) - 1))];
                Instance_Change(i, to->m_index, false);
                if (Chance(50)) Instance_ApplyObjectChanges();
                break;
            }
            case 9: Instance_SetPosition(i, Chance(50) ? 3.0e7f : -5.0e6f, Coord()); break;
            case 10: Instance_SetImageYScale(i, static_cast<float>(Pick(1, 40))); break;  // a tall box
            default: {
                // A burst of moves, each box left dirty until a query meets it.
                for (int k = 0; k < 5; ++k) {
                    CInstance* m = Someone();
                    if (!(m->m_instanceFlags & INSTANCE_FLAG_DESTROYED)) Instance_SetPosition(m, Coord(), Coord());
                }
                break;
            }
        }
    }

    Probe RandomProbe() {
        Probe p{};
        const int shape = Pick(0, 9);
        p.shape = shape < 6 ? Shape::Point : (shape < 9 ? Shape::Ellipse : Shape::Position);
        p.x1 = Coord();
        p.y1 = Coord();
        p.x2 = p.x1 + static_cast<float>(Pick(-40, 40));
        p.y2 = p.y1 + static_cast<float>(Pick(-40, 40));
        if (Chance(2)) p.x1 = std::nanf("");
        if (Chance(2)) p.y1 = 3.0e7f;
        const int kind = Pick(0, 19);
        if (kind == 0) {
            p.target = QUERY_TARGET_ALL;
        } else if (kind == 1) {
            p.target = Someone()->m_id;
        } else if (kind == 2) {
            p.target = QUERY_TARGET_NOONE;
        } else {
            p.target = m_objects[static_cast<size_t>(Pick(0, static_cast<int>(m_objects.size()) - 1))]->m_index;
        }
        p.precise = Chance(50);
        p.notMe = Chance(50);
        p.list = Chance(15);
        CInstance* caller = Someone();
        p.caller = (caller->m_instanceFlags & INSTANCE_FLAG_DESTROYED) ? nullptr : caller;
        return p;
    }

    // Boxes and box flags of every instance made, by rank.
    std::string State() const {
        std::string s;
        for (const CInstance* i : m_made) {
            const float box[4] = {i->m_bboxLeft, i->m_bboxTop, i->m_bboxRight, i->m_bboxBottom};
            char bytes[sizeof box + 1];
            std::memcpy(bytes, box, sizeof box);
            bytes[sizeof box] =
                static_cast<char>(((i->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) ? 1 : 0) |
                                  ((i->m_instanceFlags & INSTANCE_FLAG_PRECISE) ? 2 : 0));
            s.append(bytes, sizeof bytes);
        }
        return s;
    }

    Create m_create;
    std::vector<CObject*> m_objects;
    std::mt19937 m_random;
    std::vector<CInstance*> m_made;
    std::map<const CInstance*, int32_t> m_rank;
};

}  // namespace point_index_test

using CollisionPointIndexTest = point_index_test::Fixture;
using point_index_test::RandomWorld;
using point_index_test::Transcript;
using point_index_test::kStateBytes;

// The queries and the walk they are defined by, over the same random worlds
// (both collision modes): every answer, every list and every box left behind
// must agree. Several instances hold most points, so an answer out of list
// order, a member left out or a box refresh skipped shows.
TEST_F(CollisionPointIndexTest, QueriesAgreeWithThePlainWalkOverRandomWorlds) {
    const RandomWorld::Create make = [this](CObject* o, float x, float y) { return Create(o, x, y); };
    for (const bool compat : {false, true}) {
        SetCompat(compat);
        for (const uint32_t seed : {1u, 7u, 2024u}) {
            SCOPED_TRACE(std::string(compat ? "compat" : "exact") + " seed " + std::to_string(seed));
            const uint64_t answeredBefore = CollisionPointIndex_AnsweredCount();
            const Transcript walked = RandomWorld(make, Objects(), seed).Run(&Walk);
            ASSERT_EQ(CollisionPointIndex_AnsweredCount(), answeredBefore);
            // Each world starts without grids, nor the build pacing the
            // worlds before taught them.
            CollisionPointIndex_Reset();
            const Transcript asked = RandomWorld(make, Objects(), seed).Run(&Ask);
            // The grid answered a good share of them, or this compares walks.
            EXPECT_GT(CollisionPointIndex_AnsweredCount() - answeredBefore, asked.answers.size() / 4);
            ASSERT_EQ(walked.answers.size(), asked.answers.size());
            for (size_t q = 0; q < walked.answers.size(); ++q) {
                ASSERT_EQ(walked.answers[q], asked.answers[q]) << "query " << q;
                // Compared by instance, so a failure names the first that differs.
                const std::string& a = walked.states[q];
                const std::string& b = asked.states[q];
                ASSERT_EQ(a.size(), b.size()) << "query " << q;
                for (size_t k = 0; k < a.size(); k += kStateBytes) {
                    ASSERT_EQ(a.compare(k, kStateBytes, b, k, kStateBytes), 0)
                        << "box of instance " << k / kStateBytes << " after query " << q;
                }
            }
        }
    }
}

// Boxes recomputed without a change the lists hear of first (a rebuild of
// the collision tree after positions were written straight into the
// instances, as a state load does): the next query follows the new boxes,
// in list order, also where the grid had been built over the old ones.
TEST_F(CollisionPointIndexTest, BoxesRecomputedBehindTheListsAreFollowed) {
    std::vector<CInstance*> row;
    for (int i = 0; i < 40; ++i) row.push_back(Create(m_mid, static_cast<float>(i * 20), 0.0f));
    const auto at = [&](float x, float y) {
        return Query_CollisionPoint(nullptr, x, y, m_base->m_index, false, false, nullptr);
    };
    for (int k = 0; k < 3; ++k) ASSERT_EQ(at(205, 5), row[10]);  // the grid is built by now
    const uint64_t answered = CollisionPointIndex_AnsweredCount();
    ASSERT_EQ(at(5, 5), row[0]);
    ASSERT_EQ(CollisionPointIndex_AnsweredCount(), answered + 1);
    // Member 30 goes past the end of the row, member 35 within it.
    row[30]->m_x = 900;
    row[35]->m_x = 60;
    CollisionTree_Rebuild(false);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(at(905, 5), row[30]);
        EXPECT_EQ(at(605, 5), nullptr);  // member 30's old place
        EXPECT_EQ(at(65, 5), row[3]);
    }
    // Member 35 joins member 30, its box left dirty until a query meets it.
    Instance_SetPosition(row[35], 904, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(at(910, 5), row[30]);
    CollisionFoundList list;
    EXPECT_EQ(Query_CollisionPoint(nullptr, 910, 5, m_base->m_index, false, false, &list), nullptr);
    EXPECT_EQ(list, (CollisionFoundList{row[30], row[35]}));
}

// What a member's own collision work does to the grid built over its list:
// a place test it is put back from as it was found (instance_place), or a
// box recomputed to the same bits, leaves the grid answering; a move, a box
// left to be recomputed, a mask changed or a box recomputed to other bits
// lapse it. Either way every answer after is the walk's.
TEST_F(CollisionPointIndexTest, AMembersOwnCollisionWorkKeepsTheGridOnlyWhenNothingChanged) {
    struct Case {
        const char* name;
        std::function<void(std::vector<CInstance*>&)> act;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"instance_place there and back",
         [](std::vector<CInstance*>& row) { Query_InstancePlace(row[12], 243, 3, QUERY_TARGET_ALL, nullptr); }, true},
        {"instance_place on its own spot",
         [](std::vector<CInstance*>& row) { Query_InstancePlace(row[12], 240, 0, QUERY_TARGET_ALL, nullptr); }, true},
        {"box recomputed to the same bits", [](std::vector<CInstance*>& row) { Compute_BoundingBox(row[12], true); },
         true},
        {"place_empty leaves the box to be recomputed",
         [](std::vector<CInstance*>& row) { Query_PlaceEmpty(row[12], 243, 3, QUERY_TARGET_ALL); }, false},
        {"moved onto another member",
         [](std::vector<CInstance*>& row) { Instance_SetPosition(row[12], 404, 0); }, false},
        {"mask taken away", [](std::vector<CInstance*>& row) { Instance_SetMaskIndex(row[12], point_index_test::kEmpty); }, false},
        {"box recomputed after a straight write",
         [](std::vector<CInstance*>& row) {
             row[12]->m_x = 404;
             Compute_BoundingBox(row[12], true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::vector<CInstance*> row;
        for (int i = 0; i < 40; ++i) row.push_back(Create(i % 2 ? m_mid : m_leaf, static_cast<float>(i * 20), 0.0f));
        const auto probe = [&](float x, float y) { using point_index_test::Probe;
            return Probe{point_index_test::Shape::Point, x, y, x, y, m_base->m_index, false, false, false, nullptr};
        };
        for (int k = 0; k < 3; ++k) ASSERT_EQ(Ask(probe(245, 5), nullptr), row[12]);  // the grid is built by now
        c.act(row);
        // A kept grid answers the first query after at once; a lapsed one
        // leaves it to the walk.
        const uint64_t answered = CollisionPointIndex_AnsweredCount();
        EXPECT_EQ(Walk(probe(245, 5), nullptr), Ask(probe(245, 5), nullptr));
        EXPECT_EQ(CollisionPointIndex_AnsweredCount() == answered + 1, c.kept);
        for (const auto& [x, y] : std::vector<std::pair<float, float>>{{245, 5}, {410, 5}, {405, 5}, {5, 5}}) {
            CollisionFoundList walked, asked;
            EXPECT_EQ(Walk(probe(x, y), nullptr), Ask(probe(x, y), nullptr)) << x << "," << y;
            Walk(probe(x, y), &walked);
            Ask(probe(x, y), &asked);
            EXPECT_EQ(walked, asked) << x << "," << y;
        }
    }
}

// A list that changes every few queries stops paying for builds that lapse
// at once; once it holds still again the grid comes back. Every answer is
// the walk's throughout.
TEST_F(CollisionPointIndexTest, BuildsWaitLongerForAListThatKeepsChanging) {
    std::vector<CInstance*> row;
    for (int i = 0; i < 40; ++i) row.push_back(Create(m_mid, static_cast<float>(i * 20), 0.0f));
    const auto probe = [&](float x) {
        return point_index_test::Probe{point_index_test::Shape::Point, x, 5, x, 5, m_base->m_index, false, false, false,
                                       nullptr};
    };
    const auto answeredOver = [&](int changes, int queriesBetween) {
        const uint64_t before = CollisionPointIndex_AnsweredCount();
        for (int c = 0; c < changes; ++c) {
            Instance_SetPosition(row[39], 780.0f + static_cast<float>(c % 2), 0.0f);
            for (int q = 0; q < queriesBetween; ++q) {
                const float x = static_cast<float>(q * 97 % 800) + 5;
                EXPECT_EQ(Walk(probe(x), nullptr), Ask(probe(x), nullptr)) << "change " << c << " query " << q;
            }
        }
        return CollisionPointIndex_AnsweredCount() - before;
    };
    // Changing every third query: at first each change's second query
    // builds; the waits then grow past the stretches between changes.
    EXPECT_GE(answeredOver(4, 3), 2u);
    EXPECT_EQ(answeredOver(40, 3), 0u);
    // Holding still: a build comes once the wait is over, and stays.
    const uint64_t still = answeredOver(1, 200);
    EXPECT_GE(still, 200u - kGridMostQueriesWaited - 1);
}
