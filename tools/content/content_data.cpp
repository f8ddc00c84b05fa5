// Writing the game's data file from the manifest.
#include "tools/content/content_data.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>

#include "tools/content/content_checks.h"
#include "tools/content/content_pictures.h"
#include "tools/content/glyph_renderer.h"
#include "tools/content/placeholder_sounds.h"
#include "tools/datafile/audio_chunks.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/path_chunk.h"
#include "tools/datafile/room_chunk.h"
#include "tools/datafile/sequence_chunk.h"
#include "tools/datafile/tags_chunk.h"
#include "tools/datafile/shader_blob.h"

namespace content {
namespace {

// Maps each row's name to its own index field, not to its position in the table. emplace keeps the
// first entry, so when two rows share a name the earlier one answers every lookup.
template <class Row>
std::map<std::string, int32_t> IndexByName(const std::vector<Row>& rows) {
    std::map<std::string, int32_t> map;
    for (const Row& row : rows) map.emplace(row.name, row.index);
    return map;
}

// Gives -1 both for an empty name and for a name the map lacks. Callers store that -1 as "none" or
// test for it, so an unknown name and a deliberately blank one look the same from here on.
int32_t Lookup(const std::map<std::string, int32_t>& map, const std::string& name) {
    if (name.empty()) return -1;
    const auto found = map.find(name);
    return found == map.end() ? -1 : found->second;
}

// The value is the item's position in the code table, which is the number the data file stores as
// a code index. Reordering the table therefore changes every reference written from it.
std::map<std::string, int32_t> CodeIndexByName(const std::vector<CodeItem>& code) {
    std::map<std::string, int32_t> map;
    for (size_t i = 0; i < code.size(); ++i) map.emplace(code[i].name, int32_t(i));
    return map;
}

// The objects' tags (the tags column, words separated by commas) as the TAGS chunk.
datafile::AssetTagTable BuildObjectTags(const Manifest& m) {
    datafile::AssetTagTable table;
    std::vector<std::string> seen;
    for (const ObjectRow& row : m.objects) {
        // A lone "-" in the column means no tags, the same as an empty cell.
        if (row.tags.empty() || row.tags == "-") continue;
        datafile::AssetTagRecord record;
        record.kind = 0;  // objects
        record.index = row.index;
        size_t start = 0;
        // The bound is inclusive so that a start equal to the size ends cleanly. For "a, b" (size
        // 4) the pieces are "a" from 0 to 1 and " b" from 2 to 4; start then becomes 5 and the
        // loop ends. For "a," the last pass starts at 2, where substr still accepts the position
        // and gives an empty piece.
        while (start <= row.tags.size()) {
            size_t end = row.tags.find(',', start);
            if (end == std::string::npos) end = row.tags.size();
            std::string tag = row.tags.substr(start, end - start);
            while (!tag.empty() && tag.front() == ' ') tag.erase(tag.begin());
            while (!tag.empty() && tag.back() == ' ') tag.pop_back();
            // Doubled or trailing commas leave empty pieces, which are dropped here rather than
            // stored as tags.
            if (!tag.empty()) {
                record.tags.push_back(tag);
                // The file-wide tag list holds each tag once, in order of first use, while the
                // object's own record keeps its words as written.
                if (std::find(seen.begin(), seen.end(), tag) == seen.end()) seen.push_back(tag);
            }
            start = end + 1;
        }
        // A cell of only commas and spaces adds no record. The caller leaves out the whole chunk
        // when no object has a record.
        if (!record.tags.empty()) table.assets.push_back(std::move(record));
    }
    table.tags = seen;
    return table;
}

// Works in three passes: name every slot as unused, fill the slots that have a row, then attach
// the events found in the code table. The vector position is the object index throughout, so gaps
// in the numbering must keep their slots.
std::vector<std::optional<datafile::ObjectRecord>> BuildObjects(const Manifest& m, const std::vector<CodeItem>& code) {
    const auto sprites = IndexByName(m.sprites);
    const auto objects = IndexByName(m.objects);
    const int32_t count = Manifest_HighestIndex(m.objects) + 1;
    // The clamp keeps a negative count from turning into a huge size_t.
    std::vector<std::optional<datafile::ObjectRecord>> records(size_t(std::max(0, count)));
    for (int32_t i = 0; i < count; ++i) {
        datafile::ObjectRecord o;
        // With rows at 0 and 2 only, slot 1 stays in the file as "obj_unused_1".
        o.name = "obj_unused_" + std::to_string(i);
        records[size_t(i)] = o;
    }
    for (const ObjectRow& row : m.objects) {
        // The row's index is used directly as the slot, so it must not be negative. Two rows with
        // one index would write the same record, the later one winning.
        datafile::ObjectRecord& o = *records[size_t(row.index)];
        o.name = row.name;
        o.sprite = Lookup(sprites, row.sprite);
        o.mask = Lookup(sprites, row.mask);
        // The name map was built from all rows beforehand, so a parent may stand later in the
        // table than its child.
        o.parent = Lookup(objects, row.parent);
        o.depth = row.depth;
        o.visible = row.visible;
        o.solid = row.solid;
        o.persistent = row.persistent;
    }
    for (size_t i = 0; i < code.size(); ++i) {
        const CodeItem& item = code[i];
        if (item.kind != CodeItemKind::ObjectEvent) continue;
        const int32_t object = Lookup(objects, item.object);
        // The loop counter is itself the code index stored with the event. An event whose object
        // is not in the manifest is passed over.
        if (object >= 0) records[size_t(object)]->On(item.eventType, item.eventSubtype, uint32_t(i));
    }
    return records;
}

// Every sound slot up to the highest gets a record; a row's sound is a WAV
// tone (effects) or loop (music) in the default audio group.
void WriteSounds(const Manifest& m, datafile::DataFileWriter& writer) {
    const int32_t count = Manifest_HighestIndex(m.sounds) + 1;
    std::vector<std::optional<datafile::SoundRecord>> records(size_t(std::max(0, count)));
    // Audio data is packed without gaps in row order, while the sound records sit at their own
    // indices. Rows with indices 5 and 2, in that order, use audio 0 and 1.
    std::vector<std::optional<std::vector<uint8_t>>> audio;
    for (const SoundRow& row : m.sounds) {
        datafile::SoundRecord sound;
        sound.name = row.name;
        sound.fileName = row.name + ".wav";
        // Must be read before the emplace_back below, while the size is still the position the new
        // sample data will take.
        sound.audioIndex = int32_t(audio.size());
        // Any kind other than "music" is generated as an effect.
        const bool music = row.kind == "music";
        audio.emplace_back(datafile::MakeWav(1, 16, kSoundRate,
                                             music ? Sound_MusicSamples(row.name) : Sound_EffectSamples(row.name)));
        // Slots that no row claims keep their empty optional.
        records[size_t(row.index)] = sound;
    }
    datafile::WriteSounds(writer, records);
    datafile::WriteAudio(writer, audio);
    datafile::WriteAudioGroups(writer, {"audiogroup_default"});
}

// The common start for both real rooms and unused slots; callers then add or override what
// differs, such as the start-up room's views.
datafile::RoomRecord BaseRoom(const std::string& name, int32_t width, int32_t height, int32_t speed) {
    datafile::RoomRecord room;
    room.name = name;
    room.caption = std::string();
    room.width = width;
    room.height = height;
    room.speed = speed;
    room.viewsEnabled = true;
    room.clearViewBackground = true;
    // All eight views get the same size, but only view 0 is switched on.
    for (int32_t v = 0; v < 8; ++v) {
        datafile::RoomViewRecord view;
        view.visible = v == 0;
        view.viewW = kViewWidth;
        view.viewH = kViewHeight;
        // The port has the view's own size, as the camera script keeps it:
        // the room is drawn at the picture's size and stretched over the window.
        view.portW = kViewWidth;
        view.portH = kViewHeight;
        room.views.push_back(view);
    }
    return room;
}

// Returns one room per index from 0 to the highest, and through lastId the last instance id handed
// out. Ids run on from room to room in index order, so adding an instance to an early room shifts
// the ids of all later ones.
std::vector<std::optional<datafile::RoomRecord>> BuildRooms(const Manifest& m, const std::vector<CodeItem>& code,
                                                            int32_t* lastId) {
    const auto objects = IndexByName(m.objects);
    const auto sprites = IndexByName(m.sprites);
    const auto sequences = IndexByName(m.sequences);
    const auto codeIndex = CodeIndexByName(code);
    std::map<int32_t, const RoomRow*> rows;
    // Assignment, unlike emplace, lets a later row with the same index replace an earlier one. The
    // pointers refer into the manifest, which must outlive this map.
    for (const RoomRow& row : m.rooms) rows[row.index] = &row;
    const int32_t count = Manifest_HighestIndex(m.rooms) + 1;
    std::vector<std::optional<datafile::RoomRecord>> records;
    int32_t nextId = kFirstInstanceId;
    for (int32_t i = 0; i < count; ++i) {
        const auto found = rows.find(i);
        const auto layout = m.layouts.find(i);
        // A slot counts as assigned only when it has both a row and a layout; a row without a
        // layout also becomes an "rm_unused_" room.
        if (found == rows.end() || layout == m.layouts.end()) {
            // An unassigned slot: an empty stage with what every stage holds
            // (controller first, fader, stage-entry overlay).
            datafile::RoomRecord room = BaseRoom("rm_unused_" + std::to_string(i), kViewWidth, kViewHeight, 60);
            datafile::RoomLayerRecord layer;
            layer.name = std::string("Instances");
            layer.id = 1;
            for (const char* object : {kControlObject, kBlackObject, kDarknessObject}) {
                const int32_t index = Lookup(objects, object);
                // A missing object is skipped before an id is taken, so the id sequence has no
                // hole.
                if (index < 0) continue;
                datafile::RoomInstanceRecord placed;
                placed.objectIndex = index;
                // The std::string makes this a comparison of text; comparing the two char pointers
                // would compare addresses.
                if (std::string(object) == kBlackObject) placed.x = placed.y = -16;
                placed.id = nextId++;
                room.instances.push_back(placed);
                // An instance is listed twice: its full record in the room and its id in the layer
                // that holds it.
                layer.instanceIds.push_back(placed.id);
            }
            room.layers.push_back(layer);
            records.push_back(room);
            continue;
        }
        const RoomRow& row = *found->second;
        datafile::RoomRecord room = BaseRoom(row.name, row.width, row.height, row.speed);
        room.persistent = row.persistent;
        // The start-up room shows the whole room: the camera the start-up
        // script builds there is for the rooms of play.
        if (row.kind == "startup") room.viewsEnabled = false;
        // A room named "rm_menu" looks for "tsk_Room_rm_menu_Create"; when the code table has no
        // such function the index is -1.
        room.creationCode = Lookup(codeIndex, "tsk_Room_" + row.name + "_Create");
        // Holds positions in room.layers instead of pointers, because push_back may move the
        // layers while they are being added.
        std::map<std::string, size_t> layerAt;
        int32_t layerId = 1;
        for (const LayerRow& l : layout->second.layers) {
            datafile::RoomLayerRecord layer;
            layer.name = l.name;
            layer.id = layerId++;
            layer.depth = l.depth;
            layer.visible = l.visible;
            // Every kind other than "background" and "assets" becomes an instance layer.
            layer.type = l.kind == "background" ? datafile::kLayerBackground
                         : l.kind == "assets"   ? datafile::kLayerAssets
                                                : datafile::kLayerInstances;
            if (layer.type == datafile::kLayerBackground) {
                // A sprite background is drawn as it is; without one the
                // layer is a plain black fill.
                layer.background.sprite = Lookup(sprites, l.sprite);
                // The top byte is alpha, so this is opaque black. A sprite name that is not found
                // ends up here as well as an empty one.
                if (layer.background.sprite < 0) layer.background.colour = 0xFF000000u;
            }
            // Taken before the push_back, when the size equals the position the layer is about to
            // get.
            layerAt[l.name] = room.layers.size();
            room.layers.push_back(layer);
        }
        for (const PlacedRow& p : layout->second.instances) {
            datafile::RoomInstanceRecord placed;
            placed.x = p.x;
            placed.y = p.y;
            placed.objectIndex = Lookup(objects, p.object);
            placed.id = nextId++;
            placed.xScale = p.xScale;
            placed.yScale = p.yScale;
            placed.angle = p.angle;
            // Packs alpha into the top byte over the 24-bit colour. Alpha 0.5 gives 127.5, rounded
            // to 128 (0x80), so colour 0xFFFFFF becomes 0x80FFFFFF. Alpha must lie in 0 to 1 and
            // the colour must leave its top byte clear for the parts not to mix.
            placed.colour = uint32_t(p.colour) | (uint32_t(std::lround(p.alpha * 255.0f)) << 24);
            // A negative number means the instance has no code of its own. Otherwise the
            // function's name is composed from the room name and the number, the last argument
            // choosing the pre-create variant.
            if (p.createCode >= 0)
                placed.creationCode = Lookup(codeIndex, CodeItem_InstanceCodeName(row.name, p.createCode, false));
            if (p.preCreateCode >= 0)
                placed.preCreateCode = Lookup(codeIndex, CodeItem_InstanceCodeName(row.name, p.preCreateCode, true));
            room.instances.push_back(placed);
            const auto layer = layerAt.find(p.layer);
            // An instance naming an unknown layer stays in the room's list but belongs to no
            // layer.
            if (layer != layerAt.end()) room.layers[layer->second].instanceIds.push_back(placed.id);
        }
        int32_t element = 0;
        for (const PlacedSequenceRow& p : layout->second.sequences) {
            const auto layer = layerAt.find(p.layer);
            const int32_t sequence = Lookup(sequences, p.sequence);
            if (layer == layerAt.end() || sequence < 0) continue;  // the checks report it
            datafile::LayerSpriteRecord placed;
            // The counter advances only for sequences really placed and starts again in each room,
            // which keeps these names distinct within a room.
            placed.name = "seq_" + std::to_string(element++) + "_" + p.sequence;
            // The layer's sequences reuse the sprite element record, so this field carries a
            // sequence index here.
            placed.sprite = sequence;
            placed.x = p.x;
            placed.y = p.y;
            room.layers[layer->second].sequences.push_back(placed);
        }
        records.push_back(room);
    }
    *lastId = nextId - 1;
    return records;
}

// The stage blobs of a shader. The programs follow the engine's conventions
// for pass-through shaders: the vertex stage may read the engine's five
// matrices as `qx_Matrices` in the row-major std140 block Matrices_b0; the
// pixel stage's samplers (`qx_BaseTexture_s0` is the drawn texture) and its
// uniform blocks of floats and float vectors are described from its source.
datafile::ShaderEntry BuildShader(const ShaderRow& row) {
    datafile::ShaderBlob vertex;
    vertex.code = row.vertex;
    vertex.inputs = datafile::ShaderBlob_ScanVertexInputs(row.vertex);
    // A plain text search: any mention of the name in the source makes the matrix block part of
    // the description.
    if (row.vertex.find("qx_Matrices") != std::string::npos) {
        constexpr uint32_t kMatrices = 5, kMatrixBytes = 64;
        // One 4 by 4 float matrix takes 16 * 4 = 64 bytes, so the block is 5 * 64 = 320 bytes. The
        // variable below covers the same range from offset 0, and the two must stay in step.
        vertex.buffers.push_back({"Matrices", 0, kMatrices * kMatrixBytes});
        vertex.variables.push_back(
            {"qx_Matrices", 0, 0, kMatrices * kMatrixBytes, datafile::kShaderTypeFloatMatrix, 4, 4, kMatrices});
    }
    datafile::ShaderBlob pixel;
    pixel.code = row.pixel;
    datafile::ShaderBlob_ScanUniforms(row.pixel, &pixel);
    datafile::ShaderEntry entry;
    entry.name = row.name;
    entry.vertex = datafile::ShaderBlob_Build(vertex);
    entry.pixel = datafile::ShaderBlob_Build(pixel);
    return entry;
}

// Every sequence slot up to the highest gets a record; a row's sequence plays
// once at its speed in frames a second, shows its picture (one graphic track
// whose one key lasts the whole sequence, the sprite's origin at the
// sequence's position), and calls its moment script (a global script
// function, looked up by name) at its moment frame.
std::vector<datafile::SequenceRecord> BuildSequences(const Manifest& m) {
    const auto sprites = IndexByName(m.sprites);
    const int32_t count = Manifest_HighestIndex(m.sequences) + 1;
    std::vector<datafile::SequenceRecord> records(size_t(std::max(0, count)));
    // Slots without a row keep this name and the record's defaults, with no tracks or moments.
    for (int32_t i = 0; i < count; ++i) records[size_t(i)].name = "seq_unused_" + std::to_string(i);
    for (const SequenceRow& row : m.sequences) {
        datafile::SequenceRecord& s = records[size_t(row.index)];
        s.name = row.name;
        s.loopMode = 0;
        s.playbackSpeed = row.speed;
        s.playbackSpeedType = 0;
        s.length = row.length;
        // An unknown picture gives -1 just as an empty name does, and the sequence is then written
        // without a graphic track.
        const int32_t picture = row.picture.empty() ? -1 : Lookup(sprites, row.picture);
        if (picture >= 0) {
            datafile::SeqChannelRecord sprite;
            sprite.index = picture;
            datafile::SeqKeyframeRecord key;
            key.frame = 0.0f;
            key.length = row.length;
            key.channels.push_back(sprite);
            datafile::SeqTrackRecord track;
            track.type = 1;
            track.name = row.picture;
            track.keyframes.push_back(key);
            s.tracks.push_back(track);
        }
        if (!row.momentScript.empty()) {
            datafile::SeqEventKeyframe moment;
            moment.frame = row.momentFrame;
            moment.length = 1.0f;
            datafile::SeqEventChannel channel;
            // Stored as a name, not as an index into the code table, so renaming the script
            // function means changing the manifest too.
            channel.script = row.momentScript;
            moment.channels.push_back(channel);
            s.moments.push_back(moment);
        }
    }
    return records;
}

// One package with one library file holding every platform extension function.
std::vector<std::optional<datafile::ExtensionPackage>> BuildExtensions(const Manifest& m) {
    // Without extension rows no package is made at all, rather than one with an empty library.
    if (m.extensions.empty()) return {};
    datafile::ExtensionFile file;
    file.fileName = std::string(kPlatformLibrary);
    file.kind = 1;
    for (const ExtensionRow& row : m.extensions) {
        datafile::ExtensionFunction f;
        f.name = row.name;
        // The name used in the game and the symbol in the library are the same, so an exported
        // function must be called exactly as its row is.
        f.externalName = row.name;
        f.id = uint32_t(row.index);
        // Text is coded 1 and everything else 2, for results and arguments alike. A function
        // returning text that takes a text and a non-text argument gets return type 1 and argument
        // kinds 1, 2.
        f.returnType = row.returns == "text" ? 1 : 2;
        for (const std::string& kind : row.arguments) f.argumentKinds.push_back(kind == "text" ? 1 : 2);
        file.functions.push_back(f);
    }
    datafile::ExtensionPackage package;
    package.folderName = std::string("platform");
    package.name = std::string("platform");
    package.version = std::string("1.0.0");
    package.className = std::string();
    package.files = {file};
    return {package};
}

}  // namespace

std::vector<uint8_t> Content_BuildDataFile(const Manifest& m, const std::vector<CodeItem>& code,
                                           const ContentOptions& options, std::string* error) {
    // Opened before anything is built, so a bad font path ends the work at once. This is the only
    // path here that sets the error, and the empty result marks it.
    CGlyphRenderer glyphs(options.fontFile);
    if (!glyphs.Ok()) {
        *error = "cannot open the font " + options.fontFile;
        return {};
    }
    int32_t lastId = kFirstInstanceId - 1;
    // Built well before they are written: the general header comes first in the file and needs the
    // highest instance id. With three placed instances in all, that id is 100003; with none it is
    // 100000.
    const auto rooms = BuildRooms(m, code, &lastId);

    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.gameName = std::string("VANTOR");
    info.displayName = std::string("VANTOR");
    info.gameId = options.gameId;
    info.windowWidth = kWindowWidth;
    info.windowHeight = kWindowHeight;
    info.gameSpeed = 60.0f;
    info.highestInstanceId = uint32_t(lastId);
    // Room order is simply index order, unused slots included.
    for (size_t i = 0; i < rooms.size(); ++i) info.roomOrder.push_back(uint32_t(i));
    writer.WriteGeneral(info);
    datafile::OptionsInfo gameOptions;
    gameOptions.flags |= datafile::kOptionAudioEnabled;
    // Black behind the application surface: the game draws that surface
    // itself, blended, so wherever the room's drawing left it translucent
    // (the interface's panels) the window colour shows through.
    gameOptions.windowColour = 0x000000;
    writer.WriteOptions(gameOptions);
    writer.WriteExtensions(BuildExtensions(m));

    ContentPictures pictures = ContentPictures_Build(m, &glyphs);
    // The labels come back in the order of the entries and are what sprites and fonts use to refer
    // to their pictures. The texture pages must therefore be written before both.
    const std::vector<datafile::Label> labels = writer.WriteTexturePages(pictures.entries);
    writer.WriteTextures(pictures.pages);
    std::vector<std::optional<datafile::SpriteRecord>> spriteRecords;
    for (size_t i = 0; i < pictures.sprites.size(); ++i) {
        // spriteFrames holds positions in the entries list, translated here into labels for the
        // sprite's frames.
        for (size_t frame : pictures.spriteFrames[i]) pictures.sprites[i].frames.push_back(labels[frame]);
        // Moves the record out, so pictures.sprites must not be read for its contents after this
        // loop.
        spriteRecords.push_back(std::move(pictures.sprites[i]));
    }
    datafile::WriteSprites(writer, spriteRecords);
    for (size_t i = 0; i < pictures.fonts.size(); ++i)
        if (pictures.fonts[i]) pictures.fonts[i]->pageEntry = labels[*pictures.fontEntries[i]];
    datafile::WriteFonts(writer, pictures.fonts);

    // Sized to the highest index, with empty optionals left where no row exists.
    std::vector<std::optional<datafile::PathRecord>> paths(size_t(std::max(0, Manifest_HighestIndex(m.paths) + 1)));
    for (const PathRow& row : m.paths) {
        datafile::PathRecord path;
        path.name = row.name;
        path.closed = row.closed;
        for (const PathPointRow& p : row.points) path.points.push_back({p.x, p.y, p.speed});
        paths[size_t(row.index)] = path;
    }
    datafile::WritePaths(writer, paths);

    std::vector<std::optional<datafile::ShaderEntry>> shaders;
    for (const auto& [index, row] : m.shaders) {
        // Grows as needed, so skipped shader numbers remain as empty slots and each shader keeps
        // its own index.
        if (shaders.size() <= size_t(index)) shaders.resize(size_t(index) + 1);
        shaders[size_t(index)] = BuildShader(row);
    }
    datafile::WriteShaders(writer, shaders);

    std::vector<std::optional<datafile::ScriptEntry>> scripts;
    std::vector<uint32_t> globalInit;
    for (size_t i = 0; i < code.size(); ++i) {
        // Scripts are packed in code table order, each entry carrying its owner's name and its
        // code index. Global scripts go to the initialiser list instead.
        if (code[i].kind == CodeItemKind::Script) scripts.push_back(datafile::ScriptEntry{code[i].owner, uint32_t(i), false});
        if (code[i].kind == CodeItemKind::GlobalScript) globalInit.push_back(uint32_t(i));
    }
    // Initialisers run in their registered order (ties by code index).
    std::stable_sort(globalInit.begin(), globalInit.end(),
                     [&](uint32_t a, uint32_t b) { return code[a].order < code[b].order; });
    // The sequence data is left out entirely when the manifest has none; the tags below are
    // treated likewise.
    if (!m.sequences.empty()) datafile::WriteSequences(writer, BuildSequences(m));
    writer.WriteScripts(scripts);
    writer.WriteGlobalInitCode(globalInit);
    datafile::WriteObjects(writer, BuildObjects(m, code));
    if (const datafile::AssetTagTable tags = BuildObjectTags(m); !tags.assets.empty())
        datafile::WriteAssetTags(writer, tags);
    datafile::WriteRooms(writer, rooms);
    WriteSounds(m, writer);
    writer.WriteGameEndCode({});
    return writer.Finish();
}

}  // namespace content
