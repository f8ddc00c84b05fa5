// Track keys, keyframes and keyframe stores: the timed data of sequence
// tracks. A store holds keyframes in frame order; a keyframe covers a span of
// frames and holds one key per channel; a key carries the values of its track
// type (a sprite, a sound, a real value with its curve, a text ...).
//
// All three are script-visible structs (object kinds 14, 15 and 16) owned by
// the collector: a store marks its keyframes, a keyframe its keys, a real or
// colour key its curves. Owners never destroy what they hold.
//
// One keyframe class and one store class serve every key type; the key type
// a store and its keyframes were made for is kept in each (SequenceKeyType).
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sequence/sequence_base.h"

class CAnimCurve;

// Object kinds of the sequence objects (the value model fixes 8, 11-13).
constexpr int32_t OBJECT_KIND_SEQUENCE_INSTANCE = 9;
constexpr int32_t OBJECT_KIND_SEQUENCE_TRACK = 10;
constexpr int32_t OBJECT_KIND_KEYFRAME_STORE = 14;
constexpr int32_t OBJECT_KIND_KEYFRAME = 15;
constexpr int32_t OBJECT_KIND_TRACK_KEY = 16;
constexpr int32_t OBJECT_KIND_EVAL_NODE = 18;

// The 13 key types.
enum SequenceKeyType : int32_t {
    SEQKEY_AUDIO,
    SEQKEY_BOOL,
    SEQKEY_COLOUR,
    SEQKEY_GRAPHIC,
    SEQKEY_INSTANCE,
    SEQKEY_MESSAGE,
    SEQKEY_MOMENT,
    SEQKEY_PARTICLE,
    SEQKEY_REAL,
    SEQKEY_SEQUENCE,
    SEQKEY_SPRITE_FRAMES,
    SEQKEY_STRING,
    SEQKEY_TEXT,
    SEQKEY_NONE = -1,
};

// --- keys ----------------------------------------------------------------------------------

class CTrackKeyBase : public CSequenceBaseClass {
public:
    explicit CTrackKeyBase(SequenceKeyType type);
    // Binds the key's script class and property list.
    virtual void InitStruct();

    const SequenceKeyType keyType;
    int32_t channel = -1;
};

class CAudioTrackKey : public CTrackKeyBase {
public:
    CAudioTrackKey() : CTrackKeyBase(SEQKEY_AUDIO) { InitStruct(); }
    int32_t soundIndex = -1, emitterIndex = -1, playbackMode = 0;
};
class CBoolTrackKey : public CTrackKeyBase {
public:
    CBoolTrackKey() : CTrackKeyBase(SEQKEY_BOOL) { InitStruct(); }
    int32_t value = 0;
};
class CGraphicTrackKey : public CTrackKeyBase {
public:
    CGraphicTrackKey() : CTrackKeyBase(SEQKEY_GRAPHIC) { InitStruct(); }
    int32_t spriteIndex = -1;
};
class CInstanceTrackKey : public CTrackKeyBase {
public:
    CInstanceTrackKey() : CTrackKeyBase(SEQKEY_INSTANCE) { InitStruct(); }
    int32_t objectIndex = -1;
};
class CParticleTrackKey : public CTrackKeyBase {
public:
    CParticleTrackKey() : CTrackKeyBase(SEQKEY_PARTICLE) { InitStruct(); }
    int32_t particleSystemIndex = -1;
};
class CSequenceTrackKey : public CTrackKeyBase {
public:
    CSequenceTrackKey() : CTrackKeyBase(SEQKEY_SEQUENCE) { InitStruct(); }
    int32_t sequenceIndex = -1;
};
class CSpriteFramesTrackKey : public CTrackKeyBase {
public:
    CSpriteFramesTrackKey() : CTrackKeyBase(SEQKEY_SPRITE_FRAMES) { InitStruct(); }
    int32_t imageIndex = 0;
};
class CStringTrackKey : public CTrackKeyBase {
public:
    CStringTrackKey() : CTrackKeyBase(SEQKEY_STRING) { InitStruct(); }
    std::optional<std::string> value;
};
class CTextTrackKey : public CTrackKeyBase {
public:
    CTextTrackKey() : CTrackKeyBase(SEQKEY_TEXT) { InitStruct(); }
    std::optional<std::string> text;
    int32_t wrap = 0;
    int32_t alignment = 0;  // bits 0-7 horizontal, 8-15 vertical
    int32_t fontIndex = -1;
};
class CMessageEventKey : public CTrackKeyBase {
public:
    CMessageEventKey() : CTrackKeyBase(SEQKEY_MESSAGE) { InitStruct(); }
    std::vector<std::optional<std::string>> messages;
};
// Shows "channel" and the plain member "event" (-1 until the game is
// prepared, then the method of the script named by eventName).
class CMomentEventKey : public CTrackKeyBase {
public:
    CMomentEventKey();
    std::optional<std::string> eventName;
};

// Real and colour keys name a curve by index into the curve table, or hold a
// curve of their own (embedded: not in the curve table) with the flag set.
class CCurveKey : public CTrackKeyBase {
public:
    explicit CCurveKey(SequenceKeyType type) : CTrackKeyBase(type) {}
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    // Drops the curve: flag 0, none of its own, index -1.
    void DropCurve();
    // The curve used: its own when the flag is set, else the table's.
    CAnimCurve* Curve() const;
    bool HasCurve() const { return curveIndex != -1 || embeddedCurve != nullptr; }
    void SetEmbeddedCurve(CAnimCurve* curve);

    int32_t embedded = 0;
    int32_t curveIndex = -1;
    CAnimCurve* embeddedCurve = nullptr;
};
class CColorTrackKey : public CCurveKey {
public:
    CColorTrackKey() : CCurveKey(SEQKEY_COLOUR) { InitStruct(); }
    uint32_t colour = 0xFFFFFFFFu;  // 0xAABBGGRR
};
class CRealTrackKey : public CCurveKey {
public:
    CRealTrackKey() : CCurveKey(SEQKEY_REAL) { InitStruct(); }
    float value = 0.0f;
};

// A new key of the type with its defaults.
CTrackKeyBase* TrackKey_New(SequenceKeyType type);
// The key of a value when it is a key struct, or null.
CTrackKeyBase* TrackKey_FromValue(const RValue* value);

// --- keyframes -----------------------------------------------------------------------------

// Channel map of a keyframe: (channel, key) in entry order; a channel appears
// at most once.
using KeyChannelMap = std::vector<std::pair<int32_t, CTrackKeyBase*>>;
// Puts the key under the channel, replacing a key already there.
void KeyChannelMap_Put(KeyChannelMap& map, int32_t channel, CTrackKeyBase* key);

class Keyframe : public CSequenceBaseClass {
public:
    explicit Keyframe(SequenceKeyType type);
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    // Takes the newest stamp of its keys (real keyframes: of the table curves
    // their keys name).
    void UpdateStamp() override;
    // Replaces the channel map (write barriers to the keys).
    void SetChannels(KeyChannelMap map);
    // The key of the channel, or null.
    CTrackKeyBase* Find(int32_t channel) const;
    // The first used entry's key, or null.
    CTrackKeyBase* First() const { return channels.empty() ? nullptr : channels.front().second; }

    const SequenceKeyType keyType;
    float frame = 0.0f;
    float length = 0.0f;
    bool stretch = false;
    bool disabled = false;
    KeyChannelMap channels;
};

// A plain struct of class "SequenceKeyframeStore" with the member "keyframes".
class CKeyFrameStore : public CSequenceBaseClass {
public:
    explicit CKeyFrameStore(SequenceKeyType type);
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void UpdateStamp() override;
    int32_t GetCount() const { return static_cast<int32_t>(keyframes.size()); }
    // Inserts a keyframe in frame order; false (map left with the caller)
    // when a keyframe of exactly that frame is present.
    bool AddKeyframe(float frame, float length, bool stretch, bool disabled, KeyChannelMap& channels);
    // Replaces the keyframes as given (unsorted; write barriers).
    void SetKeyframes(std::vector<Keyframe*> list);

    const SequenceKeyType keyType;
    std::vector<Keyframe*> keyframes;
};

// Index of the keyframe covering position p, or -1 (stretched keyframes reach
// the next one, the last without end; the sequence end `end` belongs to a last
// keyframe that ends there).
int32_t Keyframe_FindAt(const CKeyFrameStore* store, float p, float end);
// The span the sprite step uses: the length, or for a stretched keyframe the
// distance to the next keyframe (or `end`) minus 1; 0 for a bad index.
float Keyframe_GetSpan(const CKeyFrameStore* store, int32_t index, float end);

// Native classes of keys, keyframes and stores (sequence_key_properties.cpp).
void TrackKey_InitClass(CTrackKeyBase* key);
void Keyframe_InitClass(Keyframe* keyframe);
void KeyframeStore_InitClass(CKeyFrameStore* store);
// result := the object as a struct value, or undefined for null.
void Sequence_SetObjectResult(RValue* result, ZMObjectBase* object);
// Shared property helpers.
namespace seqprop {
extern const char kNotAnArray[];
// True for the whole property; else reports "not an array".
bool WholeOnly(const RValue* index);
// A new array of struct values, or element `index` of them (out-of-range:
// "trying to access index %d from an array with %d elements").
void GetObjects(RValue* result, const std::vector<ZMObjectBase*>& objects, const RValue* indexValue);
}  // namespace seqprop
