// Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/
// from the data-file writer, the demonstration game, the test fixtures'
// encoders and the engine's own writers: `fuzz_write_seeds <corpus folder>`.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/input/input_playback.h"
#include "engine/file/buffer.h"
#include "engine/io/zip_archive.h"
#include "engine/stdlib/ds/ds_containers.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_text_form.h"
#include "engine/io/value_serialise.h"
#include "engine/value/value.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/font_fixture.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/skeleton_fixture.h"
#include "tools/datafile/anim_curve_chunk.h"
#include "tools/datafile/background_chunk.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/particle_chunks.h"
#include "tools/datafile/path_chunk.h"
#include "tools/datafile/tags_chunk.h"
#include "tools/datafile/texture_images.h"
#include "tools/datafile/timeline_chunk.h"
#include "tools/datafile/vector_blob.h"
#include "tools/demo/demo_data.h"

namespace fs = std::filesystem;

namespace {

// The corpus folder, one subfolder per target. main sets it from the command line before any seeds
// are written, since Put builds every path from it.
fs::path g_root;

// Creates the target's folder when needed and replaces a file of the same name, so the tool can be
// run again over an existing corpus. Two seeds of one target must therefore have different names,
// or the later one wins.
void Put(const std::string& target, const std::string& name, const void* bytes, size_t size) {
    const fs::path folder = g_root / target;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}
void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    Put(target, name, bytes.data(), bytes.size());
}
// Writes the text's bytes without a closing zero; a target that needs one adds it when it reads
// the input.
void Put(const std::string& target, const std::string& name, const std::string& text) {
    Put(target, name, text.data(), text.size());
}

// Copies four bytes in the machine's own byte order. The copy works at an unaligned position, but
// the caller must make sure that at + 4 does not pass the end.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The chunk target's kinds, in its order (fuzz/chunk_fuzz.cpp).
const char* const kChunkTags[] = {"GEN8", "OPTN", "LANG", "EXTN", "SOND", "AGRP", "SPRT", "BGND", "PATH",
                                  "SCPT", "GLOB", "SHDR", "FONT", "TMLN", "OBJT", "ROOM", "TPAG", "TGIN",
                                  "CODE", "VARI", "FUNC", "STRG", "TXTR", "AUDO", "ACRV", "SEQN", "FEAT",
                                  "FEDS", "EMBI", "QXEN", "NINE", "GEN7", "GENL"};

// One chunk-target input per chunk of a data file (named by the tag and
// `suffix`).
void ChunkSeeds(const std::vector<uint8_t>& demo, const std::string& suffix) {
    // From byte 8 on, a chunk is a four-byte tag, a four-byte length and the body. The condition
    // guarantees that tag and length can be read. A chunk at 8 with length 100 has its body at 16,
    // and the next chunk starts at 116.
    for (size_t at = 8; at + 8 <= demo.size();) {
        const std::string tag(reinterpret_cast<const char*>(demo.data() + at), 4);
        const uint32_t length = U32(demo, at + 4);
        for (size_t i = 0; i < sizeof kChunkTags / sizeof kChunkTags[0]; ++i) {
            // A tag that is not in the table gives no seed, and the walk goes on to the next
            // chunk.
            if (tag != kChunkTags[i]) continue;
            // Nine bytes go before the file: the kind, then the body's offset, then its length,
            // four bytes each.
            std::vector<uint8_t> input(9);
            // The kind is the tag's place in the table, so OPTN gives 1. Reordering the table
            // would make the seeds pick other loaders.
            input[0] = static_cast<uint8_t>(i);
            // Counted from the start of the data file, not of the input: in the finished input the
            // body lies at 9 + offset.
            const uint32_t offset = static_cast<uint32_t>(at + 8);
            std::memcpy(input.data() + 1, &offset, 4);
            std::memcpy(input.data() + 5, &length, 4);
            // The whole file follows, not just the chunk's body, because the offset above refers
            // to it.
            input.insert(input.end(), demo.begin(), demo.end());
            Put("chunk_fuzz", tag + suffix, input);
        }
        // The length is widened before the addition, so a large value is not cut to 32 bits where
        // size_t is wider.
        at += 8 + size_t(length);
    }
}

// A small data file of the chunk kinds the demonstration game lacks.
std::vector<uint8_t> MoreChunksFile() {
    using namespace datafile;
    // Each record type gets small values that fit together, so that the seeds get past the first
    // checks and mutation can start from well-formed chunks.
    DataFileWriter writer;
    writer.WriteGeneral(GeneralInfo());
    PathRecord path;
    path.name = std::string("pth_loop");
    path.kind = 1;
    path.closed = true;
    path.points = {{0, 0, 100}, {32, 8, 50}, {16, 40, 100}};
    // The empty optional after the path makes a list with an absent entry, a case the loader meets
    // beside the present one. The backgrounds below do the same.
    WritePaths(writer, {path, std::nullopt});
    TimelineRecord timeline;
    timeline.name = std::string("tl_steps");
    timeline.moments = {{0, 0}, {30, 0}};
    WriteTimelines(writer, {timeline});
    BackgroundRecord background;
    background.name = std::string("bg_tiles");
    background.tileWidth = background.tileHeight = 16;
    background.columns = 2;
    background.framesPerTile = 1;
    // Agrees with the two ids in the next line: two tiles of one frame each.
    background.tileCount = 2;
    background.tileIds = {0, 1};
    WriteBackgrounds(writer, {background, std::nullopt});
    AnimCurveRecord curve;
    curve.name = std::string("ac_bounce");
    CurveChannelRecord linear;
    linear.name = std::string("x");
    linear.points = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.25f}};
    CurveChannelRecord bezier;
    bezier.name = std::string("y");
    bezier.type = 2;
    bezier.iterations = 8;
    // These points fill in six numbers, where the linear channel's points give only the first two.
    bezier.points = {{0.0f, 0.0f, -0.1f, 0.0f, 0.1f, 0.5f}, {1.0f, 1.0f, -0.1f, 0.5f, 0.1f, 1.0f}};
    curve.channels = {linear, bezier};
    WriteAnimCurves(writer, {curve});
    return writer.Finish();
}

// Particle emitter and system assets: a stream and a delayed burst, one
// system of both and one of none.
void ParticleSeeds() {
    using namespace datafile;
    // The target reads the emitter chunk first and stops unless both chunks load, so each file
    // made here contains both.
    DataFileWriter writer;
    ParticleEmitterAsset stream;
    stream.name = std::string("em_stream");
    stream.number = 3;
    stream.width = stream.height = 20;
    stream.regionShape = 1;
    stream.distribution = 1;
    ParticleEmitterAsset burst;
    burst.name = std::string("em_burst");
    burst.mode = 1;
    burst.number = 5;
    // Equal minimum and maximum leave the delay no range to vary in.
    burst.delayMin = burst.delayMax = 2;
    burst.deathType = 0;
    burst.deathNumber = 2;
    WriteParticleEmitters(writer, {stream, burst});
    ParticleSystemAsset both;
    both.name = std::string("ps_both");
    // Positions in the emitter list written above: 0 is the stream and 1 the burst. Changing that
    // list's order changes what these refer to.
    both.emitters = {0, 1};
    ParticleSystemAsset none;
    none.drawOrder = 1;
    none.globalSpace = true;
    WriteParticleSystems(writer, {both, none});
    writer.WriteStrings();
    Put("particle_asset_fuzz", "two_systems.win", writer.Finish());
    // Both chunks are present but list nothing, which is a different case from a file without the
    // chunks, where the target finds no tag and loads nothing.
    DataFileWriter empty;
    WriteParticleEmitters(empty, {});
    WriteParticleSystems(empty, {});
    Put("particle_asset_fuzz", "empty.win", empty.Finish());
}

// Each data file is stored whole for one target and then cut into one input per chunk for another.
// The suffix keeps the chunk names apart: a STRG chunk becomes STRG, STRG_more or STRG_font, where
// a shared name would leave only the last.
void DataFileSeeds() {
    const std::vector<uint8_t> demo = demo::DemoData_Build();
    Put("datafile_fuzz", "demo.win", demo);
    ChunkSeeds(demo, "");
    const std::vector<uint8_t> more = MoreChunksFile();
    Put("datafile_fuzz", "more.win", more);
    ChunkSeeds(more, "_more");
    const std::vector<uint8_t> fonts = font_fixture::WriteFontFile({font_fixture::TestFont("fnt_seed")});
    Put("datafile_fuzz", "font.win", fonts);
    ChunkSeeds(fonts, "_font");
}

void ImageSeeds() {
    using namespace image_fixtures;
    // With x up to 4 and y up to 2 the products stay within a byte (160, 160 and 240). Alpha runs
    // from 0 in the left column to 240 in the right, so the seed has both fully and partly
    // transparent pixels.
    const auto rgba = Pixels(5, 3, [](int x, int y) { return Rgba(uint8_t(x * 40), uint8_t(y * 80), 7, uint8_t(x * 60)); });
    Put("image_fuzz", "rgba.png", MakePng(5, 3, rgba, 4));
    std::vector<uint8_t> grey(4 * 4);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = uint8_t(i * 16);
    Put("image_fuzz", "grey.png", MakePng(4, 4, grey, 1));
    // Here the sixteen bytes are palette indices, all 1, so every pixel takes the second colour,
    // red.
    Put("image_fuzz", "palette.png", MakePng(4, 4, std::vector<uint8_t>(16, 1), 1, {{0, 0, 0}, {255, 0, 0}}));
    std::vector<uint8_t> indices(6 * 4);
    // Indices run 0, 1, 2 and repeat. The fourth colour is never used, but it brings the table to
    // four entries, as GIF colour tables have a power of two.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint8_t(i % 3);
    Put("image_fuzz", "image.gif", MakeGif(6, 4, indices, {{0, 0, 0}, {255, 255, 255}, {0, 128, 255}, {9, 9, 9}}, 2));
    std::vector<uint8_t> rgb(8 * 8 * 3);
    // The product wraps at 256: byte 52 would be 260 and becomes 4. That gives the encoder varied
    // data.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 5);
    Put("image_fuzz", "rgb.jpg", MakeJpeg(8, 8, rgb, 3, 90));
    Put("image_fuzz", "grey.jpg", MakeJpeg(8, 8, std::vector<uint8_t>(64, 100), 1, 50));
    // The same 5 by 3 pixels go through three encoders, so these seeds differ only in their
    // format.
    Put("image_fuzz", "image.qoi", datafile::EncodeFioqImage(5, 3, rgba));
    Put("image_fuzz", "packed.qoi", datafile::EncodePackedFioqImage(5, 3, rgba));
    Put("image_fuzz", "image.raw", datafile::EncodeRawImage(5, 3, rgba));
}

// The texts mix ordinary input with the odd forms a parser must decide on, since mutation seldom
// finds such forms by itself.
void TextSeeds() {
    // Starts with a UTF-8 byte order mark and mixes line endings, quoted values, a line without an
    // equals sign, one without a key and a section header cut off by the end of the text.
    Put("ini_fuzz", "options.ini",
        std::string("\xEF\xBB\xBF; options\n[Windows]\r\nwidth = 640 ; comment\nname=\"quoted value\" rest\n"
                    "[Linux]\nkey='single'\n# comment line\nempty=\nnext\n=value\n[unterminated"));
    // A raw string, so the backslash escapes reach the JSON reader undecoded.
    Put("json_fuzz", "object.json",
        std::string(R"({"a": [1, 2.5, -3e2, true, false, null], "b": {"c": "t\u00e9xt\n\"q\""}, "d": []})"));
    // None of this is standard JSON except the brackets and the number, which is 2 to the 64th,
    // one more than an unsigned 64-bit integer holds.
    Put("json_fuzz", "lenient.json", std::string("[1, /* comment */ 'x', NaN, 18446744073709551616]"));
    Put("spine_json_fuzz", "skeleton.json", std::string(SkeletonFixture_Json()));
    Put("spine_atlas_fuzz", "atlas.atlas", SkeletonFixture_TwoPageAtlas());
    Put("gamepad_mapping_fuzz", "mappings.txt",
        std::string("03000000de280000ff11000001000000,Pad One,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,"
                    "leftx:a0,lefty:a1,rightx:a3~,righty:+a4,lefttrigger:-a2,dpup:h0.1,dpdown:h0.4,"
                    "dpleft:h0.8,dpright:h0.2,platform:Linux,\n"
                    "# comment\n030000005e0400008e02000010010000,Pad Two,a:b0,b:b1,platform:Windows,\n"));
    // A BDF font: FreeType's text bitmap format.
    Put("font_fuzz", "font.bdf",
        std::string("STARTFONT 2.1\nFONT -fuzz-Seed-Medium-R-Normal--8-80-75-75-C-40-ISO10646-1\nSIZE 8 75 75\n"
                    "FONTBOUNDINGBOX 4 8 0 -1\nSTARTPROPERTIES 3\nFONT_ASCENT 7\nFONT_DESCENT 1\n"
                    "CHARSET_REGISTRY \"ISO10646\"\nENDPROPERTIES\nCHARS 2\n"
                    "STARTCHAR space\nENCODING 32\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 4 8 0 -1\nBITMAP\n"
                    "00\n00\n00\n00\n00\n00\n00\n00\nENDCHAR\n"
                    "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 4 8 0 -1\nBITMAP\n"
                    "60\n90\n90\nF0\n90\n90\n00\n00\nENDCHAR\nENDFONT\n"));
}

// Sets the value to undefined first, so that storing the string starts from a known kind. The
// caller frees the string.
void SetText(RValue* v, const char* text) {
    RValue_InitUndefined(v);
    RValue_SetString(v, text);
}

// Fills each container with a few values, has the engine write it as text and stores that text
// behind the byte that picks its reader. The three sample values are shared by the containers and
// by the value stream at the end.
void StructureSeeds() {
    RValue one, text, big;
    RValue_InitReal(&one, 1.5);
    SetText(&text, "word");
    // Needs more than 32 bits, so it exercises the 64-bit form; the cast makes the shift itself 64
    // bits wide.
    RValue_InitInt64(&big, int64_t(1) << 40);
    // Kinds 0 to 5 must follow the order of the target's switch, which takes the first byte modulo
    // 6. They all leave the bit of value 8 clear, so the text is read in the current layout. The
    // written value is freed here, which lets every block below use the same variable again.
    auto put = [](uint8_t kind, const char* name, RValue* written) {
        std::string input(1, char(kind));
        // If the writer left no string, the seed is the kind byte alone, which the target reads as
        // an empty text.
        input += written->kind == VALUE_STRING ? RValue_GetStringOrEmpty(written) : "";
        Put("ds_text_fuzz", name, input);
        RValue_FreeIfNeeded(written);
    };
    RValue out;
    {
        CDS_Map map;
        RValue dummy;
        RValue_InitUndefined(&dummy);
        map.Set(&text, &one, &dummy);
        map.Set(&one, &big, &dummy);
        DsText_WriteMap(&out, &map);
        put(0, "map", &out);
    }
    {
        CDS_List list;
        list.Add(&one);
        list.Add(&text);
        list.Add(&big);
        DsText_WriteList(&out, &list);
        put(1, "list", &out);
    }
    {
        CDS_Grid grid;
        // Only the size is set; the four cells keep what the resize gives them.
        grid.ResizeAll(2, 2);
        DsText_WriteGrid(&out, &grid);
        put(2, "grid", &out);
    }
    {
        CDS_Stack stack;
        stack.Push(&one);
        stack.Push(&text);
        DsText_WriteStack(&out, &stack);
        put(3, "stack", &out);
    }
    {
        CDS_Queue queue;
        queue.Enqueue(&text);
        queue.Enqueue(&big);
        DsText_WriteQueue(&out, &queue);
        put(4, "queue", &out);
    }
    {
        CDS_Priority priority;
        priority.Add(&text, &one);
        priority.Add(&big, &big);
        DsText_WritePriority(&out, &priority);
        put(5, "priority", &out);
    }
    // The value stream: each kind of value once.
    IBuffer stream(0, BUFFER_GROW, 1);
    for (RValue* v : {&one, &text, &big}) RValue_WriteToBuffer(v, &stream);
    // Only the bytes written so far are stored, not the buffer's whole allocation, which may be
    // larger.
    Put("value_stream_fuzz", "values", stream.m_data, size_t(stream.m_usedSize));
    // Of the three samples only this one holds a string to release. It comes last because the
    // containers and the stream above use it.
    RValue_FreeIfNeeded(&text);
}

void ArchiveSeeds() {
    const std::string a = "first file\n", b = "second";
    // The entries point into the two strings above, which must stay alive and unchanged until the
    // archive is built.
    std::vector<ZipInput> inputs = {{"a.txt", reinterpret_cast<const uint8_t*>(a.data()), a.size()},
                                    {"dir/b.txt", reinterpret_cast<const uint8_t*>(b.data()), b.size()}};
    std::vector<uint8_t> archive;
    if (Zip_Build(inputs, &archive)) Put("zip_fuzz", "archive.zip", archive);
    // The secure map target puts this machine's tag in front: base64 of a
    // map's JSON text and its zero byte.
    Put("secure_map_fuzz", "map", std::string("eyJrZXkiOiAidmFsdWUiLCAibiI6IDN9AA=="));
}

// An input recording of a few frames, saved by the engine's recorder.
void RecordingSeeds() {
    // Makes a recording with the engine's own recorder, saves it to the save area and reads it
    // back as bytes. The engine must have been started, and each recording ends with a reset so
    // that the next begins afresh.
    InputPlayback_StartRecording(INPUT_PLAYBACK_MOUSE_ALL | INPUT_PLAYBACK_KEYBOARD);
    for (int frame = 0; frame < 3; ++frame) InputPlayback_RecordFrame();
    InputPlayback_Save("seed.rec");
    InputPlayback_Reset();
    std::ifstream in(Fuzz_FileArea() + "/seed.rec", std::ios::binary);
    // The extra brackets around the first iterator keep this from being read as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A recording that was not saved reads as no bytes and gives no seed.
    if (!bytes.empty()) Put("input_playback_fuzz", "recording", bytes);
    // A second, smaller recording, with one flag and a single frame, so that the corpus has two
    // different sets of recorded devices.
    InputPlayback_StartRecording(INPUT_PLAYBACK_MOUSE0);
    InputPlayback_RecordFrame();
    InputPlayback_Save("mouse.rec");
    InputPlayback_Reset();
    std::ifstream mouse(Fuzz_FileArea() + "/mouse.rec", std::ios::binary);
    const std::vector<uint8_t> more((std::istreambuf_iterator<char>(mouse)), std::istreambuf_iterator<char>());
    if (!more.empty()) Put("input_playback_fuzz", "mouse", more);
}

// Asset tags: a table of two tags on three assets, and a wrong version.
void TagSeeds() {
    // Both passes write the same table and differ only in the version number, so the second seed
    // leads straight to the version check.
    for (const uint32_t version : {1u, 2u}) {
        datafile::DataFileWriter writer;
        datafile::AssetTagTable table;
        table.version = version;
        table.tags = {"a", "b"};
        // Assets name their tags by text, and each name used here is also in the tag list above.
        table.assets = {{1, 0, {"a"}}, {1, 3, {"a", "b"}}, {9, 1, {"b"}}};
        datafile::WriteAssetTags(writer, table);
        Put("tags_fuzz", version == 1 ? "tags" : "tags_version2", writer.Finish());
    }
}

}  // namespace

// Vector sprite blobs: the short header, and a version 7 blob with every
// fill kind, a stored bitmap, fringe lists, two frames and a mask.
void VectorSeeds() {
    using namespace datafile;
    // The fill is a square: four corners as x, y pairs, then two triangles, 0 1 2 and 0 2 3, that
    // share a diagonal. Triangles and edges hold corner numbers, not positions in the flat vertex
    // list.
    VectorBlobMesh mesh;
    mesh.fill.vertices = {0, 0, 320, 0, 320, 320, 0, 320};
    mesh.fill.triangles = {0, 1, 2, 0, 2, 3};
    mesh.fill.edges = {0, 1, 2, 3};
    // One x, y pair per corner in the same order, each pointing away from the square's middle.
    mesh.fill.offsets = {-1, -1, 1, -1, 1, 1, -1, 1};
    mesh.lineStyle = 0;
    mesh.line.vertices = {0, 0, 320, 0, 320, 20};
    mesh.line.triangles = {0, 1, 2};
    VectorBlobFill solid;
    VectorBlobFill gradient;
    gradient.type = 2;
    gradient.gradientKind = 1;
    gradient.stops = {{0, 0xFF0000FF}, {255, 0xFFFF0000}};
    VectorBlobFill image;
    image.type = 3;
    // Must equal the id of the bitmap entry below, which is how the fill finds its picture.
    image.bitmapId = 7;
    VectorBlobEntry bitmap;
    bitmap.kind = 2;
    bitmap.id = 7;
    bitmap.width = bitmap.height = 1;
    // Four bytes for the single pixel of a 1 by 1 bitmap.
    bitmap.part1 = {1, 2, 3, 4};
    VectorBlobEntry shape;
    shape.id = 1;
    VectorBlobSubshape sub;
    sub.fills = {solid, gradient, image};
    sub.lineColours = {0xFF00FF00};
    sub.meshes = {mesh};
    shape.subshapes = {sub};
    VectorBlobPlaced placed;
    VectorBlobPlaced mask;
    mask.clipDepth = 3;
    VectorBlob blob;
    blob.entries = {bitmap, shape};
    // The first frame places the clipping item before the plain one, and the second has the plain
    // one alone, so the frames differ in what they draw.
    blob.frames = {VectorBlobFrame{{mask, placed}, 0, 16, 0, 16}, VectorBlobFrame{{placed}, 0, 16, 0, 16}};
    blob.right = blob.bottom = 16;
    blob.maskWidth = blob.maskHeight = 4;
    // Four rows of four characters, matching the mask width and height set above.
    blob.masks = {VectorMaskFromRows({"x..x", ".xx.", "xxxx", "...."})};
    Put("vector_sprite_fuzz", "full.zms", WriteVectorBlob(blob));
    // The same blob is changed in place for the second seed, so this has to come after the first
    // one is written.
    blob.version = 4;
    blob.entries = {shape};
    blob.masks.clear();
    Put("vector_sprite_fuzz", "short_header.zms", WriteVectorBlob(blob));
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_write_seeds <corpus folder>\n");
        return 1;
    }
    // Has to be set before the first seed function runs; the engine start after it serves the
    // functions that use engine values, the recorder and the save area.
    g_root = argv[1];
    Fuzz_Engine();
    DataFileSeeds();
    ImageSeeds();
    TextSeeds();
    StructureSeeds();
    ArchiveSeeds();
    RecordingSeeds();
    ParticleSeeds();
    TagSeeds();
    VectorSeeds();
    return 0;
}
