// scrUpdateAchievements(): works out the progress of the 23 achievements from
// the game state, achievement 23 first, and reports each to scr_achievements,
// which keeps only rises; then hands the rises to the store. Runs on the
// controller, whose snapshot the hand-over reads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

// Stage ids: the hidden cities, the secret areas and the VR stages.
constexpr std::initializer_list<int32_t> kHiddenCities = {94, 109, 112};
constexpr std::initializer_list<int32_t> kSecretAreas = {32, 43, 44, 45, 49, 50, 53, 54, 55, 56, 57, 72, 80, 123};
constexpr std::initializer_list<int32_t> kVrStages = {41, 51, 52, 54, 101};
constexpr int32_t kBetaverse = 101;
constexpr int32_t kArena = 50;
// The equipment rows of the inventory achievement 17 counts.
constexpr std::initializer_list<int32_t> kGearRows = {2, 1, 3, 4, 6, 7};
constexpr int32_t kQuests = 16;

double Sum(const CValue& table, std::initializer_list<int32_t> ids) {
    double sum = 0;
    for (int32_t id : ids) sum += table[id].real();
    return sum;
}

double Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

void Report(ScriptFrame& frame, int32_t id, double value) { frame.call(fn_scr_achievements, id, value); }

RValue ScrUpdateAchievements(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrUpdateAchievements, self, other, argc, args);
    const CValue visited = Global(gv_stage_visited).get();
    const CValue bosses = Global(gv_stage_boss).get();
    frame.line(1);  // 23 Wanderer
    const double cities = Sum(visited, kHiddenCities);
    if (cities > 0) Report(frame, 23, cities > 2 ? 100 : cities * 33);
    frame.line(2);  // 22 Invincible
    const double pods = frame.call(fn_scrGetHealpods).real();
    if (pods > 3) Report(frame, 22, 100);
    else if (pods > 1) Report(frame, 22, (pods - 1) * 25);
    frame.line(3);  // 21 Baptism of fire
    if (bosses[14] > CValue(0)) Report(frame, 21, 100);
    frame.line(4);  // 20 Survivalist
    const double artifacts = frame.call(fn_scrInvArtifactsGetAll).real();
    if (artifacts > 0) Report(frame, 20, artifacts > 7 ? 100 : artifacts * 12.5);
    frame.line(5);  // 19 Pandoras Box: not capped
    const double secrets = Sum(visited, kSecretAreas);
    if (secrets > 0) Report(frame, 19, secrets * 25);
    frame.line(6);  // 18 Zavaziverev
    const double scans = frame.call(fn_scrScanGetTotal).real();
    if (scans > 0) Report(frame, 18, scans > 99 ? 100 : scans);
    frame.line(7);  // 17 Full Metal Clone
    const CValue inventory = Global(gv_invdata).get();
    double gear = 0;
    for (int32_t r : kGearRows) {
        const CValue row = inventory[r];
        gear += Sign(row[2].real());
    }
    if (gear > 0) Report(frame, 17, gear > 5 ? 100 : gear * 16.6);
    frame.line(8);  // 16 Beast Master
    const double beaten = frame.call(fn_scrBossGetTotal, 0).real();
    const double all = frame.call(fn_scrBossGetTotal, 1).real();
    const double percent = beaten >= all ? 100 : frame.call(fn_scrBossGetPercent).real();
    Report(frame, 16, percent > 99 ? 100 : percent);
    frame.line(9);  // 15 Rage Quit
    const double died = Global(gv_stats_died).get().real();
    if (died > 0) Report(frame, 15, died > 19 ? 100 : died * 5);
    frame.line(10);  // 14 Flux Traveller
    const CValue teleport = Global(gv_player_teleport).get();
    double teleporters = 0;
    for (int32_t p = 1; p <= 7; ++p) teleporters += teleport[p].real();
    if (teleporters > 0) Report(frame, 14, teleporters > 4 ? 100 : teleporters * 20);
    frame.line(11);  // 13 Human 3.0
    const double level = Global(gv_player_level).get().real();
    if (level > 1) Report(frame, 13, level > 29 ? 100 : std::floor(level * 3.33));
    frame.line(12);  // 12 Grevare Rivi
    const double score = Global(gv_minigame_score).get().real();
    if (score > 0) Report(frame, 12, score > 9 ? 100 : score * 10);
    frame.line(13);  // 11 Betaverse
    const double vr = Sum(visited, kVrStages);
    const bool inBetaverse = Builtin(self, b_room).get() == frame.call(fn_scr_stage_getroom, kBetaverse);
    Report(frame, 11, vr > 2 || inBetaverse ? 100 : vr * 33);
    frame.line(14);  // 10 Multiverse
    if (Global(gv_stats_ngp).get().real() + Global(gv_stats_ngpp).get().real() > 0) Report(frame, 10, 100);
    frame.line(15);  // 9 Good Soul: the most quests completed in one run
    double done = 0;
    for (int32_t q = 1; q <= kQuests; ++q)
        if (frame.call(fn_scrQuestProgress, q) > CValue(1)) done += 1;
    if (done > Global(gv_stats_quests).get().real()) Global(gv_stats_quests) = done;
    const double quests = Global(gv_stats_quests).get().real();
    if (quests > 0) Report(frame, 9, quests < 10 ? quests * 10 : 100);
    frame.line(16);  // 8 Challenger
    if (visited[kArena] > CValue(0)) Report(frame, 8, 100);
    frame.line(17);  // 7 Deep Learning
    const CValue skills = Global(gv_skillstotal).get();
    const double most = std::max({skills[4].real(), skills[3].real(), skills[2].real(), skills[1].real()});
    Report(frame, 7, most > 21 ? 100 : std::floor(most * 4.76));
    frame.line(18);  // 6 to 2: the power cores of Terra, Gaea Prime, Byron, Pax and Icar
    for (int32_t planet = 1; planet <= 5; ++planet)
        if (frame.call(fn_scrGetPowerCorePlanet, planet) > CValue(0)) Report(frame, 7 - planet, 100);
    frame.line(19);  // 1 First Run
    if (bosses[19] > CValue(0)) Report(frame, 1, 100);
    frame.line(20);
    frame.call(fn_scr_achievements_timer);
    return frame.ret();
}

GameScript g_script("scrUpdateAchievements", &ScrUpdateAchievements);

}  // namespace
