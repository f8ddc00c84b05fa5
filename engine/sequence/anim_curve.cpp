// Animation curves, channels and points as collector objects, and the curve
// table.
#include "engine/sequence/anim_curve.h"

#include <algorithm>
#include <cstring>

#include "engine/sequence/anim_curve_internal.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

// Slot i holds the curve of index i, or null.
std::vector<CAnimCurve*>& Curves() { return Sequence_State().curves; }
// Kept apart from the vector's size, which is the capacity including empty slots. It has to change
// with each slot filled or emptied, since AnimCurve_New takes count == size to mean that the table
// is full.
int32_t& CurveCount() { return Sequence_State().curveCount; }

// Takes the curve out of its slot; false when it is in none.
bool LeaveTable(CAnimCurve* curve) {
    // Searches by pointer and not by the curve's index, so the answer reflects what the table
    // really holds. The slot is emptied in place, and the other curves keep their indices.
    for (CAnimCurve*& slot : Curves()) {
        if (slot == curve) {
            slot = nullptr;
            --CurveCount();
            return true;
        }
    }
    return false;
}

}  // namespace

// --- points -------------------------------------------------------------------------------

CCurvePoint::CCurvePoint() : CSequenceBaseClass(OBJECT_KIND_ANIMCURVE_POINT) { CurvePoint_InitClass(this); }

void CCurvePoint::Free(bool keepMap) { ZMObjectBase_PreFreeAndDelete(this, keepMap); }

void CCurvePoint::ThreadFree(bool keepMap, GCFreeBatch* batch) {
    ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
}

// --- channels -----------------------------------------------------------------------------

CAnimCurveChannel::CAnimCurveChannel() : CSequenceBaseClass(OBJECT_KIND_ANIMCURVE_CHANNEL) {
    AnimCurveChannel_InitClass(this);
}

bool CAnimCurveChannel::Mark(uint32_t* bitmap, int32_t bitCount) {
    // When the base call returns false the points are not pushed.
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    for (CCurvePoint* point : points) {
        if (point != nullptr) GC_PushGrey(point, false, this);
    }
    return true;
}

void CAnimCurveChannel::Free(bool keepMap) { ZMObjectBase_PreFreeAndDelete(this, keepMap); }

void CAnimCurveChannel::ThreadFree(bool keepMap, GCFreeBatch* batch) {
    ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
}

int32_t CAnimCurveChannel::NewestStamp() const {
    int32_t newest = m_changeStamp;
    for (const CCurvePoint* point : points) {
        if (point != nullptr) newest = std::max(newest, point->m_changeStamp);
    }
    return newest;
}

void CAnimCurveChannel::UpdateStamp() {
    for (CCurvePoint* point : points) {
        // One changed point is enough, as the rebuild covers the whole channel and also brings its
        // stamp up to date.
        if (point != nullptr && point->HasChangedSince(m_changeStamp)) {
            AnimCurveChannel_BuildCache(this);
            return;
        }
    }
}

// The cache is emptied explicitly because a point put in here may carry a stamp older than the
// channel's, which the stamp check alone would not notice.
void CAnimCurveChannel::SetPoints(std::vector<CCurvePoint*> list) {
    points = std::move(list);
    for (CCurvePoint* point : points) GC_WriteBarrier(this, point);
    cache.clear();
}

void CAnimCurveChannel::AddPoint(CCurvePoint* point) {
    points.push_back(point);
    GC_WriteBarrier(this, point);
    cache.clear();
}

// The reference points into the vector, so the next append may invalidate it; fill the sample in
// before adding another.
CurveSample& CAnimCurveChannel::AddCachePoint() {
    cache.push_back(CurveSample{0.0f, 0.0f});
    return cache.back();
}

// --- curves -----------------------------------------------------------------------------

CAnimCurve::CAnimCurve() : CSequenceBaseClass(OBJECT_KIND_ANIMCURVE) { AnimCurve_InitClass(this); }

// Only reached in the table when every object is freed at once on the main
// thread (the collector's own frees run PreFree first).
CAnimCurve::~CAnimCurve() {
    if (index >= 0) LeaveTable(this);
}

bool CAnimCurve::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    for (CAnimCurveChannel* channel : channels) {
        if (channel != nullptr) GC_PushGrey(channel, false, this);
    }
    return true;
}

void CAnimCurve::Free(bool keepMap) { ZMObjectBase_PreFreeAndDelete(this, keepMap); }

void CAnimCurve::ThreadFree(bool keepMap, GCFreeBatch* batch) {
    ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
}

void CAnimCurve::PreFree() {
    // A curve already taken out by AnimCurve_Destroy is no longer in the table, so its root is not
    // removed a second time. Resetting the index then keeps the destructor away from the table.
    if (LeaveTable(this)) GC_RemoveRoot(this);
    index = -1;
    ZMObjectBase::PreFree();
}

void CAnimCurve::UpdateStamp() {
    // Each channel is compared with the stamp from before the loop, not with the one being raised.
    // From 5, channels changed at 9 and 7 leave the curve at 9.
    const int32_t own = m_changeStamp;
    for (CAnimCurveChannel* channel : channels) {
        if (channel != nullptr && channel->HasChangedSince(own)) {
            m_changeStamp = std::max(m_changeStamp, channel->m_changeStamp);
        }
    }
}

void CAnimCurve::SetChannels(std::vector<CAnimCurveChannel*> list) {
    channels = std::move(list);
    for (CAnimCurveChannel* channel : channels) GC_WriteBarrier(this, channel);
}

void CAnimCurve::AddChannel(CAnimCurveChannel* channel) {
    channels.push_back(channel);
    GC_WriteBarrier(this, channel);
}

// An unnamed channel matches nothing, not even an empty string.
int32_t CAnimCurve::FindChannel(const char* text) const {
    if (text == nullptr) return -1;
    for (size_t i = 0; i < channels.size(); ++i) {
        const CAnimCurveChannel* channel = channels[i];
        if (channel != nullptr && channel->name && *channel->name == text) return static_cast<int32_t>(i);
    }
    return -1;
}

// --- the table ---------------------------------------------------------------------------

CAnimCurve* AnimCurve_New() {
    // Grows only when no slot is empty, doubling each time: 0, 1, 2, 4. The added slots are null,
    // so the search below lands on the first of them.
    if (CurveCount() == static_cast<int32_t>(Curves().size())) {
        const size_t capacity = Curves().empty() ? 1 : Curves().size() * 2;
        Curves().resize(capacity, nullptr);
    }
    auto empty = std::find(Curves().begin(), Curves().end(), nullptr);
    if (empty == Curves().end()) return nullptr;
    auto* curve = new CAnimCurve();
    *empty = curve;
    ++CurveCount();
    curve->index = static_cast<int32_t>(empty - Curves().begin());
    GC_AddRoot(curve);
    return curve;
}

bool AnimCurve_Exists(int32_t index) { return AnimCurve_Get(index) != nullptr; }

CAnimCurve* AnimCurve_Get(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(Curves().size())) return nullptr;
    return Curves()[static_cast<size_t>(index)];
}

// Only pointer values are compared and the curve is not dereferenced. The null test is needed
// because empty slots are null and would match.
bool AnimCurve_Contains(const CAnimCurve* curve) {
    return curve != nullptr && std::find(Curves().begin(), Curves().end(), curve) != Curves().end();
}

int32_t AnimCurve_FindByName(const char* name) {
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Curves().size(); ++i) {
        const CAnimCurve* curve = Curves()[i];
        if (curve != nullptr && curve->name && *curve->name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

// The text belongs to the curve's name, so the pointer must not be kept past a rename or the
// curve's release.
const char* AnimCurve_GetName(int32_t index) {
    const CAnimCurve* curve = AnimCurve_Get(index);
    if (curve == nullptr) return nullptr;
    return curve->name ? curve->name->c_str() : "";
}

int32_t AnimCurve_Capacity() { return static_cast<int32_t>(Curves().size()); }

int32_t AnimCurve_Count() { return CurveCount(); }

// The array has AnimCurve_Capacity entries, and the pointer goes stale once AnimCurve_New enlarges
// the table.
void* const* AnimCurve_Slots() { return reinterpret_cast<void* const*>(Curves().data()); }

// Nothing is deleted here: the curve loses its slot and its root but may live on through other
// references. A second call finds it in no slot and does nothing.
void AnimCurve_Destroy(CAnimCurve* curve) {
    if (curve == nullptr || !LeaveTable(curve)) return;
    curve->index = -1;
    GC_RemoveRoot(curve);
}

