// The SEQN chunk: sequence records with their message and moment keyframes,
// event scripts and track records (the track factory, tags, owned curves,
// sub-tracks and the keyframe block of each track type). Every count, offset
// and length is checked against the file before use; a damaged chunk gives a
// debug-console line and the sequences read so far leave the table again.
#include <cstring>
#include <string>

#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/core/console.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Smallest sizes used to check counts: a track header is eight 4-byte fields, a keyframe header
// five (frame, length, stretch, disabled, channel count).
constexpr size_t kTrackHeader = 32;
constexpr size_t kKeyframeHeader = 20;
// ReadTrack calls itself for sub-tracks, so this limit bounds the stack a damaged file can use.
constexpr int kMaxTrackDepth = 64;

// A moving cursor over the data file; the first fault stops every read.
// Records are read up to `end` (the end of their chunk); strings may lie
// anywhere in the file.
struct Reader {
    const uint8_t* file;
    size_t size;
    size_t at;
    // Defaults to the whole file, which Sequence_LoadRecord relies on; Sequence_LoadChunk passes
    // the end of its chunk instead.
    size_t end = size;
    // Points to string literals only, so Sequence_LoadRecord can hand it to its caller after the
    // reader is gone.
    const char* fault = nullptr;

    bool Ok() const { return fault == nullptr; }
    // Keeps the first reason, since later faults usually follow from it. Returning false lets
    // callers fail and leave in one statement.
    bool Fail(const char* why) {
        if (fault == nullptr) fault = why;
        return false;
    }
    // The test of at against end comes first because the unsigned subtraction would wrap if the
    // cursor were past the end, as Align4 can leave it.
    bool Has(size_t bytes) { return at <= end && end - at >= bytes ? true : Fail("record runs past the end of its chunk"); }
    // A failed read gives 0 and does not move the cursor, so callers must test Ok() before relying
    // on a value. Copying with memcpy allows unaligned positions.
    uint32_t U32() {
        if (!Has(4)) return 0;
        uint32_t value;
        std::memcpy(&value, file + at, 4);
        at += 4;
        return value;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        const uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    // A string offset: 0 is none; the text must end inside the file.
    std::optional<std::string> Text() {
        const uint32_t offset = U32();
        if (!Ok() || offset == 0) return std::nullopt;
        // The offset is compared first so that size - offset cannot wrap; memchr then requires a
        // terminator before the file ends, which the string constructor below depends on.
        if (offset >= size || std::memchr(file + offset, 0, size - offset) == nullptr) {
            Fail("string outside the file");
            return std::nullopt;
        }
        return std::string(reinterpret_cast<const char*>(file + offset));
    }
    // A count of records of at least `minimum` bytes each that must fit.
    bool Count(int64_t count, size_t minimum) {
        if (count < 0) return Fail("negative count");
        // Dividing the space left avoids the overflow a multiplication could have: with 100 bytes
        // left and a minimum of 20, a count of 5 passes and 6 fails. A count that passes bounds
        // the loop that follows.
        if (at > end || static_cast<uint64_t>(count) > (end - at) / (minimum == 0 ? 1 : minimum)) {
            return Fail("count does not fit the chunk");
        }
        return true;
    }
    // Aligns relative to the start of the file: 13 becomes 16, 16 stays. The next read checks the
    // bounds.
    void Align4() {
        if (at % 4 != 0) at += 4 - at % 4;
    }
};

// uint32 not read, channel count, channel records; registered curves take a
// slot of the curve table.
CAnimCurve* ReadEmbeddedCurve(Reader& r, bool registered) {
    r.U32();
    const uint32_t channels = r.U32();
    if (!r.Ok()) return nullptr;
    // AnimCurve_New can come back without a curve, which is a fault; the unregistered curve is a
    // plain collector object.
    CAnimCurve* curve = registered ? AnimCurve_New() : new CAnimCurve();
    if (curve == nullptr) {
        r.Fail("no slot for a curve");
        return nullptr;
    }
    size_t end = r.at;
    if (!AnimCurve_ReadChannels(curve, r.file, r.size, r.at, channels, &end, "SEQN chunk")) {
        // Only a registered curve has a table slot to give back.
        if (registered) AnimCurve_Destroy(curve);
        r.Fail("embedded curve damaged");
        return nullptr;
    }
    // The channel reader reports where it stopped, and the cursor must continue there because the
    // next record follows directly.
    r.at = end;
    return curve;
}

// One channel record of a track's keyframe into a new key.
CTrackKeyBase* ReadKey(Reader& r, SequenceKeyType type) {
    const int32_t channel = r.I32();
    CTrackKeyBase* key = TrackKey_New(type);
    key->channel = channel;
    switch (type) {
        case SEQKEY_GRAPHIC: static_cast<CGraphicTrackKey*>(key)->spriteIndex = r.I32(); break;
        case SEQKEY_INSTANCE: static_cast<CInstanceTrackKey*>(key)->objectIndex = r.I32(); break;
        case SEQKEY_PARTICLE: static_cast<CParticleTrackKey*>(key)->particleSystemIndex = r.I32(); break;
        case SEQKEY_SEQUENCE: static_cast<CSequenceTrackKey*>(key)->sequenceIndex = r.I32(); break;
        case SEQKEY_SPRITE_FRAMES: static_cast<CSpriteFramesTrackKey*>(key)->imageIndex = r.I32(); break;
        case SEQKEY_STRING: static_cast<CStringTrackKey*>(key)->value = r.Text(); break;
        case SEQKEY_BOOL:
            // The field takes four bytes but only the first decides the value. The byte is read
            // directly, hence the explicit bounds check, and the U32 below then moves past the
            // field.
            if (r.Has(4)) static_cast<CBoolTrackKey*>(key)->value = r.file[r.at] != 0 ? 1 : 0;
            r.U32();
            break;
        case SEQKEY_AUDIO: {
            auto* k = static_cast<CAudioTrackKey*>(key);
            k->soundIndex = r.I32();
            k->emitterIndex = r.I32();
            k->playbackMode = r.I32();
            break;
        }
        case SEQKEY_COLOUR:
        case SEQKEY_REAL: {
            auto* k = static_cast<CCurveKey*>(key);
            // Colour and real records differ only in this first field; the embedded flag, the
            // curve index and an optional curve follow in both.
            if (type == SEQKEY_COLOUR) {
                static_cast<CColorTrackKey*>(k)->colour = r.U32();
            } else {
                static_cast<CRealTrackKey*>(k)->value = r.F32();
            }
            const int32_t embedded = r.I32();
            k->curveIndex = r.I32();
            // An embedded curve is present in the data only when the flag is nonzero. The index
            // read above is kept either way, but Curve() prefers the key's own curve.
            if (r.Ok() && embedded != 0) {
                CAnimCurve* curve = ReadEmbeddedCurve(r, false);
                if (curve != nullptr) k->SetEmbeddedCurve(curve);
            }
            break;
        }
        case SEQKEY_TEXT: {
            auto* k = static_cast<CTextTrackKey*>(key);
            k->text = r.Text();
            // Only exactly 1 turns wrapping on; any other number counts as off.
            k->wrap = r.I32() == 1 ? 1 : 0;
            k->alignment = r.I32();
            k->fontIndex = r.I32();
            break;
        }
        default: break;
    }
    return key;
}

// Keyframe header, then its channel records; inserted into the store.
// `snapLength` >= 0: event keyframes (length 0, keys near the end snapped).
void ReadKeyframes(Reader& r, CKeyFrameStore* store, SequenceKeyType type, int32_t count, float snapLength) {
    if (!r.Count(count, kKeyframeHeader)) return;
    for (int32_t i = 0; i < count && r.Ok(); ++i) {
        float frame = r.F32();
        float length = r.F32();
        const bool stretch = r.U32() != 0;
        const bool disabled = r.U32() != 0;
        const int32_t channels = r.I32();
        if (!r.Count(channels, 4)) return;
        if (snapLength >= 0.0f) {
            length = 0.0f;
            // With a length of 60, a frame of 59.9999 becomes 60 while 59.9997 is left alone.
            // Track keyframes pass -1 and skip this.
            if (frame < snapLength && frame > snapLength - 0.0002f) frame = snapLength;
        }
        KeyChannelMap map;
        for (int32_t c = 0; c < channels && r.Ok(); ++c) {
            CTrackKeyBase* key = nullptr;
            if (type == SEQKEY_MESSAGE) {
                auto* k = new CMessageEventKey();
                k->channel = r.I32();
                const int32_t messages = r.I32();
                if (!r.Count(messages, 4)) return;
                for (int32_t m = 0; m < messages && r.Ok(); ++m) k->messages.push_back(r.Text());
                key = k;
            } else if (type == SEQKEY_MOMENT) {
                auto* k = new CMomentEventKey();
                k->channel = r.I32();
                // The string offset is in the data only when this number is above zero, so it must
                // not be read otherwise.
                if (r.I32() > 0) k->eventName = r.Text();
                key = k;
            } else {
                key = ReadKey(r, type);
            }
            // When a record names a channel twice, the later key replaces the earlier one.
            KeyChannelMap_Put(map, key->channel, key);
        }
        if (!r.Ok()) return;
        // The result is ignored: if a keyframe of the same frame is already in the store, the
        // earlier one stays and this one is dropped.
        store->AddKeyframe(frame, length, stretch, disabled, map);
    }
}

CSequenceBaseTrack* ReadTrack(Reader& r, int depth);

bool ReadTags(Reader& r, CSequenceBaseTrack* track, int32_t count) {
    if (!r.Count(count, 4)) return false;
    for (int32_t i = 0; i < count && r.Ok(); ++i) {
        const uint32_t kind = r.U32();
        // Only a link tag carries a second value. Other kinds take four bytes, and those not
        // listed here are passed over.
        if (kind == TRACK_TAG_LINK) {
            track->SetTag(TRACK_TAG_LINK, true, r.I32());
        } else if (kind == TRACK_TAG_INVISIBLE || kind == TRACK_TAG_DISABLE) {
            track->SetTag(static_cast<int32_t>(kind), true);
        }
    }
    return r.Ok();
}

bool ReadOwnedResources(Reader& r, CSequenceBaseTrack* track, int32_t count) {
    if (!r.Count(count, 4)) return false;
    for (int32_t i = 0; i < count && r.Ok(); ++i) {
        const std::optional<std::string> kind = r.Text();
        // For a missing or different kind only the name offset has been consumed, and reading goes
        // on with the next entry.
        if (!r.Ok() || !kind || *kind != "QXAnimCurve") continue;
        // These curves take a slot in the curve table, unlike the curves embedded in keys, and the
        // track is recorded as their owner.
        CAnimCurve* curve = ReadEmbeddedCurve(r, true);
        if (curve != nullptr) track->AddOwnedCurve(curve);
    }
    return r.Ok();
}

// Reads a track in file order: header, tags, owned curves, sub-tracks, then its keyframe block.
// Each null return comes with a fault set in the reader, so callers can simply leave.
CSequenceBaseTrack* ReadTrack(Reader& r, int depth) {
    if (depth > kMaxTrackDepth) {
        r.Fail("tracks nested too deeply");
        return nullptr;
    }
    // Checks the whole header at once, so the eight reads below can fail only through a bad string
    // offset.
    if (!r.Has(kTrackHeader)) return nullptr;
    const std::optional<std::string> typeName = r.Text();
    const std::optional<std::string> name = r.Text();
    const int32_t subtype = r.I32();
    const int32_t traits = r.I32();
    const int32_t creation = r.I32();
    const int32_t tagCount = r.I32();
    const int32_t resourceCount = r.I32();
    const int32_t subTrackCount = r.I32();
    if (!r.Ok()) return nullptr;
    const int32_t type = SequenceTrack_TypeFromName(typeName ? typeName->c_str() : nullptr);
    CSequenceBaseTrack* track = SequenceTrack_Create(type);
    if (track == nullptr) {
        r.Fail("unknown track type");
        return nullptr;
    }
    track->name = name;
    track->subtype = subtype;
    track->traits = traits;
    track->creation = creation != 0;
    // Tags are applied before the keyframes are read, because a link can change which store
    // receives them.
    if (!ReadTags(r, track, tagCount) || !ReadOwnedResources(r, track, resourceCount)) return nullptr;
    if (!r.Count(subTrackCount, kTrackHeader)) return nullptr;
    for (int32_t i = 0; i < subTrackCount; ++i) {
        CSequenceBaseTrack* sub = ReadTrack(r, depth + 1);
        if (sub == nullptr) return nullptr;
        sub->parent = track;
        track->subTracks.PushFront(sub);
        // The collector is told of the new reference once the sub-track is in the list.
        GC_WriteBarrier(track, sub);
    }
    const SequenceKeyType keyType = SequenceTrack_KeyType(type);
    // Such a track has no keyframe block at all: no padding, interpolation or count follows, so
    // reading on would take bytes of the next record.
    if (keyType == SEQKEY_NONE) return track;
    r.Align4();
    // Only these two types store an interpolation field, placed before the count.
    if (type == TRACK_REAL || type == TRACK_COLOUR) static_cast<CSequenceParameterTrack*>(track)->interpolation = r.I32();
    const int32_t count = r.I32();
    if (!r.Ok()) return nullptr;
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    // A link to a track of another key type does not take this track's keys.
    CKeyFrameStore* target = store != nullptr && store->keyType == keyType ? store : track->store;
    // Here a count of zero or less just means no keyframes; for message and moment keyframes a
    // negative count is a fault.
    if (count > 0) ReadKeyframes(r, target, keyType, count, -1.0f);
    return r.Ok() ? track : nullptr;
}

// The order of reads is the layout of the record and cannot be changed. Faults are left in the
// reader for the caller, with the sequence partly filled.
void ReadRecord(Reader& r, CSequence* sequence) {
    sequence->name = r.Text();
    sequence->loopMode = r.I32();
    sequence->playbackSpeed = r.F32();
    sequence->playbackSpeedType = r.I32();
    // Needed before either event list is read, since both snap their keyframes to it.
    sequence->length = r.F32();
    sequence->xOrigin = static_cast<float>(r.I32());
    sequence->yOrigin = static_cast<float>(r.I32());
    sequence->volume = r.F32();
    const int32_t messages = r.I32();
    if (!r.Ok()) return;
    ReadKeyframes(r, sequence->messageEvents, SEQKEY_MESSAGE, messages, sequence->length);
    const int32_t tracks = r.I32();
    if (!r.Ok() || !r.Count(tracks, kTrackHeader)) return;
    for (int32_t i = 0; i < tracks; ++i) {
        CSequenceBaseTrack* track = ReadTrack(r, 0);
        if (track == nullptr) return;
        sequence->tracks.PushFront(track);
        GC_WriteBarrier(sequence, track);
    }
    const int32_t events = r.I32();
    // Each event record is 8 bytes: the event number and a string offset.
    if (!r.Ok() || !r.Count(events, 8)) return;
    for (int32_t i = 0; i < events; ++i) {
        const int32_t number = r.I32();
        const std::optional<std::string> script = r.Text();
        if (!r.Ok()) return;
        // Event numbers outside the seven events bind nothing.
        if (!script || script->empty() || number < 0 || number > 6) continue;
        int32_t function = -1;
        // Names are looked up while loading, so the function table must be filled by then. An
        // unknown name is skipped without a fault.
        if (Function_FindByName(script->c_str(), &function)) sequence->eventScripts.emplace_back(number, function);
    }
    const int32_t moments = r.I32();
    if (!r.Ok()) return;
    ReadKeyframes(r, sequence->moments, SEQKEY_MOMENT, moments, sequence->length);
}

}  // namespace

bool Sequence_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    // Each comparison guards the next: the chunk must start inside the file before the space left
    // after it can be computed. The minimum of 8 covers the leading four bytes, which are not
    // examined, and the count.
    if (chunk < file || static_cast<size_t>(chunk - file) > fileSize ||
        length > fileSize - static_cast<size_t>(chunk - file) || length < 8) {
        DebugConsole->Output("SEQN chunk: chunk too short or outside the file\n");
        return false;
    }
    uint32_t count;
    std::memcpy(&count, chunk + 4, 4);
    // One 4-byte offset per sequence follows the count: a chunk of 28 bytes has room for at most
    // 5.
    if (count > (length - 8) / 4) {
        DebugConsole->Output("SEQN chunk: sequence count does not fit the chunk\n");
        return false;
    }
    std::vector<CSequence*> loaded;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset;
        std::memcpy(&offset, chunk + 8 + 4 * i, 4);
        const size_t chunkStart = static_cast<size_t>(chunk - file), chunkEnd = chunkStart + length;
        // Offsets count from the start of the file, not of the chunk, so they are compared with
        // the chunk's place in the file below.
        Reader r{file, fileSize, offset, chunkEnd};
        const bool inside = offset >= chunkStart && offset < chunkEnd;
        CSequence* sequence = inside ? SequenceManager_NewSequence() : nullptr;
        if (sequence != nullptr) {
            // Listed before it is read, so that a sequence whose own record is damaged is
            // destroyed along with the earlier ones.
            loaded.push_back(sequence);
            ReadRecord(r, sequence);
        } else {
            r.Fail("record outside the chunk");
        }
        if (!r.Ok()) {
            DebugConsole->Output("SEQN chunk: sequence %u: %s\n", i, r.fault);
            // Loading is all or nothing: one bad record removes every sequence this call created.
            for (CSequence* s : loaded) SequenceManager_DestroySequence(s);
            return false;
        }
        // Set only after the record was read without a fault; the index is the position in the
        // chunk's offset list.
        sequence->index = static_cast<int32_t>(i);
        sequence->fromDataFile = true;
    }
    return true;
}

// Reads a single record without entering it in the sequence manager. The pointer behind fault is
// written only on failure, when null is returned.
CSequence* Sequence_LoadRecord(const uint8_t* file, size_t fileSize, uint32_t offset, const char** fault) {
    Reader r{file, fileSize, offset};
    // Offset 0 is refused as no record. Building the reader above reads nothing, so the check can
    // follow it.
    if (offset == 0 || offset >= fileSize) {
        *fault = "record outside the file";
        return nullptr;
    }
    auto* sequence = new CSequence();
    ReadRecord(r, sequence);
    if (!r.Ok()) {
        *fault = r.fault;
        return nullptr;  // unreachable: the collector frees it
    }
    return sequence;
}

// Turns the function indices and event names left by loading into methods on the script objects.
// It always returns true; what cannot be bound is passed over.
bool Sequence_PrepareAll() {
    for (int32_t i = 0; i < SequenceManager_SequenceCapacity(); ++i) {
        CSequence* sequence = SequenceManager_GetSequence(i);
        if (sequence == nullptr) continue;
        for (const auto& [number, function] : sequence->eventScripts) {
            RValue method;
            RValue_InitUndefined(&method);
            Method_CreateFromIndex(&method, function);
            if (RValue_Kind(&method) == VALUE_OBJECT && ZMObjectBase_IsMethod(method.obj)) {
                // The index into the member names stays in range because ReadRecord keeps only
                // event numbers 0 to 6.
                sequence->AddRValue(kSequenceEventMembers[number], &method, 0);
            }
            RValue_FreeIfNeeded(&method);
        }
        for (Keyframe* keyframe : sequence->moments->keyframes) {
            if (keyframe == nullptr) continue;
            // Only the first channel's key is considered. The cast comes before the type test, but
            // keyType belongs to the base class, and eventName is touched only after the test.
            auto* key = static_cast<CMomentEventKey*>(keyframe->First());
            if (key == nullptr || key->keyType != SEQKEY_MOMENT || !key->eventName) continue;
            int32_t function = -1;
            if (Function_FindByName(key->eventName->c_str(), &function)) {
                RValue method;
                RValue_InitUndefined(&method);
                Method_CreateFromIndex(&method, function);
                if (RValue_Kind(&method) == VALUE_OBJECT && ZMObjectBase_IsMethod(method.obj)) {
                    key->AddRValue("event", &method, 0);
                }
                RValue_FreeIfNeeded(&method);
            }
            // Cleared even when no function was found: the event then stays at -1, and a second
            // call skips this key.
            key->eventName.reset();
        }
    }
    return true;
}
