// Writer of the SEQN chunk (sequences): uint32 header word (not read by the
// engine), uint32 sequence count, one record offset per sequence.
//
// A sequence record: name, int32 loop mode, float32 playback speed, int32
// speed type, float32 length, int32 x and y origin, float32 volume; the
// message keyframes (uint32 count, then per keyframe the 20-byte header
// (frame, length, stretch, disabled, channel count) and per channel int32
// channel, uint32 message count, the message strings); the tracks (uint32
// count, track records); the event entries (uint32 count, int32 event number
// and script name each); the moment keyframes (same header, per channel int32
// channel, int32 script count and, when it is above 0, the script name).
//
// A track record: type name (two prefix characters, then the type:
// "GMRealTrack"), name, int32 subtype, traits, creation flag, tag count,
// owned-resource count, sub-track count (32 bytes); the tags (kind, and for a
// link the target track id); the owned resources (kind string; "QXAnimCurve"
// is followed by an embedded curve: uint32 not read, uint32 channel count,
// the channel records of the ACRV chunk); the sub-track records; then, for
// the types with keyframes, padding to a multiple of 4 of the file, the
// interpolation word of real and colour tracks and the keyframe block
// (uint32 count, the 20-byte headers and the channel records of the type).
// The chunk starts 4-aligned in the file when every chunk before it is
// padded, as the typed writers do.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/datafile/anim_curve_chunk.h"
#include "tools/datafile/datafile.h"

namespace datafile {

// One channel record of a track keyframe; the fields the track type reads.
struct SeqChannelRecord {
    int32_t channel = 0;
    int32_t index = -1;  // sprite, object, particle system, sequence or image index
    Text text;           // string value; text of a text key
    bool boolValue = false;
    int32_t sound = -1, emitter = -1, mode = 0;  // audio
    uint32_t colour = 0xFFFFFFFFu;               // colour, 0xAABBGGRR
    float real = 0.0f;                           // real
    int32_t curveIndex = -1;                     // real and colour
    std::optional<std::vector<CurveChannelRecord>> embeddedCurve;
    int32_t wrap = 0, alignment = 0, font = -1;  // text
};

struct SeqKeyframeRecord {
    float frame = 0.0f, length = 1.0f;
    bool stretch = false, disabled = false;
    std::vector<SeqChannelRecord> channels;
};

struct SeqTagRecord {
    uint32_t kind = 0;
    uint32_t linkId = 0;  // kind 0 only
};

struct SeqResourceRecord {
    Text kind = std::string("QXAnimCurve");
    std::vector<CurveChannelRecord> curve;  // written for "QXAnimCurve" only
};

struct SeqTrackRecord {
    int32_t type = 1;        // track type code: selects the layout of the keyframe block
    Text typeName;           // stored type name; default "GM" + the name of `type`
    Text name;
    int32_t subtype = 0, traits = 0, creation = 0;
    std::vector<SeqTagRecord> tags;
    std::vector<SeqResourceRecord> resources;
    std::vector<SeqTrackRecord> subTracks;
    int32_t interpolation = 0;  // real and colour tracks
    std::vector<SeqKeyframeRecord> keyframes;
};

struct SeqEventChannel {
    int32_t channel = 0;
    std::vector<Text> messages;  // message keyframes
    int32_t scriptCount = 1;     // moment keyframes: 0 writes no name
    Text script;
};

struct SeqEventKeyframe {
    float frame = 0.0f, length = 0.0f;
    bool stretch = false, disabled = false;
    std::vector<SeqEventChannel> channels;
};

struct SequenceRecord {
    Text name;
    int32_t loopMode = 0;
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    float length = 60.0f;
    int32_t xOrigin = 0, yOrigin = 0;
    float volume = 1.0f;
    std::vector<SeqEventKeyframe> messages;
    std::vector<SeqTrackRecord> tracks;
    std::vector<std::pair<int32_t, Text>> events;  // event number, script name
    std::vector<SeqEventKeyframe> moments;
};

// The stored name of a track type code ("GMGraphicTrack" ...), "" for codes
// without a class.
std::string SequenceTrackTypeName(int32_t type);
void WriteSequences(DataFileWriter& writer, const std::vector<SequenceRecord>& sequences);
// One sequence record at the chunk's end (a sprite's own sequence).
void WriteSequenceRecord(ChunkBuilder& chunk, const SequenceRecord& sequence);

}  // namespace datafile
