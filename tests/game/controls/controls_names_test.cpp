// Names of keys, pad buttons and actions: the short and the long key table,
// the button labels by pad type, language and room, the action labels, the
// action a button is bound to, and the face buttons.
#include <gtest/gtest.h>

#include "tests/game/controls/controls_fixture.h"

namespace {

// The scripts choose their text from globals such as control_gptype, language and stage, so the
// tests write those globals first and then compare the returned text.
class ControlsNamesTest : public ControlsTest {
protected:
    // The script runs with the first o_control as its instance. The text is copied into a
    // std::string before the returned value is destroyed, and comparing that string with a literal
    // compares contents, not pointers.
    std::string Name(const char* script, const CValue& code) {
        return CallScriptAs(FirstInstance(obj::o_control), script, {code}).text();
    }
};

TEST_F(ControlsNamesTest, KeysAndButtonsByTypeLanguageAndRoom) {
    struct Case {
        const char* script;
        // A CValue rather than a number, so that one row can pass the string "13" and expect the
        // same ENTER as the number 13.
        CValue code;
        double type, language, stage;
        const char* want;
    };
    // Key 35 and code -4 separate the two scripts: scr_get_keyname answers SPECIAL for both,
    // scr_remap_keyname answers END and "...". For button 32770 with type 0, stage 1 gives "the B
    // BUTTON" and stage 0 drops the article.
    const Case cases[] = {
        {"scr_get_keyname", 13, 0, 0, 0, "ENTER"},
        {"scr_get_keyname", "13", 0, 0, 0, "ENTER"},
        {"scr_get_keyname", 35, 0, 0, 0, "SPECIAL"},
        {"scr_remap_keyname", 35, 0, 0, 0, "END"},
        {"scr_get_keyname", -4, 0, 0, 0, "SPECIAL"},
        {"scr_remap_keyname", -4, 0, 0, 0, "..."},
        {"scr_get_keyname", 65, 0, 0, 0, "A"},
        {"scr_get_keyname", 57, 0, 0, 0, "9"},
        {"scr_get_keyname", 101, 0, 0, 0, "NUM 5"},
        {"scr_remap_keyname", 164, 0, 1, 0, "L-ALT"},
        {"scr_remap_keyname", 145, 0, 0, 0, "SCROLLOCK"},
        {"scr_remap_keyname", 32777, 0, 0, 1, "SPECIAL"},
        {"scr_remap_keyname", 32777, 1, 0, 1, "SPECIAL"},
        {"scr_remap_keyname", 32777, 2, 1, 1, "SPECIAL"},
        {"scr_remap_keyname", 32770, 0, 0, 1, "the B BUTTON"},
        {"scr_remap_keyname", 32770, 0, 0, 0, "B BUTTON"},
        {"scr_remap_keyname", 32769, 1, 1, 1, "CROSS"},
        {"scr_remap_keyname", 32776, 1, 0, 1, "R1"},
        {"scr_remap_keyname", 32774, 1, 0, 1, "R2"},
        {"scr_remap_keyname", 32771, 2, 1, 1, "den Y-KNOPF \xC3\xA0"},
        {"scr_remap_keyname", 32770, 2, 0, 1, "the A BUTTON \xC2\xA3"},
        {"scr_remap_keyname", 32774, 2, 1, 1, "R-TASTE"},
        {"scr_remap_keyname", 32776, 2, 0, 1, "ZR BUTTON"},
        {"scr_remap_keyname", 32773, 0, 1, 1, "L-BUMPER"},
        {"scr_remap_keyname", 32780, 2, 0, 1, "RIGHT STICK"},
        {"scr_remap_keyname", 32780, 2, 1, 1, "RECHTER STICK"},
        {"scr_remap_keyname", 32780, 0, 1, 1, "R-STICK"},
        {"scr_remap_keyname", 32780, 3, 1, 1, "R-STICK"},
        {"scr_remap_keyname", 32779, 1, 0, 1, "L STICK"},
    };
    for (const Case& c : cases) {
        SetGlobal("control_gptype", c.type);
        SetGlobal("language", c.language);
        SetGlobal("stage", c.stage);
        EXPECT_EQ(Name(c.script, c.code), c.want) << c.script << " " << c.code.real() << " type " << c.type;
    }
}

TEST_F(ControlsNamesTest, TheMenuRoomDropsTheArticle) {
    // The room is entered before the globals are set, so nothing that runs on entry can overwrite
    // them. In the table above, stage 1, language 1 and type 2 put "den" before a face button's
    // label.
    Room(rm::rm_menu);
    SetGlobal("stage", 1);
    SetGlobal("language", 1);
    SetGlobal("control_gptype", 2);
    EXPECT_EQ(Name("scr_remap_keyname", 32772), "X-KNOPF \xC3\xA9");
}

TEST_F(ControlsNamesTest, ActionLabels) {
    SetGlobal("language", 0);
    CValue keys = CallScript("scr_remap_description");
    ASSERT_EQ(keys.length(), 21);
    EXPECT_STREQ(Item(keys, 0).text(), " ");
    EXPECT_STREQ(Item(keys, 13).text(), "QUICBAR 1");
    EXPECT_STREQ(Item(keys, 20).text(), "ATTACK DOWN");
    SetGlobal("language", 2);
    keys = CallScript("scr_remap_description");
    EXPECT_STREQ(Item(keys, 5).text(), "SPRINGEN") << "every language but 0 is German";
    EXPECT_STREQ(Item(keys, 11).text(), "INVENTORY");
    const CValue pads = CallScript("scr_remapgp_description");
    ASSERT_EQ(pads.length(), 11);
    EXPECT_STREQ(Item(pads, 7).text(), "AIM");
    EXPECT_STREQ(Item(pads, 10).text(), "NIENTE");
}

TEST_F(ControlsNamesTest, TheActionOfAButton) {
    ZMObjectBase* button = Make(obj::obj_192, 0, 0);
    SetInstanceValue(button, "rgp", 0);  // a variable of its own, not the one searched
    SetGlobal("language", 0);
    // Two buttons may carry the same action: 32770 and 32774 both give BLOCK. A code without an
    // action, such as 32777 or -4, gives UNDEFINED, or FREI once language is 1.
    EXPECT_EQ(std::string(CallScriptAs(button, "scr_remapgp_getfunction", {32770}).text()), "BLOCK");
    EXPECT_EQ(std::string(CallScriptAs(button, "scr_remapgp_getfunction", {32774}).text()), "BLOCK");
    EXPECT_EQ(std::string(CallScriptAs(button, "scr_remapgp_getfunction", {32777}).text()), "UNDEFINED");
    EXPECT_EQ(std::string(CallScriptAs(button, "scr_remapgp_getfunction", {-4}).text()), "UNDEFINED");
    SetGlobal("language", 1);
    EXPECT_EQ(std::string(CallScriptAs(button, "scr_remapgp_getfunction", {32777}).text()), "FREI");
    EXPECT_EQ(std::string(CallScriptAs(button, "scr_remapgp_getfunction", {32776}).text()), "ANGRIFF");
    // One button on actions 3 and 5: action 3 is named.
    ZMObjectBase* control = FirstInstance(obj::o_control);
    // Row 5 is edited and then both the row and the table are stored back, so the change arrives
    // whether or not array values share storage. Element 1 of a row is the button code.
    CValue rgp = InstanceValue(control, "rgp");
    CValue next = rgp[5];
    next[1] = 32771;
    rgp[5] = next;
    SetInstanceValue(control, "rgp", rgp);
    SetGlobal("language", 0);
    // Rows 3 and 5 now both hold 32771, and the answer is the label of the lower row.
    EXPECT_EQ(std::string(CallScriptAs(button, "scr_remapgp_getfunction", {32771}).text()), "DASH");
    EXPECT_EQ(std::string(CallScriptAs(control, "scr_remapgp_getfunction", {32772}).text()), "FIREMODE +")
        << "the controller reads its own table";
}

TEST_F(ControlsNamesTest, FaceButtons) {
    struct Case {
        double n, switchOs, want;
    };
    // Faces run from 1 to 4, and a number outside, here 0 or 5, gives 0. With switch_os at 1, face
    // 1 becomes 32771 and face 3 becomes 32769, while face 2 stays 32770.
    for (const Case& c : {Case{1, 0, 32769}, Case{1, 1, 32771}, Case{3, 1, 32769}, Case{2, 1, 32770},
                          Case{4, 0, 32772}, Case{5, 0, 0}, Case{0, 1, 0}}) {
        SetGlobal("switch_os", c.switchOs);
        EXPECT_EQ(CallScript("scr_remapgp_getface", {c.n}).real(), c.want) << c.n << " " << c.switchOs;
    }
    SetGlobal("switch_os", 0);
}

}  // namespace
