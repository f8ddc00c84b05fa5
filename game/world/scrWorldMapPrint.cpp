// scrWorldMapPrint(ax, ay): the world-map screen of the current planet, run
// as the controller on the inventory's map tab. Draws every entered stage of
// the planet where its exits placed it, with exit lines, quest target, boss
// icons and the player; zooms and pans; selects a stage by centring or
// pointing at it and teleports there by holding confirm.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/world_map_teleport.h"

namespace {

// Handles input and drawing in one pass over global.worldMap, the table scrWorldMapIn and
// scrWorldMapSetExit fill. The scale and positions are fixed in a MapPass first; then DrawStage,
// run for each row that qualifies, takes panning and selection input, draws the room and widens
// the map's bounds. The frame, player, bars and texts follow the loop, because they need the
// finished bounds or must lie on top. Zoom and pan input changes globals and instance variables
// that were already read, so it shows from the next call on.
constexpr double kCyan = 16776960;
// Colours are packed as blue, green, red from the high byte down: 4235519 is 0x40A0FF, so red 255,
// green 160, blue 64.
constexpr double kOrange = 4235519;
constexpr double kWhite = 16777215;
constexpr double kSilver = 12632256;
constexpr double kGrey = 8421504;
constexpr double kDarkGrey = 4210752;
constexpr double kTeal = 8421376;
constexpr double kBlack = 0;
// Must equal the gap scrWorldMapSetExit leaves between two rooms, or the exit lines no longer span
// it.
constexpr double kGap = 512;
constexpr int kSkillExplorer = 60;

constexpr int kPortalStages[] = {71, 73, 79, 95, 98, 100};
constexpr int kCityStages[] = {94, 109, 112};

// Fixed icons of sprite 1452 inside a few stages, in world units of the stage's room.
struct FixedIcon {
    int stage, frame;
    // Divided by the scale when drawn: (640, 400) at scale 64 lies 10 and 6.25 px from the room's
    // top left corner.
    double x, y;
};
constexpr FixedIcon kFixedIcons[] = {
    {71, 6, 190, 320},  {73, 7, 220, 432},  {73, 6, 640, 400},   {73, 6, 880, 400},  {73, 6, 1120, 400},
    {73, 6, 1360, 400}, {73, 6, 1600, 400}, {74, 5, 1670, 500},  {60, 5, 152, 380},  {60, 5, 1720, 110},
    {66, 7, 1280, 224}, {66, 8, 1460, 224},
};

template <size_t N>
bool IsOneOf(int stage, const int (&stages)[N]) {
    for (int s : stages)
        if (s == stage) return true;
    return false;
}

// Everything one call works with.
struct MapPass {
    // World units per map pixel, so a larger value shows more of the map. Kept here because
    // GamepadZoom changes the global halfway through the call, and mixing two scales would tear
    // the picture apart.
    CValue s;                    // scale at the start of the call
    // The centre is the player's position plus the panning offset.
    CValue px, py, cx, cy;       // player and map centre, map units
    // Added to a map position to get its place on the screen.
    CValue ox, oy;               // screen origin of the map
    // Starting at 0 means the frame takes in the map's zero point even when the drawn rooms all
    // lie to one side of it.
    CValue minX = 0, maxX = 0, minY = 0, maxY = 0;
    TeleportView teleport;
};

void Rectangle(ScriptFrame& frame, const CValue& x1, const CValue& y1, const CValue& x2, const CValue& y2,
               bool outline) {
    // Colour and alpha come from the current draw state, so callers set both beforehand.
    frame.call(fn_draw_rectangle, x1, y1, x2, y2, outline);
}

void ExplorationText(ScriptFrame& frame) {
    const CValue planet = Global(gv_planet_id).get();
    if (!(planet >= CValue(1) && planet <= CValue(6))) return;
    const CValue p = frame.call(fn_scrProgressPlanet);
    // Exactly 80 shows nothing, while 80.5 shows as 80% because the number is rounded down.
    if (!(p > CValue(80))) return;
    const CValue word = Global(gv_language).get() == CValue(1) ? CValue("ERKUNDET") : CValue("EXPLORED");
    frame.call(fn_draw_text_pixel,
               frame.call(fn_string, frame.call(fn_scrGetPlanetName, planet)) + CValue(" ") + word + CValue(": ") +
                   frame.call(fn_string, frame.call(fn_floor, p)) + CValue("%"),
               Global(gv_view_x).get() + CValue(5), Global(gv_view_y).get() + CValue(161), 1, 1, kWhite, 1, 1, 11);
}

void GamepadZoom(ZMObjectBase* self) {
    if (Global(gv_control_input).get() != CValue(2)) return;
    // The first element of this list is the index into the four button arrays below.
    const int32_t pad = CValue(Var(self, v_gp_s).get()[0]).toInt();
    const CValue scale = Global(gv_worldMapScale).get();
    CValue next = scale;
    // Either of two inputs is enough for a direction. This step lowers the scale, which zooms in,
    // and stops at 32.
    if (Var(self, v_gpru).get()[pad] + Var(self, v_gpdpu).get()[pad] > CValue(0) && scale > CValue(32))
        next -= CValue(1);
    // Tests next rather than scale, so pressing both directions cancels out: 50 becomes 49 and
    // then 50 again. Zooming out stops at 96.
    if (Var(self, v_gprd).get()[pad] + Var(self, v_gpdpd).get()[pad] > CValue(0) && next < CValue(96))
        next += CValue(1);
    Global(gv_worldMapScale) = next;
}

// Moves a smoothed offset towards its target, snapping within 2 px.
void Glide(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& offset, const CValue& target) {
    const CValue now = Var(self, offset).get();
    // Each call covers a fifth of the remaining distance, 100 px shrinking to 80 and then 64.
    // Without the snap the offset would creep towards the target in ever smaller steps.
    if (frame.call(fn_abs, target - now) > CValue(2))
        Var(self, offset) = frame.call(fn_lerp, now, target, 0.2);
    else
        Var(self, offset) = target;
}

// Panning input, run once per drawn stage; also ends a hold once confirm is released.
void PanInput(ScriptFrame& frame, ZMObjectBase* self, const TeleportView& teleport) {
    // The offsets are in world units, so multiplying by the scale keeps the speed on screen the
    // same at any zoom. One stage adds 0.12 px; with 10 stages drawn, a held key moves the map 1.2
    // px per call.
    const CValue step = CValue(0.12) * Global(gv_worldMapScale).get();
    struct Key {
        const NameSlot* input;
        const NameSlot* offset;
        double sign;
    };
    for (const Key& k : {Key{&v_move_left, &v_mapMoveX, -1}, Key{&v_move_right, &v_mapMoveX, 1},
                         Key{&v_move_up, &v_mapMoveY, -1}, Key{&v_move_down, &v_mapMoveY, 1}}) {
        if (Global(*k.input).get() > CValue(0)) {
            Var(self, *k.offset) += step * CValue(k.sign);
            // Hands selection back from the pointer to the map centre.
            Global(gv_mouseactive) = 0;
        }
    }
    // A held mouse button counts as holding too, but only while the mouse is the active input; -1
    // stands for any button.
    if (teleport.confirm == CValue(0) &&
        (Global(gv_mouseactive).get() == CValue(0) || !frame.call(fn_mouse_check_button, -1).truth()) &&
        Var(self, v_iTeleport).get() > CValue(0))
        Var(self, v_iTeleport) = 0;
}

void ExitLines(ScriptFrame& frame, const MapPass& m, const CValue& row, const CValue& x1, const CValue& y1,
               const CValue& x2, const CValue& y2, const CValue& colour) {
    // The gap in map pixels, less one: at scale 64 it is 512 / 64 - 1 = 7.
    const CValue length = CValue(kGap) / m.s - CValue(1);
    frame.call(fn_draw_set_colour, colour);
    // Cells 5 to 12 hold an x, y pair for each side, left, right, up, down. A pair that adds up to
    // 0 counts as no exit recorded. The line starts at the room's edge, so only the coordinate
    // along that edge is taken from the pair.
    if (row[5] + row[6] != CValue(0)) {
        const CValue y = m.oy + row[6] / m.s;
        frame.call(fn_draw_line_width, m.ox + x1, y, m.ox + x1 - length, y, 2);
    }
    if (row[7] + row[8] != CValue(0)) {
        const CValue y = m.oy + row[8] / m.s;
        frame.call(fn_draw_line_width, m.ox + x2, y, m.ox + x2 + length, y, 2);
    }
    if (row[9] + row[10] != CValue(0)) {
        const CValue x = m.ox + row[9] / m.s;
        frame.call(fn_draw_line_width, x, m.oy + y1, x, m.oy + y1 - length, 2);
    }
    if (row[11] + row[12] != CValue(0)) {
        const CValue x = m.ox + row[11] / m.s;
        frame.call(fn_draw_line_width, x, m.oy + y2, x, m.oy + y2 + length, 2);
    }
}

// The current room's exits as arrows, with the explorer skill.
void ExitArrows(ScriptFrame& frame, const MapPass& m, const CValue& x1, const CValue& y1) {
    if (frame.call(fn_scr_skill_active, kSkillExplorer) != CValue(1)) return;
    // Runs opposite to the blink of the selected room and of living bosses, which use blink3
    // directly.
    const CValue alpha = CValue(1) - Global(gv_blink3).get();
    // Walks the instances of the room the game is in, so the positions fit only the current stage;
    // DrawStage calls this for no other.
    for (ZMObjectBase* e : frame.with(obj::o_stage_exit_parent)) {
        const CValue x = Builtin(e, b_x).get();
        const CValue y = Builtin(e, b_y).get();
        // Only the sign of the scales is used, which keeps the mirroring but draws an exit
        // stretched to -3 at normal size.
        frame.call(fn_draw_sprite_ext, spr::spr_1452, 9, m.ox + x1 + x / m.s, m.oy + y1 + y / m.s,
                   frame.call(fn_sign, Builtin(e, b_image_xscale).get()),
                   frame.call(fn_sign, Builtin(e, b_image_yscale).get()), Builtin(e, b_image_angle).get(), kWhite,
                   alpha);
        frame.call(fn_scr_debug_message, CValue("EXIT ARROW AT ") + frame.call(fn_string, x) + CValue(", ") +
                                             frame.call(fn_string, y));
    }
}

// Frame 22 at alpha 0.8 marks a beaten boss, and frame 21 blinking with blink3 a living one. Rooms
// without a boss get no icon, apart from the special cases below.
void BossIcons(ScriptFrame& frame, const MapPass& m, int32_t i, const CValue& room, const CValue& x1,
               const CValue& y1) {
    const CValue boss = frame.call(fn_scrBossGetIdFromRoom, room);
    const bool canyon = room == frame.call(fn_scr_stage_getroom, 93);
    const bool lift = room == frame.call(fn_scr_stage_getroom, 72);
    const bool special = canyon || lift;
    const CValue unlocks = Global(gv_stage_unlock).get();
    CValue iconFrame = 22;
    CValue alpha = 0.8;
    const CValue bx = CValue(33) / m.s;
    // Negative, so the icon sits 33 room units above the top edge; at scale 33 that is 1 px up and
    // 1 px to the right of the corner.
    const CValue by = CValue(-33) / m.s;
    if (boss > CValue(0) || special) {
        bool alive = false;
        // Skipped for the two special rooms, whose state is a flag in their stage_unlock row
        // instead: element 2 for stage 93, element 1 for stage 72.
        if (!special) alive = Global(gv_stage_boss).get()[boss.toInt()] == CValue(0);
        if (canyon) alive = unlocks[i][2] == CValue(0);
        if (lift) alive = unlocks[i][1] == CValue(0);
        if (alive) {
            iconFrame = 21;
            alpha = Global(gv_blink3).get();
        }
        frame.call(fn_draw_sprite_ext, spr::world_map, iconFrame, m.ox + x1 + bx, m.oy + y1 + by, 1, 1, 0, kWhite,
                   alpha);
    }
    if (i == 40) {
        if (unlocks[40][3] == CValue(0)) {
            iconFrame = 21;
            alpha = Global(gv_blink3).get();
        }
        frame.call(fn_draw_sprite_ext, spr::world_map, iconFrame, m.ox + x1 + bx + CValue(8), m.oy + y1 + by, 1, 1, 0,
                   kWhite, alpha);
    }
}

// The drawing order matters: each later outline, marker or icon covers the earlier ones. m is
// changeable because every drawn stage widens the bounds that place the frame corners afterwards.
void DrawStage(ScriptFrame& frame, ZMObjectBase* self, MapPass& m, int32_t i, const CValue& row) {
    const CValue& s = m.s;
    // With scale 50, a room at world x 1000 that is 600 wide runs from 20 to 32 on the map.
    const CValue x1 = row[1] / s, y1 = row[2] / s, w = row[3] / s, h = row[4] / s;
    const CValue x2 = (row[1] + row[3]) / s, y2 = (row[2] + row[4]) / s;
    const CValue room = frame.call(fn_scr_stage_getroom, i);
    if (x1 < m.minX) m.minX = x1;
    if (x2 > m.maxX) m.maxX = x2;
    if (y1 < m.minY) m.minY = y1;
    if (y2 > m.maxY) m.maxY = y2;
    PanInput(frame, self, m.teleport);

    // The bounds are strict, so a centre exactly on an edge selects nothing.
    bool hit = m.cx > x1 && m.cx < x2 && m.cy > y1 && m.cy < y2;
    if (Global(gv_mouseactive).get() > CValue(0)) {
        const CValue mx = Global(gv_mousex).get();
        const CValue my = Global(gv_mousey).get();
        if (m.ox + x1 < mx && m.ox + x2 > mx && m.oy + y1 < my && m.oy + y2 > my) {
            hit = true;
            if (Global(gv_move_press_mouse).get() > CValue(0)) {
                // Chooses the offset that brings the room's middle to the centre. With scale 50,
                // player at 10 and middle at 26, it becomes (26 - 10) * 50 = 800, and the next
                // call gets 10 + 800 / 50 = 26.
                Var(self, v_mapMoveX) = (x1 + w / CValue(2) - m.px) * s;
                Var(self, v_mapMoveY) = (y1 + h / CValue(2) - m.py) * s;
            }
        }
    }
    // Without a hit the earlier selection stays, so panning over empty space does not clear it. If
    // several stages are hit, the last one in the loop remains.
    if (hit) Global(gv_stageSelect) = i;
    const bool selected = Global(gv_stageSelect).get() == CValue(i);
    if (selected) Teleport_Request(frame, self, i, m.teleport);

    const CValue sx1 = m.ox + x1, sy1 = m.oy + y1, sx2 = m.ox + x2, sy2 = m.oy + y2;
    if (selected) {
        frame.call(fn_draw_set_alpha, Global(gv_blink3).get() * CValue(0.6));
        frame.call(fn_draw_set_colour, kWhite);
    } else {
        frame.call(fn_draw_set_alpha, 0.4);
        frame.call(fn_draw_set_colour, kGrey);
    }
    Rectangle(frame, sx1, sy1, sx2, sy2, false);
    // Back to opaque before the outlines, which would otherwise take on the fill's transparency.
    frame.call(fn_draw_set_alpha, 1);

    // A second outline one pixel further out makes the border two pixels thick.
    const CValue gx1 = sx1 - CValue(1), gy1 = sy1 - CValue(1), gx2 = sx2 + CValue(1), gy2 = sy2 + CValue(1);
    if (Global(gv_stage_id).get() == CValue(i)) {
        frame.call(fn_draw_set_colour, kCyan);
        Rectangle(frame, sx1, sy1, sx2, sy2, true);
        Rectangle(frame, gx1, gy1, gx2, gy2, true);
    } else {
        frame.call(fn_draw_set_colour, selected ? kSilver : kBlack);
        Rectangle(frame, sx1, sy1, sx2, sy2, true);
        if (!selected) frame.call(fn_draw_set_colour, kDarkGrey);
        Rectangle(frame, gx1, gy1, gx2, gy2, true);
    }
    // Repaints the outer outline only, over whatever colour the selection or the current stage
    // gave it; the inner one still shows that state.
    if (IsOneOf(i, kPortalStages)) {
        frame.call(fn_draw_set_colour, kOrange);
        Rectangle(frame, gx1, gy1, gx2, gy2, true);
    }
    if (IsOneOf(i, kCityStages)) {
        frame.call(fn_draw_set_colour, kCyan);
        Rectangle(frame, gx1, gy1, gx2, gy2, true);
    }

    const CValue target = Global(gv_mapTargetId).get();
    // The loop also visits row 0, so the second test keeps a target of 0 from matching it.
    if (target == CValue(i) && target > CValue(0)) {
        // The target is given in units of its room, hence the division and the room's corner as
        // base.
        const CValue tx = Global(gv_mapTargetX).get() / s;
        const CValue ty = Global(gv_mapTargetY).get() / s;
        frame.call(fn_draw_sprite, spr::spr_1242, frame.call(fn_floor, Var(self, v_mapAnim).get()), sx1 + tx,
                   sy1 + ty);
        frame.call(fn_draw_sprite, spr::target_marker, 0, sx1 + tx, sy1 + ty);
    }
    ExitLines(frame, m, row, x1, y1, x2, y2, selected ? CValue(kCyan) : CValue(kTeal));
    if (Global(gv_stage_id).get() == CValue(i)) ExitArrows(frame, m, x1, y1);
    BossIcons(frame, m, i, room, x1, y1);
    for (const FixedIcon& icon : kFixedIcons) {
        if (icon.stage != i) continue;
        frame.call(fn_draw_sprite_ext, spr::spr_1452, icon.frame, sx1 + CValue(icon.x) / s,
                   sy1 + CValue(icon.y) / s, 1, 1, 0, kWhite, 1);
    }
}

RValue ScrWorldMapPrint(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWorldMapPrint, self, other, argc, args);
    const CValue& ax = frame.arg(0);
    const CValue& ay = frame.arg(1);
    MapPass m;
    frame.line(1);
    m.s = Global(gv_worldMapScale).get();
    const CValue map = Global(gv_worldMap).get();
    const CValue here = map[Global(gv_stage_id).get().toInt()];
    // Room origin plus position in the room gives the world position, which the scale turns into
    // map units.
    m.px = (here[1] + Global(gv_playerx).get()) / m.s;
    m.py = (here[2] + Global(gv_playery).get()) / m.s;
    m.cx = m.px + Var(self, v_mapMoveX).get() / m.s;
    m.cy = m.py + Var(self, v_mapMoveY).get() / m.s;
    frame.line(2);
    m.teleport = Teleport_Begin(frame);
    frame.line(3);
    ExplorationText(frame);
    frame.line(4);
    Teleport_Overrides(self, &m.teleport);
    frame.line(5);
    // Comes after m.s is read, so a new scale first counts in the next call.
    GamepadZoom(self);
    frame.line(6);
    // Once settled, the map centre lands on (ax, ay): with ax 240 and a centre of 26 the origin
    // glides to 214.
    Glide(frame, self, v_mapLerpX, ax - m.cx);
    Glide(frame, self, v_mapLerpY, ay - m.cy);
    m.ox = Var(self, v_mapLerpX).get();
    m.oy = Var(self, v_mapLerpY).get();
    frame.line(8);
    const CValue planet = Global(gv_planet_id).get();
    const int32_t total = Global(gv_stageTotal).get().toInt();
    for (int32_t i = 0; i <= total; ++i) {
        const CValue row = Global(gv_worldMap).get()[i];
        if (row[0] != planet) continue;
        // A row gets its size when the stage is first entered, so a size of 0 means not visited
        // yet. Row 65 is drawn regardless.
        if (i != 65 && row[3] + row[4] == CValue(0)) continue;
        DrawStage(frame, self, m, i, row);
    }
    frame.line(9);
    // Advances once per call, outside the loop, so the frame number changes every tenth call
    // however many stages are drawn.
    Var(self, v_mapAnim) += 0.1;
    const CValue anim = frame.call(fn_floor, Var(self, v_mapAnim).get());
    frame.line(10);
    // Valid only after the loop, when the bounds cover every drawn stage; 24 px of margin are
    // added on each side.
    const CValue left = m.ox + m.minX - CValue(24), right = m.ox + m.maxX + CValue(24);
    const CValue top = m.oy + m.minY - CValue(24), bottom = m.oy + m.maxY + CValue(24);
    frame.call(fn_draw_sprite, spr::map_frame_corner, anim, left, top);
    frame.call(fn_draw_sprite, spr::map_frame_corner, anim, left, bottom);
    frame.call(fn_draw_sprite, spr::map_frame_corner, anim, right, top);
    frame.call(fn_draw_sprite, spr::map_frame_corner, anim, right, bottom);
    frame.line(11);
    frame.call(fn_draw_sprite, spr::spr_41, anim, m.ox + m.px, m.oy + m.py + CValue(1));
    frame.call(fn_draw_sprite, spr::spr_1548, anim, m.ox + m.px, m.oy + m.py);
    frame.call(fn_draw_sprite, spr::usable_marker, 3, m.ox + m.px, m.oy + m.py - CValue(12));
    frame.line(12);
    const CValue vx = Global(gv_view_x).get(), vy = Global(gv_view_y).get();
    const CValue vxw = Global(gv_view_xw).get(), vyh = Global(gv_view_yh).get();
    // Darkens the top and bottom of the view over the map, so the names and the panel drawn
    // afterwards stay readable.
    frame.call(fn_draw_set_colour, kBlack);
    frame.call(fn_draw_set_alpha, 0.6);
    Rectangle(frame, vx - CValue(32), vy - CValue(32), vxw + CValue(32), vy + CValue(80), false);
    Rectangle(frame, vx - CValue(32), vyh - CValue(48), vxw + CValue(32), vyh + CValue(32), false);
    frame.call(fn_draw_set_alpha, 1);
    frame.line(13);
    const CValue xw2 = Global(gv_view_xw2).get();
    // The panel, banner and second name appear only while another stage than the current one is
    // selected.
    if (Global(gv_stageSelect).get() != Global(gv_stage_id).get()) {
        Teleport_Panel(frame, self, m.teleport);
        const int32_t banner = Global(gv_inDanger).get() > CValue(0) ? spr::spr_1557 : spr::spr_1367;
        frame.call(fn_draw_sprite, banner, anim, xw2, vy + CValue(60));
        frame.call(fn_draw_text_pixel,
                   frame.call(fn_scr_stage_get_name, frame.call(fn_scr_stage_getroom, Global(gv_stageSelect).get())),
                   xw2, vy + CValue(68), 1, 1, kWhite, 1, 0, 0);
    }
    frame.line(14);
    // Planets count from 1 and sprite frames from 0.
    frame.call(fn_draw_sprite, spr::spr_1582, planet - CValue(1), vx + CValue(48), vyh - CValue(44));
    frame.line(15);
    frame.call(fn_draw_sprite, spr::spr_927, Builtin(self, b_image_index).get(), ax, ay);
    frame.line(16);
    Teleport_HoldFeedback(self);
    frame.line(17);
    frame.call(fn_draw_text_pixel,
               frame.call(fn_scr_stage_get_name, frame.call(fn_scr_stage_getroom, Global(gv_stage_id).get())), xw2,
               vy + CValue(45), 1, 1, m.teleport.nameColour, 1, 0, 1);
    return frame.ret();
}

GameScript g_script("scrWorldMapPrint", &ScrWorldMapPrint);

}  // namespace
