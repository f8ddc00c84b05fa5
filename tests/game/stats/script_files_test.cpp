// The script files of the player rules: after start-up the global named after
// every function of scrIon, scrPlayer and the one-function files holds a method
// of that function bound to the global scope.
#include "engine/code/function_table.h"
#include "tests/game/stats/stats_fixture.h"

namespace {

using ScriptFilesTest = StatsTest;

// Checks that each listed script function can be reached through the global of the same name,
// first by comparing function indices and then by calling through the bound method. The Array
// helper packs arguments into one script array, the form in which method_call takes them. The two
// tests complement each other: the first covers the binding of every listed name, the second shows
// for two of them that a call through the binding has the same effect as a direct one.
CValue Array(std::initializer_list<CValue> items) {
    CValue array;
    // Starts one past the last index, and the decrement before each write brings it into range:
    // for one item the write goes to index 0. An empty list makes no write at all and returns the
    // value as it was constructed.
    int32_t i = int32_t(items.size());
    for (auto it = std::rbegin(items); it != std::rend(items); ++it) array[--i] = *it;
    return array;
}

TEST_F(ScriptFilesTest, EveryFunctionIsBoundToTheGlobalOfItsName) {
    // A function renamed or removed from the scripts has to change here too, because a name that
    // is not found ends the test at once.
    const char* const names[] = {
        // scrIon
        "scrVantorDemo", "scrMoveUpOnly", "scrSteamInit", "scr_debug_message", "scrTeleporterCosts", "scrIsBusy",
        "scrDrawRectangle", "scrTeleporterNear", "scrLerpWox", "scrGetUnlock", "scrSetUnlock", "scrPlayerParry",
        "scrItemCreate", "scrAutoFrame", "scrRarityGetColorId", "scrRarityGetColor", "scrRarityGetColorLight",
        "scrRarityGetName", "scrInvGetSlotName", "scrGetTags", "scrImageSpeed", "scrScanGetId", "scrScanGetIdExt",
        "scrScanGetProgress", "scrScanInit", "scrScanStep", "scrSequenceDestroyAll", "scrBlink", "seqEnd",
        "seqEnd2", "scrInstanceDistance", "scrKarma", "scrKarmaReply", "scrPlayerSpriteJump", "scrDialogButton",
        "scrDot", "scrLayerVisible", "scrObjectBounceSpeed", "scrNumberGetRome", "scrGetLanguage",
        "scrGetLanguageName", "scrGetHarvester", "scrGetHarvesters", "scrGetHarvestersTotal", "scrGetPowerCores",
        "scrGetPowerCorePlanet", "scrBossGetIdFromRoom", "scrDrawRecords", "scrBossGetPercent", "scrBossGetTotal",
        "scrMove", "scrExplosions", "scrMovePong", "scrGetKodama", "scrExplosionMulti", "scrGetHealpods",
        "scrAngleRotation", "scrPlayerActivate", "scrCollisionKill", "scrReactorOnline", "scrStatsSteamEndings",
        "scrSkillTier", "scrDrawDamage", "scrDrawAggro", "scrStageChecksum", "scrAttackTripple", "scrDuvStore",
        "scrMiniGameRandomize", "scrMiniGameCollisions", "scrGetReactor", "scr_get_emax",
        // scrPlayer
        "scr_player_damage", "scrPlayerForceY", "scr_player_die", "scr_player_dir", "scr_player_dive",
        "scr_player_climb", "scr_player_campoint",
        // one function each
        "scr_balance", "scr_hpup", "scr_psimod", "scr_epmod", "scr_hpmod", "scr_energyReserve", "scr_score_setval",
        "scr_stat_reset",
    };
    for (const char* name : names) {
        // Starts at -1 for each name, so an index left from the previous name cannot be compared
        // by mistake.
        int32_t index = -1;
        ASSERT_TRUE(Function_FindByName(name, &index)) << name;
        const CValue bound = GlobalValue(name);
        // The type is checked before the index is asked for, since method_get_index is meaningful
        // only for a method.
        ASSERT_TRUE(CallBuiltin("is_method", {bound}).truth()) << name;
        EXPECT_EQ(CallBuiltin("method_get_index", {bound}).real(), index) << name;
    }
}

TEST_F(ScriptFilesTest, BoundMethodsAnswerAsTheDirectCalls) {
    // Level 0, two levels on the curve and the capped level 73 go both ways, so the argument must
    // arrive unchanged through the array.
    for (double level : {0.0, 1.0, 10.0, 73.0}) {
        const CValue viaMethod = CallBuiltin("method_call", {GlobalValue("scr_get_emax"), Array({level})});
        EXPECT_EQ(viaMethod.real(), CallScript("scr_get_emax", {level}).real()) << level;
    }
    // The maximum of 100 leaves room for the gain, so 10 + 25 arrives as 35 without being cut.
    SetGlobal("player_psimax", 100);
    SetGlobal("player_psi", 10);
    CallBuiltin("method_call", {GlobalValue("scr_psimod"), Array({25})});
    EXPECT_EQ(G("player_psi"), 35);
}

}  // namespace
