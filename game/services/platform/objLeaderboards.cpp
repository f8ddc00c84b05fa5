// objLeaderboards: the leaderboard screen. With the store running it shows the
// ranking around the player on one of four boards (chosen with the tab strip
// or the switch control) as the store's asynchronous answer delivers it;
// without it, "OFFLINE". In every room it draws the player's best times.
// A store answer is outside input: only an object with a list of entry
// objects is read, and every map and list decoded from it is destroyed.
#include <cmath>
#include <cstdlib>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

// Index k pairs each variable with entry k of the global best times, so the order here must match
// that array.
const GameVariable* const kTimes[4] = {&v_time0, &v_time1, &v_time2, &v_time3};
constexpr const char* kBoards[4] = {"lb_normal", "lb_complete", "lb_hardmode", "lb_hardmode2"};
constexpr double kGrey = 8421504;
constexpr double kWhite = 16777215;
constexpr double kOrange = 4235519;
constexpr int32_t kClick = 49;
constexpr int32_t kSteamAsync = 69;
constexpr int32_t kNameShown = 12;  // longer names are cut to 16 characters and ".."
// Offsets from the player's own rank: four places above to ten below, at most 15 entries. The
// screen has 12 rows, so the last ones of a full answer are stored but not drawn.
constexpr double kAbove = -4, kBelow = 10;

// Clears the rows of the board shown before. The "..." names do not reach the screen, because
// DrawBoard skips a row whose score is 0; they keep the arrays filled until the store answers.
void Placeholders(ZMObjectBase* self) {
    const int32_t rows = Var(self, v_i_max).get().toInt();
    for (int32_t i = 0; i < rows; ++i) {
        Var(self, v_steam_name)[i] = "...";
        Var(self, v_steam_score)[i] = 0;
        Var(self, v_steam_rank)[i] = 0;
    }
}

// The scores arrive later, in SteamAsync. Only the latest request's id is kept, so when the player
// changes boards before an answer comes, the late answer for the old board no longer matches and
// is ignored.
void Request(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue board = Var(self, v_leaderboardName).get()[Var(self, v_selectLeaderboard).get().toInt()];
    Var(self, v_score_get) = frame.call(fn_steam_download_scores_around_user, board, kAbove, kBelow);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLeaderboards_Create_0, self, other);
    frame.line(1);
    Var(self, v_gral) = 0;
    Var(self, v_numentries) = 0;
    Var(self, v_row) = 12;
    Var(self, v_space) = 10;
    Var(self, v_i_max) = 12;
    for (int32_t k = 3; k >= 0; --k) Var(self, v_leaderboardName)[k] = kBoards[k];
    Var(self, v_selectLeaderboard) = 0;
    Var(self, v_iAni) = 0;
    // Equal to the selection above, so Draw sees no change at first and does not repeat the
    // request made at the end of this event.
    Var(self, v_setLeaderboard) = 0;
    Var(self, v_txRank) = frame.call(fn_scr_text, 498);
    Var(self, v_txTime) = frame.call(fn_scr_text, 499);
    Var(self, v_txName) = "NAME";
    // The x positions of the columns: time at 308, name at 172 and rank at 116.
    Var(self, v_zmid)[2] = 20 + 3 * 96;
    Var(self, v_zmid)[1] = 20 + 96 + 56;
    Var(self, v_zmid)[0] = 20 + 96;
    frame.line(2);
    for (int32_t k = 3; k >= 0; --k) Var(self, *kTimes[k]) = 0;
    const CValue best = Global(gv_time_best).get();
    for (int32_t k = 3; k >= 0; --k)
        if (best[k] > CValue(0)) Var(self, *kTimes[k]) = frame.call(fn_scr_time_decode, best[k], 1);
    frame.line(3);
    for (int32_t k = 3; k >= 0; --k) {
        CValue line = CValue("TIME BEST ") + frame.call(fn_string, k) + CValue(" ");
        line += frame.call(fn_string, best[k]);
        line += CValue(" DECODED: ");
        line += frame.call(fn_string, Var(self, *kTimes[k]).get());
        frame.call(fn_show_debug_message, line);
    }
    frame.line(4);
    Placeholders(self);
    frame.line(5);
    // Request reads the board names and the selection, so both must be set before this point.
    if (Global(gv_steam).get() > CValue(0)) Request(frame, self);
    frame.line(6);
    // The frame stands for the chosen board and is set in Draw, so it must not animate by itself.
    Builtin(self, b_image_speed) = 0;
}

// Only records the choice. Draw notices that it differs from the board on show and makes the
// request, so pressing the current tab plays the click but asks the store for nothing.
void LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLeaderboards_Mouse_4, self, other);
    frame.line(1);
    const double px = Builtin(self, b_mouse_x).get().real(), py = Builtin(self, b_mouse_y).get().real();
    const double x = Builtin(self, b_x).get().real(), y = Builtin(self, b_y).get().real();
    if (!(px > x + 16 && px < x + 52)) return;
    frame.line(2);
    for (int32_t board = 0; board < 4; ++board) {
        // Tabs are 9 pixels high from y + 16 down: board 2 covers y + 34 to y + 43. Both edges are
        // excluded, so a press exactly on the line between two tabs selects neither.
        const double top = y + 16 + 9 * board;
        if (py > top && py < top + 9) {
            Var(self, v_selectLeaderboard) = board;
            frame.call(fn_scr_sfx, kClick);
        }
    }
}

// The number a score holds: a number as it is, a text that reads as one; else 0.
double ScoreOf(const CValue& score) {
    if (!score.isString()) return score.real();
    const char* text = score.text();
    char* end = nullptr;
    const double n = std::strtod(text, &end);
    // strtod leaves end at the start when it finds no number, and it also accepts "inf" and "nan",
    // which isfinite turns away. "123abc" still reads as 123. A result of 0 keeps the row off the
    // screen.
    return end != text && std::isfinite(n) ? n : 0;
}

// The script constants ds_type_map and ds_type_list.
constexpr int32_t kDsMap = 1, kDsList = 2;

// True when a value names a live map or list of the kind.
bool Exists(ScriptFrame& frame, const CValue& id, int32_t kind) {
    // Maps and lists are named by plain numbers, so a text, an array or a missing value is refused
    // before the engine is asked about it.
    if (id.isString() || id.isUndefined() || id.isArray()) return false;
    return frame.call(fn_ds_exists, id, kind).truth();
}

void SteamAsync(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLeaderboards_Other_69, self, other);
    frame.line(1);
    const CValue event = Builtin(self, b_async_load).get();
    const CValue request = frame.call(fn_ds_map_find_value, event, "id");
    // The kind is tested before the comparison so that an event without an id cannot match. Other
    // requests' answers reach this event too and are left alone.
    if (!(Global(gv_steam).get() == CValue(1) && request.kind() == VALUE_REAL && request == Var(self, v_score_get).get()))
        return;
    frame.line(2);
    const CValue entriesText = frame.call(fn_ds_map_find_value, event, "entries");
    if (!entriesText.isString()) {
        frame.call(fn_show_debug_message, "(=) LEADERBOARD: an answer without entries text is dropped");
        return;
    }
    const CValue decoded = frame.call(fn_json_decode, entriesText);
    if (!Exists(frame, decoded, kDsMap)) {
        frame.call(fn_show_debug_message, "(=) LEADERBOARD: an answer that does not decode is dropped");
        return;
    }
    // json_decode wraps a top-level value that is not an object in a map under the key "default".
    // The map exists even then, so it must be destroyed before returning. An object with a key of
    // that name is dropped as well.
    if (frame.call(fn_ds_map_exists, decoded, "default").truth()) {
        frame.call(fn_show_debug_message, "(=) LEADERBOARD: an answer that is no object is dropped");
        frame.call(fn_ds_map_destroy, decoded);
        return;
    }
    frame.line(3);
    const CValue list = frame.call(fn_ds_map_find_value, decoded, "entries");
    if (Exists(frame, list, kDsList)) {
        const int32_t size = frame.call(fn_ds_list_size, list).toInt();
        for (int32_t i = 0; i < size; ++i) {
            const CValue entry = frame.call(fn_ds_list_find_value, list, i);
            // A skipped entry does not move the later ones up: row i keeps its placeholder, whose
            // score of 0 leaves a gap on the board.
            if (!Exists(frame, entry, kDsMap)) continue;
            // Converting to text first lets the length test and the cut work on a name that
            // arrives as a number.
            CValue name = frame.call(fn_string, frame.call(fn_ds_map_find_value, entry, "name"));
            if (frame.call(fn_string_length, name).real() > kNameShown)
                name = frame.call(fn_string_copy, name, 1, 16) + CValue("..");
            Var(self, v_steam_name)[i] = name;
            Var(self, v_steam_score)[i] = ScoreOf(frame.call(fn_ds_map_find_value, entry, "score"));
            // Kept as it arrives, number or text, which is why IsFirst tests for both.
            Var(self, v_steam_rank)[i] = frame.call(fn_ds_map_find_value, entry, "rank");
            // The entry's map is gone after this, so its name, score and rank must be read above.
            frame.call(fn_ds_map_destroy, entry);
        }
        frame.line(4);
        frame.call(fn_ds_list_destroy, list);
    } else {
        frame.call(fn_show_debug_message, "(=) LEADERBOARD: an answer without a list of entries is dropped");
    }
    // Reached with or without a list, so the decoded map is released on both paths.
    frame.call(fn_ds_map_destroy, decoded);
}

bool IsFirst(const CValue& rank) { return rank.isString() ? CValue(rank) == CValue("1") : rank == CValue(1); }

void DrawBoard(ScriptFrame& frame, ZMObjectBase* self) {
    // The fade-in takes about 50 draws. Draw sets the value back to 0 on a change of board, so
    // each board fades in anew.
    if (Var(self, v_gral).get() < CValue(1)) Var(self, v_gral) += 0.02;
    const CValue gral = Var(self, v_gral).get();
    const CValue zmid = Var(self, v_zmid).get();
    const CValue heading = Var(self, v_space).get() + Var(self, v_row).get() - CValue(10);
    frame.call(fn_draw_text_pixel, Var(self, v_txRank).get(), zmid[0], heading, 1, 1, kGrey, gral, 1, 11);
    frame.call(fn_draw_text_pixel, Var(self, v_txName).get(), zmid[1], heading, 1, 1, kGrey, gral, 1, 11);
    frame.call(fn_draw_text_pixel, Var(self, v_txTime).get(), zmid[2], heading, 1, 1, kGrey, gral, 2, 11);
    if (Global(gv_console).get() > CValue(0)) Var(self, v_i_max) = Var(self, v_numentries).get();
    const int32_t rows = Var(self, v_i_max).get().toInt();
    const CValue names = Var(self, v_steam_name).get(), scores = Var(self, v_steam_score).get();
    const CValue ranks = Var(self, v_steam_rank).get();
    // The second bound stops the loop when the arrays are shorter than the row count. Names,
    // scores and ranks are written together under one index, so the length of one serves for all
    // three.
    for (int32_t i = 0; i < rows && i < names.length(); ++i) {
        const double s = ScoreOf(scores[i]);
        const CValue name = names[i];
        if (s == 0 || name == CValue("")) continue;
        Var(self, v_iAni) += 0.1;
        const CValue marker = frame.call(fn_floor, Var(self, v_iAni).get());
        // Row 0 lies at 10 + 12 * 2 = 34 and row 11 at 166, under the heading at 12. The position
        // comes from i, so skipped rows leave their space empty.
        const CValue y = Var(self, v_space).get() + Var(self, v_row).get() * CValue(i + 2);
        const CValue rank = ranks[i];
        if (IsFirst(rank)) frame.call(fn_draw_sprite, spr::leaderboard_first_place, marker, zmid[0] - CValue(12), y + CValue(5));
        double colour = kWhite;
        if (name == Global(gv_steam_username).get()) {
            colour = kOrange;
            // Both markers use the same spot left of the rank, so a player in first place gets
            // only the first-place one.
            if (!IsFirst(rank)) frame.call(fn_draw_sprite, spr::spr_948, marker, zmid[0] - CValue(12), y + CValue(5));
        }
        frame.call(fn_draw_text_pixel, frame.call(fn_string, rank), zmid[0], y, 1, 1, colour, gral, 1, 11);
        frame.call(fn_draw_text_pixel, name, zmid[1], y, 1, 1, colour, gral, 1, 11);
        frame.call(fn_draw_set_colour, kGrey);
        frame.call(fn_draw_line, zmid[0], y + CValue(8), zmid[2], y + CValue(8));
        frame.call(fn_draw_set_colour, kWhite);
        frame.call(fn_draw_text_pixel, frame.call(fn_scr_time_decode, s, 0), zmid[2], y, 1, 1, kWhite, gral, 2, 11);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLeaderboards_Draw_0, self, other);
    frame.line(1);
    if (Builtin(self, b_room).get() == CValue(rm::rm_leaderboards)) {
        frame.call(fn_draw_self);
        frame.call(fn_draw_sprite, Builtin(self, b_sprite_index).get(), CValue(4) + Global(gv_language).get(),
                   Builtin(self, b_x).get(), Builtin(self, b_y).get());
        // Set after draw_self, so a new choice shows on the tab strip from the next frame.
        Builtin(self, b_image_index) = Var(self, v_selectLeaderboard).get();
        frame.line(2);
        if (Global(gv_steam).get() > CValue(0)) {
            if (Global(gv_move_sprint_press).get() > CValue(0) || Global(gv_move_switch_down).get() > CValue(0)) {
                const int32_t next = Var(self, v_selectLeaderboard).get().toInt() + 1;
                // Steps through the boards in a ring: after 3 comes 4, which wraps to 0.
                Var(self, v_selectLeaderboard) = next > 3 ? 0 : next;
                frame.call(fn_scr_sfx, kClick);
            }
            // Catches a choice made by mouse or by control alike. Copying the selection at the end
            // limits this to one request per change; without it a new request would go out every
            // frame. The board itself is drawn again from the next frame.
            if (Var(self, v_setLeaderboard).get() != Var(self, v_selectLeaderboard).get()) {
                Placeholders(self);
                Var(self, v_gral) = 0;
                Request(frame, self);
                Var(self, v_setLeaderboard) = Var(self, v_selectLeaderboard).get();
            } else {
                DrawBoard(frame, self);
            }
        } else {
            frame.line(3);
            // Held at 0 while the store is off, so the board fades in from nothing if the store
            // starts running.
            Var(self, v_gral) = 0;
            const CValue y = Var(self, v_space).get() + Var(self, v_row).get() - CValue(10);
            frame.call(fn_draw_text_pixel, "OFFLINE", 221, y, 1, 1, kGrey, 1, 0, 11);
        }
    }
    frame.line(4);
    // These times were decoded once in Create, so a record set while this instance lives does not
    // appear here.
    frame.call(fn_scrDrawRecords, 24, 172, Var(self, v_time0).get(), Var(self, v_time1).get(), Var(self, v_time2).get(),
               Var(self, v_time3).get());
}

GameEvent g_create("objLeaderboards", EVENT_CREATE, 0, &Create);
// Mouse event 4 is a left press over the instance itself, so the sprite's mask must cover the tab
// strip for LeftPressed to run.
GameEvent g_leftPressed("objLeaderboards", EVENT_MOUSE, 4, &LeftPressed);
GameEvent g_steamAsync("objLeaderboards", EVENT_OTHER, kSteamAsync, &SteamAsync);
GameEvent g_draw("objLeaderboards", EVENT_DRAW, 0, &Draw);

}  // namespace
