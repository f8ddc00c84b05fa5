// The bindings file: defaults without a file or on reset, keys read by name
// with the defaults standing in, the "%f" form written back, each family
// saved without touching the other, and damaged values read as no binding.
#include <gtest/gtest.h>

#include "game/controls/control_bindings.h"
#include "tests/game/controls/controls_fixture.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// Copies a fixed table of pairs into the nested vectors that Table() results are compared with.
// The pointer carries no length, so rows must match the table.
Rows Defaults(const double (*table)[2], int32_t rows) {
    Rows out;
    for (int32_t r = 0; r < rows; ++r) out.push_back({table[r][0], table[r][1]});
    return out;
}

// Calls the load and save scripts as the controller, whose rem and rgp fields hold the keyboard
// and pad tables. Both are indexed by action and then by slot, and -4 marks a slot without a
// binding.
class ControlsBindingsTest : public ControlsTest {
protected:
    // A reset of 0 or undefined reads the file, while 1 or true gives the defaults without looking
    // at it.
    CValue Load(const char* script, const CValue& reset) { return CallScriptAs(Control(), script, {reset}); }
    ZMObjectBase* Control() { return FirstInstance(obj::o_control); }
    const Rows kKeys = Defaults(control_bindings::kKeyDefaults, control_bindings::kKeyRows);
    const Rows kPads = Defaults(control_bindings::kPadDefaults, control_bindings::kPadRows);
};

TEST_F(ControlsBindingsTest, WithoutAFileTheDefaultsAndNoFileAppears) {
    EXPECT_EQ(Table(Load("scr_remap_load", 0)), kKeys);
    EXPECT_EQ(Table(Load("scr_remapgp_load", 0)), kPads);
    EXPECT_EQ(Table(Load("scr_remap_load", CValue())), kKeys) << "no argument reads the file";
    EXPECT_FALSE(std::filesystem::exists(BindingsFile()));
    EXPECT_EQ(Table(InstanceValue(Control(), "rem")), kKeys) << "the controller loads at its creation";
    EXPECT_EQ(Table(InstanceValue(Control(), "rgp")), kPads);
}

TEST_F(ControlsBindingsTest, ResetGivesTheDefaultsWhateverTheFileHolds) {
    const std::string text = "[keys]\r\nmap10=\"76.000000\"\r\ngpm10=\"32770.000000\"\r\n";
    WriteBindings(text);
    EXPECT_EQ(Table(Load("scr_remap_load", 1)), kKeys);
    EXPECT_EQ(Table(Load("scr_remapgp_load", true)), kPads);
    EXPECT_EQ(ReadBindings(), text) << "untouched";
    // The same file is now read without a reset, which shows that its values could have been taken
    // above. Only slot 0 is in the file: 76 comes from it, and slot 1 keeps its default of 68.
    EXPECT_EQ(Table(Load("scr_remap_load", 0))[1], (std::vector<double>{76, 68}));
    EXPECT_EQ(Table(Load("scr_remapgp_load", 0))[1], (std::vector<double>{32770, -4}));
}

TEST_F(ControlsBindingsTest, KeysAreReadByNameWithTheDefaultsStandingIn) {
    struct Case {
        const char* file;
        int32_t action, slot;
        double want;
    };
    // The last digit of a key is the slot and the digits before it the action. A key that is
    // missing, or in another section, leaves the default (68 for action 1, slot 1), while one that
    // is present with an unusable value gives -4 and not the default. In the row with map00 and
    // map210, action 21 would lie past the table, whose rows run from 0 to 20.
    const Case cases[] = {
        {"[keys]\nmap51=13\n", 5, 1, 13},         // only this key: slot 0 keeps its default
        {"[keys]\nmap51=13\n", 5, 0, 32},
        {"[keys]\nmap110=50\n", 11, 0, 50},       // action 11, slot 0
        {"[keys]\nmap11=50\n", 1, 1, 50},         // action 1, slot 1
        {"[keys]\nmap11=39.5\n", 1, 1, 39.5},     // a fraction stays
        {"[keys]\nmap11=jump\n", 1, 1, -4},       // a word is no binding
        {"[keys]\nmap11=0\n", 1, 1, -4},          // "no key" would hold while nothing is pressed
        {"[keys]\nmap11=1\n", 1, 1, -4},          // "any key"
        {"[keys]\nmap11=1e400\n", 1, 1, -4},
        {"[keys]\nmap11=-7\n", 1, 1, -4},
        {"[keys]\nmap00=50\nmap210=50\n", 0, 0, -4},  // outside the actions: never read
        {"[other]\nmap11=50\n", 1, 1, 68},
    };
    for (const Case& c : cases) {
        WriteBindings(c.file);
        const Rows rows = Table(Load("scr_remap_load", 0));
        // Fatal on purpose: the next line indexes the table by action.
        ASSERT_EQ(rows.size(), 21u) << c.file;
        EXPECT_EQ(rows[c.action][c.slot], c.want) << c.file;
    }
    WriteBindings("[keys]\ngpm11=word\ngpm20=32773\ngpm80=32769\n");
    const Rows pads = Table(Load("scr_remapgp_load", 0));
    ASSERT_EQ(pads.size(), 11u);
    EXPECT_EQ(pads[1][1], -4);
    EXPECT_EQ(pads[2][0], 32773);
    EXPECT_EQ(pads[8][0], -4) << "rows of no action are never read";
}

TEST_F(ControlsBindingsTest, SavesWriteTheFixedFormAndKeepTheOtherFamily) {
    ZMObjectBase* control = Control();
    CValue rem = InstanceValue(control, "rem");
    // The table is changed from the inside out: the row is put back into rem, and rem into the
    // controller, because the save script takes no argument and works on the controller's own
    // field.
    CValue row = rem[9];
    row[0] = 164;
    row[1] = -4;
    rem[9] = row;
    CValue zero = rem[0];
    // Puts a value into row 0, which belongs to no action, so that the check after the save can
    // see it cleared.
    zero[0] = 5;
    rem[0] = zero;
    SetInstanceValue(control, "rem", rem);
    CallScriptAs(control, "scr_remap_save");
    const std::string keys = ReadBindings();
    EXPECT_NE(keys.find("map90=\"164.000000\""), std::string::npos) << keys;
    EXPECT_NE(keys.find("map91=\"-4.000000\""), std::string::npos) << keys;
    // Just the keyboard family has been saved so far, and it must not create pad keys.
    EXPECT_EQ(keys.find("gpm"), std::string::npos);
    EXPECT_EQ(Table(InstanceValue(control, "rem"))[0], (std::vector<double>{-4, -4})) << "row 0 cleared";
    Rows want = kKeys;
    want[9] = {164, -4};
    EXPECT_EQ(Table(Load("scr_remap_load", 0)), want);

    CValue rgp = InstanceValue(control, "rgp");
    CValue pad = rgp[0];
    // The counterpart of the 5 put into row 0 of rem: the pad save leaves its row 0 as it was, so
    // the 7 is expected to be still there.
    pad[0] = 7;
    rgp[0] = pad;
    CValue jump = rgp[1];
    jump[1] = 32774;
    rgp[1] = jump;
    SetInstanceValue(control, "rgp", rgp);
    CallScriptAs(control, "scr_remapgp_save");
    const std::string both = ReadBindings();
    EXPECT_NE(both.find("gpm11=\"32774.000000\""), std::string::npos) << both;
    EXPECT_NE(both.find("map90=\"164.000000\""), std::string::npos) << "the keyboard keys stay";
    EXPECT_EQ(Table(InstanceValue(control, "rgp"))[0], (std::vector<double>{7, -4})) << "row 0 of rgp unchanged";
    // Slot 0 was not changed, so 32769 is its default written out and read back, next to the new
    // 32774.
    EXPECT_EQ(Table(Load("scr_remapgp_load", 0))[1], (std::vector<double>{32769, 32774}));

    // Saves the defaults over the changed keys; the pad binding of 32774 has to survive this too.
    SetInstanceValue(control, "rem", Load("scr_remap_load", 1));
    CallScriptAs(control, "scr_remap_save");
    const std::string again = ReadBindings();
    EXPECT_NE(again.find("gpm11=\"32774.000000\""), std::string::npos) << "the pad keys stay";
    // The 164 remains although the defaults were saved, because it is also the default of action
    // 9, slot 0: the load below gives kKeys with this key in the file. What the reset really
    // undoes is the -4 in slot 1.
    EXPECT_NE(again.find("map90=\"164.000000\""), std::string::npos);
    EXPECT_EQ(Table(Load("scr_remap_load", 0)), kKeys);
}

TEST_F(ControlsBindingsTest, OtherSectionsSurviveASave) {
    WriteBindings("[extra]\nnote=\"kept\"\n");
    CallScriptAs(Control(), "scr_remapgp_save");
    const std::string text = ReadBindings();
    EXPECT_NE(text.find("note=\"kept\""), std::string::npos) << text;
    // Slots without a binding are written as well, here action 7, slot 1. If such a key were left
    // out, the next load would put the default in its place.
    EXPECT_NE(text.find("gpm71=\"-4.000000\""), std::string::npos) << text;
}

}  // namespace
