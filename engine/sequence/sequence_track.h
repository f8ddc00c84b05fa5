// Sequence tracks: typed lists of keyframes that drive one thing of a
// sequence (a sprite, a sound, a real parameter, a colour, a nested
// sequence ...), with sub-tracks, tags (link, invisible, disabled) and the
// animation curves loaded with them. Script-visible structs of object kind 10
// owned by the collector; every track has an id in the process-wide track-id
// map (link tags name tracks by it) until it is freed.
//
// Track lists (a sequence's tracks, a track's sub-tracks) are linked at the
// head: the track added last comes first.
//
// Type codes: 1 graphic, 2 audio, 3 real, 4 colour, 5 bool, 6 string,
// 7 sequence, 8 clip mask, 9 clip-mask mask, 10 clip-mask subject, 11 group,
// 13 sprite frames, 14 instance, 17 text, 18 particle. Types 8-11 hold no
// keyframes. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sequence/sequence_keys.h"

class CAnimCurve;

enum SequenceTrackType : int32_t {
    TRACK_GRAPHIC = 1,
    TRACK_AUDIO = 2,
    TRACK_REAL = 3,
    TRACK_COLOUR = 4,
    TRACK_BOOL = 5,
    TRACK_STRING = 6,
    TRACK_SEQUENCE = 7,
    TRACK_CLIPMASK = 8,
    TRACK_CLIPMASK_MASK = 9,
    TRACK_CLIPMASK_SUBJECT = 10,
    TRACK_GROUP = 11,
    TRACK_SPRITE_FRAMES = 13,
    TRACK_INSTANCE = 14,
    TRACK_MESSAGE_EVENTS = 15,  // keyframe types only (sequence events)
    TRACK_MOMENT_EVENTS = 16,
    TRACK_TEXT = 17,
    TRACK_PARTICLE = 18,
};

// Tag kinds.
constexpr int32_t TRACK_TAG_LINK = 0;
constexpr int32_t TRACK_TAG_INVISIBLE = 1;
constexpr int32_t TRACK_TAG_DISABLE = 2;

class CSequenceBaseTrack;

// A list of tracks linked through next/previous, added at the head.
struct TrackList {
    CSequenceBaseTrack* first = nullptr;
    CSequenceBaseTrack* last = nullptr;
    // Puts the track at the head.
    void PushFront(CSequenceBaseTrack* track);
    // Takes the track out (nothing when it is not in this list).
    void Remove(CSequenceBaseTrack* track);
    // The tracks from the head.
    std::vector<CSequenceBaseTrack*> Items() const;
    void Clear() { first = last = nullptr; }
};

// Tags by kind; only a link tag carries a value (the linked track's id and
// the track it resolved to).
struct TrackTags {
    bool present[3] = {false, false, false};
    int32_t linkId = -1;
    CSequenceBaseTrack* linkCache = nullptr;
};

class CSequenceBaseTrack : public CSequenceBaseClass {
public:
    explicit CSequenceBaseTrack(int32_t type);
    ~CSequenceBaseTrack() override;
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    // Leaves the track-id map (main thread) before the collector frees it.
    void PreFree() override;
    // Binds the track's script class and property list.
    virtual void InitStruct();

    // Sets the name and the subtype derived from it.
    void SetName(std::optional<std::string> text);
    bool HasTag(int32_t kind) const;
    void SetTag(int32_t kind, bool on, int32_t linkId = -1);
    // Owned curves (write barrier).
    void AddOwnedCurve(CAnimCurve* curve);

    int32_t id;
    int32_t type;
    std::optional<std::string> name;
    int32_t subtype = 0;
    int32_t traits = 0;
    bool creation = false;
    std::vector<CAnimCurve*> ownedCurves;
    CSequenceBaseTrack* parent = nullptr;
    TrackList subTracks;
    std::optional<TrackTags> tags;  // made with the first tag
    CSequenceBaseTrack* next = nullptr;
    CSequenceBaseTrack* previous = nullptr;
    // The track's own keyframe store (null for types 8-11).
    CKeyFrameStore* store = nullptr;
};

// Clip mask (type 8): its mask and subject tracks.
class CSequenceClipMaskTrack : public CSequenceBaseTrack {
public:
    CSequenceClipMaskTrack();
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void InitStruct() override;
    CSequenceBaseTrack* mask = nullptr;
    CSequenceBaseTrack* subject = nullptr;
};

// Real (3) and colour (4) tracks: interpolation and the per-channel point
// lists that evaluation builds from the keyframes.
class CSequenceParameterTrack : public CSequenceBaseTrack {
public:
    explicit CSequenceParameterTrack(int32_t type);
    void InitStruct() override;

    struct Point {
        float x, y;
    };
    struct ChannelCache {
        bool built = false;
        std::vector<Point> points;
    };
    int32_t interpolation = 0;
    std::vector<ChannelCache> cache;
};

// The key type of a track type's keyframes; SEQKEY_NONE for types without.
SequenceKeyType SequenceTrack_KeyType(int32_t type);
// A new track of the type code with its empty store and struct class; null
// for an unsupported code.
CSequenceBaseTrack* SequenceTrack_Create(int32_t type);
// The type code of a stored type name (compared from its third character),
// or -1.
int32_t SequenceTrack_TypeFromName(const char* stored);
// The subtype a track name gives (case ignored; 0 for none or unknown).
int32_t SequenceTrack_SubtypeFromName(const char* name);
// The track of an id in the track-id map, or null.
CSequenceBaseTrack* SequenceTrack_Find(int32_t id);
// The track of a value: a track struct, or a number looked up as a track id.
CSequenceBaseTrack* SequenceTrack_FromValue(const RValue* value);

// Links, tags and keyframes.
CSequenceBaseTrack* SequenceTrack_GetLinkedTrack(CSequenceBaseTrack* track);
// The last track of the link chain (a looping chain stops at the first track
// seen twice).
CSequenceBaseTrack* SequenceTrack_EndOfLinks(CSequenceBaseTrack* track);
CKeyFrameStore* SequenceTrack_GetKeyframeStore(CSequenceBaseTrack* track);
int32_t SequenceTrack_GetKeyframeCount(CSequenceBaseTrack* track);
bool SequenceTrack_IsEnabled(const CSequenceBaseTrack* track);
bool SequenceTrack_IsVisible(const CSequenceBaseTrack* track);
// The first owned curve of that index, or null.
CAnimCurve* Track_FindOwnedCurve(CSequenceBaseTrack* track, int32_t index);

// Track values (track_values.cpp).
// Value of a real or colour channel at position p in a sequence of length L:
// false when the channel has no points.
bool ParameterTrack_ValueAt(CSequenceParameterTrack* track, int32_t channel, float p, float length, float* out);
// Real tracks: the channel's value; colour tracks: the packed 0xAABBGGRR
// colour of channels 0-3. False when disabled, without keyframes or points.
bool SequenceTrack_Evaluate(CSequenceBaseTrack* track, int32_t channel, float p, float length, float* real,
                            uint32_t* colour);
// Area under a real channel between two positions.
bool RealTrack_Integrate(CSequenceParameterTrack* track, int32_t channel, float from, float to, float* out);
// Image index of a sprite-frames track at a position, -1 when none.
float Sequence_SpriteFrameAt(CSequenceBaseTrack* track, float x);

// Native classes (sequence_track_properties.cpp).
void SequenceTrack_InitClass(CSequenceBaseTrack* track);
