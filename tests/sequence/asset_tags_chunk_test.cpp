// The TAGS chunk: tags written by the data-file writer load and answer the
// tag builtins; wrong versions and damaged chunks leave no tags.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/asset_lookup.h"
#include "engine/assets/assets_state.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/sequence/asset_tags_chunk.h"
#include "engine/value/object_base.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/tags_chunk.h"

namespace {

// Writes a tag table with the data-file writer, finds the TAGS chunk in the finished bytes and
// hands it to Tag_LoadChunk. The tag store is then questioned both through the script builtins and
// through the Tag_ functions behind them. A load replaces what the store held, even when it ends
// without tags. Damage is reported on the debug console and an unexpected version on the release
// console, so the two are captured apart. The last test goes through the loading of a whole game
// file instead.
class AssetTagsChunkTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        AssetLookup_RegisterBuiltins();
        DebugConsole->SetCapture(&m_debug);
        ReleaseConsole->SetCapture(&m_release);
    }
    // The consoles hold pointers to m_debug and m_release, so the captures are taken off while the
    // strings still live.
    void TearDown() override {
        DebugConsole->SetCapture(nullptr);
        ReleaseConsole->SetCapture(nullptr);
        Assets_ResetState();
        Function_FreeTable();
        ValueTest::TearDown();
    }
    // Two sprites and a sound: sprite 0 "enemy", sprite 3 "enemy" and
    // "boss", sound 2 "boss".
    static datafile::AssetTagTable Table() {
        datafile::AssetTagTable table;
        table.tags = {"enemy", "boss"};
        table.assets = {{ASSET_SPRITE, 0, {"enemy"}}, {ASSET_SPRITE, 3, {"enemy", "boss"}}, {ASSET_SOUND, 2, {"boss"}}};
        return table;
    }
    static std::vector<uint8_t> Write(const datafile::AssetTagTable& table) {
        datafile::DataFileWriter writer;
        datafile::WriteAssetTags(writer, table);
        return writer.Finish();
    }
    // The TAGS chunk's data offset and length in a finished file.
    static bool FindChunk(const std::vector<uint8_t>& file, size_t* at, uint32_t* length) {
        // The file opens with 8 bytes of its own header, so the walk starts behind them. Each
        // chunk is a four-letter tag, a four-byte data length and the data, which puts the next
        // chunk 8 + n bytes further on. The loop condition keeps the header read inside the file.
        for (size_t p = 8; p + 8 <= file.size();) {
            uint32_t n;
            // Copied rather than read through a cast pointer, because an offset into bytes need
            // not be aligned for a uint32_t.
            std::memcpy(&n, file.data() + p + 4, 4);
            if (std::memcmp(file.data() + p, "TAGS", 4) == 0) {
                *at = p + 8;
                *length = n;
                return true;
            }
            p += 8 + n;
        }
        return false;
    }
    // The loader gets the whole file beside the chunk because the tag texts are checked against
    // the bounds of the file, not of the chunk.
    bool Load(std::vector<uint8_t>& file) {
        size_t at = 0;
        uint32_t length = 0;
        EXPECT_TRUE(FindChunk(file, &at, &length));
        return Tag_LoadChunk(file.data() + at, length, file.data(), file.size());
    }
    static double Has(const char* builtin, int32_t index, std::vector<std::string> tags, int32_t kind) {
        CValue list;
        // Makes an array of length 0, to which the tags are pushed one by one as text.
        RValue_SetRealArray(list.raw(), 0, nullptr);
        for (const std::string& tag : tags) {
            CValue text(tag.c_str());
            RValue_ArrayPush(list.raw(), text.raw());
        }
        return CallBuiltinByName(builtin, {CValue(index), list, CValue(kind)}).raw()->real;
    }
    static std::vector<double> Ids(const char* tag, int32_t kind) {
        CValue ids = CallBuiltinByName("tag_get_asset_ids", {CValue(tag), CValue(kind)});
        std::vector<double> out;
        for (int32_t i = 0; i < Array_GetLength(ids.raw()->arr); ++i) {
            // The builtin returns references; only their index is kept. A result across kinds
            // therefore does not tell sprite 2 from sound 2.
            out.push_back(Ref_Index(Array_GetItem(ids.raw()->arr, i)->v64));
        }
        return out;
    }
    std::string m_debug, m_release;
};

TEST_F(AssetTagsChunkTest, LoadedTagsAnswerTheTagBuiltins) {
    std::vector<uint8_t> file = Write(Table());
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Has("asset_has_tags", 3, {"enemy", "boss"}, ASSET_SPRITE), 1);
    EXPECT_EQ(Has("asset_has_tags", 0, {"enemy", "boss"}, ASSET_SPRITE), 0);
    EXPECT_EQ(Has("asset_has_any_tag", 0, {"enemy", "boss"}, ASSET_SPRITE), 1);
    EXPECT_EQ(Has("asset_has_tags", 2, {"boss"}, ASSET_SOUND), 1);
    EXPECT_EQ(Has("asset_has_tags", 2, {"boss"}, ASSET_SPRITE), 0) << "the kind is part of the key";
    EXPECT_EQ(Has("asset_has_tags", 3, {"enemy", "zzz"}, ASSET_SPRITE), 0) << "a text never used as a tag";
    EXPECT_EQ(Has("asset_has_any_tag", 3, {"enemy", "zzz"}, ASSET_SPRITE), 1);
    // An empty list (the builtins refuse one before asking the store).
    EXPECT_TRUE(Tag_AssetHas(3, ASSET_SPRITE, {}, true)) << "on an asset with a list";
    // With the last argument false the question is whether at least one listed tag is there, which
    // an empty list cannot satisfy. With true all must be there, which holds for an empty list.
    EXPECT_FALSE(Tag_AssetHas(3, ASSET_SPRITE, {}, false));
    EXPECT_FALSE(Tag_AssetHas(1, ASSET_SPRITE, {}, true)) << "no list at all";
    EXPECT_EQ(Ids("enemy", ASSET_SPRITE), (std::vector<double>{0, 3}));
    // Kind -1 does not narrow the search: sprite 3 comes first and then sound 2, as in the table.
    EXPECT_EQ(Ids("boss", -1), (std::vector<double>{3, 2}));

    // Removing moves the last tag into the gap; a cleared list still answers.
    Tag_AddToAsset(0, ASSET_SPRITE, {"boss", "extra"});
    // The list is enemy, boss, extra at this point. Taking out enemy moves extra into its place,
    // which gives extra, boss.
    Tag_RemoveFromAsset(0, ASSET_SPRITE, {"enemy"});
    EXPECT_EQ(Tag_GetAssetTags(0, ASSET_SPRITE), (std::vector<std::string>{"extra", "boss"}));
    Tag_RemoveFromAsset(0, ASSET_SPRITE, {"extra", "boss"});
    EXPECT_TRUE(Tag_ClearAsset(0, ASSET_SPRITE)) << "all removed, the list stays";
    EXPECT_FALSE(Tag_AddToAsset(5, ASSET_SPRITE, {""})) << "the empty text is never a tag";
}

// The table already gives sprite 0 the tag enemy. The added record must leave boss alone, not a
// merged list.
TEST_F(AssetTagsChunkTest, ALaterRecordForTheSameAssetReplacesTheFirst) {
    datafile::AssetTagTable table = Table();
    table.assets.push_back({ASSET_SPRITE, 0, {"boss"}});
    std::vector<uint8_t> file = Write(table);
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Tag_GetAssetTags(0, ASSET_SPRITE), (std::vector<std::string>{"boss"}));
}

TEST_F(AssetTagsChunkTest, WrongVersionsAndDamagedChunksLeaveNoTags) {
    datafile::AssetTagTable wrong = Table();
    wrong.version = 2;
    std::vector<uint8_t> file = Write(wrong);
    // A tag from before the load, on an asset the file does not mention, shows whether the store
    // is emptied when the version is refused.
    Tag_AddToAsset(7, ASSET_SPRITE, {"old"});
    EXPECT_TRUE(Load(file)) << "another version is no tags, not a failed load";
    EXPECT_EQ(m_release, "unknown TAGS_VERSION:2 expected:1\n");
    EXPECT_TRUE(Tag_GetAssetTags(0, ASSET_SPRITE).empty());
    EXPECT_TRUE(Tag_GetAssetTags(7, ASSET_SPRITE).empty()) << "the old tags went with the new load";

    // Each damage: (word index in the chunk, value).
    struct Damage {
        const char* name;
        size_t word;
        uint32_t value;
        const char* message;
    };
    // The words follow from Table(): 0 is the version, 1 the tag count, 2 and 3 locate the two
    // texts, 4 is the asset count, 5 to 7 locate the three records, and the first record starts at
    // 8 with its tag count at 9. The count 0x40000000 times 4 bytes is 2^32, which is 0 in 32-bit
    // arithmetic, so a size check done in 32 bits would let it pass.
    const Damage damages[] = {
        {"tag count past the chunk", 1, 0x40000000, "TAGS chunk: count does not fit the chunk\n"},
        {"tag text outside the file", 2, 0xFFFFFFF0, "TAGS chunk: tag text outside the file\n"},
        {"asset count past the chunk", 4, 1000, "TAGS chunk: count does not fit the chunk\n"},
        {"asset record outside the chunk", 5, 4, "TAGS chunk: asset record outside the chunk\n"},
        {"record tag count past the chunk", 9, 0x10000000, "TAGS chunk: count does not fit the chunk\n"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Fresh bytes for every row, so that exactly one word is wrong at a time.
        std::vector<uint8_t> bytes = Write(Table());
        size_t at = 0;
        uint32_t length = 0;
        ASSERT_TRUE(FindChunk(bytes, &at, &length));
        std::memcpy(bytes.data() + at + 4 * d.word, &d.value, 4);
        m_debug.clear();
        EXPECT_FALSE(Tag_LoadChunk(bytes.data() + at, length, bytes.data(), bytes.size()));
        EXPECT_EQ(m_debug, d.message);
        // Sprite 3 has two tags in the undamaged table, so a load that stopped halfway and kept
        // its records could show here.
        EXPECT_TRUE(Tag_GetAssetTags(3, ASSET_SPRITE).empty());
    }
}

// The whole game file loads on past a tags chunk of another version (the
// words 2, 0, 0), with every asset untagged.
TEST_F(AssetTagsChunkTest, AGameWithTagsOfAnotherVersionStillLoads) {
    DataFile_ResetState();
    ChunkLoaders_Register(ChunkTag("TAGS"), nullptr, Tag_LoadChunk);
    datafile::DataFileWriter writer;
    writer.WriteGeneral({});
    // Twelve bytes are three words. The 2 in the first byte makes the first word 2 in
    // little-endian order; the zero counts behind it leave the version as the only thing to object
    // to.
    std::vector<uint8_t> words(12, 0);
    words[0] = 2;
    writer.WriteRawChunk("TAGS", words);
    const std::vector<uint8_t> bytes = writer.Finish();
    DataFile_UseImage(bytes.data(), bytes.size());
    const bool loaded = LoadGame_PreScan(DataFile_Image(), DataFile_ImageSize()) && LoadGameData();
    // Read before the reset, so that a failed load can still say why.
    const std::string error = DataFile_Error();
    DataFile_ResetState();
    EXPECT_TRUE(loaded) << error;
    // Searched for rather than compared whole, since loading a full game may print other lines
    // too.
    EXPECT_NE(m_release.find("unknown TAGS_VERSION:2 expected:1\n"), std::string::npos) << m_release;
    EXPECT_TRUE(Tag_GetAssetTags(0, ASSET_SPRITE).empty());
}

}  // namespace
