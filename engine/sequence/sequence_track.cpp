// Track objects, the track factory, the track-id map, tags and links.
#include "engine/sequence/sequence_track.h"

#include <strings.h>

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

// The map holds plain pointers and roots nothing, so a track must leave it before its memory goes.
std::unordered_map<int32_t, CSequenceBaseTrack*>& IdMap() { return Sequence_State().trackIds; }

void LeaveIdMap(CSequenceBaseTrack* track) {
    auto& map = IdMap();
    auto found = map.find(track->id);
    // PreFree and the destructor both come here, and Sequence_ClearTables may have emptied the map
    // earlier, so a missing entry is normal. The pointer check keeps another track's entry under
    // the same id.
    if (found != map.end() && found->second == track) map.erase(found);
}

}  // namespace

// --- track lists ---------------------------------------------------------------------------

void TrackList::PushFront(CSequenceBaseTrack* track) {
    // The track must not be in a list already, because its links are overwritten. Pushing A then B
    // gives first = B and last = A; `parent` is left to the caller.
    if (track == nullptr) return;
    track->previous = nullptr;
    track->next = first;
    if (first != nullptr) first->previous = track;
    first = track;
    if (last == nullptr) last = track;
}

// Membership is checked by walking from `first`, since unlinking a track of another list through
// its own pointers would alter that list's neighbours. The `seen` set ends the walk if the links
// loop.
void TrackList::Remove(CSequenceBaseTrack* track) {
    bool inList = false;
    std::unordered_set<const CSequenceBaseTrack*> seen;
    for (CSequenceBaseTrack* t = first; t != nullptr && seen.insert(t).second; t = t->next) {
        if (t == track) {
            inList = true;
            break;
        }
    }
    if (!inList) return;
    if (track->previous != nullptr) track->previous->next = track->next;
    if (track->next != nullptr) track->next->previous = track->previous;
    if (first == track) first = track->next;
    if (last == track) last = track->previous;
    track->next = track->previous = nullptr;
}

// Returns a snapshot, so a caller can relink tracks while going through it. An empty list gives an
// empty vector, and looping links list each track once.
std::vector<CSequenceBaseTrack*> TrackList::Items() const {
    std::vector<CSequenceBaseTrack*> items;
    std::unordered_set<const CSequenceBaseTrack*> seen;
    for (CSequenceBaseTrack* t = first; t != nullptr && seen.insert(t).second; t = t->next) items.push_back(t);
    return items;
}

// --- tracks --------------------------------------------------------------------------------

CSequenceBaseTrack::CSequenceBaseTrack(int32_t typeCode)
    : CSequenceBaseClass(OBJECT_KIND_SEQUENCE_TRACK), id(Sequence_State().trackCounter++), type(typeCode) {
    IdMap()[id] = this;
    const SequenceKeyType keyType = SequenceTrack_KeyType(typeCode);
    // Message and moment types have a key type for their keyframes but get no store here. For
    // types without keyframes `store` stays null, so readers must check it.
    if (keyType != SEQKEY_NONE && typeCode != TRACK_MESSAGE_EVENTS && typeCode != TRACK_MOMENT_EVENTS) {
        store = new CKeyFrameStore(keyType);
        GC_WriteBarrier(this, store);
    }
}

CSequenceBaseTrack::~CSequenceBaseTrack() { LeaveIdMap(this); }

// Pushes every object this track refers to. Because `next` and `previous` are included, reaching
// one track of a list keeps its siblings alive too. When the base Mark returns false nothing is
// pushed.
bool CSequenceBaseTrack::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    for (CAnimCurve* curve : ownedCurves) {
        if (curve != nullptr) GC_PushGrey(curve, false, this);
    }
    if (parent != nullptr) GC_PushGrey(parent, false, this);
    for (CSequenceBaseTrack* t : subTracks.Items()) GC_PushGrey(t, false, this);
    if (next != nullptr) GC_PushGrey(next, false, this);
    if (previous != nullptr) GC_PushGrey(previous, false, this);
    if (store != nullptr) GC_PushGrey(store, false, this);
    // The link is stored as an id, so it is resolved first; the target and the store at the end of
    // the chain then stay alive while this track does.
    if (CSequenceBaseTrack* linked = SequenceTrack_GetLinkedTrack(this)) {
        GC_PushGrey(linked, false, this);
        if (CKeyFrameStore* end = SequenceTrack_GetKeyframeStore(this)) GC_PushGrey(end, false, this);
    }
    return true;
}

// Leaving the map first means SequenceTrack_Find can no longer return a track that is about to be
// freed.
void CSequenceBaseTrack::PreFree() {
    LeaveIdMap(this);
    ZMObjectBase::PreFree();
}

void CSequenceBaseTrack::InitStruct() { SequenceTrack_InitClass(this); }

// Changing `name` directly would leave the old subtype in place. No name gives subtype 0.
void CSequenceBaseTrack::SetName(std::optional<std::string> text) {
    name = std::move(text);
    subtype = SequenceTrack_SubtypeFromName(name ? name->c_str() : nullptr);
}

bool CSequenceBaseTrack::HasTag(int32_t kind) const {
    return tags && kind >= 0 && kind < 3 && tags->present[kind];
}

// Even switching a tag off creates the tag record. Kinds outside 0 to 2 are ignored.
void CSequenceBaseTrack::SetTag(int32_t kind, bool on, int32_t linkId) {
    if (kind < 0 || kind >= 3) return;
    if (!tags) tags.emplace();
    tags->present[kind] = on;
    if (kind == TRACK_TAG_LINK) {
        // The cache is dropped with every change of the link, so the next
        // SequenceTrack_GetLinkedTrack resolves the new id. Ids count up from 0, so -1 stands for
        // no target.
        tags->linkId = on ? linkId : -1;
        tags->linkCache = nullptr;
    }
}

void CSequenceBaseTrack::AddOwnedCurve(CAnimCurve* curve) {
    ownedCurves.push_back(curve);
    GC_WriteBarrier(this, curve);
}

CSequenceClipMaskTrack::CSequenceClipMaskTrack() : CSequenceBaseTrack(TRACK_CLIPMASK) {}

bool CSequenceClipMaskTrack::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!CSequenceBaseTrack::Mark(bitmap, bitCount)) return false;
    // A clip mask whose link resolves does not push its own mask and subject; the base Mark has
    // already pushed the linked track.
    if (SequenceTrack_GetLinkedTrack(this) == nullptr) {
        if (mask != nullptr) GC_PushGrey(mask, false, this);
        if (subject != nullptr) GC_PushGrey(subject, false, this);
    }
    return true;
}

void CSequenceClipMaskTrack::InitStruct() { SequenceTrack_InitClass(this); }

CSequenceParameterTrack::CSequenceParameterTrack(int32_t typeCode) : CSequenceBaseTrack(typeCode) {}

void CSequenceParameterTrack::InitStruct() { SequenceTrack_InitClass(this); }

// --- factory -----------------------------------------------------------------------------

SequenceKeyType SequenceTrack_KeyType(int32_t type) {
    switch (type) {
        case TRACK_GRAPHIC: return SEQKEY_GRAPHIC;
        case TRACK_AUDIO: return SEQKEY_AUDIO;
        case TRACK_REAL: return SEQKEY_REAL;
        case TRACK_COLOUR: return SEQKEY_COLOUR;
        case TRACK_BOOL: return SEQKEY_BOOL;
        case TRACK_STRING: return SEQKEY_STRING;
        case TRACK_SEQUENCE: return SEQKEY_SEQUENCE;
        case TRACK_SPRITE_FRAMES: return SEQKEY_SPRITE_FRAMES;
        case TRACK_INSTANCE: return SEQKEY_INSTANCE;
        case TRACK_MESSAGE_EVENTS: return SEQKEY_MESSAGE;
        case TRACK_MOMENT_EVENTS: return SEQKEY_MOMENT;
        case TRACK_TEXT: return SEQKEY_TEXT;
        case TRACK_PARTICLE: return SEQKEY_PARTICLE;
        default: return SEQKEY_NONE;
    }
}

// Message and moment events are keyframe types only and give null, like unknown codes.
CSequenceBaseTrack* SequenceTrack_Create(int32_t type) {
    CSequenceBaseTrack* track = nullptr;
    switch (type) {
        case TRACK_REAL:
        case TRACK_COLOUR: track = new CSequenceParameterTrack(type); break;
        case TRACK_CLIPMASK: track = new CSequenceClipMaskTrack(); break;
        case TRACK_GRAPHIC:
        case TRACK_AUDIO:
        case TRACK_BOOL:
        case TRACK_STRING:
        case TRACK_SEQUENCE:
        case TRACK_CLIPMASK_MASK:
        case TRACK_CLIPMASK_SUBJECT:
        case TRACK_GROUP:
        case TRACK_SPRITE_FRAMES:
        case TRACK_INSTANCE:
        case TRACK_TEXT:
        case TRACK_PARTICLE: track = new CSequenceBaseTrack(type); break;
        default: return nullptr;
    }
    // InitStruct is virtual and runs after construction, as a call from the base constructor would
    // not reach the derived class's override.
    track->InitStruct();
    return track;
}

int32_t SequenceTrack_TypeFromName(const char* stored) {
    static const struct {
        const char* name;
        int32_t type;
    } kNames[] = {
        {"RealTrack", TRACK_REAL},         {"GraphicTrack", TRACK_GRAPHIC},
        {"InstanceTrack", TRACK_INSTANCE}, {"ParticleTrack", TRACK_PARTICLE},
        {"ColourTrack", TRACK_COLOUR},     {"SpriteFramesTrack", TRACK_SPRITE_FRAMES},
        {"SequenceTrack", TRACK_SEQUENCE}, {"AudioTrack", TRACK_AUDIO},
        {"TextTrack", TRACK_TEXT},         {"GroupTrack", TRACK_GROUP},
        {"ClipMaskTrack", TRACK_CLIPMASK}, {"ClipMask_Mask", TRACK_CLIPMASK_MASK},
        {"ClipMask_Subject", TRACK_CLIPMASK_SUBJECT}, {"StringTrack", TRACK_STRING},
        {"BoolTrack", TRACK_BOOL},
    };
    // The first two characters are skipped unread, so both must exist before `stored + 2` is used.
    // A two-character name compares as empty text and gives -1. Unlike track names, the rest must
    // match in case.
    if (stored == nullptr || stored[0] == '\0' || stored[1] == '\0') return -1;
    for (const auto& entry : kNames) {
        if (std::strcmp(stored + 2, entry.name) == 0) return entry.type;
    }
    return -1;
}

// Different spellings may share a subtype: "frameSize" and "FRAME_SIZE" both give 20.
int32_t SequenceTrack_SubtypeFromName(const char* name) {
    static const struct {
        const char* name;
        int32_t subtype;
    } kNames[] = {
        {"gain", 5},
        {"pitch", 6},
        {"falloff", 7},
        {"rotation", 8},
        {"image_angle", 8},
        {"blend_add", 9},
        {"blend_multiply", 10},
        {"image_blend", 10},
        {"mask", 12},
        {"subject", 13},
        {"position", 14},
        {"scale", 15},
        {"origin", 16},
        {"image_speed", 17},
        {"image_index", 18},
        {"frameSize", 20},
        {"frame_size", 20},
        {"characterSpacing", 21},
        {"character_spacing", 21},
        {"lineSpacing", 22},
        {"line_spacing", 22},
        {"paragraphSpacing", 23},
        {"paragraph_spacing", 23},
    };
    if (name == nullptr) return 0;
    for (const auto& entry : kNames) {
        if (strcasecmp(name, entry.name) == 0) return entry.subtype;
    }
    return 0;
}

CSequenceBaseTrack* SequenceTrack_Find(int32_t id) {
    auto& map = IdMap();
    // Uses find rather than operator[], which would insert a null entry for an unknown id.
    auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

CSequenceBaseTrack* SequenceTrack_FromValue(const RValue* value) {
    if (value == nullptr) return nullptr;
    if (RValue_Kind(value) == VALUE_OBJECT) {
        ZMObjectBase* object = value->obj;
        // The kind is checked before the cast; a struct of another kind gives null and is never
        // tried as an id.
        return object != nullptr && object->m_kind == OBJECT_KIND_SEQUENCE_TRACK
                   ? static_cast<CSequenceBaseTrack*>(object)
                   : nullptr;
    }
    switch (RValue_Kind(value)) {
        // The fraction is cut off, so 7.9 looks up id 7.
        case VALUE_REAL: return SequenceTrack_Find(static_cast<int32_t>(value->real));
        case VALUE_INT32: return SequenceTrack_Find(value->v32);
        case VALUE_INT64: return SequenceTrack_Find(static_cast<int32_t>(value->v64));
        default: return nullptr;
    }
}

// --- links and tags ------------------------------------------------------------------------

CSequenceBaseTrack* SequenceTrack_GetLinkedTrack(CSequenceBaseTrack* track) {
    if (track == nullptr || !track->HasTag(TRACK_TAG_LINK)) return nullptr;
    // The cached pointer is only compared, never followed, until the map confirms that the id
    // still leads to it. A freed track has left the map, so its stale pointer is not returned.
    if (track->tags->linkCache != nullptr && SequenceTrack_Find(track->tags->linkId) == track->tags->linkCache) {
        return track->tags->linkCache;
    }
    // A target that is not in the map caches null, so the lookup is repeated on the next call.
    track->tags->linkCache = SequenceTrack_Find(track->tags->linkId);
    return track->tags->linkCache;
}

// Follows links until one is missing or leads back. A to B to C gives C; A to B and back to A
// gives B; a track without a resolving link gives itself.
CSequenceBaseTrack* SequenceTrack_EndOfLinks(CSequenceBaseTrack* track) {
    std::unordered_set<const CSequenceBaseTrack*> seen;
    while (track != nullptr && seen.insert(track).second) {
        CSequenceBaseTrack* linked = SequenceTrack_GetLinkedTrack(track);
        if (linked == nullptr || seen.count(linked) != 0) return track;
        track = linked;
    }
    return track;
}

// A linked track's own store is passed over for the one at the end of its chain. The result is
// null for a null track or when the end has no store.
CKeyFrameStore* SequenceTrack_GetKeyframeStore(CSequenceBaseTrack* track) {
    CSequenceBaseTrack* end = SequenceTrack_EndOfLinks(track);
    return end != nullptr ? end->store : nullptr;
}

int32_t SequenceTrack_GetKeyframeCount(CSequenceBaseTrack* track) {
    const CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    return store != nullptr ? store->GetCount() : 0;
}

// Looks at this track's own tag only; a disabled parent or link target does not count. A null
// track is not enabled.
bool SequenceTrack_IsEnabled(const CSequenceBaseTrack* track) {
    return track != nullptr && !track->HasTag(TRACK_TAG_DISABLE);
}

bool SequenceTrack_IsVisible(const CSequenceBaseTrack* track) {
    return track != nullptr && !track->HasTag(TRACK_TAG_INVISIBLE);
}

CAnimCurve* Track_FindOwnedCurve(CSequenceBaseTrack* track, int32_t index) {
    if (track == nullptr) return nullptr;
    for (CAnimCurve* curve : track->ownedCurves) {
        // Sequence_ClearTables sets the index of the curves in its table to -1, so they are no
        // longer found here by their former index.
        if (curve != nullptr && curve->index == index) return curve;
    }
    return nullptr;
}
