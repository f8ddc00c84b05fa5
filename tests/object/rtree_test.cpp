// The R-tree: structure after inserts, splits, removals and root changes;
// random insert/move/remove sequences checked against a brute-force list.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/rtree.h"

namespace {

using Tree = RTree<int32_t>;
using Box = Tree::Box;

bool Overlap(const Box& a, const Box& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

std::vector<int32_t> Found(const Tree& tree, const Box& q) {
    std::vector<int32_t> found;
    tree.Search(
        q.minX, q.minY, q.maxX, q.maxY,
        [](int32_t id, void* context) {
            static_cast<std::vector<int32_t>*>(context)->push_back(id);
            return true;
        },
        &found);
    return found;
}

std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

void Insert(Tree& tree, const Box& b, int32_t id) { tree.Insert(b.minX, b.minY, b.maxX, b.maxY, id); }

// Ten unit boxes in a row, 10 apart.
Box RowBox(int32_t i) { return Box{i * 10.0f, 0, i * 10.0f + 1, 1}; }

TEST(RTreeTest, SharedEdgesAndCornersCountAsOverlap) {
    Tree tree;
    Insert(tree, Box{0, 0, 10, 10}, 1);
    struct Case {
        const char* name;
        Box query;
        size_t found;
    } cases[] = {
        {"right edge", {10, 2, 20, 3}, 1},  {"bottom edge", {2, 10, 3, 20}, 1}, {"corner", {10, 10, 11, 11}, 1},
        {"left corner", {-5, -5, 0, 0}, 1}, {"gap", {10.001f, 0, 12, 1}, 0},   {"point inside", {5, 5, 5, 5}, 1},
        {"above", {0, -3, 10, -0.5f}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(tree, c.query).size(), c.found) << c.name;
}

// Every edge of an entry and of a query from signed zeros, NaN, the
// infinities and plain numbers: a one-entry tree finds the entry exactly
// when the four edge tests hold (a NaN edge fails its test, -0 equals 0).
TEST(RTreeTest, EdgeTestsHoldForSignedZerosNaNAndInfinities) {
    const float inf = std::numeric_limits<float>::infinity();
    const float edges[] = {-inf, -0.0f, 0.0f, 1.0f, inf, std::numeric_limits<float>::quiet_NaN()};
    std::vector<Box> boxes;
    for (float a : edges)
        for (float b : edges)
            for (float c : edges)
                for (float d : edges) boxes.push_back(Box{a, b, c, d});
    for (const Box& entry : boxes) {
        Tree tree;
        Insert(tree, entry, 1);
        for (const Box& q : boxes) {
            const bool found = tree.Search(q.minX, q.minY, q.maxX, q.maxY, nullptr, nullptr) == 1;
            if (found != Overlap(entry, q)) {
                ADD_FAILURE() << "entry " << entry.minX << " " << entry.minY << " " << entry.maxX << " "
                              << entry.maxY << " query " << q.minX << " " << q.minY << " " << q.maxX << " " << q.maxY;
                return;
            }
        }
    }
}

TEST(RTreeTest, SingleLeafRootStaysAnEmptyLeafAfterTheLastRemoval) {
    Tree tree;
    Insert(tree, Box{0, 0, 1, 1}, 1);
    Insert(tree, Box{5, 5, 6, 6}, 2);
    EXPECT_EQ(tree.RootLevel(), 0);
    EXPECT_EQ(Found(tree, Box{0, 0, 6, 6}), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(tree.Remove(Box{0, 0, 1, 1}, 1));
    EXPECT_FALSE(tree.Remove(Box{0, 0, 1, 1}, 1));
    EXPECT_TRUE(tree.Remove(Box{5, 5, 6, 6}, 2));
    EXPECT_EQ(tree.RootLevel(), 0);
    EXPECT_EQ(tree.RootCount(), 0);
    EXPECT_EQ(tree.Size(), 0);
    EXPECT_EQ(tree.NodesInUse(), 1);
    EXPECT_EQ(Found(tree, Box{-100, -100, 100, 100}).size(), 0u);
    EXPECT_EQ(tree.Validate(), "");
}

TEST(RTreeTest, SeventhEntrySplitsTheRootIntoTwoLeaves) {
    Tree tree;
    for (int32_t i = 0; i < 7; ++i) Insert(tree, RowBox(i), i);
    EXPECT_EQ(tree.RootLevel(), 1);
    const std::vector<int32_t> counts = tree.RootChildCounts();
    ASSERT_EQ(counts.size(), 2u);
    for (int32_t count : counts) {
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 5);
    }
    EXPECT_EQ(counts[0] + counts[1], 7);
    EXPECT_EQ(tree.Validate(), "");
    const Box cover = tree.Cover();
    EXPECT_EQ(cover.minX, 0);
    EXPECT_EQ(cover.maxX, 61);
}

TEST(RTreeTest, UnderfullLeafDissolvesAndTheRootCollapsesToItsOnlyChild) {
    Tree tree;
    for (int32_t i = 0; i < 7; ++i) Insert(tree, RowBox(i), i);
    ASSERT_EQ(tree.RootLevel(), 1);
    // Remove from the left until the smaller leaf has fewer than 2 entries;
    // its last entry must come back through the re-insertion.
    int32_t removed = 0;
    while (tree.RootLevel() == 1) {
        ASSERT_TRUE(tree.Remove(RowBox(removed), removed));
        ++removed;
        ASSERT_EQ(tree.Validate(), "") << "after removing " << removed;
    }
    EXPECT_EQ(tree.RootLevel(), 0);
    EXPECT_EQ(tree.NodesInUse(), 1);
    std::vector<int32_t> rest;
    for (int32_t i = removed; i < 7; ++i) rest.push_back(i);
    EXPECT_EQ(Sorted(Found(tree, Box{-1000, -1000, 1000, 1000})), rest);
}

TEST(RTreeTest, RemovalLooksOnlyUnderTheGivenBoxUnlessAskedForAnywhere) {
    Tree tree;
    for (int32_t i = 0; i < 40; ++i) Insert(tree, RowBox(i), i);
    // A stale box that misses the entry: not found, the tree untouched.
    EXPECT_FALSE(tree.Remove(Box{-50, -50, -40, -40}, 17));
    EXPECT_EQ(tree.Size(), 40);
    EXPECT_TRUE(tree.RemoveAnywhere(17));
    EXPECT_EQ(tree.Size(), 39);
    EXPECT_FALSE(tree.RemoveAnywhere(17));
    EXPECT_EQ(Found(tree, RowBox(17)).size(), 0u);
    EXPECT_EQ(tree.Validate(), "");
}

TEST(RTreeTest, SearchStopsWhenTheCallbackSaysSoAndCountsTheStoppingEntry) {
    Tree tree;
    for (int32_t i = 0; i < 30; ++i) Insert(tree, Box{0, 0, 1, 1}, i);
    struct Stop {
        int32_t after;
        int32_t seen = 0;
    };
    for (int32_t after : {1, 5, 29, 30, 100}) {
        Stop stop{after};
        const uint32_t met = tree.Search(
            0, 0, 1, 1,
            [](int32_t, void* context) {
                Stop* s = static_cast<Stop*>(context);
                return ++s->seen < s->after;
            },
            &stop);
        EXPECT_EQ(met, static_cast<uint32_t>(std::min(after, 30))) << after;
        EXPECT_EQ(stop.seen, std::min(after, 30)) << after;
    }
    EXPECT_EQ(tree.Search(0, 0, 1, 1, nullptr, nullptr), 30u);
}

TEST(RTreeTest, FreedNodesAreReusedBeforeNewBlocksAreTaken) {
    Tree tree(4);  // small blocks so that several are needed
    for (int32_t round = 0; round < 3; ++round) {
        for (int32_t i = 0; i < 200; ++i) Insert(tree, RowBox(i), i);
        const int32_t inUse = tree.NodesInUse();
        EXPECT_GT(inUse, 40);
        for (int32_t i = 0; i < 200; ++i) ASSERT_TRUE(tree.Remove(RowBox(i), i));
        EXPECT_EQ(tree.NodesInUse(), 1) << round;
        EXPECT_EQ(tree.Validate(), "");
    }
}

// A cleared tree is an empty one that takes its own blocks again: filled
// anew, it finds exactly the new entries and needs no block beyond those it
// had, and a larger filling still adds blocks.
TEST(RTreeTest, AClearedTreeIsEmptyAndFillsItsOwnBlocksAgain) {
    Tree tree(4);
    for (int32_t i = 0; i < 200; ++i) Insert(tree, RowBox(i), i);
    const int32_t blocks = tree.BlockCount();
    ASSERT_GT(blocks, 10);
    tree.Clear();
    EXPECT_EQ(tree.Size(), 0);
    EXPECT_EQ(tree.NodesInUse(), 1);
    EXPECT_EQ(tree.RootLevel(), 0);
    EXPECT_EQ(tree.Search(-1e9f, -1e9f, 1e9f, 1e9f, nullptr, nullptr), 0u);
    EXPECT_EQ(tree.Validate(), "");

    // The same count of other entries, some removed again.
    for (int32_t i = 0; i < 200; ++i) Insert(tree, Box{float(i), 50, float(i) + 0.5f, 51}, 1000 + i);
    for (int32_t i = 0; i < 200; i += 3) ASSERT_TRUE(tree.Remove(Box{float(i), 50, float(i) + 0.5f, 51}, 1000 + i));
    EXPECT_EQ(tree.BlockCount(), blocks);
    EXPECT_EQ(tree.Validate(), "");
    EXPECT_TRUE(Found(tree, Box{0, 0, 2000, 1}).empty()) << "no entry from before the clear";
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 200; ++i)
        if (i % 3 != 0 && i >= 10 && i <= 20) expected.push_back(1000 + i);
    EXPECT_EQ(Sorted(Found(tree, Box{10, 0, 20, 100})), expected);

    tree.Clear();
    for (int32_t i = 0; i < 600; ++i) Insert(tree, RowBox(i), i);
    EXPECT_GT(tree.BlockCount(), blocks);
    EXPECT_EQ(tree.Size(), 600);
    EXPECT_EQ(tree.Validate(), "");
    EXPECT_EQ(Sorted(Found(tree, Box{0, 0, 25, 1})), (std::vector<int32_t>{0, 1, 2}));
}

// Degenerate boxes must not break the split: infinities make every area
// difference undefined.
TEST(RTreeTest, InfiniteBoxesStillSplitAndStayFindable) {
    const float inf = std::numeric_limits<float>::infinity();
    Tree tree;
    for (int32_t i = 0; i < 20; ++i) {
        Insert(tree, i % 2 ? Box{-inf, -inf, inf, inf} : Box{-inf, 0, static_cast<float>(i), 1}, i);
    }
    EXPECT_EQ(tree.Validate(), "");
    EXPECT_EQ(Found(tree, Box{0, 0, 0, 0}).size(), 20u);
    for (int32_t i = 0; i < 20; ++i) EXPECT_TRUE(tree.RemoveAnywhere(i)) << i;
    EXPECT_EQ(tree.Validate(), "");
}

struct Profile {
    const char* name;
    uint32_t seed;
    int32_t steps;
    int32_t grid;     // coordinates 0..grid
    int32_t maxSize;  // box sides 0..maxSize
    int32_t population;
};

// Random insert, move and remove sequences on a small integer grid (so edges
// touch often), checked after every step against a brute-force list.
TEST(RTreeTest, RandomSequencesKeepTheInvariantsAndAgreeWithABruteForceList) {
    const Profile profiles[] = {
        {"sparse points", 1u, 3000, 400, 0, 60},
        {"dense small boxes", 7u, 4000, 40, 6, 150},
        {"large overlapping boxes", 42u, 3000, 100, 60, 80},
        {"many entries", 1234u, 6000, 1000, 20, 700},
    };
    for (const Profile& p : profiles) {
        SCOPED_TRACE(p.name);
        std::mt19937 rng(p.seed);
        auto pick = [&](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n + 1)); };
        auto randomBox = [&]() {
            const float x = static_cast<float>(pick(p.grid)), y = static_cast<float>(pick(p.grid));
            return Box{x, y, x + static_cast<float>(pick(p.maxSize)), y + static_cast<float>(pick(p.maxSize))};
        };
        Tree tree(16);
        std::map<int32_t, Box> brute;
        int32_t nextId = 0;
        for (int32_t step = 0; step < p.steps; ++step) {
            const uint32_t op = rng() % 10;
            if (brute.empty() || (op < 4 && static_cast<int32_t>(brute.size()) < p.population)) {
                const Box b = randomBox();
                Insert(tree, b, nextId);
                brute[nextId++] = b;
            } else {
                auto it = brute.begin();
                std::advance(it, rng() % brute.size());
                ASSERT_TRUE(tree.Remove(it->second, it->first)) << "step " << step;
                if (op < 8) {  // move: out under the old box, in with the new one
                    it->second = randomBox();
                    Insert(tree, it->second, it->first);
                } else {
                    brute.erase(it);
                }
            }
            ASSERT_EQ(tree.Validate(), "") << "step " << step;
            ASSERT_EQ(tree.Size(), static_cast<int32_t>(brute.size()));
            for (int32_t q = 0; q < 3; ++q) {
                const Box query = randomBox();
                std::vector<int32_t> expected;
                for (const auto& [id, b] : brute) {
                    if (Overlap(b, query)) expected.push_back(id);
                }
                const std::vector<int32_t> found = Found(tree, query);
                ASSERT_EQ(Sorted(found), expected) << "step " << step;
                ASSERT_EQ(tree.Search(query.minX, query.minY, query.maxX, query.maxY, nullptr, nullptr),
                          expected.size());
            }
        }
        // Empty it completely: the root is an empty leaf again.
        for (const auto& [id, b] : brute) ASSERT_TRUE(tree.Remove(b, id));
        EXPECT_EQ(tree.Size(), 0);
        EXPECT_EQ(tree.RootLevel(), 0);
        EXPECT_EQ(tree.NodesInUse(), 1);
    }
}

// The order in which searches meet the entries is visible to scripts (the
// collision lists, instance_place, with over a collision): the tree's choices
// (branch picks and their ties, splits, removals, re-insertions) must keep
// every order as it was. Each profile's sequence of inserts, moves (out
// under the old box, in with the new), moves to the same box and removals is
// followed by a search of the whole tree and a query box after every step;
// every id met, in order, is folded into a hash recorded from the tree's
// first form. Boxes include points, lines, shared edges, signed zeros and
// infinite edges, where the picks tie.
TEST(RTreeTest, SearchOrdersAfterRandomSequencesStayAsRecorded) {
    struct OrderCase {
        Profile p;
        bool specialEdges;  // some edges -0, or infinite
        uint64_t hash;
    } cases[] = {
        {{"sparse points", 1u, 3000, 400, 0, 60}, false, 765034948016398422ull},
        {{"dense small boxes", 7u, 4000, 40, 6, 150}, false, 17309961777536262806ull},
        {{"large overlapping boxes", 42u, 3000, 100, 60, 80}, false, 8214087159793353874ull},
        {{"many entries", 1234u, 6000, 1000, 20, 700}, false, 14378451564559591223ull},
        {{"lines and ties", 99u, 4000, 12, 3, 200}, true, 16118635899983589945ull},
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (const OrderCase& c : cases) {
        const Profile& p = c.p;
        SCOPED_TRACE(p.name);
        std::mt19937 rng(p.seed);
        auto pick = [&](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n + 1)); };
        auto edge = [&](float v) {
            if (!c.specialEdges) return v;
            switch (rng() % 16) {
                case 0: return v == 0.0f ? -0.0f : v;
                case 1: return -kInf;
                case 2: return kInf;
                default: return v;
            }
        };
        auto randomBox = [&]() {
            const float x = static_cast<float>(pick(p.grid)), y = static_cast<float>(pick(p.grid));
            Box b{edge(x), edge(y), edge(x + static_cast<float>(pick(p.maxSize))),
                  edge(y + static_cast<float>(pick(p.maxSize)))};
            if (!(b.minX <= b.maxX)) std::swap(b.minX, b.maxX);
            if (!(b.minY <= b.maxY)) std::swap(b.minY, b.maxY);
            return b;
        };
        uint64_t hash = 1469598103934665603ull;
        auto fold = [&](const std::vector<int32_t>& ids) {
            for (int32_t id : ids) hash = (hash ^ static_cast<uint32_t>(id + 1)) * 1099511628211ull;
            hash = (hash ^ 0xFFFFu) * 1099511628211ull;
        };
        Tree tree(16);
        std::map<int32_t, Box> live;
        int32_t nextId = 0;
        for (int32_t step = 0; step < p.steps; ++step) {
            const uint32_t op = rng() % 10;
            if (live.empty() || (op < 4 && static_cast<int32_t>(live.size()) < p.population)) {
                const Box b = randomBox();
                Insert(tree, b, nextId);
                live[nextId++] = b;
            } else {
                auto it = live.begin();
                std::advance(it, rng() % live.size());
                ASSERT_TRUE(tree.Remove(it->second, it->first)) << "step " << step;
                if (op < 6) {  // moved
                    it->second = randomBox();
                    Insert(tree, it->second, it->first);
                } else if (op < 8) {  // re-entered with the same box
                    Insert(tree, it->second, it->first);
                } else {
                    live.erase(it);
                }
            }
            fold(Found(tree, Box{-kInf, -kInf, kInf, kInf}));
            fold(Found(tree, randomBox()));
        }
        ASSERT_EQ(tree.Validate(), "");
        EXPECT_EQ(hash, c.hash);
    }
}

}  // namespace
