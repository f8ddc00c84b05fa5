// The stage tables' statements: how the option words read as the lines of a
// unit's code, the lint of settings against what each object takes, the
// generated table of the units, and --rooms writing nothing while a table's
// statements are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tools/content/content_checks.h"
#include "tools/content/stage_settings.h"
#include "tools/content/stage_table.h"

namespace {

using namespace content;

StageRow ParseRow(const std::string& options, std::vector<std::string>* problems) {
    const StageTable table = Stage_ParseTable("stages/7_rm_a.tsv", "1\to_a\t1\t2\t" + options + "\t-\n", problems);
    return table.rows.empty() ? StageRow() : table.rows[0];
}

// One row mixes words that belong to the placed instance with words that become statements, and
// the parsed result shows where each went. The line numbers matter because the generated table
// carries them into its steps.
TEST(StageSettingsTest, EachStatementWordIsOneLineOfTheCodeAndItsPartsShareIt) {
    std::vector<std::string> problems;
    const StageRow row = ParseRow("angle=90 destination=rm_b lid=3;myid=45 layer=Blocks hard=2 target=10,-20 from=rm_c,rm_d",
                                  &problems);
    // The streamed problems[0] is evaluated only when the assertion fails, and then the list holds
    // at least one entry. The same form is used throughout with lists that are expected to be
    // empty.
    ASSERT_TRUE(problems.empty()) << problems[0];
    EXPECT_EQ(row.imageOptions, std::vector<std::string>{"angle=90"});
    EXPECT_EQ(row.layer, "Blocks");
    EXPECT_FALSE(row.ownCode);
    EXPECT_TRUE(Stage_GeneratesCode(row));
    struct Want {
        int32_t line;
        StageStatementKind kind;
        const char* variable;
        const char* value;
    };
    // A hard-mode statement has no variable and keeps its level in the value. A filter leaves both
    // empty, because its rooms are held in a list of their own.
    const Want want[] = {{1, StageStatementKind::Set, "destination", "rm_b"}, {2, StageStatementKind::Set, "lid", "3"},
                         {2, StageStatementKind::Set, "myid", "45"},          {3, StageStatementKind::HardMode, "", "2"},
                         {4, StageStatementKind::Set, "tarx", "10"},          {4, StageStatementKind::Set, "tary", "-20"},
                         {5, StageStatementKind::From, "", ""}};
    // This has to stop the test on a mismatch, since the loop and the check of statement 6 index
    // the list without looking at its length.
    ASSERT_EQ(row.statements.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row.statements[i].line, want[i].line);
        EXPECT_EQ(row.statements[i].kind, want[i].kind);
        EXPECT_EQ(row.statements[i].variable, want[i].variable);
        EXPECT_EQ(row.statements[i].value, want[i].value);
    }
    // The filter's rooms are held twice, in the statement for the generated code and in the row
    // itself, and the two must agree.
    EXPECT_EQ(row.statements[6].rooms, (std::vector<std::string>{"rm_c", "rm_d"}));
    EXPECT_EQ(row.from, (std::vector<std::string>{"rm_c", "rm_d"}));
    EXPECT_TRUE(row.hasTarget);
    // code=room: the statements say what the room file's own code does.
    const StageRow own = ParseRow("notfrom=rm_c code=room", &problems);
    // A row can hold statements and still generate no code: code=room leaves that to the room
    // file. The angle=90 row has code number 1 but no statement, so it generates none either.
    EXPECT_TRUE(own.ownCode);
    EXPECT_FALSE(Stage_GeneratesCode(own));
    EXPECT_FALSE(Stage_GeneratesCode(ParseRow("angle=90", &problems)));
    // The one list was passed to all three parses, so this also covers the two that came after the
    // first check.
    EXPECT_TRUE(problems.empty());
}

TEST(StageSettingsTest, AMalformedStatementIsAFaultOfTheTable) {
    // Each pair is an options field and the fault it gives, without the file and line. Where two
    // words clash, as in target=1,2 target=3,4, the fault names the second one. tarx is refused as
    // a word of its own although target=x,y produces a variable of that name, so the pair can't be
    // set by halves.
    for (const auto& [options, problem] : std::vector<std::pair<std::string, std::string>>{
             {"lid", "option 'lid': a setting is variable=value"},
             {"lid=", "option 'lid=': a setting is variable=value"},
             {"1lid=2", "option '1lid=2': a setting is variable=value"},
             {"li-d=2", "option 'li-d=2': a setting is variable=value"},
             {"lid=1;", "option 'lid=1;': an empty statement"},
             {"lid=1;angle=3", "option 'lid=1;angle=3': 'angle=3' is no statement"},
             {"tarx=5", "option 'tarx=5': a teleporter's tarx and tary are stated as target=x,y"},
             {"target=1,2 target=3,4", "option 'target=3,4': a row has one target"},
             {"hard=x", "option 'hard=x': hard=<level> is a whole number from 0"},
             {"hard=-1", "option 'hard=-1': hard=<level> is a whole number from 0"},
             {"from=rm_b from=rm_c", "option 'from=rm_c': an arrival is kept either from some rooms or from all but some"},
             {"code=own", "option 'code=own': code=room is the only code option"}}) {
        // A new list for each pair keeps the count of one meaningful: a malformed word must not
        // set off a second fault.
        std::vector<std::string> problems;
        ParseRow(options, &problems);
        ASSERT_EQ(problems.size(), 1u) << options;
        EXPECT_EQ(problems[0], "stages/7_rm_a.tsv:1: " + problem);
    }
}

// Several bad rows in one text show that reading goes on after a fault, and that the faults come
// in the order of the lines.
TEST(StageSettingsTest, TheKindsTableReportsEachMalformedRow) {
    std::vector<std::string> problems;
    const StageSettingKinds kinds = Stage_ParseSettingKinds("stage_settings.tsv",
                                                            "# comment\n"
                                                            "lid\tnumber\to_a,o_b\n"
                                                            "lid\tnumber\to_c\n"
                                                            "x\tcolour\to_a\n"
                                                            "y\tnumber\n"
                                                            "2y\tnumber\to_a\n"
                                                            "z\troom\to_a,\n",
                                                            &problems);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "stage_settings.tsv:3: variable 'lid' is listed twice",
                            "stage_settings.tsv:4: kind 'colour' is none of number, room, object, sound, text",
                            "stage_settings.tsv:5: a row is variable, kind and objects; this one has 2 fields",
                            "stage_settings.tsv:6: variable '2y' is not a name",
                            "stage_settings.tsv:7: the objects are names separated by commas"}));
    // Only the good row is kept. The second lid row neither replaces the first nor adds its o_c to
    // the objects.
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds.at("lid").objects, (std::vector<std::string>{"o_a", "o_b"}));
}

// A manifest of a few objects, rooms and a sound, what their settings take,
// and one stage table of the given rows.
Manifest WithRows(const std::string& rows) {
    Manifest m;
    int32_t index = 0;
    // o_stage_exit_blend is there for its parent: the settings below list only o_stage_exit, and a
    // setting on the child must still be accepted.
    for (const auto& [name, parent] : std::vector<std::pair<std::string, std::string>>{
             {"o_stage_exit", ""}, {"o_stage_exit_blend", "o_stage_exit"}, {"o_stage_loot", ""}, {"o_deko", ""},
             {"o_player_creator", ""}}) {
        ObjectRow o;
        o.index = ++index;
        o.name = name;
        o.parent = parent;
        m.objects.push_back(o);
    }
    for (const char* name : {"rm_a", "rm_b"}) {
        RoomRow r;
        // The index is taken before the room is added, so rm_a gets 7 and rm_b gets 8. The 7 has
        // to match the stage table's key further down.
        r.index = int32_t(m.rooms.size()) + 7;
        r.name = name;
        m.rooms.push_back(r);
    }
    SoundRow sound;
    sound.name = "snd_a";
    m.sounds.push_back(sound);
    std::vector<std::string> problems;
    m.stageSettings = Stage_ParseSettingKinds("stage_settings.tsv",
                                              "destination\troom\to_stage_exit\n"
                                              "lid\tnumber\to_stage_loot\n"
                                              "blockType\tobject\to_stage_loot\n"
                                              "noteText\ttext\to_deko\n"
                                              "sfx\tsound\to_deko\n",
                                              &problems);
    m.stages[7] = Stage_ParseTable("stages/7_rm_a.tsv", rows, &problems);
    // The index and name are set by hand here. The name is the one that shows up in the generated
    // units, as in tsk_RoomCC_rm_a_0_Create.
    m.stages[7].roomIndex = 7;
    m.stages[7].roomName = "rm_a";
    // Rows given to this helper must be well formed as a table. A malformed one fails here, before
    // the lint or the generator under test sees it.
    EXPECT_TRUE(problems.empty()) << problems[0];
    return m;
}

TEST(StageSettingsTest, TheLintHoldsEverySettingToWhatItsObjectTakes) {
    // Two of the cases end in this hint. It is kept apart so that the table of cases stays
    // readable.
    const std::string tail = " (stage_settings.tsv lists the variables each object takes)";
    // An empty problem marks a row that must pass. A number may be negative (lid=-3), but a text
    // number may not (noteText=-3). A destination is a room's name, so the number 3 is refused.
    // With precreate=also the settings pass only together with code=room, as the pair of rows with
    // lid=1 shows.
    for (const auto& [row, problem] : std::vector<std::pair<std::string, std::string>>{
             {"0\to_stage_exit_blend\t0\t0\tdestination=rm_b\t-", ""},
             {"0\to_stage_loot\t0\t0\tlid=-3;blockType=o_deko hard=1 from=rm_a,rm_b\t-", ""},
             {"0\to_deko\t0\t0\tnoteText=408 sfx=snd_a\t-", ""},
             {"0\to_stage_loot\t0\t0\tprecreate=also lid=1 code=room\t-", ""},
             {"0\to_stage_loot\t0\t0\tdestination=rm_b\t-", "o_stage_loot takes no setting 'destination'" + tail},
             {"0\to_stage_loot\t0\t0\tlidd=1\t-", "o_stage_loot takes no setting 'lidd'" + tail},
             {"0\to_stage_loot\t0\t0\tlid=one\t-", "'lid=one': lid takes a whole number"},
             {"0\to_stage_loot\t0\t0\tlid=1.5\t-", "'lid=1.5': lid takes a whole number"},
             {"0\to_stage_exit\t0\t0\tdestination=rm_z\t-", "'destination=rm_z': destination takes a room of rooms.tsv"},
             {"0\to_stage_exit\t0\t0\tdestination=3\t-", "'destination=3': destination takes a room of rooms.tsv"},
             {"0\to_stage_loot\t0\t0\tblockType=o_z\t-", "'blockType=o_z': blockType takes an object of objects.tsv"},
             {"0\to_deko\t0\t0\tnoteText=-3\t-", "'noteText=-3': noteText takes a text number"},
             {"0\to_deko\t0\t0\tsfx=snd_z\t-", "'sfx=snd_z': sfx takes a sound of sounds.tsv"},
             {"0\to_stage_loot\t0\t0\tfrom=rm_z\t-", "the filter names no room rm_z"},
             {"-\to_stage_loot\t0\t0\tlid=1\t-", "settings and filters are a code's: the row has no code number"},
             {"0\to_stage_loot\t0\t0\tprecreate=also lid=1\t-",
              "a row with a pre-create code as well gives both in the room file (code=room)"}}) {
        // Stage_CheckSettings adds to the list it is given, so each row starts with an empty one
        // and the comparison sees only that row's faults.
        std::vector<std::string> out;
        Stage_CheckSettings(WithRows(row + "\n"), &out);
        if (problem.empty()) {
            EXPECT_TRUE(out.empty()) << row << ": " << out[0];
        } else {
            EXPECT_EQ(out, std::vector<std::string>{"stages/7_rm_a.tsv:1: " + problem}) << row;
        }
    }
    // With no rows placed, a fault can come only from the table of settings itself. The added
    // object name does not exist, and the fault points to lid's own line, the second.
    Manifest m = WithRows("");
    m.stageSettings.at("lid").objects.push_back("o_gone");
    std::vector<std::string> out;
    Stage_CheckSettings(m, &out);
    EXPECT_EQ(out, std::vector<std::string>{"stage_settings.tsv:2: lid: no object o_gone"});
}

// Rows 0, 1, 2, 4 and 5 each become a unit. Row 3 has statements, but code=room keeps them out,
// and row 6 has none.
TEST(StageSettingsTest, TheGeneratedTableGivesEveryUnitItsStatementsInOrder) {
    const Manifest m = WithRows(
        "0\to_stage_exit\t0\t0\tangle=90 destination=rm_b\texit\n"
        "1\to_stage_loot\t0\t0\tlid=3;blockType=o_deko hard=2\tchest\n"
        "2\to_player_creator\t0\t0\tfrom=rm_a,rm_b\tarrival\n"
        "3\to_player_creator\t0\t0\tnotfrom=rm_a code=room\tthe room's own\n"
        "4\to_deko\t0\t0\tprecreate=only noteText=7 sfx=snd_a\tnote\n"
        "5\to_deko\t0\t0\ttarget=16,-32\tpad\n"
        "6\to_deko\t0\t0\t-\tthe room's own\n");
    std::vector<std::string> problems;
    const std::string text = Stage_GenerateSettings(m.stages, m.stageSettings, &problems);
    EXPECT_TRUE(problems.empty());
    // Whatever heading comes before the first constexpr is left out of the comparison. If no
    // constexpr were found, substr would throw std::out_of_range and the test would fail.
    const std::string body = text.substr(text.find("constexpr"));
    // A unit's last two numbers are its first step and its count of steps. Code 1 starts at step 1
    // and has 3 (lid, blockType, hard), so code 2 starts at 4. A filter's step gives the offset of
    // its first room in kStageFilterRooms and how many follow, here 0 and 2. tarx and tary need no
    // row in the table of settings.
    EXPECT_EQ(body,
              "constexpr int32_t kStageFilterRooms[] = {\n"
              "    rm::rm_a,\n"
              "    rm::rm_b,\n"
              "};\n"
              "// Each unit's statements in order: line, what, variable, value (a filter: its first room), rooms.\n"
              "constexpr StageSettingStep kStageSettingSteps[] = {\n"
              "    // stages/7_rm_a.tsv\n"
              "    {1, StageStep::Set, &v_destination, rm::rm_b, 0},\n"
              "    {1, StageStep::Set, &v_lid, 3, 0},\n"
              "    {1, StageStep::Set, &v_blockType, obj::o_deko, 0},\n"
              "    {2, StageStep::HardMode, nullptr, 2, 0},\n"
              "    {1, StageStep::From, nullptr, 0, 2},\n"
              "    {1, StageStep::Text, &v_noteText, 7, 0},\n"
              "    {2, StageStep::Set, &v_sfx, snd::snd_a, 0},\n"
              "    {1, StageStep::Set, &v_tarx, 16, 0},\n"
              "    {1, StageStep::Set, &v_tary, -32, 0},\n"
              "};\n"
              "// The units: room, code number, pre-create, code name, first statement, statements.\n"
              "constexpr StageSettingUnit kStageSettingUnits[] = {\n"
              "    {\"rm_a\", 0, false, \"tsk_RoomCC_rm_a_0_Create\", 0, 1},\n"
              "    {\"rm_a\", 1, false, \"tsk_RoomCC_rm_a_1_Create\", 1, 3},\n"
              "    {\"rm_a\", 2, false, \"tsk_RoomCC_rm_a_2_Create\", 4, 1},\n"
              "    {\"rm_a\", 4, true, \"tsk_RoomCC_rm_a_4_PreCreate\", 5, 2},\n"
              "    {\"rm_a\", 5, false, \"tsk_RoomCC_rm_a_5_Create\", 7, 2},\n"
              "};\n"
              "constexpr size_t kStageSettingUnitCount = 5;\n");
    // A variable with no kind generates nothing for it, and says so.
    StageSettingKinds none;
    // The result is dropped, as only the fault matters. The first one names destination, the first
    // variable of the first row.
    Stage_GenerateSettings(m.stages, none, &problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], "stages/7_rm_a.tsv:1: stage_settings.tsv has no 'destination'");
}

// A content folder beside a game folder, as the tree has them.
class StageSettingsFolderTest : public TempDirTest {
protected:
    // The content folder c and the folder game are siblings, because the generated table is
    // written outside the content folder. The base class runs first, since the paths are built on
    // its Dir().
    void SetUp() override {
        TempDirTest::SetUp();
        std::filesystem::create_directories(Dir() + "/c/stages");
        std::filesystem::create_directories(Dir() + "/c/rooms");
        std::filesystem::create_directories(Dir() + "/game/levels/common");
        // Both rooms already have the smallest stage size. The exit at x 1008 keeps rm_a at 1024
        // wide, so the sizes here need no change.
        WriteFile(Dir() + "/c/rooms.tsv", "7\trm_a\tstage\t1024\t576\t60\t0\t3\tstage 3\n8\trm_b\tstage\t1024\t576\t60\t0\t4\tstage 4\n");
        WriteFile(Dir() + "/c/objects.tsv", "1\to_stage_exit\t-\t-\t-\t0\t1\t0\t0\t-\t-\n");
        WriteFile(Dir() + "/c/stage_settings.tsv", "destination\troom\to_stage_exit\n");
    }
    // The path where the generated table is expected, reached from the content folder through its
    // parent.
    std::string Table() const { return Dir() + "/game/levels/common/stage_settings_table.inc"; }
};

// The steps build on each other: a check finds the table out of date, a run writes it, a second
// check is content, and a run with bad settings must then leave that good state alone.
TEST_F(StageSettingsFolderTest, RoomsWritesTheUnitsTableAndRefusesABadSettingWritingNothing) {
    const std::string folder = Dir() + "/c";
    WriteFile(folder + "/stages/7_rm_a.tsv", "0\to_stage_exit\t1008\t300\tdestination=rm_b\texit\n");
    // Passing false asks for a check that writes nothing. The list is searched for one message and
    // not compared whole, because other generated files are missing at this point as well.
    const std::vector<std::string> stale = Stage_GenerateRooms(folder, false);
    EXPECT_NE(std::find(stale.begin(), stale.end(),
                        "game/levels/common/stage_settings_table.inc is not what the stage tables generate; run "
                        "vantor_content_data --rooms " + folder),
              stale.end());
    EXPECT_EQ(Content_GenerateStageRooms(folder), std::vector<std::string>{});
    EXPECT_NE(ReadFile(Table()).find("{1, StageStep::Set, &v_destination, rm::rm_b, 0},\n"), std::string::npos);
    EXPECT_TRUE(Stage_GenerateRooms(folder, false).empty());
    // Copies of both outputs are taken while they are good, so that the refused run can be
    // compared with them byte for byte.
    const std::string room = ReadFile(folder + "/rooms/7_rm_a.room"), table = ReadFile(Table());
    // A misspelt variable and a room that is not there: refused, and neither the room nor the table changes.
    WriteFile(folder + "/stages/7_rm_a.tsv",
              "0\to_stage_exit\t1008\t300\tdestinaton=rm_b\texit\n1\to_stage_exit\t1008\t400\tdestination=rm_c\texit\n");
    // Both rows are reported in one run. The second is wrong in its value only, so its variable
    // passes and the missing room is what gets named.
    EXPECT_EQ(Content_GenerateStageRooms(folder),
              (std::vector<std::string>{"stages/7_rm_a.tsv:1: o_stage_exit takes no setting 'destinaton' (stage_settings.tsv "
                                        "lists the variables each object takes)",
                                        "stages/7_rm_a.tsv:2: 'destination=rm_c': destination takes a room of rooms.tsv"}));
    EXPECT_EQ(ReadFile(folder + "/rooms/7_rm_a.room"), room);
    EXPECT_EQ(ReadFile(Table()), table);
    // A refused run must not leave a half-finished file beside the table either.
    EXPECT_FALSE(Exists(Table() + ".tmp"));
}

}  // namespace
