// Workers the collision queries share with the instance builtins: the
// distance between two boxes, the point-in-triangle test, and the tail of the
// _list queries that appends found instances to a ds_list.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/object/collision/collision_query.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/code/ds_provider.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/value/value.h"

float Instance_BoxDistance(CInstance* a, CInstance* b) {
    if (!a || a == b || !Instance_IsLive(a)) return 1000000.0f;
    if (a->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) Compute_BoundingBox(a, true);
    if (b && (b->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY)) Compute_BoundingBox(b, true);
    if (!b) return 1000000.0f;
    float dx = 0.0f, dy = 0.0f;
    if (a->m_bboxRight < b->m_bboxLeft) {
        dx = a->m_bboxRight - b->m_bboxLeft;
    } else if (a->m_bboxLeft > b->m_bboxRight) {
        dx = a->m_bboxLeft - b->m_bboxRight;
    }
    if (a->m_bboxBottom < b->m_bboxTop) {
        dy = a->m_bboxBottom - b->m_bboxTop;
    } else if (a->m_bboxTop > b->m_bboxBottom) {
        dy = a->m_bboxTop - b->m_bboxBottom;
    }
    return std::sqrt(dx * dx + dy * dy);
}

bool Point_InTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3) {
    const float p0 = x2 - x1, p1 = y2 - y1, q0 = x3 - x1, q1 = y3 - y1, w0 = px - x1, w1 = py - y1;
    const float a = p0 * p0 + p1 * p1, b = p0 * q0 + p1 * q1, c = q0 * q0 + q1 * q1;
    const float d = w0 * p0 + w1 * p1, e = w0 * q0 + w1 * q1;
    const float k = 1.0f / (a * c - b * b);
    const float s = (a * e - d * b) * k, t = (d * c - e * b) * k;
    // A degenerate triangle makes k infinite and s, t not numbers: outside.
    return s >= 0.0f && t >= 0.0f && s + t < 1.0f;
}

int Instance_CompareDistance(const InstanceDistance& a, const InstanceDistance& b) {
    if (a.distance < b.distance) return -1;
    if (a.distance > b.distance) return 1;
    return 0;
}

namespace {

// Sorts nearest first, equal distances (and those that do not compare: not
// a number) keeping their order, as a stable sort does, with `scratch` as
// the merge buffer: no allocation once both have grown.
void SortByDistance(std::vector<InstanceDistance>& entries, std::vector<InstanceDistance>& scratch) {
    const auto before = [](const InstanceDistance& a, const InstanceDistance& b) {
        return Instance_CompareDistance(a, b) < 0;
    };
    const size_t n = entries.size();
    // Runs of 16 by insertion, then merges of runs twice as long each pass.
    constexpr size_t kRun = 16;
    for (size_t start = 0; start < n; start += kRun) {
        const size_t end = std::min(n, start + kRun);
        for (size_t i = start + 1; i < end; ++i) {
            const InstanceDistance moving = entries[i];
            size_t j = i;
            for (; j > start && before(moving, entries[j - 1]); --j) entries[j] = entries[j - 1];
            entries[j] = moving;
        }
    }
    if (n <= kRun) return;
    scratch.resize(n);
    std::vector<InstanceDistance>* from = &entries;
    std::vector<InstanceDistance>* to = &scratch;
    for (size_t width = kRun; width < n; width *= 2) {
        for (size_t left = 0; left < n; left += 2 * width) {
            const size_t middle = std::min(n, left + width), right = std::min(n, left + 2 * width);
            size_t a = left, b = middle, out = left;
            while (a < middle && b < right) (*to)[out++] = before((*from)[b], (*from)[a]) ? (*from)[b++] : (*from)[a++];
            while (a < middle) (*to)[out++] = (*from)[a++];
            while (b < right) (*to)[out++] = (*from)[b++];
        }
        std::swap(from, to);
    }
    if (from != &entries) entries.swap(scratch);
}

}  // namespace

void Instance_AppendIdsToList(const std::vector<CInstance*>& found, int32_t list, float x, float y, bool ordered) {
    if (found.empty()) return;
    IDataStructureProvider& ds = DS_Provider();
    auto append = [&](int32_t id) {
        RValue value;
        RValue_InitUndefined(&value);
        BuiltinVariable_SetRef(&value, kRefTypeInstance, id);
        ds.ListAppend(list, &value);
    };
    if (!ordered) {
        for (const CInstance* instance : found) append(instance ? instance->m_id : -1);
        return;
    }
    // Both lists keep their storage between calls (no game code runs here).
    static std::vector<InstanceDistance> byDistance;
    static std::vector<InstanceDistance> scratch;
    byDistance.clear();
    for (const CInstance* instance : found) {
        if (!instance) {
            byDistance.push_back(InstanceDistance{-1, 0.0f});
            continue;
        }
        const float dx = instance->m_x - x, dy = instance->m_y - y;
        byDistance.push_back(InstanceDistance{instance->m_id, dx * dx + dy * dy});
    }
    SortByDistance(byDistance, scratch);
    for (const InstanceDistance& entry : byDistance) append(entry.id);
}
