// Inventory cursor rules: equipment slots and bag (tab 1), the skill grid
// (tab 2), the crafting cells (tab 3), the scan or quest list (tab 5), the
// survival gear (tab 6) and the constructor list (tab 7).
#include "game/builtin_names.h"
#include "game/controls/controls_inventory.h"

#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Moves one cursor number, gv_rido, through the inventory screens. Controls_InventoryCursor reads
// the held directions and the cursor once, picks a rule by tab and stores the result. The rules
// for cells and lists take a number and return a number, applying the directions one after
// another, so two held at once add up. Tabs 1 to 3 share one numbering: equipment 1 to 10, bag
// from 11 to at most 35, skills 36 to 123, crafting from 124.
struct Directions {
    bool left, right, up, down;
};

Directions Held() {
    return {Global(gv_move_left).get() > CValue(0), Global(gv_move_right).get() > CValue(0),
            Global(gv_move_up).get() > CValue(0), Global(gv_move_down).get() > CValue(0)};
}

// One row of a cursor map: the cell and where each direction takes it.
struct MapRow {
    int32_t cell, left, right, up, down;
};
// Marks a direction that leads nowhere, such as up from slot 1.
constexpr int32_t kSame = -1;

// Equipment slots 1 to 10, with the ways into the bag.
constexpr MapRow kEquipment[] = {
    {0, 1, 1, 1, 1},   {1, 2, 3, kSame, 2}, {2, 20, 3, 1, 4}, {3, 2, 16, 1, 5},      {4, 25, 5, 2, 6},     {5, 4, 21, 3, 7},
    {6, 30, 7, 4, 8},  {7, 6, 26, 5, 10},   {8, 6, 9, 6, kSame}, {9, 8, 10, 6, kSame}, {10, 9, 31, 7, kSame}};

// Crafting cells: up or down in the down column, left, right.
constexpr MapRow kCrafting[] = {{124, 127, 125, 128, 128}, {125, 124, 126, 129, 129}, {126, 125, 127, 130, 130},
                                {127, 126, 124, 131, 131}, {128, 131, 129, 124, 124}, {129, 128, 130, 125, 125},
                                {130, 129, 131, 126, 126}, {131, 130, 128, 127, 127}};

template <size_t N>
const MapRow* Find(const MapRow (&map)[N], double cell) {
    for (const MapRow& row : map)
        if (CValue(cell) == CValue(row.cell)) return &row;
    // A cell without a row is left where it is: left from slot 2 gives bag cell 20, and a right
    // held as well finds no row for 20.
    return nullptr;
}

double Apply(double cell, int32_t target) { return target == kSame ? cell : target; }

double Equipment(double c, const Directions& d) {
    // The row is looked up again for each direction because the last one may have moved the
    // cursor: left and down from slot 1 go to 2, then to 4.
    if (d.left)
        if (const MapRow* row = Find(kEquipment, c)) c = Apply(c, row->left);
    if (d.right)
        if (const MapRow* row = Find(kEquipment, c)) c = Apply(c, row->right);
    if (d.up)
        if (const MapRow* row = Find(kEquipment, c)) c = Apply(c, row->up);
    if (d.down)
        if (const MapRow* row = Find(kEquipment, c)) c = Apply(c, row->down);
    return c;
}

double Bag(double c, double end, const Directions& d) {
    if (c > end) c = end;
    if (d.up && c > 15) c -= 5;
    // Down needs a cell below within the bag: with an end of 25, cell 19 goes to 24 but 21 stays.
    if (d.down && c + 5 <= end) c += 5;
    if (d.left) {
        // The first cell of each row of five leads left into an equipment slot, 16 to slot 3 for
        // example; the flag then keeps the plain step from being added.
        constexpr int32_t kStarts[][2] = {{11, 1}, {16, 3}, {21, 5}, {26, 7}, {31, 10}};
        bool edge = false;
        for (const auto& start : kStarts)
            if (!edge && c == start[0]) c = start[1], edge = true;
        if (!edge) c -= 1;
    }
    if (d.right) {
        // The mirror case: the last cell of a row leads right into a slot, such as 20 to slot 2.
        constexpr int32_t kEnds[][2] = {{15, 1}, {20, 2}, {25, 4}, {30, 6}, {35, 8}};
        bool edge = false;
        for (const auto& last : kEnds)
            if (!edge && c == last[0]) c = last[1], edge = true;
        if (!edge) c += 1;
    }
    return c;
}

// The skill grid: four blocks of 22 cells (two top cells over four rows of
// five) side by side, wrapping around sideways.
double Skills(double c, const Directions& d) {
    constexpr double kFirst = 36, kBlock = 22, kLastTop = 103;
    // First cell of the block that holds the cell: for 60, 24 / 22 is cut to 1, which gives 58.
    // The blocks start at 36, 58, 80 and 102.
    auto base = [&](double cell) { return kFirst + kBlock * static_cast<int32_t>((cell - kFirst) / kBlock); };
    if (d.up) {
        const double b = base(c);
        // The top cells wrap to the bottom row, b to its second cell and b + 1 to its fourth. The
        // three left cells of the first row lead up to b, the other two to b + 1.
        if (c == b) c = b + 18;
        else if (c == b + 1) c = b + 20;
        else if (c >= b + 2 && c <= b + 4) c = b;
        else if (c == b + 5 || c == b + 6) c = b + 1;
        else c -= 5;
    }
    if (d.down) {
        const double b = base(c);
        if (c == b) c = b + 3;
        else if (c == b + 1) c = b + 5;
        else if (c >= b + 17 && c <= b + 19) c = b;
        else if (c == b + 20 || c == b + 21) c = b + 1;
        else c += 5;
    }
    if (d.right) {
        const double b = base(c);
        // The two top cells are kept out first, since the column is counted from b + 2.
        const bool column4 = c >= b + 2 && static_cast<int32_t>(c - b - 2) % 5 == 4;
        if (c == kLastTop) c = kFirst;
        else if (c == b + 1) c = b + kBlock;
        else if (column4) c += b == kFirst + 3 * kBlock ? -70 : 18;
        else c += 1;
    }
    if (d.left) {
        const double b = base(c);
        const bool column0 = c >= b + 2 && static_cast<int32_t>(c - b - 2) % 5 == 0;
        if (c == kFirst) c = kLastTop;
        else if (c == b) c = b - 21;
        else if (column0) c += b == kFirst ? 70 : -18;
        else c -= 1;
    }
    return c;
}

double Crafting(double c, const Directions& d) {
    // With two rows of four, up and down both lead to the other row, 124 to 128 and back, so one
    // column serves both.
    if (d.up || d.down)
        if (const MapRow* row = Find(kCrafting, c)) c = row->down;
    if (d.left)
        if (const MapRow* row = Find(kCrafting, c)) c = row->left;
    if (d.right)
        if (const MapRow* row = Find(kCrafting, c)) c = row->right;
    return c;
}

double List(double c, const CValue& endValue, const Directions& d) {
    const double end = endValue.real();
    // A list may have become shorter since the last call, so the cursor is brought back before it
    // moves. With an end of 5, up from 1 gives 5 and down from 5 gives 1.
    if (c > end) c = 1;
    if (d.up) c = c > 1 ? c - 1 : end;
    if (d.down) c = c < end ? c + 1 : 1;
    return c;
}

double Gear(double c, const Directions& d) {
    // Two rows of five: 3 and 8 lead to each other. Left and right run through all ten, so right
    // from 5 gives 6 and from 10 gives 1.
    if (d.up || d.down) c = c < 6 ? c + 5 : c - 5;
    if (d.left) c = c > 1 ? c - 1 : 10;
    if (d.right) c = c < 10 ? c + 1 : 1;
    return c;
}

// Tabs 1 to 3: the cursor kept in the tab, then the first rule that takes it.
double Tabs123(double c, int32_t tab, const Directions& d, bool* done) {
    // The bag's cells start at 11, so a size of 25 ends at 35.
    const double end = 10 + Global(gv_invsize).get().real();
    if (tab == 1 && (c > end || c == 0)) c = 11;
    if (tab == 2 && (c < 36 || c > 123)) c = 36;
    if (tab == 3 && (c < 124 || c > 132)) c = 124;
    // Setting done stops a second move in the same call: left from slot 2 lands on bag cell 20,
    // which the bag rule would otherwise take on to 19.
    if (c < 11 && !*done) {
        c = Equipment(c, d);
        // The map names fixed bag cells that a small bag lacks: right from slot 10 gives 31, cut
        // to 20 when the end is 20.
        if (c > end) c = end;
        *done = true;
    }
    // While gv_butLbHold is not 0 the bag cursor stays put, and done is left unset.
    if (c > 10 && c < 36 && !*done && Global(gv_butLbHold).get() == CValue(0)) {
        c = Bag(c, end, d);
        *done = true;
    }
    if (c > 35 && c < 124 && !*done) {
        c = Skills(c, d);
        *done = true;
    }
    if (c > 123 && !*done) {
        c = Crafting(c, d);
        *done = true;
    }
    return c;
}

// A list end of the controller; 1 (a list of one entry) while the screen
// that keeps it has not set it yet.
CValue ListEnd(ScriptFrame& frame, ZMObjectBase* self, const GameVariable& end) {
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), end.name).truth()) return 1;
    return Var(self, end).get();
}

}  // namespace

// Tabs 5 to 7 neither read nor set done; a tab without a rule leaves the cursor alone.
void Controls_InventoryCursor(ScriptFrame& frame, ZMObjectBase* self, bool* done) {
    const CValue tabValue = Global(gv_inventory).get();
    const Directions d = Held();
    const double c = Global(gv_rido).get().real();
    double moved = c;
    if (tabValue == CValue(1) || tabValue == CValue(2) || tabValue == CValue(3)) {
        moved = Tabs123(c, tabValue.toInt(), d, done);
    } else if (tabValue == CValue(5)) {
        moved = List(c, ListEnd(frame, self, Global(gv_wikiMode).get() == CValue(1) ? v_questListEnd : v_wikiListEnd),
                     d);
    } else if (tabValue == CValue(6)) {
        moved = Gear(c, d);
    } else if (tabValue == CValue(7)) {
        // The constructor's set-up must run before the list end is read.
        if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "iConstructorTotal").truth())
            frame.call(fn_scrConstructorInit);
        moved = List(c, ListEnd(frame, self, v_listEnd), d);
    }
    // The global is written only on a real change.
    if (moved != c) Global(gv_rido) = moved;
}
