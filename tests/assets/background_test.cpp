// Backgrounds and tile sets: the BGND loader on writer-made files, the
// table's lookups, damaged chunks and the tileset_* builtins.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/background.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/texture_page.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/value/object_base.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/background_chunk.h"

namespace {

using datafile::BackgroundRecord;

// Tests backgrounds and tile sets along two paths: records loaded from a data file built in
// memory, and records added at run time with Background_Add. For the first, Tiles supplies a
// sample tile set, Bytes writes it into a complete file and LoadBytes runs that file through the
// real loaders. The tests then read the background table directly or call the tileset_* builtins.
// Table, file state and function table are process-wide, so TearDown empties them after each test.
class BackgroundTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Background_RegisterBuiltins();
    }
    void TearDown() override {
        Assets_ResetState();
        DataFile_ResetState();
        Function_FreeTable();
        ValueTest::TearDown();
    }

    // A file with one TPAG entry (original size 64 x 32) and the backgrounds.
    static std::vector<uint8_t> Bytes(std::vector<std::optional<BackgroundRecord>> records, uint32_t major = 2) {
        datafile::DataFileWriter writer;
        datafile::GeneralInfo info;
        info.majorVersion = major;
        writer.WriteGeneral(info);
        writer.WriteStrings();
        datafile::TexturePageEntry entry;
        // Loaded backgrounds take their width and height, 64 x 32, from this entry; the test
        // records set none.
        entry.placement = {4, 8, 64, 32, 0, 0, 64, 32, 64, 32};
        // The entry is written before the backgrounds because their records need its label to
        // point at it.
        const datafile::Label image = writer.WriteTexturePages({entry})[0];
        for (auto& record : records) {
            // Records without a value stay as they are and become empty slots in the loaded table.
            if (record) record->image = image;
        }
        datafile::WriteBackgrounds(writer, records);
        return writer.Finish();
    }
    bool LoadBytes(const std::vector<uint8_t>& bytes) {
        GeneralSettings_RegisterLoaders();
        ChunkLoaders_Register(ChunkTag("BGND"), nullptr, BGND_Load);
        DataFile_UseImage(bytes.data(), bytes.size());
        // The pre-scan comes first, and when it fails the chunks are not processed at all.
        return LoadGame_PreScan(DataFile_Image(), DataFile_ImageSize()) &&
               LoadGameData_ProcessChunks(DataFile_Image(), DataFile_ImageSize());
    }
};

// The id table holds tileCount x framesPerTile = 4 x 3 = 12 ids, tile by tile. Frame f of tile t
// is at t * 3 + f, so tile 2, frame 1 is element 7, which is 3. A 0 fills up animations shorter
// than three frames. These numbers are tied to the expectations in several tests.
BackgroundRecord Tiles(const char* name) {
    BackgroundRecord r;
    r.name = std::string(name);
    r.tileWidth = 16;
    r.tileHeight = 8;
    r.separatorX = 1;
    r.separatorY = 2;
    r.columns = 4;
    r.framesPerTile = 3;
    r.tileCount = 4;
    r.frameTimeUs = 250000;
    // Tile 0 starts with 0 (never listed), tile 1 repeats itself (not
    // listed), tile 2 animates 2 -> 3, tile 3 animates 3 -> 1 -> 2.
    r.tileIds = {0, 5, 6, 1, 1, 0, 2, 3, 0, 3, 1, 2};
    return r;
}

TEST_F(BackgroundTest, LoadsRecordsAndFindsByExactName) {
    BackgroundRecord plain;
    plain.name = std::string("bg_sky");
    plain.transparent = true;
    plain.tileVersion = 1;
    // The missing middle record still takes slot 1, so the count is 3 and ts_ground keeps index 2.
    ASSERT_TRUE(LoadBytes(Bytes({plain, std::nullopt, Tiles("ts_ground")}))) << DataFile_Error();
    EXPECT_EQ(Background_Count(), 3);
    const CBackground* sky = Background_Data(0);
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->width, 64);
    EXPECT_EQ(sky->height, 32);
    EXPECT_TRUE(sky->transparent);
    EXPECT_EQ(sky->tileCount, 0) << "tile-set version 1: no tile fields";
    // For a loaded background the texture handle is the address of its page entry.
    EXPECT_EQ(sky->GetTexture(), reinterpret_cast<intptr_t>(sky->entry));
    const CBackground* ground = Background_Data(2);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tileWidth, 16);
    EXPECT_EQ(ground->tileSeparatorY, 2);
    EXPECT_EQ(ground->framesPerTile, 3);
    EXPECT_EQ(ground->frameTime, 250000);
    EXPECT_EQ(ground->TileId(2, 1), 3);
    // Tiles end at index 3; a tile past the end gives 0 instead of reading beyond the table.
    EXPECT_EQ(ground->TileId(4, 0), 0);
    EXPECT_FALSE(Background_Exists(1));
    EXPECT_STREQ(Background_GetName(1), "<undefined>");
    EXPECT_STREQ(Background_GetName(2), "ts_ground");
    EXPECT_EQ(Background_Find("ts_ground"), 2);
    EXPECT_EQ(Background_Find("TS_GROUND"), -1);
    EXPECT_EQ(Background_Find(""), -1) << "empty slots are skipped";
}

// Uses the same tile set record, but major version 1 in the file leaves its tile fields unset.
// tileIds is then null, so code has to look at tileCount before it reads ids.
TEST_F(BackgroundTest, VersionOneFilesKeepTileFieldsAtZero) {
    ASSERT_TRUE(LoadBytes(Bytes({Tiles("ts")}, 1))) << DataFile_Error();
    const CBackground* ts = Background_Data(0);
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->tileWidth, 0);
    EXPECT_EQ(ts->tileCount, 0);
    EXPECT_EQ(ts->tileIds, nullptr);
}

// Takes a good file, overwrites one 32-bit value per case and expects the load to fail with an
// error that names the chunk and with no background left behind.
TEST_F(BackgroundTest, DamagedChunksFailTheLoad) {
    const std::vector<uint8_t> good = Bytes({Tiles("ts")});
    size_t chunk = 0;
    // Walks the chunks from byte 8, past the file's outer header. Each has a 4-byte tag, a 4-byte
    // length and then its data, so a chunk of 20 bytes at 8 puts the next at 36. The loop
    // condition keeps the header read inside the buffer.
    for (size_t at = 8; at + 8 <= good.size();) {
        uint32_t length;
        std::memcpy(&length, &good[at + 4], 4);
        if (std::memcmp(&good[at], "BGND", 4) == 0) {
            chunk = at + 8;
            break;
        }
        at += 8 + length;
    }
    // 0 means the chunk was not found; a real hit is at least 16.
    ASSERT_NE(chunk, 0u);
    uint32_t entry;
    // The chunk starts with the record count, followed by the record offsets. These count from the
    // start of the file, so the value serves directly as an index into the bytes.
    std::memcpy(&entry, &good[chunk + 4], 4);
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    };
    // Offsets such as size - 4 still lie inside the file, but the record there would run past its
    // end. They fail only if the loader checks where a record ends, not just where it starts.
    const Case cases[] = {
        {"count past the chunk", chunk, 1000},
        {"entry outside the file", chunk + 4, uint32_t(good.size() - 4)},
        {"image entry outside the file", entry + 16, uint32_t(good.size() - 10)},
        {"tile ids past the file", entry + 48, 100000},
        {"negative frames per tile", entry + 44, 0xFFFFFFFFu},
        {"name outside the file", entry, uint32_t(good.size() + 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case, so that each failure comes from one damaged value alone.
        std::vector<uint8_t> bad = good;
        std::memcpy(&bad[c.at], &c.value, 4);
        EXPECT_FALSE(LoadBytes(bad));
        EXPECT_NE(std::string(DataFile_Error()).find("BGND"), std::string::npos) << DataFile_Error();
        EXPECT_EQ(Background_Count(), 0);
        // TearDown runs only after the last case, so the file state is reset here between cases.
        DataFile_ResetState();
    }
}

TEST_F(BackgroundTest, TilesetInfoListsOnlyAnimatedTiles) {
    ASSERT_TRUE(LoadBytes(Bytes({Tiles("ts")}))) << DataFile_Error();
    CValue info = CallBuiltinByName("tileset_get_info", {CValue(0)});
    ASSERT_EQ(RValue_Kind(info.raw()), VALUE_OBJECT);
    ZMObjectBase* object = info.raw()->obj;
    EXPECT_DOUBLE_EQ(ZMObjectBase_FindVarByName(object, "tile_width")->real, 16);
    EXPECT_DOUBLE_EQ(ZMObjectBase_FindVarByName(object, "frame_count")->real, 3);
    // The record holds microseconds and the builtin reports milliseconds: 250000 / 1000 = 250.
    EXPECT_DOUBLE_EQ(ZMObjectBase_FindVarByName(object, "frame_length_ms")->real, 250);
    EXPECT_DOUBLE_EQ(ZMObjectBase_FindVarByName(object, "width")->real, 64);
    // An object keyed by tile index as text. Its arrays stop before the filler 0: tile 2 with ids
    // 2, 3, 0 gives two entries, tile 3 with 3, 1, 2 gives three.
    RValue* frames = ZMObjectBase_FindVarByName(object, "frames");
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(RValue_Kind(frames), VALUE_OBJECT);
    EXPECT_EQ(ZMObjectBase_FindVarByName(frames->obj, "0"), nullptr);
    EXPECT_EQ(ZMObjectBase_FindVarByName(frames->obj, "1"), nullptr) << "(1, 1) repeats its own id";
    RValue* two = ZMObjectBase_FindVarByName(frames->obj, "2");
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(RValue_Kind(two), VALUE_ARRAY);
    ASSERT_EQ(Array_GetLength(two->arr), 2);
    EXPECT_DOUBLE_EQ(Array_GetItem(two->arr, 0)->real, 2);
    EXPECT_DOUBLE_EQ(Array_GetItem(two->arr, 1)->real, 3);
    RValue* three = ZMObjectBase_FindVarByName(frames->obj, "3");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(Array_GetLength(three->arr), 3);

    EXPECT_EQ(RValue_Kind(CallBuiltinByName("tileset_get_info", {CValue(5)}).raw()), VALUE_UNDEFINED)
        << "no result for a missing tile set";
}

// An index without a tile set is an error report in these two builtins, whereas tileset_get_info
// quietly returns undefined.
TEST_F(BackgroundTest, TextureBuiltinsReportMissingTilesets) {
    ASSERT_TRUE(LoadBytes(Bytes({Tiles("ts")}))) << DataFile_Error();
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("tileset_get_texture", {CValue(-1)}); }),
              "Trying to get texture from non-existing background.");
    EXPECT_EQ(ReportOf([] { CallBuiltinByName("tileset_get_uvs", {CValue(-1)}); }),
              "Trying to get texture from non-existing background.");
    const CValue texture = CallBuiltinByName("tileset_get_texture", {CValue(0)});
    // The script receives the page entry's address itself as the texture handle.
    EXPECT_EQ(texture.raw()->ptr, Background_Data(0)->entry);
    CValue name = CallBuiltinByName("tileset_get_name", {CValue(0)});
    EXPECT_STREQ(Arg_GetString(name.raw(), 0), "ts");

    // A run-time record without entry or texture has whole-texture UVs.
    CBackground* made = new CBackground();
    const int32_t index = Background_Add(made, "bg_made");
    const CValue uvs = CallBuiltinByName("tileset_get_uvs", {CValue(index)});
    // Stops the test here if the result is no array, because the loop below reads arr without a
    // further check.
    ASSERT_EQ(RValue_Kind(uvs.raw()), VALUE_ARRAY);
    const double expected[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    for (int32_t i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(Array_GetItem(uvs.raw()->arr, i)->real, expected[i]) << i;
}

// CreateEntry makes an entry from the bitmap's size, 5 x 3, marks it as owned by the record and
// registers it as a known page entry.
TEST_F(BackgroundTest, RunTimeRecordGetsAnOwnedEntryCoveringItsBitmap) {
    CBackground* made = new CBackground();
    made->bitmap = new CBitmap32(5, 3, 0);
    made->texture = -1;
    Background_Add(made, "bg_made");
    CBackground* bare = new CBackground();
    Background_Add(bare, "bg_bare");
    // Runs over the whole table, so the record without a bitmap goes through CreateEntry too and
    // must come out unchanged.
    for (int32_t i = 0; i < Background_Count(); ++i) Background_Data(i)->CreateEntry();
    ASSERT_NE(made->entry, nullptr);
    EXPECT_TRUE(made->ownsEntry);
    EXPECT_EQ(made->entry->w, 5);
    EXPECT_EQ(made->entry->originalHeight, 3);
    EXPECT_TRUE(TPageEntry_IsKnown(made->entry));
    EXPECT_EQ(bare->entry, nullptr) << "neither entry nor bitmap: stays without entry";
}

}  // namespace
