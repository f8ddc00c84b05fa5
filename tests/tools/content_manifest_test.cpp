// Reading the content manifest: tables, room files with their grids, and
// the problems malformed lines give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tools/content/asset_ids.h"
#include "tools/content/manifest.h"

namespace {

using content::Manifest;
using content::RoomLayout;

TEST(ContentManifestTest, TablesDropCommentsAndBlankLinesAndKeepLineNumbers) {
    std::vector<int32_t> lines;
    const auto rows = content::Manifest_SplitTable("# header\n\n1\ta\t-\r\n# note\n2\tb\n", &lines);
    ASSERT_EQ(rows.size(), 2u);
    // The first row ends in \r\n, so this also pins that the carriage return is stripped: the last
    // field must be "-" and not "-\r". The dash stays plain text at this level; it is the table
    // readers that turn it into an empty value. Rows need not have equal widths either, as the
    // second has two fields.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "a", "-"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "b"}));
    EXPECT_EQ(lines, (std::vector<int32_t>{3, 5}));
}

TEST(ContentManifestTest, RoomFilesPlaceInstancesInOrderAndGridBlocksOnSixteenPixelCells) {
    std::vector<std::string> problems;
    // The second grid row is shorter than the first, which is allowed: cells past the end of a row
    // simply place nothing.
    const RoomLayout layout = content::Manifest_ParseRoom("rooms/3_rm_a.room",
                                                          "layer Instances 0 instances\n"
                                                          "layer Blocks 100 instances hidden\n"
                                                          "instance o_control Instances 0 0\n"
                                                          "instance o_door Instances 32 48 create=2 precreate=0\n"
                                                          "grid Blocks 16 100\n"
                                                          "#.#\n"
                                                          ".#\n"
                                                          "end\n",
                                                          &problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(layout.layers.size(), 2u);
    EXPECT_FALSE(layout.layers[1].visible);
    // Two instance lines plus three '#' cells make five. The explicit instances come first because
    // their lines precede the grid, and the loop below relies on that by starting at index 2.
    ASSERT_EQ(layout.instances.size(), 5u);
    EXPECT_EQ(layout.instances[0].object, "o_control");
    EXPECT_EQ(layout.instances[1].createCode, 2);
    // An explicit 0 has to survive as a code of its own, since an instance without a code carries
    // -1.
    EXPECT_EQ(layout.instances[1].preCreateCode, 0);
    // A block sits at origin + 16 * cell + 8 on each axis. With the origin at 16,100, column 2 of
    // row 0 gives x = 16 + 32 + 8 = 56 and y = 100 + 8 = 108, and column 1 of row 1 gives 40,124.
    // Cells are read row by row, left to right.
    const std::vector<std::pair<int32_t, int32_t>> blocks = {{24, 108}, {56, 108}, {40, 124}};
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(layout.instances[2 + i].object, "o_blockmetal16");
        EXPECT_EQ(layout.instances[2 + i].x, blocks[i].first) << i;
        EXPECT_EQ(layout.instances[2 + i].y, blocks[i].second) << i;
    }
}

TEST(ContentManifestTest, GridLettersPlaceTheirBlocksCentredInTheirCellsAndWaterByItsCorner) {
    std::vector<std::string> problems;
    // The text holds a grid but no layer line, and the parser still reports no problem, so naming
    // an undeclared layer is not an error at this stage.
    const RoomLayout layout =
        content::Manifest_ParseRoom("rooms/3_rm_a.room", "grid Blocks 16 100\n#sb.c\n.wx^/~\nend\n", &problems);
    EXPECT_TRUE(problems.empty());
    struct Placed {
        const char* object;
        int32_t x, y, createCode;
    };
    // Row 0 has '.' in column 3, so 'c' in column 4 lands at 16 + 64 + 8 = 88. The '~' in column 5
    // of row 1 gets no half-cell offset: 16 + 80 = 96 and 100 + 16 = 116. A createCode of -1 means
    // that no creation code was given.
    const Placed expected[] = {{"o_blockmetal16", 24, 108, -1},
                               {"o_blockstone16", 40, 108, -1},
                               {"o_block_1616", 56, 108, -1},
                               {"o_block_16161", 88, 108, -1},
                               {"o_block_woodbox", 40, 124, -1},
                               {"o_block_16explo", 56, 124, -1},
                               {"o_block_spike", 72, 124, -1},
                               {"o_block_16162", 88, 124, -1},
                               {"o_water", 96, 116, -1}};  // water by its cell's corner
    // The count is asserted before the loop because the loop indexes layout.instances by the
    // length of the expected table; a shorter result would otherwise be read past its end.
    ASSERT_EQ(layout.instances.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(layout.instances[i].object, expected[i].object) << i;
        EXPECT_EQ(layout.instances[i].x, expected[i].x) << i;
        EXPECT_EQ(layout.instances[i].y, expected[i].y) << i;
        EXPECT_EQ(layout.instances[i].createCode, expected[i].createCode) << i;
    }
}

TEST(ContentManifestTest, HazardLettersPlaceTheirObjects) {
    std::vector<std::string> problems;
    const RoomLayout layout =
        content::Manifest_ParseRoom("rooms/3_rm_a.room", "grid Blocks 0 100\nLTv\nSFo\nend\n", &problems);
    EXPECT_TRUE(problems.empty());
    struct Placed {
        const char* object;
        int32_t x, y;
    };
    // Pools by their cell's corner, the others centred; a pillar stands in its
    // cell and the one above. No letter carries a creation code.
    const Placed expected[] = {{"o_lava", 0, 100},         {"o_toxic", 16, 100},         {"objStageSpikes", 40, 108},
                               {"o_stage_switch", 8, 124}, {"o_stage_firepa", 24, 116}, {"o_stage_spikes", 40, 124}};
    // The 'F' pillar is the case to watch. It is in column 1 of row 1, so x is the usual 16 + 8 =
    // 24, but y is 116, the top edge of its cell, and not the centre at 124. That is the middle of
    // the two cells it covers, from 100 to 132.
    ASSERT_EQ(layout.instances.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(layout.instances[i].object, expected[i].object) << i;
        EXPECT_EQ(layout.instances[i].x, expected[i].x) << i;
        EXPECT_EQ(layout.instances[i].y, expected[i].y) << i;
        EXPECT_EQ(layout.instances[i].createCode, -1) << i;
    }
}

TEST(ContentManifestTest, MalformedRoomLinesAreReportedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Messages start with the file name as passed in and a line number counted from 1, blank lines
    // included, as the third case shows. An unclosed grid is reported at the last line read. A
    // rejected grid header must also swallow its rows and its 'end', or those would add problems
    // of their own. Surplus fields are refused like missing ones: a sequence with three numbers
    // gets the same message as one with a single number.
    const Case cases[] = {
        {"layer Instances deep instances\n", "f.room:1: layer needs a name, a depth and a kind"},
        {"layer L 0 instances glowing\n", "f.room:1: unknown layer flag 'glowing'"},
        {"\ninstance o_a L 1\n", "f.room:2: instance needs an object, a layer, x and y"},
        {"instance o_a L 1 2 create=x\n", "f.room:1: instance option 'create=x' is out of range or not a number"},
        {"grid L 0 0\n#q\nend\n", "f.room:2: grid cell 'q' is neither '.' nor a block letter"},
        {"grid L 0 0\n##\n", "f.room:2: grid has no closing 'end' line"},
        {"grid L o_b 0 0\n#\nend\n", "f.room:1: grid needs a layer, x and y (its letters name the blocks)"},
        {"wall 1 2\n", "f.room:1: unknown line 'wall'"},
        {"layer B 0 background sprite=\n", "f.room:1: unknown layer flag 'sprite='"},
        {"sequence seq_a L 1\n", "f.room:1: sequence needs a sequence, a layer, x and y"},
        {"sequence seq_a L 1 2 3\n", "f.room:1: sequence needs a sequence, a layer, x and y"},
        {"sequence seq_a L x 2\n", "f.room:1: sequence needs a sequence, a layer, x and y"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        content::Manifest_ParseRoom("f.room", c.text, &problems);
        // Exactly one problem is required, so a bad line must not set off follow-up messages. The
        // assertion also guards the index below, and a failure here ends the whole test, leaving
        // later cases unchecked.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_EQ(problems[0], c.problem);
    }
}

TEST(ContentManifestTest, RoomFilesPlaceSequencesOnLayersAndGiveBackgroundsASprite) {
    std::vector<std::string> problems;
    const RoomLayout layout = content::Manifest_ParseRoom(
        "f.room", "layer Back 100 background sprite=bg_a hidden\nlayer Art 0 assets\nsequence seq_a Art 192 108\n",
        &problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(layout.layers.size(), 2u);
    // The sprite= option and the hidden flag share one layer line, and both must take effect.
    EXPECT_EQ(layout.layers[0].sprite, "bg_a");
    EXPECT_FALSE(layout.layers[0].visible);
    EXPECT_EQ(layout.layers[1].kind, "assets");
    EXPECT_EQ(layout.layers[1].sprite, "");
    ASSERT_EQ(layout.sequences.size(), 1u);
    EXPECT_EQ(layout.sequences[0].sequence, "seq_a");
    EXPECT_EQ(layout.sequences[0].layer, "Art");
    EXPECT_EQ(layout.sequences[0].x, 192);
    EXPECT_EQ(layout.sequences[0].y, 108);
    // The source line is kept with the sequence, counted from 1 like the lines in problem
    // messages.
    EXPECT_EQ(layout.sequences[0].line, 3);
    // Sequences go to a list of their own and must not show up among the instances as well.
    EXPECT_TRUE(layout.instances.empty());
}

// Each test writes its tables under "c" in the fixture's directory and then reads that folder as a
// whole manifest.
class ContentFolderTest : public TempDirTest {};

TEST_F(ContentFolderTest, ReadsSequenceRowsWithTheirMomentsAndRejectsBadOnes) {
    std::filesystem::create_directories(Dir() + "/c");
    WriteFile("c/sequences.tsv",
              "# index name length speed moment-frame moment-script role picture\n"
              "0\tseq_a\t180\t60\t179\tseqEnd\tfirst\tspr_a\n"
              "1\tseq_b\t90.5\t30\t-\t-\t-\n"
              "2\tseq_c\t180\t60\t180\tseqEnd\t-\n"
              "3\tseq_d\t180\t60\t10\t-\t-\n"
              "4\tseq_e\t0\t60\t-\t-\t-\n"
              "5\tseq_f\tlong\t60\t-\t-\t-\n"
              "6\tseq_g\t10\t60\n"
              "7\t-\t10\t60\t-\t-\t-\n");
    // Only sequences.tsv exists in this folder. The exact list of problems below therefore also
    // shows that absent tables and absent room or shader folders are not reported.
    const Manifest m = content::Manifest_Read(Dir() + "/c");
    // Six of the eight rows are bad, and each is dropped with one problem while reading goes on,
    // so seq_b after seq_a is the last one kept.
    ASSERT_EQ(m.sequences.size(), 2u);
    EXPECT_EQ(m.sequences[0].name, "seq_a");
    EXPECT_FLOAT_EQ(m.sequences[0].length, 180);
    EXPECT_FLOAT_EQ(m.sequences[0].speed, 60);
    // Frames count from 0, so a sequence of 180 frames has 179 as its last one. That is why seq_a
    // is accepted while seq_c, with its moment at 180, is refused.
    EXPECT_FLOAT_EQ(m.sequences[0].momentFrame, 179);
    EXPECT_EQ(m.sequences[0].momentScript, "seqEnd");
    EXPECT_EQ(m.sequences[0].role, "first");
    EXPECT_EQ(m.sequences[0].picture, "spr_a");
    EXPECT_EQ(m.sequences[1].picture, "") << "the picture is optional";
    EXPECT_FLOAT_EQ(m.sequences[1].length, 90.5f);
    // A dash in both moment columns means no moment, stored as frame -1 and an empty script. A
    // dash in only one of them is an error, as seq_d shows.
    EXPECT_FLOAT_EQ(m.sequences[1].momentFrame, -1);
    EXPECT_EQ(m.sequences[1].momentScript, "");
    EXPECT_EQ(m.problems,
              (std::vector<std::string>{
                  "sequences.tsv:4: moment frame '180' is not a frame of the sequence",
                  "sequences.tsv:5: a moment needs both a frame and a script",
                  "sequences.tsv:6: length is 1 to 100000 frames, speed above 0 and at most 1000",
                  "sequences.tsv:7: length and speed are numbers",
                  "sequences.tsv:8: needs 7 fields, has 4",
                  "sequences.tsv:9: sequence without a name",
              }));
    // The constant must follow the opening of its namespace directly, so the search text spans
    // both lines. The header is built from the rows that were kept, even though the manifest has
    // problems.
    EXPECT_NE(content::AssetIds_Header(m).find("namespace seq {\ninline constexpr int32_t seq_a = 0;\n"),
              std::string::npos);
}

TEST_F(ContentFolderTest, ReadsTheTablesRoomFilesAndShadersOfAFolder) {
    std::filesystem::create_directories(Dir() + "/c/rooms");
    std::filesystem::create_directories(Dir() + "/c/shaders");
    WriteFile("c/objects.tsv", "0\to_a\t-\tspr_a\t-\t5\t1\t0\t1\t-\trole\n1\to_b\to_a\t-\t-\tdeep\t1\t0\t0\t-\t-\n");
    WriteFile("c/sprites.tsv", "4\tspr_a\t8\t8\t2\t4\t4\tshape\t-\n");
    WriteFile("c/rooms.tsv", "0\trm_a\tstartup\t384\t216\t60\t0\t-\t-\n");
    WriteFile("c/rooms/0_rm_a.room", "layer I 0 instances\ninstance o_a I 0 0\n");
    WriteFile("c/rooms/x_rm_b.room", "");
    WriteFile("c/shaders/2_shd_plain.vsh", "void main() {}");
    WriteFile("c/shaders/2_shd_plain.fsh", "out vec4 c;");
    WriteFile("c/shaders/3_shd_half.vsh", "");
    const Manifest m = content::Manifest_Read(Dir() + "/c");
    // The second object has the word "deep" as its depth, so the row is left out entirely and not
    // kept with a default depth.
    ASSERT_EQ(m.objects.size(), 1u);
    EXPECT_EQ(m.objects[0].sprite, "spr_a");
    EXPECT_TRUE(m.objects[0].persistent);
    EXPECT_EQ(m.objects[0].depth, 5);
    ASSERT_EQ(m.sprites.size(), 1u);
    EXPECT_EQ(m.sprites[0].frames, 2);
    // Layouts are keyed by the number at the front of the room file's name, here 0 from
    // 0_rm_a.room. A name starting with "x" yields no key, hence the problem below.
    ASSERT_EQ(m.layouts.count(0), 1u);
    // A shader needs both its .vsh and its .fsh file. Shader 3 has only the first, so it is
    // reported and gets no entry, and 2 is the single key left.
    ASSERT_EQ(m.shaders.size(), 1u);
    EXPECT_EQ(m.shaders.at(2).name, "shd_plain");
    EXPECT_EQ(m.shaders.at(2).pixel, "out vec4 c;");
    // The whole vector is compared, so the order counts too: tables first, then room files, then
    // shaders.
    EXPECT_EQ(m.problems, (std::vector<std::string>{"objects.tsv:2: depth 'deep' is not a number",
                                                    "rooms/x_rm_b.room: name is not <index>_<room>.room",
                                                    "shaders/3_shd_half.vsh: no pixel program 3_shd_half.fsh"}));
    // The constants header names each row by its index.
    const std::string header = content::AssetIds_Header(m);
    // The closing brace right after o_a shows that the rejected o_b gets no constant.
    EXPECT_NE(header.find("namespace obj {\ninline constexpr int32_t o_a = 0;\n}"), std::string::npos) << header;
    EXPECT_NE(header.find("inline constexpr int32_t spr_a = 4;"), std::string::npos);
    EXPECT_NE(header.find("inline constexpr int32_t shd_plain = 2;"), std::string::npos);
}

TEST_F(ContentFolderTest, SpritesAnimateOneFrameAStepUnlessARowGivesFramesASecond) {
    std::filesystem::create_directories(Dir() + "/c");
    WriteFile("c/sprites.tsv",
              "1\tspr_a\t8\t8\t4\t0\t0\tshape\t-\n"
              "2\tspr_b\t8\t8\t4\t0\t0\tshape\t-\tfps:15\n"
              "3\tspr_c\t8\t8\t4\t0\t0\tshape\t-\tstep\n"
              "4\tspr_d\t8\t8\t4\t0\t0\tshape\t-\tfps:0\n"
              "5\tspr_e\t8\t8\t4\t0\t0\tshape\t-\tfps:fast\n");
    const Manifest m = content::Manifest_Read(Dir() + "/c");
    ASSERT_EQ(m.sprites.size(), 2u);
    // Zero stands for one frame a step, the result when the animation field is left out. A written
    // fps:0 is therefore refused and cannot pass for that default.
    EXPECT_EQ(m.sprites[0].framesPerSecond, 0.0f);
    EXPECT_EQ(m.sprites[1].framesPerSecond, 15.0f);
    // This has to be a std::string, since the messages below are joined to it with + and two
    // string literals cannot be added.
    const std::string why = " is not fps:N (N frames a second, above 0); leave it out for one frame a step";
    EXPECT_EQ(m.problems, (std::vector<std::string>{"sprites.tsv:3: animation field 'step'" + why,
                                                    "sprites.tsv:4: animation field 'fps:0'" + why,
                                                    "sprites.tsv:5: animation field 'fps:fast'" + why}));
}

TEST_F(ContentFolderTest, AliasesNameTheNumberedAssetsAsWellAndMustReadAsNames) {
    std::filesystem::create_directories(Dir() + "/c");
    WriteFile("c/objects.tsv",
              "7\tobj_7\t-\t-\t-\t0\t1\t0\t0\t-\t-\tshot_impact\n"
              "8\tobj_8\t-\t-\t-\t0\t1\t0\t0\t-\t-\tShot\n");
    // The alias is the last column, after the animation field. A dash in the animation field
    // counts as absent, so a sprite can have an alias without a frame rate.
    WriteFile("c/sprites.tsv", "4\tspr_4\t8\t8\t2\t4\t4\tshape\t-\t-\tstore_open\n");
    WriteFile("c/sounds.tsv",
              "24\tsnd_24\teffect\t-\tstore_open\n"
              "25\tsnd_25\teffect\t-\tstore_1\n"
              "26\tsnd_26\teffect\t-\n");
    const Manifest m = content::Manifest_Read(Dir() + "/c");
    // 'Shot' fails for its capital and 'store_1' for its digit. The alias store_open is used by
    // both a sprite and a sound and raises no problem, so aliases need not be unique across
    // tables.
    EXPECT_EQ(m.problems, (std::vector<std::string>{"objects.tsv:2: alias 'Shot' is not a lower-case name",
                                                    "sounds.tsv:2: alias 'store_1' is not a lower-case name"}));
    const std::string header = content::AssetIds_Header(m);
    // An alias is written as a second constant set from the numbered name, not from the number, so
    // in the header the numbered constant has to be declared before it. A row without an alias,
    // such as snd_26, still gets its numbered constant.
    for (const char* line : {"inline constexpr int32_t shot_impact = obj_7;", "inline constexpr int32_t store_open = spr_4;",
                             "inline constexpr int32_t store_open = snd_24;", "inline constexpr int32_t snd_26 = 26;"})
        EXPECT_NE(header.find(line), std::string::npos) << line;
}

}  // namespace
