// ROOM chunk writer (see room_chunk.h).
#include "tools/datafile/room_chunk.h"

namespace datafile {

namespace {

// Writes rooms in passes, because offsets are stored ahead of the data they point to. WriteRooms
// lays down the room offset table, then the fixed-size entries, then the lists of the rooms.
// Labels tie the passes together: NewLabel makes one, OffsetOf writes a slot for its position, and
// Bind marks where its data begins, so Bind has to come directly before that data. The helpers
// append to one shared ChunkBuilder, which makes the order of the calls the stored order.
uint32_t Bool(bool value) { return value ? 1u : 0u; }

// A pointer list: count, then one label per record, bound by the caller.
std::vector<Label> PointerList(DataFileWriter& writer, ChunkBuilder& chunk, size_t count) {
    // Labels come back in record order, so a caller binds labels[i] just before it writes record
    // i. An empty list is a lone count of 0.
    std::vector<Label> labels;
    chunk.U32(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        labels.push_back(writer.NewLabel());
        chunk.OffsetOf(labels.back());
    }
    return labels;
}

// Room tiles and the tiles of asset layers both go through here, so a change of field order alters
// both.
void WriteTile(ChunkBuilder& chunk, const RoomTileRecordW& t) {
    chunk.I32(t.x);
    chunk.I32(t.y);
    chunk.I32(t.background);
    chunk.I32(t.sourceX);
    chunk.I32(t.sourceY);
    chunk.I32(t.width);
    chunk.I32(t.height);
    chunk.I32(t.depth);
    chunk.I32(t.id);
    chunk.F32(t.xScale);
    chunk.F32(t.yScale);
    chunk.U32(t.colour);
}

void WriteTileList(DataFileWriter& writer, ChunkBuilder& chunk, const std::vector<RoomTileRecordW>& tiles) {
    std::vector<Label> labels = PointerList(writer, chunk, tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        chunk.Bind(labels[i]);
        WriteTile(chunk, tiles[i]);
    }
}

// Serves the sprites and the sequences of an asset layer, which differ in the meaning of some
// fields but not in layout.
void WriteSpriteList(DataFileWriter& writer, ChunkBuilder& chunk, const std::vector<LayerSpriteRecord>& sprites) {
    std::vector<Label> labels = PointerList(writer, chunk, sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        const LayerSpriteRecord& s = sprites[i];
        chunk.Bind(labels[i]);
        chunk.TextRef(s.name);
        chunk.I32(s.sprite);
        chunk.I32(s.x);
        chunk.I32(s.y);
        chunk.F32(s.xScale);
        chunk.F32(s.yScale);
        chunk.U32(s.colour);
        chunk.F32(s.imageSpeed);
        chunk.I32(s.speedType);
        chunk.F32(s.imageIndex);
        chunk.F32(s.angle);
    }
}

void WriteParticleList(DataFileWriter& writer, ChunkBuilder& chunk,
                       const std::vector<LayerParticleSystemRecord>& systems) {
    std::vector<Label> labels = PointerList(writer, chunk, systems.size());
    for (size_t i = 0; i < systems.size(); ++i) {
        const LayerParticleSystemRecord& p = systems[i];
        chunk.Bind(labels[i]);
        chunk.TextRef(p.name);
        chunk.I32(p.system);
        chunk.I32(p.x);
        chunk.I32(p.y);
        chunk.F32(p.xScale);
        chunk.F32(p.yScale);
        chunk.U32(p.colour);
        chunk.F32(p.angle);
    }
}

// Appends the part of a layer that depends on its type, right after the effect properties. No
// marker stands in front of it, so the type word written by WriteLayer is what identifies the
// layout.
void WriteLayerTypeData(DataFileWriter& writer, ChunkBuilder& chunk, const RoomLayerRecord& layer) {
    switch (layer.type) {
        case kLayerBackground: {
            const LayerBackgroundData& b = layer.background;
            chunk.U32(Bool(b.visible));
            chunk.U32(Bool(b.foreground));
            chunk.I32(b.sprite);
            chunk.U32(Bool(b.tileH));
            chunk.U32(Bool(b.tileV));
            chunk.U32(Bool(b.stretch));
            chunk.U32(b.colour);
            chunk.F32(b.imageIndex);
            chunk.F32(b.imageSpeed);
            chunk.I32(b.speedType);
            break;
        }
        case kLayerInstances:
            // The ids are stored inline after their count, without the offsets that PointerList
            // would add.
            chunk.I32(static_cast<int32_t>(layer.instanceIds.size()));
            for (int32_t id : layer.instanceIds) chunk.I32(id);
            break;
        case kLayerAssets: {
            // The four offsets come first as a block, then the four lists. A list is written even
            // when it is empty, so its offset leads to a count of 0 and is not itself 0.
            const Label tiles = writer.NewLabel(), sprites = writer.NewLabel(), sequences = writer.NewLabel(),
                        particles = writer.NewLabel();
            chunk.OffsetOf(tiles);
            chunk.OffsetOf(sprites);
            chunk.OffsetOf(sequences);
            chunk.OffsetOf(particles);
            chunk.Bind(tiles);
            WriteTileList(writer, chunk, layer.assetTiles);
            chunk.Bind(sprites);
            WriteSpriteList(writer, chunk, layer.sprites);
            chunk.Bind(sequences);
            WriteSpriteList(writer, chunk, layer.sequences);
            chunk.Bind(particles);
            WriteParticleList(writer, chunk, layer.particleSystems);
            break;
        }
        case kLayerTilemap: {
            const LayerTilemapData& t = layer.tilemap;
            chunk.I32(t.tileset);
            chunk.I32(t.width);
            chunk.I32(t.height);
            // No length is stored for the words, so t.tiles has to hold exactly width * height of
            // them: a 3 by 2 map needs 6.
            for (uint32_t word : t.tiles) chunk.U32(word);
            break;
        }
        // Empty and effect layers, like unknown types, add no type data; their record ends with
        // the effect properties.
        default:
            break;
    }
}

void WriteLayer(DataFileWriter& writer, ChunkBuilder& chunk, const RoomLayerRecord& layer) {
    chunk.TextRef(layer.name);
    chunk.I32(layer.id);
    chunk.I32(layer.type);
    chunk.I32(layer.depth);
    chunk.F32(layer.xOffset);
    chunk.F32(layer.yOffset);
    chunk.F32(layer.hSpeed);
    chunk.F32(layer.vSpeed);
    chunk.U32(Bool(layer.visible));
    chunk.U32(Bool(layer.effectEnabled));
    chunk.TextRef(layer.effectType);
    // The effect fields are written for disabled effects too, and a layer with no properties
    // stores a count of 0, so the type data can follow directly.
    chunk.I32(static_cast<int32_t>(layer.effectProperties.size()));
    for (const LayerEffectProperty& p : layer.effectProperties) {
        chunk.I32(p.kind);
        chunk.TextRef(p.name);
        chunk.TextRef(p.value);
    }
    WriteLayerTypeData(writer, chunk, layer);
}

// The list positions of one room. WriteEntry writes offsets to them and WriteRoomLists binds them,
// so both must receive the same set for a room.
struct RoomLabels {
    Label backgrounds, views, instances, tiles, layers, sequences;
};

void WriteEntry(ChunkBuilder& chunk, const RoomRecord& room, const RoomLabels& labels) {
    chunk.TextRef(room.name);
    chunk.TextRef(room.caption);
    chunk.I32(room.width);
    chunk.I32(room.height);
    chunk.I32(room.speed);
    chunk.U32(Bool(room.persistent));
    chunk.U32(room.colour);
    chunk.U32(Bool(room.showColour));
    chunk.I32(room.creationCode);
    // Packs three switches and the format level into one word: views enabled, display buffer kept
    // and format level 2 give 1 | 4 | 0x20000 = 0x20005.
    const uint32_t flags = Bool(room.viewsEnabled) | Bool(room.clearViewBackground) << 1 |
                           Bool(room.keepDisplayBuffer) << 2 |
                           uint32_t(uint16_t(room.formatLevel)) << 16;
    chunk.U32(flags);
    chunk.OffsetOf(labels.backgrounds);
    chunk.OffsetOf(labels.views);
    chunk.OffsetOf(labels.instances);
    chunk.OffsetOf(labels.tiles);
    chunk.U32(Bool(room.physicsWorld));
    // These four zero words hold the place of fields with no source in RoomRecord. Without them
    // gravityX would move from byte 76 of the entry to byte 60.
    chunk.Zeros(16);
    chunk.F32(room.gravityX);
    chunk.F32(room.gravityY);
    chunk.F32(room.pixelsToMetres);
    chunk.OffsetOf(labels.layers);
    chunk.OffsetOf(labels.sequences);
}

// Writes the lists that the entry of the room points to. All six labels are bound, also for empty
// lists, since the entry holds an offset to each of them.
void WriteRoomLists(DataFileWriter& writer, ChunkBuilder& chunk, const RoomRecord& room, const RoomLabels& labels) {
    chunk.Bind(labels.backgrounds);
    std::vector<Label> records = PointerList(writer, chunk, room.backgrounds.size());
    for (size_t i = 0; i < room.backgrounds.size(); ++i) {
        const RoomBackgroundRecord& b = room.backgrounds[i];
        chunk.Bind(records[i]);
        chunk.U32(Bool(b.visible));
        chunk.U32(Bool(b.foreground));
        chunk.I32(b.image);
        chunk.I32(b.x);
        chunk.I32(b.y);
        chunk.U32(Bool(b.tileH));
        chunk.U32(Bool(b.tileV));
        chunk.I32(b.hSpeed);
        chunk.I32(b.vSpeed);
        chunk.U32(Bool(b.stretch));
    }

    chunk.Bind(labels.views);
    // The vector is reused: the labels of the previous list are bound by now and no longer needed.
    records = PointerList(writer, chunk, room.views.size());
    for (size_t i = 0; i < room.views.size(); ++i) {
        const RoomViewRecord& v = room.views[i];
        chunk.Bind(records[i]);
        chunk.U32(Bool(v.visible));
        // The order inside the braces is the stored order. Thirteen values after the visible word
        // make 14 * 4 = 56 bytes.
        for (int32_t value : {v.viewX, v.viewY, v.viewW, v.viewH, v.portX, v.portY, v.portW, v.portH, v.hBorder,
                              v.vBorder, v.hSpeed, v.vSpeed, v.followObject})
            chunk.I32(value);
    }

    chunk.Bind(labels.instances);
    records = PointerList(writer, chunk, room.instances.size());
    for (size_t i = 0; i < room.instances.size(); ++i) {
        const RoomInstanceRecord& r = room.instances[i];
        chunk.Bind(records[i]);
        chunk.I32(r.x);
        chunk.I32(r.y);
        chunk.I32(r.objectIndex);
        chunk.I32(r.id);
        chunk.I32(r.creationCode);
        chunk.F32(r.xScale);
        chunk.F32(r.yScale);
        chunk.F32(r.imageSpeed);
        chunk.I32(r.imageIndex);
        chunk.U32(r.colour);
        chunk.F32(r.angle);
        chunk.I32(r.preCreateCode);
    }

    chunk.Bind(labels.tiles);
    WriteTileList(writer, chunk, room.tiles);

    chunk.Bind(labels.layers);
    records = PointerList(writer, chunk, room.layers.size());
    for (size_t i = 0; i < room.layers.size(); ++i) {
        // Layer records vary in length with their type and properties, so they can be found only
        // through these offsets.
        chunk.Bind(records[i]);
        WriteLayer(writer, chunk, room.layers[i]);
    }

    chunk.Bind(labels.sequences);
    chunk.U32(static_cast<uint32_t>(room.sequences.size()));
    // These labels come from the caller, who binds them where the sequence records are written;
    // here just their offsets are stored.
    for (const Label& sequence : room.sequences) chunk.OffsetOf(sequence);
}

}  // namespace

// An empty slot keeps its index in the offset table but gets no label, entry or lists. The entries
// of all present rooms are written before the first list, so they form one unbroken run.
void WriteRooms(DataFileWriter& writer, const std::vector<std::optional<RoomRecord>>& rooms) {
    ChunkBuilder& chunk = writer.BeginChunk("ROOM");
    std::vector<Label> entries;
    chunk.U32(static_cast<uint32_t>(rooms.size()));
    for (const auto& room : rooms) {
        if (room) {
            entries.push_back(writer.NewLabel());
            chunk.OffsetOf(entries.back());
        } else {
            chunk.U32(0);
        }
    }
    std::vector<RoomLabels> labels;
    size_t next = 0;
    for (const auto& room : rooms) {
        if (!room) continue;
        // Braced initialisers are evaluated left to right, so the labels are made in field order.
        // The set is kept for the second pass.
        RoomLabels l{writer.NewLabel(), writer.NewLabel(), writer.NewLabel(),
                     writer.NewLabel(), writer.NewLabel(), writer.NewLabel()};
        chunk.Bind(entries[next++]);
        WriteEntry(chunk, *room, l);
        labels.push_back(l);
    }
    // Restarts the count of present rooms. This loop must skip the same empty slots as the one
    // above, or a room would bind the labels of another.
    next = 0;
    for (const auto& room : rooms) {
        if (!room) continue;
        WriteRoomLists(writer, chunk, *room, labels[next++]);
    }
}

}  // namespace datafile
