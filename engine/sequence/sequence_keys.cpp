// Track keys, keyframes and keyframe stores as collector objects; keyframe
// insertion and the keyframe search of the update and the room draw.
#include "engine/sequence/sequence_keys.h"

#include <algorithm>
#include <cmath>

#include "engine/sequence/anim_curve.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

// --- keys ----------------------------------------------------------------------------------

CTrackKeyBase::CTrackKeyBase(SequenceKeyType type) : CSequenceBaseClass(OBJECT_KIND_TRACK_KEY), keyType(type) {}

// Each concrete key's constructor calls this itself. The base constructor does not, because a
// virtual call made there would not reach an override in the derived class.
void CTrackKeyBase::InitStruct() { TrackKey_InitClass(this); }

// The event lives as a script member and not as a C++ field, so Sequence_PrepareAll can later
// store a method under the same name.
CMomentEventKey::CMomentEventKey() : CTrackKeyBase(SEQKEY_MOMENT) {
    InitStruct();
    AddReal("event", -1, 0);
}

// When the base call returns false, nothing is pushed. Otherwise both possible curves are pushed
// whatever the flag says, so a table curve stays marked through its index even while the key uses
// one of its own.
bool CCurveKey::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    if (CAnimCurve* table = AnimCurve_Get(curveIndex)) GC_PushGrey(table, false, this);
    if (embeddedCurve != nullptr) GC_PushGrey(embeddedCurve, false, this);
    return true;
}

// All three fields go together: HasCurve() tests the index and the pointer, Curve() tests the
// flag. The curve object itself is not destroyed here.
void CCurveKey::DropCurve() {
    embedded = 0;
    embeddedCurve = nullptr;
    curveIndex = -1;
}

CAnimCurve* CCurveKey::Curve() const {
    // The flag decides, not the pointer: with the flag set the table index is ignored, even if one
    // is stored.
    if (embedded != 0) return embeddedCurve;
    return AnimCurve_Get(curveIndex);
}

// Keeps flag and pointer in step. Passing null clears both but leaves curveIndex, so Curve() then
// falls back to the table.
void CCurveKey::SetEmbeddedCurve(CAnimCurve* curve) {
    embeddedCurve = curve;
    embedded = curve != nullptr ? 1 : 0;
    GC_WriteBarrier(this, curve);
}

// Returns null for SEQKEY_NONE or a value outside the enum. ReadKey uses the result unchecked,
// which holds because ReadTrack returns before reading keys when the type has none.
CTrackKeyBase* TrackKey_New(SequenceKeyType type) {
    switch (type) {
        case SEQKEY_AUDIO: return new CAudioTrackKey();
        case SEQKEY_BOOL: return new CBoolTrackKey();
        case SEQKEY_COLOUR: return new CColorTrackKey();
        case SEQKEY_GRAPHIC: return new CGraphicTrackKey();
        case SEQKEY_INSTANCE: return new CInstanceTrackKey();
        case SEQKEY_MESSAGE: return new CMessageEventKey();
        case SEQKEY_MOMENT: return new CMomentEventKey();
        case SEQKEY_PARTICLE: return new CParticleTrackKey();
        case SEQKEY_REAL: return new CRealTrackKey();
        case SEQKEY_SEQUENCE: return new CSequenceTrackKey();
        case SEQKEY_SPRITE_FRAMES: return new CSpriteFramesTrackKey();
        case SEQKEY_STRING: return new CStringTrackKey();
        case SEQKEY_TEXT: return new CTextTrackKey();
        case SEQKEY_NONE: break;
    }
    return nullptr;
}

CTrackKeyBase* TrackKey_FromValue(const RValue* value) {
    if (value == nullptr || RValue_Kind(value) != VALUE_OBJECT || value->obj == nullptr) return nullptr;
    // The object kind is what justifies the static_cast, so it is compared first.
    return value->obj->m_kind == OBJECT_KIND_TRACK_KEY ? static_cast<CTrackKeyBase*>(value->obj) : nullptr;
}

// --- keyframes -----------------------------------------------------------------------------

void KeyChannelMap_Put(KeyChannelMap& map, int32_t channel, CTrackKeyBase* key) {
    for (auto& entry : map) {
        if (entry.first == channel) {
            // A replaced key keeps its entry's place: putting C under channel 0 in (0,A),(1,B)
            // gives (0,C),(1,B), and First() then returns C.
            entry.second = key;
            return;
        }
    }
    map.emplace_back(channel, key);
}

Keyframe::Keyframe(SequenceKeyType type) : CSequenceBaseClass(OBJECT_KIND_KEYFRAME), keyType(type) {
    Keyframe_InitClass(this);
}

bool Keyframe::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    for (const auto& entry : channels) {
        if (entry.second != nullptr) GC_PushGrey(entry.second, false, this);
    }
    return true;
}

void Keyframe::UpdateStamp() {
    // The stamp from before the loop is the yardstick for every entry, while m_changeStamp rises
    // to the newest stamp found.
    const int32_t own = m_changeStamp;
    for (const auto& entry : channels) {
        CTrackKeyBase* key = entry.second;
        if (key == nullptr) continue;
        // The cast below requires each key of a real keyframe to be a CCurveKey. A key without a
        // table curve adds nothing to the stamp.
        if (keyType == SEQKEY_REAL) {
            // Real keyframes follow the table curves their keys name.
            CAnimCurve* curve = AnimCurve_Get(static_cast<CCurveKey*>(key)->curveIndex);
            if (curve != nullptr && curve->HasChangedSince(own)) {
                m_changeStamp = std::max(m_changeStamp, curve->m_changeStamp);
            }
        } else if (key->HasChangedSince(own)) {
            m_changeStamp = std::max(m_changeStamp, key->m_changeStamp);
        }
    }
}

void Keyframe::SetChannels(KeyChannelMap map) {
    channels = std::move(map);
    // The barriers run after the move, when the keyframe already refers to the keys.
    for (const auto& entry : channels) GC_WriteBarrier(this, entry.second);
}

// Looks at the channel number stored in the map entry, not at the key's own channel field, so the
// two must be set alike.
CTrackKeyBase* Keyframe::Find(int32_t channel) const {
    for (const auto& entry : channels) {
        if (entry.first == channel) return entry.second;
    }
    return nullptr;
}

// --- stores --------------------------------------------------------------------------------

CKeyFrameStore::CKeyFrameStore(SequenceKeyType type) : CSequenceBaseClass(OBJECT_KIND_KEYFRAME_STORE), keyType(type) {
    KeyframeStore_InitClass(this);
}

bool CKeyFrameStore::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    for (Keyframe* keyframe : keyframes) {
        if (keyframe != nullptr) GC_PushGrey(keyframe, false, this);
    }
    return true;
}

// Same scheme as Keyframe::UpdateStamp, one level up: a change in a keyframe raises the stamp of
// the store holding it.
void CKeyFrameStore::UpdateStamp() {
    const int32_t own = m_changeStamp;
    for (Keyframe* keyframe : keyframes) {
        if (keyframe != nullptr && keyframe->HasChangedSince(own)) {
            m_changeStamp = std::max(m_changeStamp, keyframe->m_changeStamp);
        }
    }
}

bool CKeyFrameStore::AddKeyframe(float frame, float length, bool stretch, bool disabled, KeyChannelMap& map) {
    // Frames are compared exactly, so 10 and 10.0001 can both be present. This check comes before
    // anything is built or moved, which is why the caller still has its map on false.
    for (const Keyframe* keyframe : keyframes) {
        if (keyframe != nullptr && keyframe->frame == frame) return false;
    }
    // Without a later keyframe the new one goes to the end. With frames 0, 10, 20 and a new frame
    // 15, place is 2, giving 0, 10, 15, 20.
    size_t place = keyframes.size();
    for (size_t i = 0; i < keyframes.size(); ++i) {
        if (keyframes[i] != nullptr && keyframes[i]->frame > frame) {
            place = i;
            break;
        }
    }
    auto* keyframe = new Keyframe(keyType);
    keyframe->frame = frame;
    keyframe->length = length;
    keyframe->stretch = stretch;
    keyframe->disabled = disabled;
    keyframe->SetChannels(std::move(map));
    map.clear();
    keyframes.insert(keyframes.begin() + static_cast<std::ptrdiff_t>(place), keyframe);
    GC_WriteBarrier(this, keyframe);
    keyframe->MarkChanged();
    MarkChanged();
    return true;
}

// Keyframe_FindAt and AddKeyframe rely on ascending frames, so the caller must pass the list
// already in that order.
void CKeyFrameStore::SetKeyframes(std::vector<Keyframe*> list) {
    keyframes = std::move(list);
    for (Keyframe* keyframe : keyframes) GC_WriteBarrier(this, keyframe);
}

// --- search ----------------------------------------------------------------------------

namespace {

// Spans are half open: frame 10 with length 5 covers 10 up to but not including 15. A stretched
// keyframe ignores its length. The index must be inside the store.
bool Covers(const CKeyFrameStore* store, size_t i, float p) {
    const Keyframe* k = store->keyframes[i];
    if (k == nullptr) return false;
    if (p < k->frame) return false;
    if (!k->stretch) return p < k->frame + k->length;
    if (i + 1 >= store->keyframes.size()) return true;
    const Keyframe* next = store->keyframes[i + 1];
    return next == nullptr || p < next->frame;
}

}  // namespace

// Binary search over keyframes in frame order. A null entry, or one starting at or before p
// without covering it, sends the search to the right.
int32_t Keyframe_FindAt(const CKeyFrameStore* store, float p, float end) {
    if (store == nullptr || store->keyframes.empty()) return -1;
    const size_t n = store->keyframes.size();
    size_t lo = 0, hi = n, mid = n / 2;
    // The loop stops when lo and hi are neighbours or n is 1, so entry lo still needs the check
    // after it. With n = 4 and p before all frames, mid goes 2, 1, 0 and entry 0 is tested last.
    while (lo != mid) {
        if (Covers(store, mid, p)) return static_cast<int32_t>(mid);
        const Keyframe* k = store->keyframes[mid];
        if (k != nullptr && p < k->frame) {
            hi = mid;
        } else {
            lo = mid;
        }
        mid = (lo + hi) / 2;
    }
    if (Covers(store, mid, p)) return static_cast<int32_t>(mid);
    const Keyframe* k = store->keyframes[mid];
    // The half-open span would leave out the sequence end itself: a last keyframe at 50 with
    // length 10 is still found for p = 60 when end is 60.
    if (mid + 1 == n && k != nullptr && p == end && end == k->frame + k->length) return static_cast<int32_t>(mid);
    return -1;
}

float Keyframe_GetSpan(const CKeyFrameStore* store, int32_t index, float end) {
    if (store == nullptr || index < 0 || index >= store->GetCount()) return 0;
    const Keyframe* k = store->keyframes[static_cast<size_t>(index)];
    if (k == nullptr) return 0;
    if (!k->stretch) return k->length;
    const size_t next = static_cast<size_t>(index) + 1;
    const float until =
        next < store->keyframes.size() && store->keyframes[next] != nullptr ? store->keyframes[next]->frame : end;
    // A stretched keyframe at 10 followed by one at 30 gives 19. Only stretched spans lose the 1;
    // a plain length is returned as it is.
    return until - k->frame - 1;
}
