// The story screen's records and statistics panel. In a release build the
// outro rooms compare the finished run's play time with the best times once:
// a run above 99 percent beats (or sets) the complete-run best, a run of
// more than 15 minutes the best of its mode; each new best is logged and,
// with the platform service on, uploaded to its leaderboard. The final
// outro room's panel slides in from above the view with the run's results
// and slides away before the story text scrolls.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/o_story.h"

namespace {

constexpr int32_t kCompleteRun = 3;
constexpr double kModeRecordMinimum = 900;  // seconds
constexpr const char* kModeBoards[] = {"lb_normal", "lb_hardmode", "lb_hardmode2"};
constexpr double kSilver = 12632256;
constexpr double kPanelShown = 0, kPanelHidden = 160;
constexpr double kPanelTop = 60, kLabelX = 128, kValueX = 272;
constexpr int32_t kPanelStyle = 11;
constexpr double kPanelOutAt = 240;  // frames of countDown left when the panel slides out

CValue Str(ScriptFrame& frame, const CValue& value) { return frame.call(fn_string, value); }

void LogRecord(ScriptFrame& frame, const CValue& mode, const CValue& time, const CValue& previous) {
    CValue line = "NEW RECORD! MODE: ";
    line += Str(frame, mode);
    line += CValue(" NEW: ");
    line += Str(frame, time);
    line += CValue(" PREVIOUS: ");
    line += Str(frame, previous);
    frame.call(fn_show_debug_message, line);
}

// A piece of a panel column: the text form of a value and what follows it.
void Piece(ScriptFrame& frame, CValue* column, const CValue& value, const char* after) {
    *column += Str(frame, value);
    *column += CValue(after);
}

}  // namespace

void Story_Records(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_lbSent).get() != CValue(0)) return;
    if (Global(gv_final).get() != CValue(1)) return;
    const CValue h = Var(self, v_hardmodeInit).get();
    const int32_t mode = h.toInt();
    const CValue t = StoryElement(Var(self, v_tMode).get(), mode);
    const bool service = Global(gv_steam).get() > CValue(0);
    const CValue completeBest = StoryElement(Global(gv_time_best).get(), kCompleteRun);
    if (Var(self, v_progressTemp).get() > CValue(99) && (t < completeBest || completeBest == CValue(0))) {
        LogRecord(frame, h, t, completeBest);
        Global(gv_time_best)[kCompleteRun] = t;
        if (service) {
            frame.call(fn_steam_upload_score, "lb_complete", t);
            frame.call(fn_show_debug_message, CValue("(=) 100% SCORE UPLOADED!!! lb_complete ") + Str(frame, t));
        }
    }
    // A mode level outside 0 to 2 (from a save) keeps its best time but has
    // no board to upload to.
    const CValue modeBest = StoryElement(Global(gv_time_best).get(), mode);
    if (mode >= 0 && t > CValue(kModeRecordMinimum) && (modeBest == CValue(0) || t < modeBest)) {
        LogRecord(frame, h, t, modeBest);
        Global(gv_time_best)[mode] = t;
        const bool hasBoard = mode <= 2;
        const CValue board = hasBoard ? CValue(kModeBoards[mode]) : CValue("");
        if (service && hasBoard) {
            frame.call(fn_steam_upload_score, board, t);
            CValue line = "(=) SCORE UPLOADED FOR MODE: ";
            line += Str(frame, h);
            line += CValue(" ");
            line += board;
            line += CValue(" : ");
            line += Str(frame, t);
            frame.call(fn_show_debug_message, line);
        }
    }
    Var(self, v_lbSent) = 1;
}

void Story_StatsPanel(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue statsH = Var(self, v_statsH).get(), statsAlpha = Var(self, v_statsAlpha).get();
    if (Var(self, v_countDown).get() > CValue(kPanelOutAt)) {
        Var(self, v_statsH) = frame.call(fn_scrLerpWox, statsH, kPanelShown, 0.02, 1);
        if (statsAlpha < CValue(0.8)) Var(self, v_statsAlpha) = statsAlpha + CValue(0.002);
    } else {
        Var(self, v_statsH) = frame.call(fn_scrLerpWox, statsH, kPanelHidden, 0.02, 1);
        if (statsAlpha > CValue(0)) Var(self, v_statsAlpha) = statsAlpha - CValue(0.01);
        else Var(self, v_statsAlpha) = 0;
    }
    const CValue alpha = Var(self, v_statsAlpha).get();
    if (!(alpha > CValue(0))) return;
    CValue labels = "", values = "";
    Piece(frame, &labels, Var(self, v_txProgress).get(), ":##");
    Piece(frame, &values, Var(self, v_tProgress).get(), " %##");
    Piece(frame, &labels, Var(self, v_txTime).get(), ":##");
    Piece(frame, &values, Var(self, v_tTrans).get(), "##");
    labels += CValue("Modus:#");
    Piece(frame, &values, Var(self, v_tModus).get(), "#");
    labels += CValue("Guardians:#");
    Piece(frame, &values, Var(self, v_tBoss).get(), " %#");
    labels += CValue("Power Cores:#");
    Piece(frame, &values, Var(self, v_tCores).get(), " / 4#");
    labels += CValue("Vantor ");
    Piece(frame, &labels, Var(self, v_txFound).get(), ":#");
    Piece(frame, &values, Var(self, v_tKodi).get(), " %#");
    labels += CValue("Quests:#");
    Piece(frame, &values, Var(self, v_tQuests).get(), "#");
    labels += CValue("Healpod Upgrades:#");
    Piece(frame, &values, Var(self, v_tHeal).get(), " / 4#");
    labels += CValue("Survival Gear:#");
    Piece(frame, &values, Var(self, v_tGear).get(), " / 10#");
    labels += CValue("Harvester ");
    Piece(frame, &labels, Var(self, v_txDestroyed).get(), ":#");
    Piece(frame, &values, Var(self, v_tHarvSave).get(), " / 6#");
    labels += CValue("Harvester ");
    Piece(frame, &labels, Var(self, v_txDisabled).get(), ":#");
    Piece(frame, &values, Var(self, v_tHarvKill).get(), " / 6#");
    labels += CValue("Karma:");
    Piece(frame, &values, Var(self, v_tKarma).get(), "");
    const CValue y = CValue(kPanelTop) - Var(self, v_statsH).get();
    frame.call(fn_draw_text_pixel, labels, kLabelX, y, 1, 1, kSilver, alpha, 1, kPanelStyle);
    frame.call(fn_draw_text_pixel, values, kValueX, y, 1, 1, kSilver, alpha, 2, kPanelStyle);
}
