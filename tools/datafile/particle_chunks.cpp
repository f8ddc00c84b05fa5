// PSEM and PSYS chunk writers (see particle_chunks.h); every entry follows
// the offset table that points at it.
#include "tools/datafile/particle_chunks.h"

namespace datafile {

namespace {

// Writes the emitter and system chunks through one shared template: WriteTable emits the leading
// words and the offset table, then binds each label and calls the given entry writer. Each bool
// goes through Flag and takes a full word.
void Flag(ChunkBuilder& chunk, bool value) { chunk.U32(value ? 1 : 0); }

// Every entry is 59 words (236 bytes) in a fixed order that forms the file layout. Moving, adding
// or dropping a field shifts all the fields after it.
void WriteEmitter(ChunkBuilder& chunk, const ParticleEmitterAsset& e) {
    chunk.TextRef(e.name);
    Flag(chunk, e.enabled);
    chunk.I32(e.mode);
    chunk.F32(e.number);
    Flag(chunk, e.relative);
    chunk.F32(e.delayMin);
    chunk.F32(e.delayMax);
    chunk.I32(e.delayUnit);
    chunk.F32(e.intervalMin);
    chunk.F32(e.intervalMax);
    chunk.I32(e.intervalUnit);
    chunk.I32(e.distribution);
    chunk.I32(e.regionShape);
    for (float v : {e.centreX, e.centreY, e.width, e.height}) chunk.F32(v);
    // A constant word at byte 68 of the entry; it keeps the sprite at byte 72.
    chunk.U32(0);
    chunk.I32(e.sprite);
    chunk.I32(e.particleShape);
    chunk.F32(e.frame);
    Flag(chunk, e.animate);
    Flag(chunk, e.stretch);
    Flag(chunk, e.random);
    chunk.U32(e.colour1);
    chunk.U32(e.colour2);
    chunk.U32(e.colour3);
    Flag(chunk, e.additive);
    // These 26 floats are one contiguous run, so the order in this list is their order in the
    // file, whatever order the struct declares.
    for (float v : {e.lifeMin, e.lifeMax, e.xScale, e.yScale, e.sizeXMin, e.sizeXMax, e.sizeYMin, e.sizeYMax,
                    e.sizeXIncr, e.sizeYIncr, e.sizeXWiggle, e.sizeYWiggle, e.speedMin, e.speedMax, e.speedIncr,
                    e.speedWiggle, e.gravAmount, e.gravDir, e.dirMin, e.dirMax, e.dirIncr, e.dirWiggle, e.angMin,
                    e.angMax, e.angIncr, e.angWiggle})
        chunk.F32(v);
    Flag(chunk, e.angRelative);
    chunk.I32(e.deathType);
    chunk.I32(e.deathNumber);
    chunk.I32(e.stepType);
    chunk.I32(e.stepNumber);
}

void WriteSystem(ChunkBuilder& chunk, const ParticleSystemAsset& s) {
    chunk.TextRef(s.name);
    chunk.I32(s.xOrigin);
    chunk.I32(s.yOrigin);
    chunk.I32(s.drawOrder);
    Flag(chunk, s.globalSpace);
    // The count gives the entry its length: three emitters make 24 + 3 * 4 = 36 bytes. The indexes
    // are written as given, without a check against the emitter table.
    chunk.I32(static_cast<int32_t>(s.emitters.size()));
    for (int32_t index : s.emitters) chunk.I32(index);
}

// The tag parameter accepts only arrays of five chars, four letters and the terminator, so a
// literal of another length does not compile. `write` is called once per entry, right after its
// label is bound.
template <class T, class Write>
void WriteTable(DataFileWriter& writer, const char (&tag)[5], const std::vector<T>& entries, Write write) {
    ChunkBuilder& chunk = writer.BeginChunk(tag);
    chunk.U32(0);
    chunk.U32(static_cast<uint32_t>(entries.size()));
    std::vector<Label> labels;
    for (size_t i = 0; i < entries.size(); ++i) {
        labels.push_back(writer.NewLabel());
        chunk.OffsetOf(labels.back());
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        chunk.Bind(labels[i]);
        write(chunk, entries[i]);
    }
}

}  // namespace

void WriteParticleEmitters(DataFileWriter& writer, const std::vector<ParticleEmitterAsset>& emitters) {
    WriteTable(writer, "PSEM", emitters, WriteEmitter);
}

void WriteParticleSystems(DataFileWriter& writer, const std::vector<ParticleSystemAsset>& systems) {
    WriteTable(writer, "PSYS", systems, WriteSystem);
}

}  // namespace datafile
