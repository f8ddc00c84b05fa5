// The R-tree behind the collision tree: insert, move and query of 10,000
// boxes, side by side with Box2D's dynamic tree on the same boxes when Box2D
// is present. Every row checks its tree first, untimed: each query finds
// exactly the boxes it overlaps (Box2D's tree, whose boxes are fattened, at
// least those).
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/object/rtree.h"

#ifdef VANTOR_BENCH_BOX2D
#include <box2d/b2_dynamic_tree.h>
#endif

namespace {

using Tree = RTree<intptr_t>;
// Also the number of queries, and the range of the data stored in the trees: box i is stored with
// the value i, which the checks compare.
constexpr int kBoxes = 10000;
constexpr float kRoom = 4000.0f;

// Entry i of `at` and of `moved` is the same box before and after its move; the queries have
// places of their own.
struct Boxes {
    std::vector<Tree::Box> at;     // where the boxes start
    std::vector<Tree::Box> moved;  // each moved by a few pixels
    std::vector<Tree::Box> queries;
};

const Boxes& TestBoxes() {
    // Built on first use and shared by all rows. The fixed seed gives both kinds of tree the same
    // boxes on every run.
    static const Boxes boxes = [] {
        Boxes b;
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> pos(0.0f, kRoom), size(8.0f, 64.0f), step(-4.0f, 4.0f);
        for (int i = 0; i < kBoxes; ++i) {
            // Separate declarators are evaluated from left to right, so the random numbers are
            // drawn in a set order, which function arguments would not guarantee.
            const float x = pos(rng), y = pos(rng), w = size(rng), h = size(rng);
            b.at.push_back(Tree::Box{x, y, x + w, y + h});
            const float dx = step(rng), dy = step(rng);
            // Both edges shift by the same step, so the size stays: a box from 100 to 120 with dx
            // = -3 becomes 97 to 117.
            b.moved.push_back(Tree::Box{x + dx, y + dy, x + w + dx, y + h + dy});
            const float qx = pos(rng), qy = pos(rng);
            // With boxes 36 wide on average, a 32-pixel query meets about 10000 * (32 + 36)² /
            // 4000² ≈ 3 of them.
            b.queries.push_back(Tree::Box{qx, qy, qx + 32, qy + 32});
        }
        return b;
    }();
    return boxes;
}

// The boxes each query overlaps, by looking at every box.
std::vector<std::vector<intptr_t>> Overlaps(const std::vector<Tree::Box>& boxes) {
    std::vector<std::vector<intptr_t>> found;
    for (const Tree::Box& q : TestBoxes().queries) {
        // A query without hits still gets its empty list, so the entry at k belongs to query k.
        std::vector<intptr_t>& hits = found.emplace_back();
        for (int i = 0; i < kBoxes; ++i) {
            const Tree::Box& b = boxes[static_cast<size_t>(i)];
            // Touching edges count: a box that ends at 100 overlaps a query that starts at 100.
            // The exact check needs the R-tree to hold to the same rule. Indexes go in ascending,
            // so each list is already sorted.
            if (b.minX <= q.maxX && b.maxX >= q.minX && b.minY <= q.maxY && b.maxY >= q.minY) hits.push_back(i);
        }
    }
    return found;
}

// Whether every query finds the boxes it overlaps: exactly those, or (with
// `atLeast`) at least those; `query(q, out)` lists what the tree finds.
template <class Query>
bool FindsOverlaps(const std::vector<Tree::Box>& boxes, bool atLeast, Query&& query) {
    // The expected lists cost 10,000 x 10,000 = 100 million box tests, so this belongs outside the
    // timed loops.
    const std::vector<std::vector<intptr_t>> want = Overlaps(boxes);
    std::vector<intptr_t> got;
    for (size_t k = 0; k < want.size(); ++k) {
        got.clear();
        query(TestBoxes().queries[k], got);
        // A tree reports hits in its own order. Both the equality test and std::includes need them
        // sorted like the expected list.
        std::sort(got.begin(), got.end());
        // With {3, 9} expected, {3, 7, 9} passes as "at least" but fails the exact test, as would
        // a hit reported twice.
        if (atLeast ? !std::includes(got.begin(), got.end(), want[k].begin(), want[k].end()) : got != want[k])
            return false;
    }
    return true;
}

bool TreeFindsOverlaps(const Tree& tree, const std::vector<Tree::Box>& boxes) {
    // The size is compared first, which also notices a lost or extra box that no query touches.
    return tree.Size() == kBoxes && FindsOverlaps(boxes, false, [&tree](const Tree::Box& q, std::vector<intptr_t>& out) {
               tree.SearchEach(q.minX, q.minY, q.maxX, q.maxY, [&out](intptr_t data) {
                   out.push_back(data);
                   // True keeps the search going; stopping at the first hit would leave the list
                   // short.
                   return true;
               });
           });
}

// Hands `right` back so that the caller can return at once after the error is set.
bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

void Fill(Tree& tree, const std::vector<Tree::Box>& boxes) {
    for (int i = 0; i < kBoxes; ++i) {
        const Tree::Box& b = boxes[i];
        tree.Insert(b.minX, b.minY, b.maxX, b.maxY, i);
    }
}

void BM_RTreeInsert10k(benchmark::State& state) {
    const Boxes& boxes = TestBoxes();
    {
        // A scope of its own, so the checked tree is gone before the timing starts.
        Tree tree;
        Fill(tree, boxes.at);
        if (!Check(state, TreeFindsOverlaps(tree, boxes.at), "the filled tree does not find the boxes")) return;
    }
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the time covers the tree's teardown as well as
        // its inserts.
        Tree tree;
        Fill(tree, boxes.at);
        benchmark::DoNotOptimize(tree.RootLevel());
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_RTreeInsert10k);

// Every box moves a few pixels and back: out under its old box, in with the new.
void BM_RTreeMove10k(benchmark::State& state) {
    const Boxes& boxes = TestBoxes();
    Tree tree;
    Fill(tree, boxes.at);
    {
        // The first move is made untimed for the check and leaves the boxes at `moved`, which is
        // why `there` starts as true.
        for (int i = 0; i < kBoxes; ++i) {
            tree.Remove(boxes.at[i], i);
            tree.Insert(boxes.moved[i].minX, boxes.moved[i].minY, boxes.moved[i].maxX, boxes.moved[i].maxY, i);
        }
        if (!Check(state, TreeFindsOverlaps(tree, boxes.moved), "the moved boxes are not found where they went"))
            return;
    }
    bool there = true;
    for (auto _ : state) {
        const std::vector<Tree::Box>& from = there ? boxes.moved : boxes.at;
        const std::vector<Tree::Box>& to = there ? boxes.at : boxes.moved;
        for (int i = 0; i < kBoxes; ++i) {
            // The removal is given the box under which the entry was inserted, so `from` must be
            // where the last iteration left the boxes; flipping `there` keeps that true.
            tree.Remove(from[i], i);
            tree.Insert(to[i].minX, to[i].minY, to[i].maxX, to[i].maxY, i);
        }
        there = !there;
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_RTreeMove10k);

void BM_RTreeQuery10k(benchmark::State& state) {
    const Boxes& boxes = TestBoxes();
    Tree tree;
    Fill(tree, boxes.at);
    if (!Check(state, TreeFindsOverlaps(tree, boxes.at), "the queries do not find the boxes they overlap")) return;
    for (auto _ : state) {
        uint64_t hits = 0;
        for (const Tree::Box& q : boxes.queries) {
            // Search returns its number of hits; the callback only tells it to go on.
            hits += tree.Search(
                q.minX, q.minY, q.maxX, q.maxY, [](intptr_t, void*) { return true; }, nullptr);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_RTreeQuery10k);

#ifdef VANTOR_BENCH_BOX2D
b2AABB ToAabb(const Tree::Box& b) {
    b2AABB aabb;
    aabb.lowerBound.Set(b.minX, b.minY);
    aabb.upperBound.Set(b.maxX, b.maxY);
    return aabb;
}

void FillBox2D(b2DynamicTree& tree, std::vector<int32>& ids, const std::vector<Tree::Box>& boxes) {
    // Emptied but not shrunk, so repeated fills reuse the memory. Afterwards ids[i] is the proxy
    // of box i.
    ids.clear();
    for (int i = 0; i < kBoxes; ++i) {
        // The index travels as the proxy's user data, in pointer form, and Box2DLister turns it
        // back.
        ids.push_back(tree.CreateProxy(ToAabb(boxes[i]), reinterpret_cast<void*>(static_cast<intptr_t>(i))));
    }
}

// Whether Box2D's tree finds at least the boxes each query overlaps.
bool Box2DFindsOverlaps(b2DynamicTree& tree, const std::vector<Tree::Box>& boxes);

void BM_Box2DInsert10k(benchmark::State& state) {
    const Boxes& boxes = TestBoxes();
    std::vector<int32> ids;
    {
        b2DynamicTree tree;
        FillBox2D(tree, ids, boxes.at);
        if (!Check(state, Box2DFindsOverlaps(tree, boxes.at), "Box2D's tree does not find the boxes")) return;
    }
    for (auto _ : state) {
        b2DynamicTree tree;
        FillBox2D(tree, ids, boxes.at);
        benchmark::DoNotOptimize(tree.GetHeight());
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_Box2DInsert10k);

void BM_Box2DMove10k(benchmark::State& state) {
    const Boxes& boxes = TestBoxes();
    b2DynamicTree tree;
    std::vector<int32> ids;
    FillBox2D(tree, ids, boxes.at);
    for (int i = 0; i < kBoxes; ++i) {
        // MoveProxy stretches the fattened box along this displacement, and leaves the tree alone
        // while the new box still fits the old fattened one. A move here can therefore cost less
        // than the R-tree's remove and insert.
        const b2Vec2 displacement(boxes.moved[i].minX - boxes.at[i].minX, boxes.moved[i].minY - boxes.at[i].minY);
        tree.MoveProxy(ids[i], ToAabb(boxes.moved[i]), displacement);
    }
    if (!Check(state, Box2DFindsOverlaps(tree, boxes.moved), "Box2D's moved boxes are not found where they went"))
        return;
    bool there = true;
    for (auto _ : state) {
        const std::vector<Tree::Box>& from = there ? boxes.moved : boxes.at;
        const std::vector<Tree::Box>& to = there ? boxes.at : boxes.moved;
        for (int i = 0; i < kBoxes; ++i) {
            const b2Vec2 displacement(to[i].minX - from[i].minX, to[i].minY - from[i].minY);
            tree.MoveProxy(ids[i], ToAabb(to[i]), displacement);
        }
        there = !there;
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_Box2DMove10k);

struct Box2DCounter {
    uint64_t hits = 0;
    bool QueryCallback(int32) {
        ++hits;
        return true;
    }
};

// Lists the boxes (their indexes, the proxies' user data) a query finds.
struct Box2DLister {
    // Both pointers are borrowed; the lister lives only for one query.
    const b2DynamicTree* tree;
    std::vector<intptr_t>* out;
    bool QueryCallback(int32 proxy) {
        out->push_back(reinterpret_cast<intptr_t>(tree->GetUserData(proxy)));
        return true;
    }
};

bool Box2DFindsOverlaps(b2DynamicTree& tree, const std::vector<Tree::Box>& boxes) {
    return FindsOverlaps(boxes, true, [&tree](const Tree::Box& q, std::vector<intptr_t>& out) {
        Box2DLister lister{&tree, &out};
        tree.Query(&lister, ToAabb(q));
    });
}

void BM_Box2DQuery10k(benchmark::State& state) {
    const Boxes& boxes = TestBoxes();
    b2DynamicTree tree;
    std::vector<int32> ids;
    FillBox2D(tree, ids, boxes.at);
    if (!Check(state, Box2DFindsOverlaps(tree, boxes.at), "Box2D's queries do not find the boxes they overlap")) return;
    for (auto _ : state) {
        // The count may exceed the R-tree's for the same queries, since Box2D tests the fattened
        // boxes.
        Box2DCounter counter;
        for (const Tree::Box& q : boxes.queries) tree.Query(&counter, ToAabb(q));
        benchmark::DoNotOptimize(counter.hits);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_Box2DQuery10k);
#endif

}  // namespace
