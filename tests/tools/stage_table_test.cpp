// Stage placement tables: reading rows and their faults, the room file and
// size they generate, keeping the committed rooms what their tables give,
// and the checks that hold a layout to its room's code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tools/content/content_checks.h"
#include "tools/content/stage_table.h"

namespace {

using namespace content;

// The name passed here is the one the expected faults begin with. The text itself comes from the
// test.
StageTable Parse(const std::string& text, std::vector<std::string>* problems) {
    return Stage_ParseTable("stages/7_rm_a.tsv", text, problems);
}

// Follows one table through the whole path: rows to StageTable, table and terrain to the room's
// text, and that text back through Manifest_ParseRoom.
TEST(StageTableTest, RowsGenerateTheRoomFileAfterTheStandardLayersInstancesAndTerrain) {
    std::vector<std::string> problems;
    // The rows cover the forms a code number can take: create code alone, no code, pre-create code
    // alone, and both. The @point row places nothing but still counts toward the room's size.
    StageTable table = Parse(
        "# A small stage.\n"
        "0\to_stage_exit\t1016\t400\tangle=180\tdestination -> exit\n"
        "-\to_enemy_fly\t500\t300\t-\tenemy\n"
        "1\to_light\t200\t100\tprecreate=only layer=Blocks\tlight_initial_radius -> light\n"
        "2\to_stage_hint\t300\t100\tprecreate=also xscale=2 alpha=0.5\t-\n"
        "-\t@point\t1400\t100\t-\tcode 2's target\n",
        &problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    // Parse was given only the rows, so the terrain and both file names are filled in here. The
    // names go into the heading of the generated text.
    table.file = "stages/7_rm_a.tsv";
    table.terrainFile = "stages/7_rm_a.terrain";
    table.terrain = "layer Background 900 background sprite=bg_a\n# The floor.\ngrid Blocks 0 560\n.##\nend\n";
    const StageRoom room = Stage_Generate(table, &problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    // The terrain's Background layer is sorted by depth among the standard ones, between Blocks at
    // 100 and Glitch at 16000. Its grid comes after the four standard instances and before the
    // rows. A row's reason becomes a comment above its instance, and a reason of "-" gives none,
    // as with o_stage_hint.
    EXPECT_EQ(room.text,
              "# Generated from stages/7_rm_a.tsv and stages/7_rm_a.terrain; edit those and run vantor_content_data "
              "--rooms.\n"
              "layer Overlays -100 instances\n"
              "layer Instances 0 instances\n"
              "layer Blocks 100 instances\n"
              "layer Background 900 background sprite=bg_a\n"
              "layer Glitch 16000 instances\n"
              "instance o_control Overlays 0 0\n"
              "instance objJexGlitch Glitch 0 0\n"
              "instance o_ui_black Overlays -16 -16\n"
              "instance o_fx_darkness Overlays 0 0\n"
              "# The floor.\n"
              "grid Blocks 0 560\n"
              ".##\n"
              "end\n"
              "# destination -> exit\n"
              "instance o_stage_exit Instances 1016 400 create=0 angle=180\n"
              "# enemy\n"
              "instance o_enemy_fly Instances 500 300\n"
              "# light_initial_radius -> light\n"
              "instance o_light Blocks 200 100 precreate=1\n"
              "instance o_stage_hint Instances 300 100 create=2 precreate=2 xscale=2 alpha=0.5\n");
    // The point stands furthest right: 1400 + 64, rounded up to 16.
    EXPECT_EQ(room.width, 1472);
    // The floor's cells start at 560 and are 16 high, which ends at 576, the same as the smallest
    // height.
    EXPECT_EQ(room.height, 576);
    // The room file reads back with its codes and options.
    const RoomLayout layout = Manifest_ParseRoom("rooms/7_rm_a.room", room.text, &problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    // Four standard instances, two from the grid's filled cells and four from the rows make ten;
    // the open cell gives none. The rows therefore start at index 6: the exit is 6, the light 8
    // and the hint 9.
    ASSERT_EQ(layout.instances.size(), 10u);
    EXPECT_EQ(layout.instances[6].createCode, 0);
    EXPECT_FLOAT_EQ(layout.instances[6].angle, 180);
    // -1 stands for no code of that sort. precreate=only moves the row's number 1 to the
    // pre-create code and leaves the create code unset, while precreate=also on code 2 sets both.
    EXPECT_EQ(layout.instances[8].createCode, -1);
    EXPECT_EQ(layout.instances[8].preCreateCode, 1);
    EXPECT_EQ(layout.instances[9].preCreateCode, 2);
    EXPECT_FLOAT_EQ(layout.instances[9].alpha, 0.5f);
}

// The controller must come once however many lights there are, after the terrain and ahead of the
// lights.
TEST(StageTableTest, ARoomWithShadowCastingLightsGetsTheLightControllerBeforeThem) {
    const std::string controller = "instance obj_uls_controller Instances 0 0";
    // The text stops before any options, so it matches a generated controller as well as one that
    // a row places with colour=0.
    const struct {
        const char* rows;
        size_t controllers;
    } cases[] = {
        {"-\tobj_light_lamp\t200\t100\t-\tdecoration\n", 1},
        {"-\tobj_uls_light\t200\t100\t-\tdecoration\n-\tobj_light_torch\t300\t100\t-\tdecoration\n", 1},
        {"-\tobj_uls_controller\t0\t0\tcolour=0\tshadow colour\n-\tobj_light_lamp\t200\t100\t-\tdecoration\n", 1},
        {"-\to_enemy_fly\t500\t300\t-\tenemy\n", 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        StageTable table = Parse(c.rows, &problems);
        ASSERT_TRUE(problems.empty()) << problems[0];
        table.terrain = "grid Blocks 0 560\n##\nend\n";
        const std::string text = Stage_Generate(table, &problems).text;
        ASSERT_TRUE(problems.empty()) << problems[0];
        size_t count = 0;
        // Counts the occurrences by searching again from one character past each match.
        for (size_t at = text.find(controller); at != std::string::npos; at = text.find(controller, at + 1)) ++count;
        EXPECT_EQ(count, c.controllers) << c.rows;
        // Without a controller there is no position to compare, so the checks of the order apply
        // only to the other cases.
        if (c.controllers == 0) continue;
        // The terrain is a single grid, so the first "end" in the text is the end of that grid.
        EXPECT_LT(text.find("end\n"), text.find(controller)) << "after the terrain";
        EXPECT_LT(text.find(controller), text.find("instance obj_light_")) << "before the lights: " << c.rows;
    }
}

TEST(StageTableTest, TheRoomIsTheLargerOfTheSmallestStageAndTheFurthestRowOrCell) {
    struct Case {
        const char* rows;
        const char* terrain;
        int32_t width, height;
    };
    // Sizes go up to the next multiple of 16 after a margin is added. A row at x 1100 gives 1100 +
    // 16 = 1116, then 1120, and one at y 600 gives 616, then 624. A point at x 2000 gives 2000 +
    // 64 = 2064, which is already a multiple. Cells get no margin: the floor at 944 ends at 960.
    const Case cases[] = {
        {"", "", 1024, 576},
        // A placed row stands inside the room, a stated point 64 px inside it.
        {"-\to_a\t1000\t500\t-\t-\n", "", 1024, 576},
        {"-\to_a\t1100\t500\t-\t-\n", "", 1120, 576},
        {"-\to_a\t10\t600\t-\t-\n", "", 1024, 624},
        // A floor 90 cells wide ends at 1440; a cell's bottom counts, not its place.
        {"", "grid Blocks 0 944\n##########################################################################################\nend\n", 1440, 960},
        {"-\t@point\t2000\t10\t-\t-\n", "", 2064, 576},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        StageTable table = Parse(c.rows, &problems);
        table.terrain = c.terrain;
        const StageRoom room = Stage_Generate(table, &problems);
        EXPECT_TRUE(problems.empty()) << c.rows << c.terrain;
        EXPECT_EQ(room.width, c.width) << c.rows << c.terrain;
        EXPECT_EQ(room.height, c.height) << c.rows << c.terrain;
    }
}

// Faults of the rows come from the parser and faults of the terrain from the generator, and the
// cases take both through the same two calls.
TEST(StageTableTest, MalformedRowsAndTerrainsAreReportedWithTheirPlace) {
    struct Case {
        const char* rows;
        const char* terrain;
        const char* problem;
    };
    const Case cases[] = {
        {"1\to_a\t1\n", "", "stages/7_rm_a.tsv:1: a row is n, object, x, y, options and reason; this one has 3 fields"},
        {"x\to_a\t1\t2\t-\t-\n", "", "stages/7_rm_a.tsv:1: code number 'x' is neither - nor a number from 0"},
        {"-1\to_a\t1\t2\t-\t-\n", "", "stages/7_rm_a.tsv:1: code number '-1' is neither - nor a number from 0"},
        {"-\to_a\t1.5\t2\t-\t-\n", "", "stages/7_rm_a.tsv:1: x and y are whole numbers"},
        {"-\to_a\t99999999999\t2\t-\t-\n", "", "stages/7_rm_a.tsv:1: x and y are whole numbers"},
        {"-\t-\t1\t2\t-\t-\n", "", "stages/7_rm_a.tsv:1: no object"},
        {"-\to_a layer=B\t1\t2\t-\t-\n", "", "stages/7_rm_a.tsv:1: object 'o_a layer=B' is not a name"},
        {"-\to_a\t1\t2\tcolour=red\t-\n", "",
         "stages/7_rm_a.tsv:1: instance option 'colour=red' is out of range or not a number"},
        {"1\to_a\t1\t2\tcreate=1\t-\n", "",
         "stages/7_rm_a.tsv:1: option 'create=1': the code number is the first field; precreate is also or only"},
        {"-\to_a\t1\t2\tprecreate=only\t-\n", "", "stages/7_rm_a.tsv:1: pre-create code needs a code number"},
        {"3\t@point\t1\t2\t-\t-\n", "",
         "stages/7_rm_a.tsv:1: a point places nothing: it has no code number and no options"},
        {"-\to_control\t1\t2\t-\t-\n", "", "stages/7_rm_a.tsv:1: o_control is placed by the generator in every stage room"},
        {"4\to_a\t1\t2\t-\t-\n4\to_b\t1\t2\t-\t-\n", "", "stages/7_rm_a.tsv:2: code 4 is placed twice"},
        {"4\to_a\t1\t2\t-\t-\n3\to_b\t1\t2\t-\t-\n", "",
         "stages/7_rm_a.tsv:2: code 3 comes after code 4 (codes are numbered in creation order)"},
        {"", "grid Blocks 0 0\n#=\nend\n", "stages/7_rm_a.terrain:2: grid cell '=' is neither '.' nor a block letter"},
        {"", "instance o_a Instances 1 2\n",
         "stages/7_rm_a.terrain:1: a terrain holds grids and layers; 'instance' lines go in the table"},
        {"", "grid Blocks 0 0\n#q\nend\n", "stages/7_rm_a.terrain:2: grid cell 'q' is neither '.' nor a block letter"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        StageTable table = Parse(c.rows, &problems);
        // The terrain's own name has to be set for its faults to be reported under it and not
        // under the table's.
        table.terrainFile = "stages/7_rm_a.terrain";
        table.terrain = c.terrain;
        Stage_Generate(table, &problems);
        // The list has been through both the parser and the generator. A count of one shows that
        // the generator does not report a faulty row a second time.
        ASSERT_EQ(problems.size(), 1u) << c.rows << c.terrain << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(problems[0], c.problem);
    }
}

// rooms.tsv is also edited by hand, so a new size may touch two fields of one row and nothing
// else.
TEST(StageTableTest, RoomSizesGoIntoTheirRowsAndEveryOtherByteStays) {
    const std::string before =
        "# Rooms.\n0\trm_init\tstartup\t384\t216\t60\t0\t-\tstart\n7\trm_a\tstage\t1024\t576\t60\t0\t3\tstage 3\n8\trm_b";
    // Only room 7 has a new size. Room 8's row is cut short and has no newline at its end, and it
    // must come through exactly so.
    std::map<int32_t, StageRoom> sizes;
    sizes[7].width = 1472;
    sizes[7].height = 960;
    EXPECT_EQ(Stage_SetRoomSizes(before, sizes),
              "# Rooms.\n0\trm_init\tstartup\t384\t216\t60\t0\t-\tstart\n7\trm_a\tstage\t1472\t960\t60\t0\t3\tstage 3\n8\trm_b");
}

// A content folder with one stage whose generated files are out of date from the start. Its single
// row stands at x 1200, which needs a width of 1216, while rooms.tsv says 1024, and no room file
// has been written.
class StageRoomsFolderTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::filesystem::create_directories(Dir() + "/c/stages");
        std::filesystem::create_directories(Dir() + "/c/rooms");
        WriteFile(Dir() + "/c/rooms.tsv", "7\trm_a\tstage\t1024\t576\t60\t0\t3\tstage 3\n");
        WriteFile(Dir() + "/c/stages/7_rm_a.tsv", "-\to_a\t1200\t100\t-\tsomething\n");
    }
};

// Goes through the life of a generated file: missing, written, up to date, then changed by hand.
TEST_F(StageRoomsFolderTest, AStaleRoomIsReportedUntilItIsGeneratedAndAHandEditShowsAgain) {
    const std::string folder = Dir() + "/c";
    // false only reports and true writes, so the same call serves as a check and as a generator.
    std::vector<std::string> problems = Stage_GenerateRooms(folder, false);
    // One fault is the missing room file and the other the width in rooms.tsv. They are reported
    // separately, in this order.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "rooms/7_rm_a.room is not what stages/7_rm_a.tsv generates; run vantor_content_data --rooms " + folder);
    EXPECT_EQ(problems[1], "rooms.tsv does not carry the sizes the stage tables give; run vantor_content_data --rooms " + folder);
    EXPECT_TRUE(Stage_GenerateRooms(folder, true).empty());
    // A check straight after writing must be quiet, which holds only if generating twice from the
    // same table gives the same bytes.
    EXPECT_TRUE(Stage_GenerateRooms(folder, false).empty());
    // 1200 + 16 gives 1216. The height stays at the smallest size, and the row's other fields are
    // unchanged.
    EXPECT_EQ(ReadFile(folder + "/rooms.tsv"), "7\trm_a\tstage\t1216\t576\t60\t0\t3\tstage 3\n");
    EXPECT_NE(ReadFile(folder + "/rooms/7_rm_a.room").find("instance o_a Instances 1200 100\n"), std::string::npos);
    EXPECT_FALSE(Exists(folder + "/rooms/7_rm_a.room.tmp"));
    // A hand edit of the generated file.
    WriteFile(folder + "/rooms/7_rm_a.room", ReadFile(folder + "/rooms/7_rm_a.room") + "instance o_b Instances 1 2\n");
    // Only the room file is reported this time. The sizes follow from the table, which the hand
    // edit did not touch.
    problems = Stage_GenerateRooms(folder, false);
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 can match only at the start, so this asks whether the fault begins
    // with these words.
    EXPECT_EQ(problems[0].rfind("rooms/7_rm_a.room is not what", 0), 0u);
}

// Writing is asked for here, yet a single unreadable table must stop all output, including the
// sizes in rooms.tsv.
TEST_F(StageRoomsFolderTest, ATableThatCannotBeReadGeneratesNothing) {
    const std::string folder = Dir() + "/c";
    // Three different faults: a row with too few fields, which replaces the good table from SetUp,
    // a table whose name has no index, and a terrain that has no table beside it.
    WriteFile(folder + "/stages/7_rm_a.tsv", "-\to_a\t1200\n");
    WriteFile(folder + "/stages/x_rm_b.tsv", "");
    WriteFile(folder + "/stages/9_rm_c.terrain", "");
    const std::vector<std::string> problems = Stage_GenerateRooms(folder, true);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "stages/7_rm_a.tsv:1: a row is n, object, x, y, options and reason; this one has 3 fields");
    EXPECT_EQ(problems[1], "stages/x_rm_b.tsv: name is not <index>_<room>.tsv");
    EXPECT_EQ(problems[2], "stages/9_rm_c.terrain: no table 9_rm_c.tsv");
    EXPECT_FALSE(Exists(folder + "/rooms/7_rm_a.room"));
    // Still the width of 1024 from SetUp, so the run stopped before it touched the sizes.
    EXPECT_EQ(ReadFile(folder + "/rooms.tsv"), "7\trm_a\tstage\t1024\t576\t60\t0\t3\tstage 3\n");
}

// Fails when a table, terrain or room file is committed without the others being brought into
// step.
TEST(StageTableTest, TheCommittedStageRoomsAreWhatTheirTablesGenerate) {
    // The content folder is found from the program's own path, so the test does not depend on the
    // working directory when that path has a folder. For a bare name rfind returns npos, npos + 1
    // is 0, and the path becomes relative to the working directory.
    const std::string program = testing::internal::GetArgvs()[0];
    const std::string content = program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS;
    // Must stay false: the test may compare the committed files but not rewrite them.
    const std::vector<std::string> problems = Stage_GenerateRooms(content, false);
    EXPECT_TRUE(problems.empty()) << problems[0];
}

// --- the checks --------------------------------------------------------------------

// A manifest of one generated stage room and the objects its rows use: an
// arrival, an exit, a ground block, an enemy and a plain marker (none with a sprite).
class StageChecksTest : public ::testing::Test {
protected:
    // Builds the manifest by the real path: the rows are parsed, the room generated, and its text
    // read back as the layout. The checks therefore see a table and a layout that agree. The
    // default terrain is a floor from 560 to 576, along the bottom of the smallest room.
    static Manifest WithRows(const std::string& rows, const std::string& terrain = "grid Blocks 0 560\n################################################################\nend\n") {
        Manifest m;
        int32_t index = 0;
        // o_blockmetal16 has obj_184 as its parent and o_enemy_fly has obj_192. They are the
        // ground block and the enemy of the cases below. The four objects the generator places in
        // each stage room have to be listed too.
        for (const auto& [name, parent] : std::vector<std::pair<std::string, std::string>>{
                 {"o_control", ""}, {"objJexGlitch", ""}, {"o_ui_black", ""}, {"o_fx_darkness", ""},
                 {"o_player_creator", ""}, {"o_stage_exit", ""}, {"obj_184", ""}, {"o_blockmetal16", "obj_184"},
                 {"obj_192", ""}, {"o_enemy_fly", "obj_192"}, {"o_marker", ""}, {"o_stage_telemin", ""},
                 {"o_player", ""}, {"o_player_creator_spare", ""}, {"o_stage_ladder", ""}}) {
            ObjectRow o;
            o.index = ++index;
            o.name = name;
            o.parent = parent;
            // The player is the one object with a mask. The checks of starts and landings need it
            // for the size of the body.
            if (name == "o_player") o.mask = "spr_player_mask";
            m.objects.push_back(o);
        }
        // The player's box: 14 x 30 about its feet.
        SpriteRow mask;
        // With its origin at (7, 29), the box of a player at (x, y) runs from x - 7 to x + 7 and
        // from y - 29 to y + 1. At 64,543 that is 57,514 to 71,544. The numbers in the expected
        // faults below follow from this.
        mask.index = 1;
        mask.name = "spr_player_mask";
        mask.width = 14;
        mask.height = 30;
        mask.xOrigin = 7;
        mask.yOrigin = 29;
        mask.kind = "shape";
        m.sprites.push_back(mask);
        RoomRow r;
        r.index = 7;
        r.name = "rm_a";
        r.kind = "stage";
        std::vector<std::string> problems;
        StageTable table = Stage_ParseTable("stages/7_rm_a.tsv", rows, &problems);
        // Rows passed in must parse without a fault, so a case made with this helper tests the
        // checks of the layout and not the parser. Tests of malformed rows call Stage_ParseTable
        // themselves.
        EXPECT_TRUE(problems.empty()) << problems[0];
        table.roomIndex = 7;
        table.roomName = "rm_a";
        table.terrainFile = "stages/7_rm_a.terrain";
        table.terrain = terrain;
        const StageRoom room = Stage_Generate(table, &problems);
        // The size comes from the generator, so a row far to the right makes the room wider. A
        // position outside the room therefore has to be tried on the left or at the top.
        r.width = room.width;
        r.height = room.height;
        // Only rm_a exists at first. Tests whose filters name other rooms have to add them before
        // running the checks.
        m.rooms = {r};
        m.layouts[7] = Manifest_ParseRoom("rooms/7_rm_a.room", room.text, &problems);
        m.layouts[7].file = "rooms/7_rm_a.room";
        m.stages[7] = table;
        // The same list went through generating and reading back, so a terrain or a generated line
        // that is refused shows here.
        EXPECT_TRUE(problems.empty()) << problems[0];
        return m;
    }
    static std::vector<std::string> Stages(const Manifest& m) {
        std::vector<std::string> out;
        Content_CheckStages(m, &out);
        return out;
    }
    // Describes the create code that instance number n of rm_a would run, under the name
    // Content_CheckCode compares with the placed numbers.
    static CodeItem Unit(int32_t n) {
        CodeItem item;
        item.name = CodeItem_InstanceCodeName("rm_a", n, false);
        item.kind = CodeItemKind::InstanceCreation;
        item.owner = "rm_a";
        item.number = n;
        return item;
    }
};

constexpr const char* kGoodRows =
    "-\to_player_creator\t64\t543\t-\tarrival\n"
    "0\to_stage_exit\t1008\t528\t-\tdestination -> exit\n"
    "-\to_enemy_fly\t600\t400\t-\tenemy\n";

// The rows the later cases add to must be free of faults themselves, or a count of one there would
// prove nothing. Unit 0 is the code of the exit, the only numbered row.
TEST_F(StageChecksTest, AGoodLayoutPassesEveryCheck) {
    const Manifest m = WithRows(kGoodRows);
    EXPECT_EQ(Stages(m), std::vector<std::string>{});
    EXPECT_EQ(Content_Lint(m), std::vector<std::string>{});
    EXPECT_EQ(Content_CheckCode(m, {Unit(0)}), std::vector<std::string>{});
}

TEST_F(StageChecksTest, EachFaultOfALayoutIsReported) {
    struct Case {
        const char* what;
        std::string rows;
        std::string problem;
    };
    // Each case breaks one rule. The exit at 968,40 is 56 px from the right edge and 40 from the
    // top, so 40 is the distance named. The enemy at 200,500 is 136 across and 43 down from the
    // arrival, about 143 px, which is under 160. The marker at y 570 is inside the floor, and the
    // block at 296,568 is over the cell from 288 to 304.
    const Case cases[] = {
        {"a coordinate outside the room", std::string(kGoodRows) + "-\to_marker\t-8\t100\t-\tmarker\n",
         "stages/7_rm_a.tsv:4: o_marker at -8,100 lies outside the room (1024 x 576)"},
        {"a point outside the room", std::string(kGoodRows) + "-\t@point\t100\t-1\t-\ttarget\n",
         "stages/7_rm_a.tsv:4: @point at 100,-1 lies outside the room (1024 x 576)"},
        {"an exit 40 px from every edge", "-\to_player_creator\t64\t543\t-\tarrival\n0\to_stage_exit\t968\t40\t-\texit\n",
         "stages/7_rm_a.tsv:2: the exit o_stage_exit at 968,40 is 40 px from the nearest edge (at most 32)"},
        {"an enemy beside an arrival", std::string(kGoodRows) + "-\to_enemy_fly\t200\t500\t-\tenemy\n",
         "stages/7_rm_a.tsv:4: the enemy o_enemy_fly at 200,500 stands within 160 px of the arrival at line 1"},
        {"an instance inside the ground", std::string(kGoodRows) + "-\to_marker\t300\t570\t-\tmarker\n",
         "stages/7_rm_a.tsv:4: o_marker at 300,570 stands inside solid ground (say \"in ground\" in its reason when "
         "the code puts it there)"},
        {"an unknown object", std::string(kGoodRows) + "-\to_nothing\t300\t100\t-\t-\n",
         "stages/7_rm_a.tsv:4: no object o_nothing"},
        {"decoration without a sprite", std::string(kGoodRows) + "-\to_marker\t300\t100\t-\tdecoration: a crate\n",
         "stages/7_rm_a.tsv:4: the decoration o_marker at 300,100 has no sprite of its own to show"},
        {"a ladder's breakable block on a terrain cell",
         std::string(kGoodRows) + "-\to_blockmetal16\t296\t568\t-\tladderkill -> block of the hatch\n",
         "stages/7_rm_a.tsv:4: the ladder's breakable block o_blockmetal16 at 296,568 stands on a solid terrain cell, "
         "which stays when the block breaks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = Stages(WithRows(c.rows));
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(problems[0], c.problem);
    }
    // Decoration with a sprite of its own, or a mask alone, passes.
    Manifest decorated = WithRows(std::string(kGoodRows) + "-\to_marker\t300\t100\t-\tdecoration: a crate\n");
    // Each field is tried with the other one empty, to show that either is enough.
    for (const char* field : {"sprite", "mask"}) {
        SCOPED_TRACE(field);
        for (ObjectRow& o : decorated.objects)
            if (o.name == "o_marker") (std::string(field) == "sprite" ? o.sprite : o.mask) = "spr_crate";
        EXPECT_EQ(Stages(decorated), std::vector<std::string>{});
        // Both are cleared again, otherwise the sprite from the first round would make the second
        // pass whatever the mask did.
        for (ObjectRow& o : decorated.objects)
            if (o.name == "o_marker") o.sprite = o.mask = "";
    }
    // Ground blocks and instances the code puts in the ground may stand there.
    EXPECT_EQ(Stages(WithRows(std::string(kGoodRows) + "-\to_blockmetal16\t300\t568\t-\tstep\n"
                                                      "-\to_marker\t310\t570\t-\tcode 4 sinks it: in ground\n")),
              std::vector<std::string>{});
    // A ladder's breakable block over a cell the terrain leaves open passes.
    EXPECT_EQ(Stages(WithRows(std::string(kGoodRows) + "-\to_blockmetal16\t296\t568\t-\tladderkill -> block of the hatch\n",
                              "grid Blocks 0 560\n##################.#############################################\nend\n")),
              std::vector<std::string>{});
}

// The starts are counted for each room a filter names and once more for an arrival from anywhere
// else, and exactly one must remain each time.
TEST_F(StageChecksTest, EveryWayInKeepsOneStartClearOfTheGround) {
    struct Case {
        const char* what;
        std::string rows, terrain;
        std::string problem;
    };
    const std::string floor = "grid Blocks 0 560\n################################################################\nend\n";
    const std::string exit = "0\to_stage_exit\t1008\t528\t-\texit\n";
    // In the third case rm_b leaves only the second start and rm_c only the first, so the fault is
    // solely in the arrival from elsewhere, where both stay. Spares count only where no filtered
    // start stays: coming from rm_b they give way, otherwise two remain. rm_z is named on two
    // lines but reported once. In the last case the block from 64,512 to 80,528 overlaps the top
    // of the box.
    const Case cases[] = {
        {"two starts from one room",
         "-\to_player_creator\t64\t543\t-\tarrival\n" + exit + "1\to_player_creator\t900\t543\tfrom=rm_b\tarrival\n", floor,
         "stages/7_rm_a.tsv:3: coming from rm_b, the starts at lines 1, 3 all stay (one start for every way in)"},
        {"no start for a continued game",
         exit + "1\to_player_creator\t900\t543\tfrom=rm_b\tarrival\n", floor,
         "stages/7_rm_a.tsv: coming from no room the filters name (a continued game, a teleport), no start stays (one "
         "start for every way in)"},
        {"two starts for a continued game",
         exit + "1\to_player_creator\t64\t543\tnotfrom=rm_b\tarrival\n2\to_player_creator\t900\t543\tnotfrom=rm_c\tarrival\n",
         floor,
         "stages/7_rm_a.tsv:3: coming from no room the filters name (a continued game, a teleport), the starts at lines "
         "2, 3 all stay (one start for every way in)"},
        {"two spares where no filtered start stays",
         exit + "1\to_player_creator\t64\t543\tfrom=rm_b\tarrival\n-\to_player_creator_spare\t900\t543\t-\tspare\n"
                "-\to_player_creator_spare\t500\t543\t-\tspare\n", floor,
         "stages/7_rm_a.tsv:4: coming from no room the filters name (a continued game, a teleport), the starts at lines "
         "3, 4 all stay (one start for every way in)"},
        {"a filter naming no room",
         exit + "1\to_player_creator\t64\t543\tnotfrom=rm_z\tarrival\n2\to_player_creator\t900\t543\tfrom=rm_z\tarrival\n", floor,
         "stages/7_rm_a.tsv:2: the filter names no room rm_z"},
        {"a start with its head in a block",
         "-\to_player_creator\t64\t543\t-\tarrival\n" + exit, floor + "grid Blocks 64 512\n#\nend\n",
         "stages/7_rm_a.tsv:1: the start at 64,543 puts the player's box (57,514 to 71,544) into the solid ground at 64,512"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Manifest m = WithRows(c.rows, c.terrain);
        for (const char* name : {"rm_b", "rm_c"}) {
            // The other rooms are copies of rm_a under a new name, just enough for the filters to
            // find them. It has to be a copy and not a reference, because push_back may move the
            // vector's contents.
            RoomRow other = m.rooms[0];
            other.name = name;
            m.rooms.push_back(other);
        }
        const std::vector<std::string> problems = Stages(m);
        // A count of one also shows that a bad set of starts is not reported again for each way in
        // that is in order.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(problems[0], c.problem);
    }
    // One start for every way in: the filtered ones and the one for all the others.
    Manifest m = WithRows(exit + "1\to_player_creator\t64\t543\tnotfrom=rm_b,rm_c\tarrival\n"
                                 "2\to_player_creator\t900\t543\tfrom=rm_b\tarrival\n"
                                 "3\to_player_creator\t500\t543\tfrom=rm_c\tarrival\n");
    for (const char* name : {"rm_b", "rm_c"}) {
        RoomRow other = m.rooms[0];
        other.name = name;
        m.rooms.push_back(other);
    }
    // From rm_b only the second start stays, from rm_c only the third, and from anywhere else only
    // the first.
    EXPECT_EQ(Stages(m), std::vector<std::string>{});
    // A spare start stands in for the ways in no filtered start stays for.
    m = WithRows(exit + "1\to_player_creator\t64\t543\tfrom=rm_b\tarrival\n"
                        "2\to_player_creator\t500\t543\tfrom=rm_c\tarrival\n"
                        "-\to_player_creator_spare\t900\t543\t-\tspare\n");
    for (const char* name : {"rm_b", "rm_c"}) {
        RoomRow other = m.rooms[0];
        other.name = name;
        m.rooms.push_back(other);
    }
    // The two filtered starts cover rm_b and rm_c. For any other arrival neither stays, and the
    // spare is the one start left.
    EXPECT_EQ(Stages(m), std::vector<std::string>{});
}

// A teleporter names a point, and the pad nearest to that point receives the player. The checks
// follow that choice first and then look at the place where the player would land.
TEST_F(StageChecksTest, EveryTeleporterLandsOnAnotherPadClearOfTheGroundAndOfEnemies) {
    struct Case {
        const char* what;
        std::string rows, terrain;
        std::string problem;
    };
    const std::string floor = "grid Blocks 0 560\n################################################################\nend\n";
    const std::string start = "-\to_player_creator\t64\t543\t-\tarrival\n0\to_stage_exit\t1008\t528\t-\texit\n";
    // The pad at 700 is 100 px from the target at 600, over the 64 allowed. In the second case 300
    // and 340 are both 20 px from 320, and the tie goes to the sender, the earlier row. The player
    // landing at 700,559 takes up 693,530 to 707,560, which just reaches the floor at 560 but
    // overlaps the block from 704,528. The enemy at 800,450 is about 148 px from the pad, under
    // 160.
    const Case cases[] = {
        {"the nearest pad 100 px from the target",
         start + "1\to_stage_telemin\t300\t559\ttarget=600,559\tteleporter\n-\to_stage_telemin\t700\t559\t-\tpad\n", floor,
         "stages/7_rm_a.tsv:3: the teleporter at 300,559 sends the player toward 600,559: no other teleporter within 64 "
         "px of it (the nearest, at line 4, is 100 px away)"},
        {"the sender nearest its own target",
         start + "1\to_stage_telemin\t300\t559\ttarget=320,559\tteleporter\n-\to_stage_telemin\t340\t559\t-\tpad\n", floor,
         "stages/7_rm_a.tsv:3: the teleporter at 300,559 sends the player toward 320,559, and the teleporter nearest to it "
         "is itself: it goes nowhere (no other teleporter within 64 px of its target)"},
        {"a landing under a block",
         start + "1\to_stage_telemin\t300\t559\ttarget=700,559\tteleporter\n-\to_stage_telemin\t700\t559\t-\tpad\n",
         floor + "grid Blocks 704 528\n#\nend\n",
         "stages/7_rm_a.tsv:4: the landing of the teleporter at line 3 at 700,559 puts the player's box (693,530 to "
         "707,560) into the solid ground at 704,528"},
        {"an enemy beside the landing",
         start + "1\to_stage_telemin\t300\t559\ttarget=700,559\tteleporter\n-\to_stage_telemin\t700\t559\t-\tpad\n"
                 "-\to_enemy_fly\t800\t450\t-\tenemy\n", floor,
         "stages/7_rm_a.tsv:5: the enemy o_enemy_fly at 800,450 stands within 160 px of the landing at line 4 (of the "
         "teleporter at line 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = Stages(WithRows(c.rows, c.terrain));
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(problems[0], c.problem);
    }
    // A pair of pads that send the player to each other, on the floor and clear of enemies.
    EXPECT_EQ(Stages(WithRows(start + "1\to_stage_telemin\t300\t559\ttarget=690,540\tteleporter\n"
                                      "2\to_stage_telemin\t700\t559\ttarget=310,559\tteleporter back\n")),
              std::vector<std::string>{});
    // Malformed targets and filters are faults of the table itself.
    for (const auto& [options, problem] : std::vector<std::pair<std::string, std::string>>{
             {"target=5", "option 'target=5': a target is target=x,y in whole numbers"},
             {"target=5,a", "option 'target=5,a': a target is target=x,y in whole numbers"},
             {"from=rm_b notfrom=rm_c", "option 'notfrom=rm_c': an arrival is kept either from some rooms or from all but some"},
             {"from=", "option 'from=': an arrival is kept either from some rooms or from all but some"},
             {"from=rm_b,,rm_c", "option 'from=rm_b,,rm_c': a filter names rooms, separated by commas"}}) {
        // The parser is called directly, because WithRows expects rows that parse without a fault.
        std::vector<std::string> problems;
        Stage_ParseTable("stages/7_rm_a.tsv", "1\to_a\t1\t2\t" + options + "\t-\n", &problems);
        // from=rm_b notfrom=rm_c holds two filters but gives one fault, for the second word.
        ASSERT_EQ(problems.size(), 1u) << options;
        EXPECT_EQ(problems[0], "stages/7_rm_a.tsv:1: " + problem);
    }
}

// A person leaves the ladder sideways, so the column has to be close enough to the ledge and reach
// high enough above it.
TEST_F(StageChecksTest, ALadderStandsBesideTheLedgeItServesWithItsTopAPieceAboveIt) {
    struct Case {
        const char* what;
        int32_t x, top;
        std::string terrain;  // besides the floor and the ledge
        std::string problem;
    };
    // The floor at 560 and a ledge on the left, walked at 400, its edge at x 256.
    const std::string ground = "grid Blocks 0 560\n################################################################\nend\n"
                               "grid Blocks 0 400\n################\nend\n";
    // Stacks pieces 32 px apart from the top down to the floor at 560. A top of 368 gives six
    // pieces and ends exactly at the floor; another top should also differ from 560 by a multiple
    // of 32.
    auto ladder = [](int32_t x, int32_t top) {
        std::string rows;
        for (int32_t y = top; y < 560; y += 32)
            rows += "-\to_stage_ladder\t" + std::to_string(x) + "\t" + std::to_string(y) + "\t-\tladder to the ledge\n";
        return rows;
    };
    // At x 264 the climbing box runs from 257 to 270 and clears the ledge edge at 256 by 1 px; at
    // 272 it starts at 265, too far away. The top belongs at 400 - 32 = 368. The last case breaks
    // two rules, and both are joined in one fault. Its climb is checked from 339, which is 29
    // above a top of 368, so the block from 352 to 368 is in the way.
    const Case cases[] = {
        {"the column beside the ledge", 272, 368, "",
         "stages/7_rm_a.tsv:4: the ladder at x 272, 368..560 does not let a person step onto its ledge: x 272: the "
         "climbing box (265..278) should end 1 px before the ledge edge at 256 (x 264)"},
        {"the top piece at the ledge's height", 264, 400, "",
         "stages/7_rm_a.tsv:4: the ladder at x 264, 400..560 does not let a person step onto its ledge: top 400: should "
         "stand one piece above the ledge at height 400 (top 368)"},
        {"a block over the climb", 264, 400, "grid Blocks 256 352\n#\nend\n",
         "stages/7_rm_a.tsv:4: the ladder at x 264, 400..560 does not let a person step onto its ledge: top 400: should "
         "stand one piece above the ledge at height 400 (top 368); the climbing box at x 264 meets solid ground between "
         "339 and 560"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = Stages(WithRows(std::string(kGoodRows) + ladder(c.x, c.top), ground + c.terrain));
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(problems[0], c.problem);
    }
    // The column 1 px beside the edge, its top a piece above the ledge; one with no
    // ledge beside its top; two columns side by side (one ladder).
    EXPECT_EQ(Stages(WithRows(std::string(kGoodRows) + ladder(264, 368), ground)), std::vector<std::string>{});
    // At x 640 the nearest ledge edge is far away at 256, so the rules about stepping onto a ledge
    // do not apply.
    EXPECT_EQ(Stages(WithRows(std::string(kGoodRows) + ladder(640, 368), ground)), std::vector<std::string>{});
    // The column at x 272 is refused when it stands alone, as above. With the one at 280 beside
    // it, the two are taken as one wide ladder and pass.
    EXPECT_EQ(Stages(WithRows(std::string(kGoodRows) + ladder(272, 368) + ladder(280, 368), ground)),
              std::vector<std::string>{});
}

// Three sides of the same pairing: a number placed twice, a code that no instance runs, and a
// placed number that has no code.
TEST_F(StageChecksTest, EveryUnitOfTheRoomIsPlacedOnceAndEveryPlacedNumberHasItsUnit) {
    // A unit placed twice is a fault of the table itself.
    std::vector<std::string> problems;
    Stage_ParseTable("stages/7_rm_a.tsv", std::string(kGoodRows) + "0\to_marker\t300\t100\t-\tagain\n", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "stages/7_rm_a.tsv:4: code 0 is placed twice");
    const Manifest m = WithRows(kGoodRows);
    // Unit 0 belongs to the exit, and nothing in the rows has number 1. Only the left-over unit is
    // reported, by its full name.
    EXPECT_EQ(Content_CheckCode(m, {Unit(0), Unit(1)}),
              std::vector<std::string>{"tsk_RoomCC_rm_a_1_Create: no placed instance runs it"});
    // With no code given at all, the exit's number 0 is left without its function. The unnumbered
    // rows need none, so there is one fault.
    const std::vector<std::string> missing = Content_CheckCode(m, {});
    ASSERT_EQ(missing.size(), 1u);
    // Only the part that names the missing function is compared, so the words around it may
    // change.
    EXPECT_NE(missing[0].find("no compiled function tsk_RoomCC_rm_a_0_Create"), std::string::npos) << missing[0];
}

}  // namespace
