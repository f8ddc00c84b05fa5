// Skeletal-animation runtime: the animation state. Tracks each hold an entry
// (an animation with its loop flag, track time and time scale); setting a
// new animation on a busy track mixes from the old entry over the mix
// duration of the state data. Events keyed in the played span reach the
// listener while the state is applied. Principles: see spine_atlas.h.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

struct SkAnimation;
struct SkSkeleton;
struct SkSkeletonData;
struct SkEvent;

struct SkAnimationStateData {
    const SkSkeletonData* skeletonData = nullptr;
    float defaultMix = 0;
    std::map<std::pair<const SkAnimation*, const SkAnimation*>, float> mixes;

    float GetMix(const SkAnimation* from, const SkAnimation* to) const;
    void SetMix(const SkAnimation* from, const SkAnimation* to, float duration);
    // False when either name has no animation.
    bool SetMixByName(const char* from, const char* to, float duration);
};

enum SkEventType { SK_EVENT_START = 0, SK_EVENT_INTERRUPT, SK_EVENT_END, SK_EVENT_COMPLETE, SK_EVENT_DISPOSE, SK_EVENT_EVENT };

struct SkTrackEntry {
    const SkAnimation* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float trackTime = 0, timeScale = 1, alpha = 1;
    float mixTime = 0, mixDuration = 0;
    float lastApplied = -1;  // animation time of the last apply (-1: never)
    std::unique_ptr<SkTrackEntry> mixingFrom;

    // The animation time the track time maps to.
    float AnimationTime() const;
};

struct SkAnimationState;
using SkAnimationListener = void (*)(SkAnimationState* state, SkEventType type, SkTrackEntry* entry,
                                     const SkEvent* event);

struct SkAnimationState {
    SkAnimationStateData* data = nullptr;
    std::vector<std::unique_ptr<SkTrackEntry>> tracks;
    SkAnimationListener listener = nullptr;
    void* rendererObject = nullptr;

    SkTrackEntry* GetCurrent(int track) const;
    // Puts the animation on the track (mixing from the entry there).
    SkTrackEntry* SetAnimation(int track, const SkAnimation* animation, bool loop);
    SkTrackEntry* SetEmptyAnimation(int track, float mixDuration);
    void ClearTrack(int track);
    void ClearTracks();
    void Update(float delta);
    // Poses the skeleton; events of the span played since the last apply go to the listener.
    void Apply(SkSkeleton& skeleton);
};

SkAnimationStateData* SkAnimationStateData_Create(const SkSkeletonData* data);
void SkAnimationStateData_Dispose(SkAnimationStateData* data);
SkAnimationState* SkAnimationState_Create(SkAnimationStateData* data);
void SkAnimationState_Dispose(SkAnimationState* state);
// The animation with no timelines that empty-animation entries play.
const SkAnimation* SkAnimation_Empty();
