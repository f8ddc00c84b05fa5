// The storage screen of a store terminal: the grid and its titles, taking,
// recycling with two presses, storing from the bag, the side switch, the
// cursor's range and closing. The store is a bare store instance whose screen
// state each test sets; keys and mouse buttons are scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/code/exception.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Drives scrStoreDraw one frame at a time on a bare store instance and checks what it draws,
// stores, pays and plays. SetUp puts the instance and the globals into the state of a fully opened
// screen on its storage side, with the cursor on cell 1. A test then changes that state, calls
// Frame with the keys and buttons held for that one call, and reads the spied calls, the storage
// rows and the bag rows. The cursor lives in two places, the global rido and the instance's
// ridoCon, and a difference between them counts as a move.
constexpr double kX = 400, kY = 300;

// Sounds, popups and draw calls are cleared at the start of each Frame, so expectations on them
// speak of the latest frame alone, while stored counts, energy and instance values carry over from
// frame to frame.
class StorageScreenTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"draw_sprite", "draw_sprite_ext",         "draw_text_pixel", "draw_number", "scrInvItemStats",
                "scr_save",    "keyboard_check_pressed", "mouse_check_button_pressed", "place_meeting"};
    }
    void SetUp() override {
        InventoryTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so this check keeps the
        // rest from running on a half-built fixture.
        if (HasFatalFailure()) return;
        for (const char* name :
             {"console", "switch_os", "xboxone", "control_input", "buttons_a", "buttons_b", "buttons_y", "move_up",
              "move_down", "move_left", "move_right", "move_back", "move_press_mouse", "mouseactive", "mousex",
              "mousey", "blink3", "pause", "inventory", "stop", "camLift", "player_energy", "player_energybuff"})
            SetGlobal(name, 0);
        SetGlobal("control_gptype", 3);
        // The item panel and the save are answered with an undefined value, yet their calls are
        // still recorded, which is what the tests count.
        m_spy->Answer("scrInvItemStats", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_save", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("place_meeting", [this](const CallSpy::Args&) { return CValue(m_onStore ? 1 : 0); });
        // The answers look into m_keys and m_buttons at the moment of the call, so they are
        // installed once here and Frame merely swaps the sets.
        m_spy->Answer("keyboard_check_pressed",
                      [this](const CallSpy::Args& a) { return CValue(m_keys.count(a[0].toInt()) ? 1 : 0); });
        m_spy->Answer("mouse_check_button_pressed",
                      [this](const CallSpy::Args& a) { return CValue(m_buttons.count(a[0].toInt()) ? 1 : 0); });
        m_store = Make(obj::o_stage_store, kX, kY, spr::spr_283);
        CValue names;
        names[1] = "INVENTORY";
        names[0] = "STORAGE";
        S("storeName", names);
        S("txtTake", "Take");
        S("txtStore", "Store");
        S("txtClose", "Close");
        S("txtEnergy", "Energy");
        S("itex2", "Item moved to Inventory");
        for (const char* name : {"storemode", "storeset", "ac_set", "storeCd", "iminc", "confirm2", "ridoCheck"})
            S(name, 0);
        S("ac_wait", 10);
        // The height starts at its maximum, so the first frame draws the whole grid instead of a
        // screen still growing from 0.
        S("display_h", 64);
        S("display_hMax", 64);
        S("storeReady", 1);
        S("hScale", 1);
        S("gridAlpha", 1);
        S("camReset", 1);
        SetGlobal("store_open", 1);
        Cursor(1);
    }
    void S(const char* name, const CValue& v) { SetInstanceValue(m_store, name, v); }
    double N(const char* name) const { return Number(m_store, name); }
    // The cursor on cell i, as the controls step leaves it.
    void Cursor(double i) {
        SetGlobal("rido", i);
        S("ridoCon", i);
    }
    // Runs one draw of the screen with the given input. The sets are emptied again afterwards, so
    // a key lasts one frame and has to be passed again for a second press; globals such as
    // buttons_a or move_up are not reset here. A script exception becomes a test failure rather
    // than ending the run.
    void Frame(std::set<int32_t> keys = {}, std::set<int32_t> buttons = {}) {
        m_keys = std::move(keys);
        m_buttons = std::move(buttons);
        ClearCalls();
        try {
            Call(m_store, "scrStoreDraw");
        } catch (const ZMTSKException& e) {
            ADD_FAILURE() << e.Message();
        }
        m_keys.clear();
        m_buttons.clear();
    }
    // Merges the calls of both sprite functions back into drawing order. The spy keeps a list per
    // function, so next counts how far each list has been read: for the order draw_sprite,
    // draw_sprite_ext, draw_sprite it reads entry 0 of the first, entry 0 of the second, then
    // entry 1 of the first.
    std::vector<double> SpritesDrawn() const {
        std::vector<double> out;
        std::map<std::string, size_t> next;
        for (const std::string& name : m_spy->Order())
            if (name == "draw_sprite" || name == "draw_sprite_ext")
                out.push_back(m_spy->Calls(name)[next[name]++][0].real());
        return out;
    }
    size_t Drawn(int32_t sprite) const {
        const auto all = SpritesDrawn();
        return static_cast<size_t>(std::count(all.begin(), all.end(), sprite));
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel")) out.push_back(Text(a[0]));
        return out;
    }
    // The icon calls of sprite 1018 (frames above 0) by frame: x and y.
    std::map<int32_t, std::pair<double, double>> Icons() const {
        // Keyed by frame, so a frame drawn twice keeps its last position and the size counts
        // distinct frames.
        std::map<int32_t, std::pair<double, double>> out;
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite_ext"))
            if (a[0].real() == spr::spr_1018 && a[1].real() > 0) out[a[1].toInt()] = {a[2].real(), a[3].real()};
        return out;
    }

    ZMObjectBase* m_store = nullptr;
    // The answer to each place_meeting call, whatever its arguments: true puts the player on the
    // terminal.
    bool m_onStore = false;
    std::set<int32_t> m_keys, m_buttons;
};

TEST_F(StorageScreenTest, TheGridHasACellForEveryIdOneToEightyOne) {
    Store(16, 3, 0);
    Frame();
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 81u);
    EXPECT_EQ(icons.begin()->first, 1);
    EXPECT_EQ(icons.rbegin()->first, 81);
    // Cell 1 top left, cell 81 bottom right, 13 pixels apart, lifted by 64 + 48.
    EXPECT_EQ(icons.at(1), (std::pair<double, double>{kX - 52, kY - 52 - 112}));
    EXPECT_EQ(icons.at(81), (std::pair<double, double>{kX + 52, kY + 52 - 112}));
    EXPECT_EQ(icons.at(16), (std::pair<double, double>{kX + 13 * 2, kY - 39 - 112}));
    EXPECT_EQ(Texts().front(), "STORAGE");
    ASSERT_EQ(m_spy->Count("draw_number"), 1u) << "only the held item shows a count";
    EXPECT_EQ(m_spy->Calls("draw_number")[0][0].real(), 3);
    // All three values are set together because storemode alone would start the side switch, which
    // hides the grid for a while. The bag is empty, so no count is drawn on this side.
    S("storemode", 1);
    S("storeset", 1);
    S("ac_set", 1);
    Frame();
    EXPECT_EQ(Texts().front(), "INVENTORY");
    EXPECT_EQ(m_spy->Count("draw_number"), 0u);
}

TEST_F(StorageScreenTest, CellPositions) {
    struct Case {
        CValue i;
        double dx, dy;
    };
    // The offset is 13 * ((i - 1) % 9 - 4) across and 13 * (row - 4) down, without the lift used
    // in drawing: cell 10 is column 0 of row 1, giving -52 and -39. Ids outside 1 to 81 and an
    // undefined id fall back to the centre. For 9.5 the column falls back too, but the row is
    // still found as the first.
    for (const Case& c : {Case{1, -52, -52}, Case{9, 52, -52}, Case{10, -52, -39}, Case{41, 0, 0},
                          Case{81, 52, 52}, Case{0, 0, 0}, Case{82, 0, 0}, Case{9.5, 0, -52}, Case{CValue(), 0, 0}}) {
        EXPECT_EQ(Call(m_store, "scr_store_getposx", {c.i}).real(), kX + c.dx) << c.i.real();
        EXPECT_EQ(Call(m_store, "scr_store_getposy", {c.i}).real(), kY + c.dy) << c.i.real();
    }
}

TEST_F(StorageScreenTest, TakeMovesOneUnitIntoTheBag) {
    Store(16, 3, 0);
    Cursor(16);
    Frame({13});
    EXPECT_EQ(Stored(16), 2);
    EXPECT_EQ(Item(11), 16);
    EXPECT_EQ(Sounds(), (std::vector<double>{19}));
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"Item moved to Inventory", 12632256}}));
    EXPECT_TRUE(std::find(Texts().begin(), Texts().end(), "Take") != Texts().end());
}

TEST_F(StorageScreenTest, AFullBagKeepsTheStoredUnit) {
    SetGlobal("language", 0);
    FillBag(7);
    // Rows 1 to 10 are occupied as well, so no row is left that could take the unit.
    for (int32_t row = 1; row <= 10; ++row) Put(row, 7, 1, 0);
    Store(25, 2, 1);
    Cursor(25);
    // The button global takes the place of the Enter key here, so this also covers the second way
    // to confirm.
    SetGlobal("buttons_a", 1);
    Frame();
    EXPECT_EQ(Stored(25), 2);
    EXPECT_EQ(Sounds(), (std::vector<double>{1}));
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"Inventory full!", 4235519}}));
}

// The first press just sets confirm2, and the second on the same cell removes a unit and pays.
// Item 25 at quality 4 is worth 200 + 200 * 4 = 1000.
TEST_F(StorageScreenTest, RecycleNeedsTwoPressesOnOneCell) {
    Store(25, 2, 4);
    Cursor(25);
    Frame({16});
    EXPECT_EQ(Stored(25), 2);
    EXPECT_EQ(N("confirm2"), 1);
    // A frame without input in between must leave the pending recycle standing.
    Frame();
    EXPECT_EQ(Drawn(spr::spr_948), 2u) << "the pending mark and the prompt's icon";
    Frame({16});
    EXPECT_EQ(Stored(25), 1);
    EXPECT_EQ(N("confirm2"), 0);
    // The credit is the price the prompt shows: the kept quality's.
    EXPECT_EQ(G("player_energy"), 1000);
    EXPECT_EQ(G("player_energybuff"), 1000);
    EXPECT_EQ(Sounds(), (std::vector<double>{126}));
    ASSERT_EQ(Popups().size(), 1u);
    // The searched ending is 32 characters long, so finding it at size - 32 means the text ends
    // with it, whatever item name comes before.
    EXPECT_EQ(Popups()[0].first.find(" recycled - 1000 Energy received"), Popups()[0].first.size() - 32);
    EXPECT_TRUE(std::find(Texts().begin(), Texts().end(), "1000 Energy") != Texts().end());
}

TEST_F(StorageScreenTest, AnyCursorMoveCancelsAPendingRecycle) {
    Store(25, 2, 1);
    Store(26, 2, 1);
    Cursor(25);
    Frame({16});
    // Only rido changes while ridoCon still says 25, which is how the screen notices the move. The
    // press in this frame therefore drops the request for cell 25 and starts a new one on cell 26.
    SetGlobal("rido", 26);
    Frame({16});
    EXPECT_EQ(Stored(26), 2) << "the key move cancelled";
    EXPECT_EQ(N("confirm2"), 1);
    // The mouse moves to cell 25 and presses in the same frame: the move cancels.
    SetGlobal("mouseactive", 1);
    // Cell 25 is column 6 of row 2, so the pointer goes to 400 + 13 * 2 = 426 and 300 - 26 - 112 =
    // 162, the lifted position where the cell is drawn.
    SetGlobal("mousex", kX + 13 * (((25 - 1) % 9) - 4));
    SetGlobal("mousey", kY + 13 * (2 - 4) - 112);
    Frame({}, {2});
    EXPECT_EQ(G("rido"), 25);
    EXPECT_EQ(Stored(25), 2);
    EXPECT_EQ(Stored(26), 2);
    // The press made during the move has already armed cell 25, so one more press completes the
    // recycle.
    Frame({}, {2});
    EXPECT_EQ(Stored(25), 1);
}

TEST_F(StorageScreenTest, BothInputsInOneFrameRecycleFirstThenTake) {
    Store(16, 5, 0);
    Cursor(16);
    Frame({16});
    // The recycle was armed one frame earlier, so this frame takes the count from 5 to 4 by
    // recycling and to 3 by taking. The sound order shows which came first, and the energy is the
    // price of one unit of item 16.
    Frame({16, 13});
    EXPECT_EQ(Stored(16), 3);
    EXPECT_EQ(Item(11), 16);
    EXPECT_EQ(Sounds(), (std::vector<double>{126, 19}));
    EXPECT_EQ(G("player_energy"), 50);
}

TEST_F(StorageScreenTest, StoringFromTheBagSide) {
    S("storemode", 1);
    S("storeset", 1);
    S("ac_set", 1);
    Put(12, 16, 2, 0);
    Put(40, 14, 1, 0);
    Cursor(16);
    Frame({13});
    EXPECT_EQ(Stored(16), 1);
    EXPECT_EQ(Amount(12), 1);
    EXPECT_TRUE(std::find(Texts().begin(), Texts().end(), "Store") != Texts().end());
    // Rows 36-45 show their count but do not store.
    Cursor(14);
    Frame({13});
    EXPECT_EQ(Stored(14), 0);
    EXPECT_EQ(Item(40), 14);
    bool counted = false;
    // Cell 14 lies in the middle column, so its x is kX, and the count is drawn 4 pixels to the
    // right of it.
    for (const CallSpy::Args& a : m_spy->Calls("draw_number")) counted |= a[0].real() == 1 && a[1].real() == kX + 4;
    EXPECT_TRUE(counted);
}

// The row is at its limit of 999, so the store is refused and the bag may not lose its unit;
// otherwise the unit would vanish from both sides.
TEST_F(StorageScreenTest, ARefusedStoreKeepsTheUnitInTheBag) {
    S("storemode", 1);
    S("storeset", 1);
    S("ac_set", 1);
    Store(16, 999, 0);
    Put(12, 16, 2, 0);
    Cursor(16);
    Frame({13});
    EXPECT_EQ(Stored(16), 999);
    EXPECT_EQ(Amount(12), 2);
}

TEST_F(StorageScreenTest, SwitchingSidesShowsTheBackdropAloneForElevenFrames) {
    Frame();
    S("storemode", 1);
    for (int f = 1; f <= 11; ++f) {
        Frame();
        EXPECT_EQ(SpritesDrawn(), (std::vector<double>{spr::spr_861, spr::spr_276})) << f;
    }
    Frame();
    EXPECT_EQ(N("display_h"), 0) << "the grid reopens from height 0";
    EXPECT_EQ(N("storeset"), 1);
    EXPECT_EQ(N("ac_wait"), 10);
    // Sixteen frames are enough to grow from 0 to 64, so the height gains at least 4 a frame on
    // average.
    for (int f = 0; f < 16; ++f) Frame();
    EXPECT_EQ(N("display_h"), 64);
    EXPECT_LT(N("hScale"), 0);
}

TEST_F(StorageScreenTest, TheCursorRangeAndOpening) {
    Store(16, 1, 0);
    Cursor(0);
    Frame({13});
    EXPECT_EQ(Drawn(spr::spr_1015), 0u) << "no cursor";
    EXPECT_EQ(m_spy->Count("scrInvItemStats"), 0u);
    EXPECT_TRUE(Popups().empty());
    // Closed, then opened with the player on the store pressing up.
    SetGlobal("store_open", 0);
    // A closed frame sets ridoCheck, which makes the screen check the cursor's range when it
    // opens.
    Frame();
    EXPECT_EQ(N("ridoCheck"), 1);
    EXPECT_EQ(G("camLift"), 0);
    m_onStore = true;
    SetGlobal("move_up", 1);
    SetGlobal("rido", 90);
    Frame();
    EXPECT_EQ(G("store_open"), 1);
    EXPECT_EQ(G("rido"), 1);
    EXPECT_EQ(Sounds(), (std::vector<double>{24}));
    SetGlobal("move_up", 0);
    // The cursor is pushed out of range a second time, after the opening frame already corrected
    // it, to show that the following frame checks it too.
    SetGlobal("rido", 90);
    Frame();
    EXPECT_EQ(G("rido"), 1) << "the first open frame brings the cursor into the grid";
}

TEST_F(StorageScreenTest, TheMouseOffThePanelSelectsNothing) {
    SetGlobal("mouseactive", 1);
    SetGlobal("mousex", kX + 200);
    SetGlobal("mousey", kY);
    Cursor(5);
    Frame();
    EXPECT_EQ(G("rido"), 0);
    SetGlobal("rido", 5);
    // The cursor staying on 5 shows two things: the mouse outside the panel no longer clears it,
    // and this script does not itself move the cursor for a direction input.
    SetGlobal("move_left", 1);
    Frame();
    EXPECT_EQ(G("mouseactive"), 0) << "a direction input switches the mouse off first";
    EXPECT_EQ(G("rido"), 5);
}

TEST_F(StorageScreenTest, ClosingAsksForASave) {
    Frame({27});
    EXPECT_EQ(G("store_open"), 0);
    EXPECT_EQ(G("stop"), 0);
    EXPECT_EQ(Sounds(), (std::vector<double>{25}));
    EXPECT_EQ(m_spy->Count("scr_save"), 1u);
    // The next frame runs with the screen closed and changes the sprite from the one set at
    // creation. It also clears the recorded calls, so the save had to be counted before it.
    Frame();
    EXPECT_EQ(Builtin(m_store, BuiltinName("sprite_index")).get().real(), spr::spr_282);
}

}  // namespace
