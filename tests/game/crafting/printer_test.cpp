// The artifacts: their table and flags, blueprints and slot positions, and the
// printer tab that prints and installs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/code/exception.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Fixture for the printer tab. In stage_unlock, entry n of row 94 says that artifact n is
// installed; the blueprints are read from various entries of stage_drop and stage_unlock, and from
// boots. Print runs one frame of the tab, and iPrint on the controller carries the progress from
// one frame to the next.
class ArtifactTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"draw_sprite", "draw_sprite_ext", "draw_text_pixel", "keyboard_check"};
    }
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"stage_unlock", "stage_drop"}) {
            CValue table;
            for (int32_t s = 130; s >= 0; --s) {
                CValue row;
                for (int32_t e = 20; e >= 0; --e) row[e] = 0;
                table[s] = row;
            }
            SetGlobal(name, table);
        }
        // Left undefined on purpose: the blueprint of artifact 5 is looked up here and must read
        // as 0 while no boots flags exist.
        SetGlobal("boots", CValue());
        for (const char* name : {"move_fire", "move_jump", "move_block", "mouseactive", "mousex", "mousey", "blink3",
                                 "mapTargetId", "mapTargetX", "mapTargetY"})
            SetGlobal(name, 0);
        SetGlobal("view_xw2", 400);
        SetGlobal("view_yh2", 300);
        // Exactly the cost of one artifact, so a single print empties it.
        SetGlobal("player_energy", 1200);
        SetGlobal("rido", 1);
        // Key state comes from m_held alone, so the real keyboard has no influence on the tests.
        m_spy->Answer("keyboard_check", [this](const CallSpy::Args& a) {
            return CValue(m_held.count(a[0].toInt()) ? 1 : 0);
        });
        // Fills iArtifacts, iPrintMax and artifactCost on the controller, which the tab and the
        // table test read.
        Inv("scrInvArtifactsInit");
    }
    // Writes one entry by taking the table out, changing the row and storing both back. The other
    // entries keep their values, so flags from several calls add up.
    static void Flag(const char* table, int32_t stage, int32_t entry, double value) {
        CValue all = GlobalValue(table);
        CValue row = all[stage];
        row[entry] = value;
        all[stage] = row;
        SetGlobal(table, all);
    }
    static double FlagOf(const char* table, int32_t stage, int32_t entry) {
        return El(El(GlobalValue(table), stage), entry).real();
    }
    // Runs one frame with the given keys down and returns the print counter after it. The keys are
    // released again at the end, so holding a key means passing it on every call.
    double Print(std::set<int32_t> held = {}) {
        m_held = std::move(held);
        ClearCalls();
        try {
            Inv("scrInvArtifacts");
        } catch (const ZMTSKException& e) {
            ADD_FAILURE() << e.Message();
        }
        m_held.clear();
        return Number(m_control, "iPrint");
    }
    // Frames of sprite 1228 drawn at the slot corner (x, y).
    std::vector<double> SlotFrames(double x, double y) const {
        std::vector<double> out;
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite"))
            if (a[0].real() == spr::spr_1228 && a[2].real() == x && a[3].real() == y) out.push_back(a[1].real());
        return out;
    }
    // The status line is the last text the tab draws, and argument 5 is its colour. At least one
    // text must have been recorded, so call this after Print.
    std::pair<std::string, double> Status() const {
        const auto& texts = m_spy->Calls("draw_text_pixel");
        return {Text(texts.back()[0]), texts.back()[5].real()};
    }
    std::string Line(size_t i) const { return Text(m_spy->Calls("draw_text_pixel")[i][0]); }
    std::set<int32_t> m_held;
};

TEST_F(ArtifactTest, TableAndPrinterVariables) {
    EXPECT_EQ(Number(m_control, "iPrintMax"), 180);
    EXPECT_EQ(Number(m_control, "artifactCost"), 1200);
    const CValue list = InstanceValue(m_control, "iArtifacts");
    ASSERT_EQ(list.length(), 11);
    EXPECT_EQ(Text(El(El(list, 1), 0)), "Heat Absorber");
    EXPECT_EQ(Text(El(El(list, 10), 2)), "Tested on Outpost 23");
    EXPECT_EQ(Text(El(El(list, 0), 0)), "Unknown Item");
}

// Only entries 1 to 10 count: three flags are set but the one in entry 0 is left out, giving 2.
// Numbers outside the row, such as 21 and -1, read as not installed.
TEST_F(ArtifactTest, InstalledCount) {
    EXPECT_EQ(CallScript("scrInvArtifactsGetAll").real(), 0);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(CallScript("scrInvArtifactsGet", {n}).real(), 0);
    Flag("stage_unlock", 94, 3, 1);
    Flag("stage_unlock", 94, 10, 1);
    Flag("stage_unlock", 94, 0, 1);
    EXPECT_EQ(CallScript("scrInvArtifactsGetAll").real(), 2);
    EXPECT_EQ(CallScript("scrInvArtifactsGet", {3}).real(), 1);
    EXPECT_EQ(CallScript("scrInvArtifactsGet", {21}).real(), 0);
    EXPECT_EQ(CallScript("scrInvArtifactsGet", {-1}).real(), 0);
}

// Each artifact has its own source flag, and the script returns the sign of it: 3 gives 1 and -2
// gives -1. Artifact 9 reads entry 3 of row 94 in stage_drop, the same entry that holds the built
// flag of constructor upgrade 3.
TEST_F(ArtifactTest, Blueprints) {
    struct Case {
        int n;
        const char* table;
        int stage, entry;
    };
    for (const Case& c : {Case{1, "stage_drop", 73, 5}, Case{2, "stage_unlock", 6, 6}, Case{3, "stage_drop", 47, 11},
                          Case{4, "stage_unlock", 97, 1}, Case{6, "stage_drop", 111, 1},
                          Case{7, "stage_drop", 119, 11}, Case{8, "stage_drop", 121, 1}, Case{9, "stage_drop", 94, 3},
                          Case{10, "stage_unlock", 104, 5}}) {
        EXPECT_EQ(CallScript("scrInvArtifactBlueprints", {c.n, 0}).real(), 0) << c.n;
        Flag(c.table, c.stage, c.entry, 3);
        EXPECT_EQ(CallScript("scrInvArtifactBlueprints", {c.n, 0}).real(), 1) << c.n;
        Flag(c.table, c.stage, c.entry, -2);
        EXPECT_EQ(CallScript("scrInvArtifactBlueprints", {c.n, 0}).real(), -1) << c.n;
        // Cleared so that no flag is left over for the cases that follow.
        Flag(c.table, c.stage, c.entry, 0);
    }
    // Artifact 5 is missing from the loop because it reads the boots list instead of a stage
    // table.
    EXPECT_EQ(CallScript("scrInvArtifactBlueprints", {5, 0}).real(), 0) << "no boots flags yet";
    CValue boots;
    boots[1] = 0;
    boots[0] = 1;
    SetGlobal("boots", boots);
    EXPECT_EQ(CallScript("scrInvArtifactBlueprints", {5, 0}).real(), 1) << "the boots pick-up with id 0";
    EXPECT_EQ(CallScript("scrInvArtifactBlueprints", {0}).real(), 0);
    EXPECT_EQ(CallScript("scrInvArtifactBlueprints", {11}).real(), 0);
    // For a number outside the table the second argument decides: without it the result is 0, with
    // 5 it is 1.
    EXPECT_EQ(CallScript("scrInvArtifactBlueprints", {11, 5}).real(), 1);
}

TEST_F(ArtifactTest, SlotPositions) {
    struct Case {
        CValue n;
        double x, y;
    };
    // Two rows of five slots, 48 apart: slot 3 lies at 281 + 2 * 48 = 377, and slot 6 starts the
    // second row at 228 + 48 = 276. Numbers outside 1 to 10 do not fail: 0 lands on slot 1 and 11
    // on slot 6.
    for (const Case& c : {Case{1, 281, 228}, Case{5, 473, 228}, Case{6, 281, 276}, Case{10, 473, 276},
                          Case{3, 377, 228}, Case{0, 281, 228}, Case{11, 281, 276}}) {
        EXPECT_EQ(CallScript("scrInvArtifactPos", {c.n, 0}).real(), c.x) << c.n.real();
        EXPECT_EQ(CallScript("scrInvArtifactPos", {c.n, 1}).real(), c.y) << c.n.real();
    }
    EXPECT_EQ(CallScript("scrInvArtifactPos", {7}).real(), 276) << "no axis: the y";
}

// Values below and above the range go to the nearest slot, and the status that follows belongs to
// the clamped slot 10.
TEST_F(ArtifactTest, TheCursorIsClampedToTheTenSlots) {
    SetGlobal("rido", 0);
    Print();
    EXPECT_EQ(G("rido"), 1);
    SetGlobal("rido", 15);
    Print();
    EXPECT_EQ(G("rido"), 10);
    EXPECT_EQ(Status(), (std::pair<std::string, double>{"BLUEPRINT REQUIRED", 16777215}));
}

TEST_F(ArtifactTest, EnergyDecidesPrintable) {
    Flag("stage_drop", 73, 5, 1);
    // One below the cost of 1200. The blueprint is there, so only the energy blocks the print, and
    // the slot shows mark 14 instead of 12.
    SetGlobal("player_energy", 1199);
    Print({32});
    EXPECT_EQ(Number(m_control, "iPrint"), 0) << "held inputs do nothing";
    EXPECT_EQ(SlotFrames(281, 228), (std::vector<double>{0, 1, 14}));
    EXPECT_EQ(Status(), (std::pair<std::string, double>{"NOT ENOUGH ENERGY", 255}));
    SetGlobal("player_energy", 1200);
    Print();
    EXPECT_EQ(SlotFrames(281, 228), (std::vector<double>{0, 1, 12})) << "frame, icon, printable mark";
    EXPECT_EQ(Status(), (std::pair<std::string, double>{"READY TO PRINT", 16776960}));
    EXPECT_EQ(SlotFrames(473, 276), (std::vector<double>{13})) << "no blueprint";
    EXPECT_EQ(Line(0), "Heat Absorber");
}

TEST_F(ArtifactTest, AHeldInputPrintsAndInstalls) {
    Flag("stage_drop", 73, 5, 1);
    SetGlobal("mapTargetId", 94);
    // Every held frame adds 2, so call 90 reaches the maximum of 180. The flag is still 0 then; it
    // takes one more call, the 91st, to install the artifact, charge the energy and reset the
    // counter.
    for (int call = 1; call <= 90; ++call) EXPECT_EQ(Print({13}), 2 * call);
    EXPECT_EQ(FlagOf("stage_unlock", 94, 1), 0) << "nothing before the counter is full";
    EXPECT_EQ(Status().first, "PRINTING...");
    Print({13});
    EXPECT_EQ(FlagOf("stage_unlock", 94, 1), 1);
    EXPECT_EQ(G("player_energy"), 0);
    EXPECT_EQ(Number(m_control, "iPrint"), 0);
    EXPECT_EQ(Sounds().back(), 100);
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"Heat Absorber CREATED AND INSTALLED", 16776960}}));
    EXPECT_EQ(Status(), (std::pair<std::string, double>{"INSTALLED", 12632256}));
    EXPECT_EQ(G("mapTargetId"), 73);
    EXPECT_EQ(G("mapTargetX"), 900);
    EXPECT_EQ(G("mapTargetY"), 380);
    // Enough energy for another print, so an unchanged amount proves that the installed flag stops
    // it and not a lack of energy.
    SetGlobal("player_energy", 5000);
    Print({13});
    EXPECT_EQ(G("player_energy"), 5000) << "printed once";
}

// Artifact 9 is printed in full, 91 calls as before, with the target on 94. The target must stay,
// because only artifact 1 moves it.
TEST_F(ArtifactTest, TheMapTargetMovesOnlyForArtifactOneOnStage94) {
    Flag("stage_drop", 94, 3, 1);
    SetGlobal("rido", 9);
    SetGlobal("mapTargetId", 94);
    for (int call = 0; call <= 90; ++call) Print({32});
    EXPECT_EQ(FlagOf("stage_unlock", 94, 9), 1);
    EXPECT_EQ(G("mapTargetId"), 94);
}

TEST_F(ArtifactTest, ReleasingDrainsAndHoldingAgainContinues) {
    Flag("stage_drop", 73, 5, 1);
    // 40 frames at 2 each give 80, although two keys are down. Released frames take off 1 each, so
    // ten of them leave 70, and move_fire then adds 2 as a key does.
    for (int call = 0; call < 40; ++call) Print({32, 13});
    EXPECT_EQ(Number(m_control, "iPrint"), 80) << "space and return count once";
    for (int call = 0; call < 10; ++call) Print();
    EXPECT_EQ(Number(m_control, "iPrint"), 70);
    SetGlobal("move_fire", 1);
    Print();
    EXPECT_EQ(Number(m_control, "iPrint"), 72);
    SetGlobal("move_fire", 0);
    ClearCalls();
    // Moving the cursor drops the counter to 0 at once; a mere release would have left 71.
    SetGlobal("rido", 2);
    Print();
    EXPECT_EQ(Number(m_control, "iPrint"), 0);
    EXPECT_EQ(Sounds(), (std::vector<double>{10}));
}

TEST_F(ArtifactTest, TheMouseHoversOnlyInsideASlot) {
    SetGlobal("mouseactive", 1);
    // x = 329 is the border of slots 1 and 2 and selects neither, so the cursor keeps its 1. One
    // pixel further, 330 lies inside slot 2.
    SetGlobal("mousex", 281 + 48);  // the left edge of slot 2
    SetGlobal("mousey", 240);
    Print();
    EXPECT_EQ(G("rido"), 1);
    SetGlobal("mousex", 281 + 49);
    Print();
    EXPECT_EQ(G("rido"), 2);
}

// The installed flag outranks the missing blueprint: the slot shows its icon, frame 4, with mark
// 11, and the status does not ask for a blueprint.
TEST_F(ArtifactTest, AnInstalledArtifactWithoutBlueprint) {
    Flag("stage_unlock", 94, 4, 1);
    SetGlobal("rido", 4);
    Print();
    EXPECT_EQ(SlotFrames(281 + 3 * 48, 228), (std::vector<double>{0, 4, 11}));
    EXPECT_EQ(Status().first, "INSTALLED");
}

}  // namespace
