// SEQN chunk writer (see sequence_chunk.h).
#include "tools/datafile/sequence_chunk.h"

namespace datafile {

namespace {

// Writes sequences as nested records: WriteSequences stores the offset table and binds a label per
// sequence, WriteSequenceRecord writes the fields and sections, and WriteTrack walks the track
// tree. Inside a record the parts carry counts and no offsets, so a count must match what follows
// it and the call order is the stored order. The type code of a track decides whether keyframes
// follow and which layout WriteChannel uses. Curves can be embedded in track resources and in
// keyframe channels.
void WriteEmbeddedCurve(ChunkBuilder& chunk, const std::vector<CurveChannelRecord>& channels) {
    chunk.U32(0);
    chunk.U32(static_cast<uint32_t>(channels.size()));
    WriteCurveChannels(chunk, channels);
}

// The payload depends on the type of the owning track, which is passed in because the channel
// record does not hold it.
void WriteChannel(ChunkBuilder& chunk, int32_t type, const SeqChannelRecord& c) {
    chunk.I32(c.channel);
    switch (type) {
        case 1:   // graphic
        case 7:   // sequence
        case 13:  // sprite frames
        case 14:  // instance
        case 18:  // particle
            chunk.I32(c.index);
            break;
        case 6: chunk.TextRef(c.text); break;
        case 5:
            // One byte for the flag and three of padding fill a 4-byte word, so the next field
            // keeps its alignment.
            chunk.U8(c.boolValue ? 1 : 0);
            chunk.Zeros(3);
            break;
        case 2:
            chunk.I32(c.sound);
            chunk.I32(c.emitter);
            chunk.I32(c.mode);
            break;
        case 3:
        case 4:
            // Real and colour channels differ in this word alone; the curve part below is shared.
            if (type == 4) {
                chunk.U32(c.colour);
            } else {
                chunk.F32(c.real);
            }
            // The flag tells whether an embedded curve follows. The curve index is written in both
            // cases, so the curve data has a fixed starting place.
            chunk.I32(c.embeddedCurve ? 1 : 0);
            chunk.I32(c.curveIndex);
            if (c.embeddedCurve) WriteEmbeddedCurve(chunk, *c.embeddedCurve);
            break;
        case 17:
            chunk.TextRef(c.text);
            chunk.I32(c.wrap);
            chunk.I32(c.alignment);
            chunk.I32(c.font);
            break;
        default: break;
    }
}

// Codes 8 to 11 have names but no keyframe block. A code without a name, such as 12, has none
// either, so giving it a name in SequenceTrackTypeName would also turn its keyframes on.
bool HasKeyframes(int32_t type) { return !(type >= 8 && type <= 11) && !SequenceTrackTypeName(type).empty(); }

void WriteTrack(ChunkBuilder& chunk, const SeqTrackRecord& t) {
    // A typeName set by the caller changes the stored name alone; t.type still selects the
    // keyframe layout below.
    chunk.TextRef(t.typeName ? t.typeName : Text(SequenceTrackTypeName(t.type)));
    chunk.TextRef(t.name);
    chunk.I32(t.subtype);
    chunk.I32(t.traits);
    chunk.I32(t.creation);
    chunk.U32(static_cast<uint32_t>(t.tags.size()));
    chunk.U32(static_cast<uint32_t>(t.resources.size()));
    chunk.U32(static_cast<uint32_t>(t.subTracks.size()));
    for (const SeqTagRecord& tag : t.tags) {
        chunk.U32(tag.kind);
        if (tag.kind == 0) chunk.U32(tag.linkId);
    }
    for (const SeqResourceRecord& r : t.resources) {
        chunk.TextRef(r.kind);
        // The kind may be unset, so it is tested before it is dereferenced.
        if (r.kind && *r.kind == "QXAnimCurve") WriteEmbeddedCurve(chunk, r.curve);
    }
    // Sub-tracks are complete, keyframes included, before the keyframes of their parent start.
    for (const SeqTrackRecord& sub : t.subTracks) WriteTrack(chunk, sub);
    if (!HasKeyframes(t.type)) return;
    // Padding comes after the early return, so a track without keyframes adds none of its own.
    chunk.Align(4);
    if (t.type == 3 || t.type == 4) chunk.I32(t.interpolation);
    chunk.U32(static_cast<uint32_t>(t.keyframes.size()));
    for (const SeqKeyframeRecord& k : t.keyframes) {
        chunk.F32(k.frame);
        chunk.F32(k.length);
        chunk.U32(k.stretch ? 1 : 0);
        chunk.U32(k.disabled ? 1 : 0);
        chunk.U32(static_cast<uint32_t>(k.channels.size()));
        for (const SeqChannelRecord& c : k.channels) WriteChannel(chunk, t.type, c);
    }
}

// The moments flag picks the channel payload: a script count with at most one name, or a list of
// messages. The keyframe header is the same for both.
void WriteEventKeyframes(ChunkBuilder& chunk, const std::vector<SeqEventKeyframe>& keyframes, bool moments) {
    chunk.U32(static_cast<uint32_t>(keyframes.size()));
    for (const SeqEventKeyframe& k : keyframes) {
        chunk.F32(k.frame);
        chunk.F32(k.length);
        chunk.U32(k.stretch ? 1 : 0);
        chunk.U32(k.disabled ? 1 : 0);
        chunk.U32(static_cast<uint32_t>(k.channels.size()));
        for (const SeqEventChannel& c : k.channels) {
            chunk.I32(c.channel);
            if (moments) {
                chunk.I32(c.scriptCount);
                if (c.scriptCount > 0) chunk.TextRef(c.script);
            } else {
                chunk.U32(static_cast<uint32_t>(c.messages.size()));
                for (const Text& m : c.messages) chunk.TextRef(m);
            }
        }
    }
}

}  // namespace

std::string SequenceTrackTypeName(int32_t type) {
    switch (type) {
        case 1: return "GMGraphicTrack";
        case 2: return "GMAudioTrack";
        case 3: return "GMRealTrack";
        case 4: return "GMColourTrack";
        case 5: return "GMBoolTrack";
        case 6: return "GMStringTrack";
        case 7: return "GMSequenceTrack";
        case 8: return "GMClipMaskTrack";
        case 9: return "GMClipMask_Mask";
        case 10: return "GMClipMask_Subject";
        case 11: return "GMGroupTrack";
        case 13: return "GMSpriteFramesTrack";
        case 14: return "GMInstanceTrack";
        case 17: return "GMTextTrack";
        case 18: return "GMParticleTrack";
        default: return "";
    }
}

// Appends at the current end and makes no label itself, so a caller that points to the record
// binds one first.
void WriteSequenceRecord(ChunkBuilder& chunk, const SequenceRecord& s) {
    chunk.TextRef(s.name);
    chunk.I32(s.loopMode);
    chunk.F32(s.playbackSpeed);
    chunk.I32(s.playbackSpeedType);
    chunk.F32(s.length);
    chunk.I32(s.xOrigin);
    chunk.I32(s.yOrigin);
    chunk.F32(s.volume);
    WriteEventKeyframes(chunk, s.messages, false);
    chunk.U32(static_cast<uint32_t>(s.tracks.size()));
    for (const SeqTrackRecord& t : s.tracks) WriteTrack(chunk, t);
    chunk.U32(static_cast<uint32_t>(s.events.size()));
    for (const auto& [number, script] : s.events) {
        chunk.I32(number);
        chunk.TextRef(script);
    }
    WriteEventKeyframes(chunk, s.moments, true);
}

void WriteSequences(DataFileWriter& writer, const std::vector<SequenceRecord>& sequences) {
    ChunkBuilder& chunk = writer.BeginChunk("SEQN");
    chunk.U32(1);
    chunk.U32(static_cast<uint32_t>(sequences.size()));
    std::vector<Label> records;
    // Sequences have no empty slots, so records[i] belongs to sequences[i] and no separate counter
    // is needed.
    for (size_t i = 0; i < sequences.size(); ++i) {
        records.push_back(writer.NewLabel());
        chunk.OffsetOf(records.back());
    }
    for (size_t i = 0; i < sequences.size(); ++i) {
        chunk.Bind(records[i]);
        WriteSequenceRecord(chunk, sequences[i]);
    }
    chunk.Align(4);
}

}  // namespace datafile
