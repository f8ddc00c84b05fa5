// rm_menu: the main menu. Its creation code dims the room and puts the menu
// cursor on no row; the placed buttons' creation code gives each its page
// (group), row (rid), button (butid), back mark and sideways offset, with
// the rows a console, browser or handheld build changes.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_menu_Create, self, other, argc, args);
    frame.line(1);
    // The rows given to the buttons below start at 1, so 0 matches none of them.
    Global(gv_rido) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_thunder) = 0;
    frame.line(4);
    Global(gv_darkness) = 0.4;
    frame.line(5);
    Global(gv_dialog) = "";
    return frame.ret();
}

// group, butid and rid in that order.
void Button(ZMObjectBase* self, double group, double butid, double rid) {
    // Rows are counted within a page and need not follow the piece numbers: page 2 is made of
    // pieces 2, 24, 5 and 3 for rows 1 to 4. A butid can recur, as 6 does on many pages, so it
    // does not identify one button.
    Var(self, v_group) = group;
    Var(self, v_butid) = butid;
    Var(self, v_rid) = rid;
}

// x = scr_ui_xgroup(group): the button starts at its page's column.
void AtPage(ScriptFrame& frame, ZMObjectBase* self) {
    // Reads the group back from the instance, so Button has to run first; before that the lookup
    // would not use this button's page.
    Builtin(self, b_x) = frame.call(fn_scr_ui_xgroup, Var(self, v_group).get());
}

// The sums of the platform flags, formed left to right.
CValue ConsoleHtml() {
    // With flags of 0 or 1 the sum is above zero as soon as one of them is set, so the callers'
    // test against 0 works as an "or".
    CValue sum = Global(gv_console).get();
    sum += Global(gv_html).get();
    return sum;
}
CValue HtmlSwitch() {
    CValue sum = Global(gv_html).get();
    sum += Global(gv_switch_os).get();
    return sum;
}
CValue ConsoleSwitch() {
    CValue sum = Global(gv_console).get();
    sum += Global(gv_switch_os).get();
    return sum;
}
bool Console() { return Global(gv_console).get() > CValue(0); }

#define MENU_PIECE(n)                                                                        \
    RValue Piece##n(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) { \
        ScriptFrame frame("tsk_RoomCC_rm_menu_" #n "_Create", self, other, argc, args);      \
        frame.line(1);
#define MENU_PIECE_END \
    return frame.ret(); \
    }

// Pieces 0, 34, 29 and 1 share page 1 and have to change together. Normally they hold rows 1 to 4
// with buttons 1, 34, 2 and 3. With the console or html flag set, piece 0 goes and the others move
// up as rows 1 to 3 with buttons 1, 34 and 2, so button 3 drops out.
MENU_PIECE(0)
    if (ConsoleHtml() > CValue(0)) frame.call(fn_instance_destroy);
    else Button(self, 1, 1, 1);
MENU_PIECE_END

MENU_PIECE(1)
    if (ConsoleHtml() > CValue(0)) Button(self, 1, 2, 3);
    else Button(self, 1, 3, 4);
MENU_PIECE_END

MENU_PIECE(2)
    Button(self, 2, 17, 1);
MENU_PIECE_END

MENU_PIECE(3)
    Button(self, 2, 6, 4);
    Var(self, v_back) = 1;
    AtPage(frame, self);
MENU_PIECE_END

MENU_PIECE(4)
    Button(self, 3, 6, 6);
    Var(self, v_back) = 1;
    AtPage(frame, self);
MENU_PIECE_END

MENU_PIECE(5)
    Button(self, 2, 16, 3);
MENU_PIECE_END

MENU_PIECE(6)
    Button(self, 3, 5, 1);
MENU_PIECE_END

MENU_PIECE(7)
    Button(self, 4, 6, 3);
    Var(self, v_back) = 1;
    AtPage(frame, self);
MENU_PIECE_END

MENU_PIECE(8)
    Button(self, 4, 20, 1);
MENU_PIECE_END

MENU_PIECE(9)
    Button(self, 3, 10, 3);
MENU_PIECE_END

MENU_PIECE(10)
    Button(self, 3, 11, 4);
MENU_PIECE_END

MENU_PIECE(11)
    Var(self, v_l_r) = -2;
    Button(self, 6, 6, 2);
    frame.line(2);
    // Pieces 11, 20 and 30 hold rows 2, 3 and 4 of page 6, and each moves up by one on a console,
    // because piece 15 then leaves row 1.
    if (Console()) Var(self, v_rid) = 1;
    frame.line(3);
    Var(self, v_back) = 1;
    AtPage(frame, self);
MENU_PIECE_END

MENU_PIECE(12)
    if (HtmlSwitch() > CValue(0)) frame.call(fn_instance_destroy);
    // Destroying an instance does not end its running code, so the lines below still run for a
    // button that is about to go.
    frame.line(2);
    Button(self, 10, 18, 1);
MENU_PIECE_END

MENU_PIECE(13)
    Var(self, v_l_r) = 1;
    Button(self, 7, 23, 17);
MENU_PIECE_END

MENU_PIECE(14)
    Var(self, v_l_r) = -1;
    Button(self, 7, 6, 16);
    Var(self, v_back) = 1;
    AtPage(frame, self);
MENU_PIECE_END

MENU_PIECE(15)
    Button(self, 6, 15, 1);
    frame.line(2);
    // Row 5 lies past the other rows of page 6. This test also counts the handheld flag, while
    // pieces 11, 20 and 30 look at the console flag alone.
    if (ConsoleSwitch() > CValue(0)) Var(self, v_rid) = 5;
MENU_PIECE_END

MENU_PIECE(16)
    Button(self, 4, 21, 2);
MENU_PIECE_END

MENU_PIECE(17)
    Button(self, 5, 6, 1);
    Var(self, v_back) = 1;
    AtPage(frame, self);
MENU_PIECE_END

MENU_PIECE(18)
    Var(self, v_l_r) = -1;
    Button(self, 8, 6, 2);
    Var(self, v_back) = 1;
    AtPage(frame, self);
MENU_PIECE_END

MENU_PIECE(19)
    Var(self, v_l_r) = 1;
    Button(self, 8, 23, 1);
MENU_PIECE_END

MENU_PIECE(20)
    Var(self, v_l_r) = 0;
    Button(self, 6, 24, 3);
    frame.line(2);
    if (Console()) Var(self, v_rid) = 2;
MENU_PIECE_END

MENU_PIECE(21)
    Var(self, v_l_r) = -1;
    Button(self, 9, 6, 8);
    AtPage(frame, self);
MENU_PIECE_END

MENU_PIECE(22)
    Var(self, v_l_r) = 1;
    Button(self, 9, 23, 9);
MENU_PIECE_END

MENU_PIECE(23)
    Button(self, 3, 25, 2);
MENU_PIECE_END

MENU_PIECE(24)
    Button(self, 2, 26, 2);
MENU_PIECE_END

MENU_PIECE(25)
    Button(self, 10, 6, 6);
    Var(self, v_back) = 1;
    AtPage(frame, self);
    frame.line(2);
    // Piece 12 gives up row 1 of page 10 under this same test, so pieces 26, 27, 28, 32 and 25
    // each move up one, from rows 2 to 6 to rows 1 to 5. A row added to this page needs the same
    // shift.
    if (HtmlSwitch() > CValue(0)) Var(self, v_rid) = 5;
MENU_PIECE_END

MENU_PIECE(26)
    Button(self, 10, 27, 2);
    frame.line(2);
    if (HtmlSwitch() > CValue(0)) Var(self, v_rid) = 1;
MENU_PIECE_END

MENU_PIECE(27)
    Button(self, 10, 28, 3);
    frame.line(2);
    if (HtmlSwitch() > CValue(0)) Var(self, v_rid) = 2;
MENU_PIECE_END

MENU_PIECE(28)
    Button(self, 10, 29, 4);
    frame.line(2);
    if (HtmlSwitch() > CValue(0)) Var(self, v_rid) = 3;
MENU_PIECE_END

MENU_PIECE(29)
    if (ConsoleHtml() > CValue(0)) Button(self, 1, 34, 2);
    else Button(self, 1, 2, 3);
MENU_PIECE_END

MENU_PIECE(30)
    Var(self, v_l_r) = 2;
    Button(self, 6, 32, 4);
    frame.line(2);
    if (Console()) Var(self, v_rid) = 3;
    frame.line(3);
    AtPage(frame, self);
MENU_PIECE_END

MENU_PIECE(31)
    if (Console()) frame.call(fn_instance_destroy);
// Off the console the instance stays, and this code gives it no group, button or row.
MENU_PIECE_END

MENU_PIECE(32)
    Button(self, 10, 35, 5);
    frame.line(2);
    if (HtmlSwitch() > CValue(0)) Var(self, v_rid) = 4;
MENU_PIECE_END

MENU_PIECE(34)
    if (ConsoleHtml() > CValue(0)) Button(self, 1, 1, 1);
    else Button(self, 1, 34, 2);
MENU_PIECE_END

#undef MENU_PIECE
#undef MENU_PIECE_END

GameRoomCode g_create("rm_menu", &Create);
// Registration happens while the globals are constructed, but the platform flags are read only
// when a piece runs. Each number needs a MENU_PIECE of its own, and codes 35 to 58 of this room
// belong to the achievement tiles.
#define MENU_REGISTER(n) GameInstanceCode g_piece##n("rm_menu", n, false, &Piece##n);
MENU_REGISTER(0) MENU_REGISTER(1) MENU_REGISTER(2) MENU_REGISTER(3) MENU_REGISTER(4) MENU_REGISTER(5)
MENU_REGISTER(6) MENU_REGISTER(7) MENU_REGISTER(8) MENU_REGISTER(9) MENU_REGISTER(10) MENU_REGISTER(11)
MENU_REGISTER(12) MENU_REGISTER(13) MENU_REGISTER(14) MENU_REGISTER(15) MENU_REGISTER(16) MENU_REGISTER(17)
MENU_REGISTER(18) MENU_REGISTER(19) MENU_REGISTER(20) MENU_REGISTER(21) MENU_REGISTER(22) MENU_REGISTER(23)
MENU_REGISTER(24) MENU_REGISTER(25) MENU_REGISTER(26) MENU_REGISTER(27) MENU_REGISTER(28) MENU_REGISTER(29)
MENU_REGISTER(30) MENU_REGISTER(31) MENU_REGISTER(32) MENU_REGISTER(34)
#undef MENU_REGISTER

}  // namespace
