// RTree: a two-dimensional R-tree over float boxes (Guttman's tree with the
// quadratic split), the spatial index behind the collision tree.
//
// Conventions
// - A node holds at most kMaxBranches and, except the root, at least
//   kMinBranches branches; leaves are level 0 and a parent is one level above
//   its children, so every leaf lies at the same depth.
// - Boxes are (minX, minY, maxX, maxY); two boxes overlap when they share at
//   least a point, so touching edges and corners count.
// - The tree never looks inside the data of a leaf entry; entries are told
//   apart by comparing the data with ==.
// - Nodes come from a pool of fixed-size blocks; freed nodes go to a free
//   list and are reused; blocks are returned only when the tree is destroyed,
//   and then a few are kept for the next tree of the same block size, so
//   rebuilding a tree does not touch fresh memory again; a cleared tree
//   keeps all of its blocks. Inserting and removing allocate nothing beyond
//   the node blocks.
// - Searches run depth first, branches in index order. The callback must not
//   change the tree it is called from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

template <class Data>
class RTree {
public:
    static constexpr int kMaxBranches = 6;
    static constexpr int kMinBranches = 2;
    // Levels a tree can reach: every level below the root at least doubles
    // the entries, and the size is an int32_t.
    static constexpr int kMostLevels = 32;

    struct Box {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    // Returns true to go on, false to end the whole search.
    using SearchCallback = bool (*)(Data data, void* context);

    explicit RTree(int32_t nodesPerBlock = 1024) : m_nodesPerBlock(nodesPerBlock > 0 ? nodesPerBlock : 1) {
        m_root = AllocNode();
        m_root->level = 0;
    }
    ~RTree() {
        for (Node* block : m_blocks) ReleaseBlock(block, m_nodesPerBlock);
    }
    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    // Empties the tree. Its node blocks stay with it, taken again node by
    // node as entries come: a tree rebuilt from scratch (the collision tree
    // after many removals) takes no new memory.
    void Clear() {
        m_size = 0;
        m_freeList = nullptr;
        m_filling = 0;
        m_usedInFilling = 0;
        m_nodesInUse = 0;
        m_orphanCount = 0;
        m_root = AllocNode();
        m_root->level = 0;
    }

    // Adds one leaf entry.
    void Insert(float minX, float minY, float maxX, float maxY, Data data) {
        Branch branch;
        branch.box = Box{minX, minY, maxX, maxY};
        branch.data = data;
        InsertAtLevel(branch, 0);
        ++m_size;
    }

    // Removes the first leaf entry holding `data`, looking only below branches
    // whose boxes overlap `box`. False when no such entry was reached.
    bool Remove(const Box& box, Data data) { return RemoveEntry(&box, data); }
    // The same over the whole tree, whatever the boxes.
    bool RemoveAnywhere(Data data) { return RemoveEntry(nullptr, data); }

    // Calls callback(data, context) for every entry whose box overlaps the
    // given one until it returns false; the number of overlapping entries met,
    // the one that ended the search included. A null callback only counts.
    uint32_t Search(float minX, float minY, float maxX, float maxY, SearchCallback callback,
                    void* context) const {
        return SearchEach(minX, minY, maxX, maxY,
                          [callback, context](Data data) { return callback == nullptr || callback(data, context); });
    }
    // The same with a visitor called inline: visit(data) returns false to end
    // the search.
    template <class Visit>
    uint32_t SearchEach(float minX, float minY, float maxX, float maxY, const Visit& visit) const {
        const SearchBox box(Box{minX, minY, maxX, maxY});
        uint32_t met = 0;
        SearchNode(m_root, box, met, visit);
        return met;
    }

    // The union of the root's branch boxes (all zero for an empty tree).
    Box Cover() const { return NodeCover(m_root); }

    int32_t Size() const { return m_size; }
    int32_t RootLevel() const { return m_root->level; }
    int32_t RootCount() const { return m_root->count; }
    // Nodes handed out by the pool and not returned (tests).
    int32_t NodesInUse() const { return m_nodesInUse; }
    // Node blocks the tree holds (tests).
    int32_t BlockCount() const { return static_cast<int32_t>(m_blocks.size()); }
    // Branch counts of the root's children, in branch order (tests).
    std::vector<int32_t> RootChildCounts() const {
        std::vector<int32_t> counts;
        if (m_root->level > 0) {
            for (int i = 0; i < m_root->count; ++i) counts.push_back(m_root->branches[i].child->count);
        }
        return counts;
    }

    // Checks the structure: branch counts, levels, branch boxes equal to the
    // cover of their children and the entry count. Empty when everything holds, else what
    // is wrong first.
    std::string Validate() const {
        std::string why;
        int32_t entries = 0;
        ValidateNode(m_root, true, entries, why);
        if (why.empty() && entries != m_size) {
            why = "entry count " + std::to_string(entries) + " differs from size " + std::to_string(m_size);
        }
        return why;
    }

private:
    struct Node;
    struct Branch {
        Box box;
        union {
            Node* child;  // internal nodes
            Data data;    // leaves
        };
        Branch() : child(nullptr) {}
    };
    struct Node {
        int32_t count = 0;
        int32_t level = -1;
        Branch branches[kMaxBranches];
    };
    static_assert(std::is_trivially_copyable_v<Node> && std::is_trivially_destructible_v<Node>);

    static bool Overlap(const Box& a, const Box& b) {
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    }
    // A search's box as the overlap test of every branch reads it. With SSE2
    // it is kept as (maxX, maxY, -minX, -minY): a branch box with its maxima
    // negated meets it when all four lanes compare less or equal, which is
    // Overlap's four tests (a NaN fails either way, -0 and 0 compare equal).
    struct SearchBox {
#if defined(__SSE2__)
        explicit SearchBox(const Box& b) : bounds(_mm_setr_ps(b.maxX, b.maxY, -b.minX, -b.minY)) {}
        bool Meets(const Box& other) const {
            static_assert(sizeof(Box) == 4 * sizeof(float), "a box is its four edges");
            const __m128 negateMaxima = _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f);
            const __m128 edges = _mm_xor_ps(_mm_loadu_ps(&other.minX), negateMaxima);
            return _mm_movemask_ps(_mm_cmple_ps(edges, bounds)) == 0xF;
        }
        __m128 bounds;
#else
        explicit SearchBox(const Box& b) : box(b) {}
        bool Meets(const Box& other) const { return Overlap(box, other); }
        Box box;
#endif
    };
    static Box Union(const Box& a, const Box& b) {
        return Box{a.minX < b.minX ? a.minX : b.minX, a.minY < b.minY ? a.minY : b.minY,
                   a.maxX > b.maxX ? a.maxX : b.maxX, a.maxY > b.maxY ? a.maxY : b.maxY};
    }
    static float Area(const Box& b) { return (b.maxX - b.minX) * (b.maxY - b.minY); }
    static bool Encloses(const Box& outer, const Box& inner) {
        return outer.minX <= inner.minX && outer.minY <= inner.minY && outer.maxX >= inner.maxX &&
               outer.maxY >= inner.maxY;
    }
    static Box NodeCover(const Node* node) {
        if (node->count == 0) return Box{};
        Box cover = node->branches[0].box;
        for (int i = 1; i < node->count; ++i) cover = Union(cover, node->branches[i].box);
        return cover;
    }

    // --- node pool ---
    Node* AllocNode() {
        Node* node;
        if (m_freeList) {
            node = m_freeList;
            m_freeList = node->branches[0].child;
        } else {
            // Raw storage: a node is set up when it is taken, so a new block
            // is not written through up front (Node is an implicit-lifetime
            // type: trivially copyable with a trivial destructor).
            if (m_filling == m_blocks.size()) {
                m_blocks.push_back(TakeBlock(m_nodesPerBlock));
                m_usedInFilling = 0;
            }
            node = &m_blocks[m_filling][m_usedInFilling];
            if (++m_usedInFilling == m_nodesPerBlock) {
                ++m_filling;
                m_usedInFilling = 0;
            }
        }
        node->count = 0;
        node->level = -1;
        ++m_nodesInUse;
        return node;
    }
    // Blocks given back by destroyed trees, at most kSpareNodes nodes' worth,
    // kept for the next tree of the same block size. The keeper is made once
    // and never destroyed, so trees destroyed at program exit can still give
    // their blocks back.
    static constexpr int32_t kSpareNodes = 16384;
    static constexpr int kSpareBlocks = 64;
    struct SpareBlocks {
        std::mutex lock;
        Node* blocks[kSpareBlocks] = {};
        int32_t sizes[kSpareBlocks] = {};
        int count = 0;
        int32_t nodes = 0;
    };
    static SpareBlocks& Spares() {
        static SpareBlocks* spares = new SpareBlocks();
        return *spares;
    }
    static Node* TakeBlock(int32_t nodesPerBlock) {
        SpareBlocks& spares = Spares();
        {
            std::lock_guard<std::mutex> hold(spares.lock);
            for (int i = spares.count - 1; i >= 0; --i) {
                if (spares.sizes[i] != nodesPerBlock) continue;
                Node* block = spares.blocks[i];
                spares.blocks[i] = spares.blocks[spares.count - 1];
                spares.sizes[i] = spares.sizes[spares.count - 1];
                --spares.count;
                spares.nodes -= nodesPerBlock;
                return block;
            }
        }
        return static_cast<Node*>(::operator new(sizeof(Node) * static_cast<size_t>(nodesPerBlock)));
    }
    static void ReleaseBlock(Node* block, int32_t nodesPerBlock) {
        SpareBlocks& spares = Spares();
        {
            std::lock_guard<std::mutex> hold(spares.lock);
            if (spares.count < kSpareBlocks && nodesPerBlock <= kSpareNodes - spares.nodes) {
                spares.blocks[spares.count] = block;
                spares.sizes[spares.count] = nodesPerBlock;
                ++spares.count;
                spares.nodes += nodesPerBlock;
                return;
            }
        }
        ::operator delete(block);
    }

    void FreeNode(Node* node) {
        node->count = 0;
        node->level = -1;
        node->branches[0].child = m_freeList;
        m_freeList = node;
        --m_nodesInUse;
    }

    // --- insertion ---
    void InsertAtLevel(const Branch& branch, int32_t level) {
        Node* sibling = nullptr;
        if (InsertInto(branch, m_root, &sibling, level)) {
            Node* root = AllocNode();
            root->level = m_root->level + 1;
            Branch left;
            left.box = NodeCover(m_root);
            left.child = m_root;
            Branch right;
            right.box = NodeCover(sibling);
            right.child = sibling;
            root->branches[0] = left;
            root->branches[1] = right;
            root->count = 2;
            m_root = root;
        }
    }

    // True when `node` was split; the new sibling goes to *sibling.
    bool InsertInto(const Branch& branch, Node* node, Node** sibling, int32_t level) {
        if (node->level > level && node->count > 0) {
            const int index = PickBranch(branch.box, node);
            Branch& chosen = node->branches[index];
            Node* childSibling = nullptr;
            if (!InsertInto(branch, chosen.child, &childSibling, level)) {
                chosen.box = Union(branch.box, chosen.box);
                return false;
            }
            chosen.box = NodeCover(chosen.child);
            Branch added;
            added.box = NodeCover(childSibling);
            added.child = childSibling;
            return AddBranch(added, node, sibling);
        }
        return AddBranch(branch, node, sibling);
    }

    // A box with its area and what taking `added` in would add to it:
    // Area(box) and Area(Union(added, box)) - Area(box), the same float
    // operations with SSE2 (min and max pick the operands Union picks, for
    // ties, signed zeros and NaN alike).
    struct Growth {
#if defined(__SSE2__)
        explicit Growth(const Box& b) : added(_mm_loadu_ps(&b.minX)) {}
        void Of(const Box& box, float* area, float* increase) const {
            const __m128 current = _mm_loadu_ps(&box.minX);
            const __m128 joined =
                _mm_shuffle_ps(_mm_min_ps(added, current), _mm_max_ps(added, current), _MM_SHUFFLE(3, 2, 1, 0));
            // (width, height) of the box in lanes 0-1, of the union in 2-3.
            const __m128 sides = _mm_sub_ps(_mm_shuffle_ps(current, joined, _MM_SHUFFLE(3, 2, 3, 2)),
                                            _mm_shuffle_ps(current, joined, _MM_SHUFFLE(1, 0, 1, 0)));
            const __m128 areas = _mm_mul_ps(sides, _mm_shuffle_ps(sides, sides, _MM_SHUFFLE(2, 3, 0, 1)));
            *area = _mm_cvtss_f32(areas);
            *increase = _mm_cvtss_f32(_mm_movehl_ps(areas, areas)) - *area;
        }
        __m128 added;
#else
        explicit Growth(const Box& b) : added(b) {}
        void Of(const Box& box, float* area, float* increase) const {
            *area = Area(box);
            *increase = Area(Union(added, box)) - *area;
        }
        Box added;
#endif
    };

    // Least area enlargement; ties to the smaller area, then the lower index.
    static int PickBranch(const Box& box, const Node* node) {
        const Growth growth(box);
        int best = 0;
        float bestIncrease = 0, bestArea = 0;
        for (int i = 0; i < node->count; ++i) {
            float area, increase;
            growth.Of(node->branches[i].box, &area, &increase);
            if (i == 0 || increase < bestIncrease || (increase == bestIncrease && area < bestArea)) {
                best = i;
                bestIncrease = increase;
                bestArea = area;
            }
        }
        return best;
    }

    bool AddBranch(const Branch& branch, Node* node, Node** sibling) {
        if (node->count < kMaxBranches) {
            node->branches[node->count++] = branch;
            return false;
        }
        *sibling = SplitNode(node, branch);
        return true;
    }

    // The quadratic split of a full node and one more branch; the node keeps
    // group 0 and the returned new node of the same level takes group 1.
    Node* SplitNode(Node* node, const Branch& extra) {
        constexpr int kTotal = kMaxBranches + 1;
        constexpr int kMostPerGroup = kTotal - kMinBranches;
        Branch buffer[kTotal];
        for (int i = 0; i < kMaxBranches; ++i) buffer[i] = node->branches[i];
        buffer[kMaxBranches] = extra;
        Box cover = buffer[0].box;
        for (int i = 1; i < kTotal; ++i) cover = Union(cover, buffer[i].box);
        float areas[kTotal];
        for (int i = 0; i < kTotal; ++i) areas[i] = Area(buffer[i].box);

        int group[kTotal];
        for (int& g : group) g = -1;
        int count[2] = {0, 0};
        Box groupCover[2];
        float groupArea[2] = {0, 0};
        auto classify = [&](int index, int g) {
            group[index] = g;
            groupCover[g] = count[g] == 0 ? buffer[index].box : Union(groupCover[g], buffer[index].box);
            groupArea[g] = Area(groupCover[g]);
            ++count[g];
        };

        // Seeds: the pair that would waste the most area together.
        int seed0 = 0, seed1 = 1;
        float worst = -Area(cover) - 1;
        for (int i = 0; i < kTotal - 1; ++i) {
            for (int j = i + 1; j < kTotal; ++j) {
                const float waste = Area(Union(buffer[i].box, buffer[j].box)) - areas[i] - areas[j];
                if (waste > worst) {
                    worst = waste;
                    seed0 = i;
                    seed1 = j;
                }
            }
        }
        classify(seed0, 0);
        classify(seed1, 1);

        // What each unassigned branch would add to each group's area; only
        // the group that took the last branch changes, so only its column is
        // recomputed.
        float growth[2][kTotal];
        auto measure = [&](int g) {
            for (int i = 0; i < kTotal; ++i) {
                if (group[i] < 0) growth[g][i] = Area(Union(buffer[i].box, groupCover[g])) - groupArea[g];
            }
        };
        measure(0);
        measure(1);

        while (count[0] + count[1] < kTotal && count[0] < kMostPerGroup && count[1] < kMostPerGroup) {
            float biggest = -1;
            int chosen = -1, chosenGroup = 0;
            for (int i = 0; i < kTotal; ++i) {
                if (group[i] >= 0) continue;
                float diff = growth[1][i] - growth[0][i];
                const int preferred = diff >= 0 ? 0 : 1;
                if (diff < 0) diff = -diff;
                if (diff > biggest || (diff == biggest && count[preferred] < count[chosenGroup])) {
                    biggest = diff;
                    chosen = i;
                    chosenGroup = preferred;
                }
            }
            if (chosen < 0) {
                // Infinite boxes can leave every difference undefined (NaN):
                // take the first unassigned entry rather than none.
                for (chosen = 0; group[chosen] >= 0; ++chosen) {
                }
                chosenGroup = 0;
            }
            classify(chosen, chosenGroup);
            measure(chosenGroup);
        }
        if (count[0] + count[1] < kTotal) {
            const int rest = count[0] >= kMostPerGroup ? 1 : 0;
            for (int i = 0; i < kTotal; ++i) {
                if (group[i] < 0) classify(i, rest);
            }
        }

        Node* other = AllocNode();
        other->level = node->level;
        node->count = 0;
        for (int i = 0; i < kTotal; ++i) {
            Node* target = group[i] == 0 ? node : other;
            target->branches[target->count++] = buffer[i];
        }
        return other;
    }

    // --- removal ---
    bool RemoveEntry(const Box* box, Data data) {
        m_orphanCount = 0;
        const SearchBox under(box ? *box : Box{});
        if (!RemoveFrom(box ? &under : nullptr, data, m_root)) return false;
        // Re-insert the branches of dissolved nodes, the last dissolved first.
        while (m_orphanCount > 0) {
            Node* orphan = m_orphans[--m_orphanCount];
            for (int i = 0; i < orphan->count; ++i) InsertAtLevel(orphan->branches[i], orphan->level);
            FreeNode(orphan);
        }
        if (m_root->count == 1 && m_root->level > 0) {
            Node* child = m_root->branches[0].child;
            FreeNode(m_root);
            m_root = child;
        }
        --m_size;
        return true;
    }

    static void DisconnectBranch(Node* node, int index) {
        node->branches[index] = node->branches[node->count - 1];
        --node->count;
    }

    bool RemoveFrom(const SearchBox* box, Data data, Node* node) {
        if (node->level > 0) {
            for (int i = 0; i < node->count; ++i) {
                if (box && !box->Meets(node->branches[i].box)) continue;
                Node* child = node->branches[i].child;
                if (!RemoveFrom(box, data, child)) continue;
                if (child->count >= kMinBranches) {
                    node->branches[i].box = NodeCover(child);
                } else {
                    m_orphans[m_orphanCount++] = child;
                    DisconnectBranch(node, i);
                }
                return true;
            }
            return false;
        }
        for (int i = 0; i < node->count; ++i) {
            if (node->branches[i].data == data) {
                DisconnectBranch(node, i);
                return true;
            }
        }
        return false;
    }

    // --- search ---
    template <class Visit>
    static bool SearchNode(const Node* node, const SearchBox& box, uint32_t& met, const Visit& visit) {
        if (node->level > 0) {
            for (int i = 0; i < node->count; ++i) {
                if (box.Meets(node->branches[i].box) && !SearchNode(node->branches[i].child, box, met, visit)) {
                    return false;
                }
            }
            return true;
        }
        for (int i = 0; i < node->count; ++i) {
            if (!box.Meets(node->branches[i].box)) continue;
            ++met;
            if (!visit(node->branches[i].data)) return false;
        }
        return true;
    }

    // --- checks ---
    static void ValidateNode(const Node* node, bool isRoot, int32_t& entries, std::string& why) {
        if (!why.empty()) return;
        const int least = isRoot ? (node->level > 0 ? kMinBranches : 0) : kMinBranches;
        if (node->count < least || node->count > kMaxBranches) {
            why = "node at level " + std::to_string(node->level) + " holds " + std::to_string(node->count) +
                  " branches";
            return;
        }
        if (node->level == 0) {
            entries += node->count;
            return;
        }
        for (int i = 0; i < node->count && why.empty(); ++i) {
            const Node* child = node->branches[i].child;
            if (child->level != node->level - 1) {
                why = "child at level " + std::to_string(child->level) + " under level " + std::to_string(node->level);
                return;
            }
            const Box& box = node->branches[i].box;
            const Box cover = NodeCover(child);
            if (!Encloses(box, cover)) {
                why = "branch box at level " + std::to_string(node->level) + " does not enclose its child";
                return;
            }
            if (!Encloses(cover, box)) {
                why = "branch box at level " + std::to_string(node->level) + " is wider than its child";
                return;
            }
            ValidateNode(child, false, entries, why);
        }
    }

    Node* m_root = nullptr;
    int32_t m_size = 0;
    // Node pool.
    int32_t m_nodesPerBlock;
    std::vector<Node*> m_blocks;
    // Blocks before m_filling are handed out whole; the one at m_filling
    // (when there is one) up to m_usedInFilling nodes.
    size_t m_filling = 0;
    int32_t m_usedInFilling = 0;
    Node* m_freeList = nullptr;
    int32_t m_nodesInUse = 0;
    // The nodes one removal dissolves, at most one per level below the root:
    // a fixed array, so a removal never allocates.
    std::array<Node*, kMostLevels> m_orphans{};
    int32_t m_orphanCount = 0;
};
