// The manifest checks: a small valid manifest passes, and each broken rule
// of names, parents, references and room invariants is reported; the code
// checks find code the data never runs and data naming missing code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/content/content_checks.h"

namespace {

using namespace content;

ObjectRow Object(int32_t index, const char* name, const char* parent = "") {
    ObjectRow o;
    o.index = index;
    o.name = name;
    o.parent = parent;
    return o;
}

// The default layer is the one Layout creates, so an instance placed without naming a layer refers
// to one that exists.
PlacedRow Placed(const char* object, const char* layer = "I") {
    PlacedRow p;
    p.object = object;
    p.layer = layer;
    return p;
}

RoomRow Room(int32_t index, const char* name, const char* kind) {
    RoomRow r;
    r.index = index;
    r.name = name;
    r.kind = kind;
    return r;
}

// The file name is built from the room's index and name, so index 2 and rm_stage_a give
// rooms/2_rm_stage_a.room, the text that expected problems quote. The layout gets one visible
// instance layer, I, at depth 0.
RoomLayout Layout(const RoomRow& room, std::vector<PlacedRow> instances) {
    RoomLayout layout;
    layout.file = "rooms/" + std::to_string(room.index) + "_" + room.name + ".room";
    layout.layers = {LayerRow{"I", 0, "instances", true, ""}};
    layout.instances = std::move(instances);
    return layout;
}

// The fixed line number is why the expected problems begin with "stated.tsv:7:", and the text in
// where is what they show in brackets.
StatedRow Stated(const char* kind, int32_t index, const char* name) {
    StatedRow s;
    s.kind = kind;
    s.index = index;
    s.name = name;
    s.where = "the test relies on it";
    s.line = 7;
    return s;
}

// Start-up room, a menu and a stage, with the objects they need.
Manifest ValidManifest() {
    // The cases below damage this manifest by position, so the order of its lists matters. Each
    // object stands at the position of its index, for example o_block is both objects[5] and index
    // 5. Reordering or inserting rows here would make those cases break something else.
    Manifest m;
    m.objects = {Object(0, "o_init"),    Object(1, "o_control"), Object(2, "o_ui_black"),
                 Object(3, "o_fx_darkness"), Object(4, "o_solid"), Object(5, "o_block", "o_solid")};
    m.objects[5].sprite = "spr_block";
    SpriteRow block;
    block.index = 0;
    block.name = "spr_block";
    block.kind = "block";
    m.sprites = {block};
    m.rooms = {Room(0, "rm_init", "startup"), Room(1, "rm_menu", "menu"), Room(2, "rm_stage_a", "stage")};
    // Layouts are keyed by room index, not by position in the room list. The start-up room may
    // hold nothing but o_init.
    m.layouts[0] = Layout(m.rooms[0], {Placed("o_init")});
    m.layouts[1] = Layout(m.rooms[1], {Placed("o_control"), Placed("o_ui_black"), Placed("o_fx_darkness")});
    // o_control has to come first in the room. The cases rely on the other places too: instance 1
    // is o_block, 2 is o_ui_black and 3 is o_fx_darkness.
    m.layouts[2] = Layout(m.rooms[2], {Placed("o_control"), Placed("o_block"), Placed("o_ui_black"),
                                       Placed("o_fx_darkness")});
    // A stated row of kind "parent" gives the index of the child and the name of its parent: the
    // last row says that object 5 descends directly from o_solid.
    m.stated = {Stated("object", 5, "o_block"), Stated("room", 2, "rm_stage_a"), Stated("sprite", 0, "spr_block"),
                Stated("parent", 5, "o_solid")};
    return m;
}

// Matching a part of a message is enough, so a case can quote only the words that identify its
// rule and leave out the rest of the line.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// An empty list gives an empty string. Comparing that string, and not just the list's size, makes
// a failing test print every problem it found.
std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}

TEST(ContentChecksTest, AValidManifestHasNoProblems) {
    EXPECT_EQ(Joined(Content_Lint(ValidManifest())), "");
}

TEST(ContentChecksTest, EachBrokenRuleIsReported) {
    // A case pairs a piece of the expected message with a function that breaks a valid manifest in
    // place.
    struct Case {
        const char* problem;
        std::function<void(Manifest&)> damage;
    };
    // One damage may break several rules at once, such as a renamed object that is also stated
    // elsewhere. Only the quoted problem has to be among those reported; further ones do not fail
    // the case.
    const Case cases[] = {
        {"object 1 'o_x': index used twice", [](Manifest& m) { m.objects.push_back(Object(1, "o_x")); }},
        {"'o_init': name used twice", [](Manifest& m) { m.objects.push_back(Object(9, "o_init")); }},
        {"name is not an identifier", [](Manifest& m) { m.objects.push_back(Object(9, "o-x")); }},
        {"'o_block': no parent o_gone", [](Manifest& m) { m.objects[5].parent = "o_gone"; }},
        {"parent chain loops", [](Manifest& m) { m.objects[4].parent = "o_block"; }},
        {"'o_block': no sprite spr_gone", [](Manifest& m) { m.objects[5].sprite = "spr_gone"; }},
        {"'o_block': no mask sprite spr_gone", [](Manifest& m) { m.objects[5].mask = "spr_gone"; }},
        {"a room walker must be persistent", [](Manifest& m) { m.objects.push_back(Object(9, "objRoomTest")); }},
        {"the start-up room holds only o_init", [](Manifest& m) { m.layouts[0].instances.push_back(Placed("o_block")); }},
        {"o_control must be the first placed instance",
         [](Manifest& m) { std::swap(m.layouts[2].instances[0], m.layouts[2].instances[1]); }},
        {"o_control must not be persistent", [](Manifest& m) { m.objects[1].persistent = true; }},
        {"needs exactly one o_control, has 2", [](Manifest& m) { m.layouts[1].instances.push_back(Placed("o_control")); }},
        {"needs exactly one o_ui_black, has 0", [](Manifest& m) { m.layouts[2].instances.erase(m.layouts[2].instances.begin() + 2); }},
        {"'rm_menu': needs exactly one o_fx_darkness, has 0", [](Manifest& m) { m.layouts[1].instances.pop_back(); }},
        {"o_fx_darkness must be visible", [](Manifest& m) { m.objects[3].visible = false; }},
        {"o_fx_darkness must be visible", [](Manifest& m) { m.layouts[2].layers[0].visible = false; }},
        {"at most 8192 pixels on a side", [](Manifest& m) { m.rooms[2].width = 8193; }},
        {"depth beyond 10^9", [](Manifest& m) { m.layouts[2].layers.push_back(LayerRow{"Far", -1000000001, "instances", true, ""}); }},
        {"contains Compatibility_", [](Manifest& m) { m.layouts[2].layers[0].name = "Compatibility_Tiles"; for (auto& p : m.layouts[2].instances) p.layer = "Compatibility_Tiles"; }},
        {"no object o_gone", [](Manifest& m) { m.layouts[2].instances.push_back(Placed("o_gone")); }},
        {"no layer Top", [](Manifest& m) { m.layouts[2].instances.push_back(Placed("o_block", "Top")); }},
        {"no room file rooms/2_rm_stage_a.room", [](Manifest& m) { m.layouts.erase(2); }},
        {"no room 7 in rooms.tsv", [](Manifest& m) { m.layouts[7] = Layout(Room(7, "rm_x", "stage"), {}); }},
        {"a glyph sprite has 73 frames", [](Manifest& m) { m.sprites[0].kind = "glyph"; }},
        {"unknown kind 'hall'", [](Manifest& m) { m.rooms[1].kind = "hall"; }},
        {"unknown kind 'flat:red'", [](Manifest& m) { m.sprites[0].kind = "flat:red"; }},
        {"unknown kind 'slots:0:15'", [](Manifest& m) { m.sprites[0].kind = "slots:0:15"; }},
        {"object 0 is a placeholder that no room places", [](Manifest& m) { m.layouts[2].instances.push_back(Placed("o_init")); }},
        {"a room holds at most one objEnemySnake",
         [](Manifest& m) {
             m.objects.push_back(Object(9, "objEnemySnake"));
             // The instance is placed twice because a single one is still within the limit.
             m.layouts[2].instances.push_back(Placed("objEnemySnake"));
             m.layouts[2].instances.push_back(Placed("objEnemySnake"));
         }},
        {"a side creator stands within 64 px of the exit at line",
         [](Manifest& m) {
             m.objects.push_back(Object(9, "o_player_creator"));
             m.objects.push_back(Object(10, "o_stage_exit"));
             PlacedRow exit = Placed("o_stage_exit");
             // The exit at x 16 and the creators at x 70 share the same y, so they stand 70 - 16 =
             // 54 pixels apart, under the limit of 64.
             exit.x = 16;
             exit.y = 512;
             PlacedRow creator = Placed("o_player_creator");
             creator.x = 70;
             creator.y = 512;
             creator.createCode = -1;  // the default creator may stand nearer
             m.layouts[2].instances.push_back(exit);
             m.layouts[2].instances.push_back(creator);
             // The first creator was copied into the list before this change and keeps -1. The
             // second stands at the same place but has creation code of its own, which brings it
             // under the distance rule.
             creator.createCode = 2701;
             m.layouts[2].instances.push_back(creator);
         }},
        {"object 592 'o_stage_spikes': the Enigma's saw blades must not be enemies (obj_192)",
         [](Manifest& m) {
             m.objects.push_back(Object(192, "obj_192"));
             // The spikes reach obj_192 only through this middle object: 592 to 300 to 192. A
             // check that looked at the direct parent alone would miss it.
             m.objects.push_back(Object(300, "o_enemy_mid", "obj_192"));
             m.objects.push_back(Object(592, "o_stage_spikes", "o_enemy_mid"));
         }},
        {"rooms/13_rm_stage_roboss.room: the rotating boss's drop strip needs obj_598 across x 128-520, none at x 272",
         [](Manifest& m) {
             m.objects.push_back(Object(598, "obj_598"));
             m.rooms.push_back(Room(13, "rm_stage_roboss", "stage"));
             // Taking over the stage's instances gives the new room its o_control, o_ui_black and
             // o_fx_darkness in a valid order. They are passed by value, so room 2 keeps its own
             // list.
             m.layouts[13] = Layout(m.rooms.back(), m.layouts[2].instances);
             // Steps of 16 from 128 end at 512, since the next one, 528, is past the strip's end
             // at 520. The skipped 272 is 128 + 9 * 16, so it falls on a step and leaves exactly
             // one gap to report.
             for (int32_t x = 128; x <= 512; x += 16) {
                 if (x == 272) continue;
                 PlacedRow landing = Placed("obj_598");
                 landing.x = x;
                 m.layouts[13].instances.push_back(landing);
             }
         }},
        // Background sprites and placed sequences.
        {"layer Back draws no sprite spr_gone",
         [](Manifest& m) { m.layouts[2].layers.push_back(LayerRow{"Back", 100, "background", true, "spr_gone"}); }},
        {"layer I is no background layer and draws no sprite",
         [](Manifest& m) { m.layouts[2].layers[0].sprite = "spr_block"; }},
        {"no sequence seq_gone",
         [](Manifest& m) {
             // The layer is added so that the sequence has a fitting place; the unknown name is
             // then what is wrong with the placed row.
             m.layouts[2].layers.push_back(LayerRow{"Art", 0, "assets", true, ""});
             m.layouts[2].sequences.push_back(PlacedSequenceRow{"seq_gone", "Art", 0, 0, 4});
         }},
        {"rooms/2_rm_stage_a.room:4: layer I holds no sequences",
         [](Manifest& m) {
             SequenceRow s;
             s.index = 0;
             s.name = "seq_a";
             m.sequences.push_back(s);
             m.layouts[2].sequences.push_back(PlacedSequenceRow{"seq_a", "I", 0, 0, 4});
         }},
        {"sequence 0 'seq_a': moment script 'seq-end' is not an identifier",
         [](Manifest& m) {
             SequenceRow s;
             s.index = 0;
             s.name = "seq_a";
             s.momentFrame = 1;
             // The hyphen is what makes the name invalid.
             s.momentScript = "seq-end";
             m.sequences.push_back(s);
         }},
        {"sequence 0 'seq_a': picture 'spr_none' is not a sprite",
         [](Manifest& m) {
             SequenceRow s;
             s.index = 0;
             s.name = "seq_a";
             s.picture = "spr_none";
             m.sequences.push_back(s);
         }},
        {"stated.tsv:7: sequence 1 is '(no row)', stated 'seqIntro2'",
         [](Manifest& m) { m.stated.push_back(Stated("sequence", 1, "seqIntro2")); }},
        // The stated indices and parents.
        {"stated.tsv:7: object 5 is 'o_brick', stated 'o_block' (the test relies on it)",
         [](Manifest& m) { m.objects[5].name = "o_brick"; for (auto& p : m.layouts[2].instances) if (p.object == "o_block") p.object = "o_brick"; }},
        {"stated.tsv:7: object 5 is 'o_x', stated 'o_block'",
         [](Manifest& m) { m.objects[5].index = 9; m.objects.push_back(Object(5, "o_x")); }},
        {"stated.tsv:7: room 2 is '(no row)', stated 'rm_stage_a'",
         [](Manifest& m) { m.rooms[2].index = 3; m.layouts[3] = Layout(m.rooms[2], m.layouts[2].instances); m.layouts.erase(2); }},
        {"stated.tsv:7: sprite 0 is '(no row)', stated 'spr_block'", [](Manifest& m) { m.sprites[0].index = 1; }},
        {"stated.tsv:7: object 5 'o_block' has parent '', stated 'o_solid'", [](Manifest& m) { m.objects[5].parent.clear(); }},
        {"stated.tsv:7: object 5 'o_block' has parent 'o_init', stated 'o_solid'", [](Manifest& m) { m.objects[5].parent = "o_init"; }},
        {"stated.tsv:7: no object 8 to have parent o_solid", [](Manifest& m) { m.stated.push_back(Stated("parent", 8, "o_solid")); }},
        {"stated.tsv:7: unknown kind 'timeline'", [](Manifest& m) { m.stated.push_back(Stated("timeline", 0, "tl_a")); }},
        {"stated.tsv:7: sound 3 is '(no row)', stated 'snd_3'", [](Manifest& m) { m.stated.push_back(Stated("sound", 3, "snd_3")); }},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh manifest, so no damage carries over and the order of the
        // cases does not matter.
        Manifest m = ValidManifest();
        c.damage(m);
        const std::vector<std::string> problems = Content_Lint(m);
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.problem << "\nfound:\n" << Joined(problems);
    }
}

// An object event names its object, while the other kinds name their owner: a room for creation
// code, or the script itself. The number ties instance code to a placed instance and stays -1
// where there is none.
CodeItem Item(const char* name, CodeItemKind kind, const char* objectOrOwner, int32_t number = -1) {
    CodeItem item;
    item.name = name;
    item.kind = kind;
    if (kind == CodeItemKind::ObjectEvent) item.object = objectOrOwner;
    else item.owner = objectOrOwner;
    item.number = number;
    return item;
}

TEST(ContentChecksTest, CodeAndDataMustMatch) {
    Manifest m = ValidManifest();
    // Instance 1 of the stage is o_block. Its number 0 together with the room's name leads to
    // tsk_RoomCC_rm_stage_a_0_Create, which the list below must then contain.
    m.layouts[2].instances[1].createCode = 0;
    std::vector<CodeItem> code = {
        Item("tsk_Object_o_init_Create_0", CodeItemKind::ObjectEvent, "o_init"),
        Item("tsk_Room_rm_menu_Create", CodeItemKind::RoomCreation, "rm_menu"),
        Item("tsk_RoomCC_rm_stage_a_0_Create", CodeItemKind::InstanceCreation, "rm_stage_a", 0),
        Item("tsk_Script_scr_a", CodeItemKind::Script, "scr_a"),
    };
    // Nothing in the manifest refers to scr_a, yet the result is empty: a script without a user in
    // the data is no problem. The same pair is the base of the damaged cases, so it has to pass
    // first.
    EXPECT_EQ(Joined(Content_CheckCode(m, code)), "");

    // The damage gets both sides, since a mismatch can come from either: code that no data runs,
    // or data that asks for code that is not there.
    struct Case {
        const char* problem;
        std::function<void(Manifest&, std::vector<CodeItem>&)> damage;
    };
    // A create code of -1 unhooks the function, which then has no instance to run it. Giving
    // instance 2 the number 0 as well makes two instances share one function. The last case keeps
    // the name and changes only the kind, so finding a function by name is not enough. It relies
    // on the instance code standing at position 2 of the list.
    const Case cases[] = {
        {"tsk_Object_o_gone_Step_0: no object o_gone runs it",
         [](Manifest&, std::vector<CodeItem>& c) { c.push_back(Item("tsk_Object_o_gone_Step_0", CodeItemKind::ObjectEvent, "o_gone")); }},
        {"tsk_Room_rm_gone_Create: no room rm_gone runs it",
         [](Manifest&, std::vector<CodeItem>& c) { c.push_back(Item("tsk_Room_rm_gone_Create", CodeItemKind::RoomCreation, "rm_gone")); }},
        {"tsk_RoomCC_rm_stage_a_0_Create: no placed instance runs it",
         [](Manifest& m, std::vector<CodeItem>&) { m.layouts[2].instances[1].createCode = -1; }},
        {"no compiled function tsk_RoomCC_rm_stage_a_1_PreCreate",
         [](Manifest& m, std::vector<CodeItem>&) { m.layouts[2].instances[1].preCreateCode = 1; }},
        {"tsk_RoomCC_rm_stage_a_0_Create is used by two placed instances",
         [](Manifest& m, std::vector<CodeItem>&) { m.layouts[2].instances[2].createCode = 0; }},
        {"tsk_RoomCC_rm_stage_a_0_Create is not instance code",
         [](Manifest&, std::vector<CodeItem>& c) { c[2].kind = CodeItemKind::Script; }},
    };
    for (const Case& c : cases) {
        // Both the manifest and the code list are copied for each case, which keeps the valid pair
        // above intact for the next one.
        Manifest damaged = m;
        std::vector<CodeItem> items = code;
        c.damage(damaged, items);
        const std::vector<std::string> problems = Content_CheckCode(damaged, items);
        EXPECT_TRUE(Mentions(problems, c.problem)) << c.problem << "\nfound:\n" << Joined(problems);
    }
}

}  // namespace
