// Skeletal-animation runtime: tracks, mixing and event dispatch.
//
// An entry being mixed in is applied over the pose of the entry it mixes
// from (recursively) with alpha = mix time / mix duration; the values the
// old entry keyed and the new one does not go back toward the set-up pose
// by the same alpha. Once the mix is complete the old entries are dropped.
#include "engine/assets/spine/spine_state.h"

#include <cmath>

#include "engine/assets/spine/spine_animation.h"
#include "engine/assets/spine/spine_data.h"

namespace {

// Plays animations on numbered tracks and poses a skeleton from them. SetAnimation puts a new
// entry on a track and hangs the previous one below it through mixingFrom, so a track is a chain
// from newest to oldest in which each entry owns the next. Update moves the clocks of the whole
// chain; Apply then poses the skeleton, sends out events and drops a finished mix. Both walk the
// tracks in index order and skip empty ones.
const SkAnimation& EmptyAnimation() {
    static const SkAnimation empty = [] {
        SkAnimation a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

// An entry with nothing below it, or with a mix duration of zero or less, counts as fully mixed
// in, which also avoids dividing by zero. A mixTime of 0.05 with a mixDuration of 0.2 gives 0.25.
float MixAlpha(const SkTrackEntry& e) {
    if (e.mixingFrom == nullptr) return 1.0f;
    if (e.mixDuration <= 0) return 1.0f;
    const float mix = e.mixTime / e.mixDuration;
    return mix > 1 ? 1 : mix < 0 ? 0 : mix;
}

void ApplyEntry(SkSkeleton& skeleton, SkTrackEntry& e, SkMixBlend blend, std::vector<const SkEvent*>* events) {
    float alpha = e.alpha;
    if (e.mixingFrom) {
        // The old entry poses first because the new one blends over its result. It gets no event
        // list, so only the entry on top of the track reports events.
        ApplyEntry(skeleton, *e.mixingFrom, blend, nullptr);
        const float mix = MixAlpha(e);
        alpha *= mix;
        for (const auto& t : e.mixingFrom->animation->timelines) {
            if (!e.animation->HasProperty(t->PropertyId())) t->MixToSetup(skeleton, mix);
        }
        blend = SK_BLEND_REPLACE;
    }
    e.animation->Apply(skeleton, e.trackTime, e.loop, alpha, blend);
    // Must come before lastApplied moves on: the span searched for events runs from the previous
    // apply to the current track time.
    if (events) e.animation->CollectEvents(e.lastApplied, e.trackTime, e.loop, events);
    e.lastApplied = e.trackTime;
}

}  // namespace

const SkAnimation* SkAnimation_Empty() { return &EmptyAnimation(); }

float SkAnimationStateData::GetMix(const SkAnimation* from, const SkAnimation* to) const {
    // The key is directional: a mix set from A to B does not apply from B to A, which falls back
    // to defaultMix.
    auto it = mixes.find({from, to});
    return it != mixes.end() ? it->second : defaultMix;
}

void SkAnimationStateData::SetMix(const SkAnimation* from, const SkAnimation* to, float duration) {
    mixes[{from, to}] = duration;
}

bool SkAnimationStateData::SetMixByName(const char* from, const char* to, float duration) {
    if (skeletonData == nullptr || from == nullptr || to == nullptr) return false;
    const SkAnimation* a = skeletonData->FindAnimation(from);
    const SkAnimation* b = skeletonData->FindAnimation(to);
    if (a == nullptr || b == nullptr) return false;
    SetMix(a, b, duration);
    return true;
}

float SkTrackEntry::AnimationTime() const {
    const float duration = animation ? animation->duration : 0;
    // With duration 2 and track time 5, a looping entry is at 1 and a non-looping one holds at 2.
    // The zero check keeps fmod from returning NaN.
    if (loop) return duration > 0 ? std::fmod(trackTime, duration) : 0;
    return trackTime < duration ? trackTime : duration;
}

SkTrackEntry* SkAnimationState::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks.size()) return nullptr;
    return tracks[size_t(track)].get();
}

SkTrackEntry* SkAnimationState::SetAnimation(int track, const SkAnimation* animation, bool loop) {
    // The upper limit bounds the resize below, which fills skipped tracks with null entries.
    if (track < 0 || animation == nullptr || track > 1000) return nullptr;
    if (size_t(track) >= tracks.size()) tracks.resize(size_t(track) + 1);
    auto entry = std::make_unique<SkTrackEntry>();
    entry->animation = animation;
    entry->trackIndex = track;
    entry->loop = loop;
    // Taken only after the resize, which may move the vector's elements and would leave an earlier
    // reference dangling.
    std::unique_ptr<SkTrackEntry>& slot = tracks[size_t(track)];
    if (slot) {
        entry->mixDuration = data ? data->GetMix(slot->animation, animation) : 0;
        entry->mixingFrom = std::move(slot);
    }
    slot = std::move(entry);
    return slot.get();
}

SkTrackEntry* SkAnimationState::SetEmptyAnimation(int track, float mixDuration) {
    SkTrackEntry* e = SetAnimation(track, &EmptyAnimation(), false);
    // Replaces the duration SetAnimation looked up in the state data.
    if (e) e->mixDuration = mixDuration;
    return e;
}

void SkAnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks.size()) return;
    // Destroys the entry and everything it mixes from, so pointers obtained from SetAnimation or
    // GetCurrent for this track dangle. The other tracks keep their indexes.
    tracks[size_t(track)].reset();
}

void SkAnimationState::ClearTracks() { tracks.clear(); }

void SkAnimationState::Update(float delta) {
    for (auto& t : tracks) {
        for (SkTrackEntry* e = t.get(); e != nullptr; e = e->mixingFrom.get()) {
            e->trackTime += delta * e->timeScale;
            // Mix time ignores timeScale, so a slowed or paused entry still finishes its mix on
            // schedule.
            if (e->mixingFrom) e->mixTime += delta;
        }
    }
}

void SkAnimationState::Apply(SkSkeleton& skeleton) {
    for (size_t i = 0; i < tracks.size(); ++i) {
        SkTrackEntry* e = tracks[i].get();
        if (e == nullptr) continue;
        std::vector<const SkEvent*> events;
        ApplyEntry(skeleton, *e, i == 0 ? SK_BLEND_FIRST : SK_BLEND_REPLACE, &events);
        // Checked after posing, so a mix of zero duration still applies the old entry once. The
        // reset frees the whole chain below.
        if (e->mixingFrom && MixAlpha(*e) >= 1.0f) e->mixingFrom.reset();
        // The listener may change the tracks: each event goes out only while
        // its entry is still the track's.
        for (const SkEvent* ev : events) {
            if (listener == nullptr || i >= tracks.size() || tracks[i].get() != e) break;
            listener(this, SK_EVENT_EVENT, e, ev);
        }
    }
}

SkAnimationStateData* SkAnimationStateData_Create(const SkSkeletonData* data) {
    if (data == nullptr) return nullptr;
    auto* d = new SkAnimationStateData();
    d->skeletonData = data;
    return d;
}

void SkAnimationStateData_Dispose(SkAnimationStateData* data) { delete data; }

// The state borrows the data and reads it in SetAnimation, so the data must outlive it; disposing
// of the state leaves the data alone.
SkAnimationState* SkAnimationState_Create(SkAnimationStateData* data) {
    if (data == nullptr) return nullptr;
    auto* s = new SkAnimationState();
    s->data = data;
    return s;
}

void SkAnimationState_Dispose(SkAnimationState* state) { delete state; }
