// The R-tree behind the collision tree: insert, move and query of 10,000
// boxes, side by side with Box2D's dynamic tree on the same boxes when Box2D
// is present.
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
constexpr int kBoxes = 10000;
constexpr float kRoom = 4000.0f;

struct Boxes {
    std::vector<Tree::Box> at;     // where the boxes start
    std::vector<Tree::Box> moved;  // each moved by a few pixels
    std::vector<Tree::Box> queries;
};

const Boxes& TestBoxes() {
    static const Boxes boxes = [] {
        Boxes b;
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> pos(0.0f, kRoom), size(8.0f, 64.0f), step(-4.0f, 4.0f);
        for (int i = 0; i < kBoxes; ++i) {
            const float x = pos(rng), y = pos(rng), w = size(rng), h = size(rng);
            b.at.push_back(Tree::Box{x, y, x + w, y + h});
            const float dx = step(rng), dy = step(rng);
            b.moved.push_back(Tree::Box{x + dx, y + dy, x + w + dx, y + h + dy});
            const float qx = pos(rng), qy = pos(rng);
            b.queries.push_back(Tree::Box{qx, qy, qx + 32, qy + 32});
        }
        return b;
    }();
    return boxes;
}

void Fill(Tree& tree, const std::vector<Tree::Box>& boxes) {
    for (int i = 0; i < kBoxes; ++i) {
        const Tree::Box& b = boxes[i];
        tree.Insert(b.minX, b.minY, b.maxX, b.maxY, i);
    }
}

void BM_RTreeInsert10k(benchmark::State& state) {
    const Boxes& boxes = TestBoxes();
    for (auto _ : state) {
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
    bool there = false;
    for (auto _ : state) {
        const std::vector<Tree::Box>& from = there ? boxes.moved : boxes.at;
        const std::vector<Tree::Box>& to = there ? boxes.at : boxes.moved;
        for (int i = 0; i < kBoxes; ++i) {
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
    for (auto _ : state) {
        uint64_t hits = 0;
        for (const Tree::Box& q : boxes.queries) {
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
    ids.clear();
    for (int i = 0; i < kBoxes; ++i) {
        ids.push_back(tree.CreateProxy(ToAabb(boxes[i]), reinterpret_cast<void*>(static_cast<intptr_t>(i))));
    }
}

void BM_Box2DInsert10k(benchmark::State& state) {
    const Boxes& boxes = TestBoxes();
    std::vector<int32> ids;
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
    bool there = false;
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

void BM_Box2DQuery10k(benchmark::State& state) {
    const Boxes& boxes = TestBoxes();
    b2DynamicTree tree;
    std::vector<int32> ids;
    FillBox2D(tree, ids, boxes.at);
    for (auto _ : state) {
        Box2DCounter counter;
        for (const Tree::Box& q : boxes.queries) tree.Query(&counter, ToAabb(q));
        benchmark::DoNotOptimize(counter.hits);
    }
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_Box2DQuery10k);
#endif

}  // namespace
