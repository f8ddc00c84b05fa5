// The script file scrIon: its top-level code binds its 71 functions, from the
// demo switch to the level cost, to the globals of their names.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/script_names.h"
#include "game/stats/script_file.h"

namespace {

GameVariable v_scrVantorDemo("scrVantorDemo");
GameVariable v_scrMoveUpOnly("scrMoveUpOnly");
GameVariable v_scrSteamInit("scrSteamInit");
GameVariable v_scr_debug_message("scr_debug_message");
GameVariable v_scrTeleporterCosts("scrTeleporterCosts");
GameVariable v_scrIsBusy("scrIsBusy");
GameVariable v_scrDrawRectangle("scrDrawRectangle");
GameVariable v_scrTeleporterNear("scrTeleporterNear");
GameVariable v_scrLerpWox("scrLerpWox");
GameVariable v_scrGetUnlock("scrGetUnlock");
GameVariable v_scrSetUnlock("scrSetUnlock");
GameVariable v_scrPlayerParry("scrPlayerParry");
GameVariable v_scrItemCreate("scrItemCreate");
GameVariable v_scrAutoFrame("scrAutoFrame");
GameVariable v_scrRarityGetColorId("scrRarityGetColorId");
GameVariable v_scrRarityGetColor("scrRarityGetColor");
GameVariable v_scrRarityGetColorLight("scrRarityGetColorLight");
GameVariable v_scrRarityGetName("scrRarityGetName");
GameVariable v_scrInvGetSlotName("scrInvGetSlotName");
GameVariable v_scrGetTags("scrGetTags");
GameVariable v_scrImageSpeed("scrImageSpeed");
GameVariable v_scrScanGetId("scrScanGetId");
GameVariable v_scrScanGetIdExt("scrScanGetIdExt");
GameVariable v_scrScanGetProgress("scrScanGetProgress");
GameVariable v_scrScanInit("scrScanInit");
GameVariable v_scrScanStep("scrScanStep");
GameVariable v_scrSequenceDestroyAll("scrSequenceDestroyAll");
GameVariable v_scrBlink("scrBlink");
GameVariable v_seqEnd("seqEnd");
GameVariable v_seqEnd2("seqEnd2");
GameVariable v_scrInstanceDistance("scrInstanceDistance");
GameVariable v_scrKarma("scrKarma");
GameVariable v_scrKarmaReply("scrKarmaReply");
GameVariable v_scrPlayerSpriteJump("scrPlayerSpriteJump");
GameVariable v_scrDialogButton("scrDialogButton");
GameVariable v_scrDot("scrDot");
GameVariable v_scrLayerVisible("scrLayerVisible");
GameVariable v_scrObjectBounceSpeed("scrObjectBounceSpeed");
GameVariable v_scrNumberGetRome("scrNumberGetRome");
GameVariable v_scrGetLanguage("scrGetLanguage");
GameVariable v_scrGetLanguageName("scrGetLanguageName");
GameVariable v_scrGetHarvester("scrGetHarvester");
GameVariable v_scrGetHarvesters("scrGetHarvesters");
GameVariable v_scrGetHarvestersTotal("scrGetHarvestersTotal");
GameVariable v_scrGetPowerCores("scrGetPowerCores");
GameVariable v_scrGetPowerCorePlanet("scrGetPowerCorePlanet");
GameVariable v_scrBossGetIdFromRoom("scrBossGetIdFromRoom");
GameVariable v_scrDrawRecords("scrDrawRecords");
GameVariable v_scrBossGetPercent("scrBossGetPercent");
GameVariable v_scrBossGetTotal("scrBossGetTotal");
GameVariable v_scrMove("scrMove");
GameVariable v_scrExplosions("scrExplosions");
GameVariable v_scrMovePong("scrMovePong");
GameVariable v_scrGetKodama("scrGetKodama");
GameVariable v_scrExplosionMulti("scrExplosionMulti");
GameVariable v_scrGetHealpods("scrGetHealpods");
GameVariable v_scrAngleRotation("scrAngleRotation");
GameVariable v_scrPlayerActivate("scrPlayerActivate");
GameVariable v_scrCollisionKill("scrCollisionKill");
GameVariable v_scrReactorOnline("scrReactorOnline");
GameVariable v_scrStatsSteamEndings("scrStatsSteamEndings");
GameVariable v_scrSkillTier("scrSkillTier");
GameVariable v_scrDrawDamage("scrDrawDamage");
GameVariable v_scrDrawAggro("scrDrawAggro");
GameVariable v_scrStageChecksum("scrStageChecksum");
GameVariable v_scrAttackTripple("scrAttackTripple");
GameVariable v_scrDuvStore("scrDuvStore");
GameVariable v_scrMiniGameRandomize("scrMiniGameRandomize");
GameVariable v_scrMiniGameCollisions("scrMiniGameCollisions");
GameVariable v_scrGetReactor("scrGetReactor");
GameVariable v_scr_get_emax("scr_get_emax");

// The functions in declaration order.
const ScriptFileEntry kFunctions[] = {
    {&v_scrVantorDemo, &fn_scrVantorDemo},
    {&v_scrMoveUpOnly, &fn_scrMoveUpOnly},
    {&v_scrSteamInit, &fn_scrSteamInit},
    {&v_scr_debug_message, &fn_scr_debug_message},
    {&v_scrTeleporterCosts, &fn_scrTeleporterCosts},
    {&v_scrIsBusy, &fn_scrIsBusy},
    {&v_scrDrawRectangle, &fn_scrDrawRectangle},
    {&v_scrTeleporterNear, &fn_scrTeleporterNear},
    {&v_scrLerpWox, &fn_scrLerpWox},
    {&v_scrGetUnlock, &fn_scrGetUnlock},
    {&v_scrSetUnlock, &fn_scrSetUnlock},
    {&v_scrPlayerParry, &fn_scrPlayerParry},
    {&v_scrItemCreate, &fn_scrItemCreate},
    {&v_scrAutoFrame, &fn_scrAutoFrame},
    {&v_scrRarityGetColorId, &fn_scrRarityGetColorId},
    {&v_scrRarityGetColor, &fn_scrRarityGetColor},
    {&v_scrRarityGetColorLight, &fn_scrRarityGetColorLight},
    {&v_scrRarityGetName, &fn_scrRarityGetName},
    {&v_scrInvGetSlotName, &fn_scrInvGetSlotName},
    {&v_scrGetTags, &fn_scrGetTags},
    {&v_scrImageSpeed, &fn_scrImageSpeed},
    {&v_scrScanGetId, &fn_scrScanGetId},
    {&v_scrScanGetIdExt, &fn_scrScanGetIdExt},
    {&v_scrScanGetProgress, &fn_scrScanGetProgress},
    {&v_scrScanInit, &fn_scrScanInit},
    {&v_scrScanStep, &fn_scrScanStep},
    {&v_scrSequenceDestroyAll, &fn_scrSequenceDestroyAll},
    {&v_scrBlink, &fn_scrBlink},
    {&v_seqEnd, &fn_seqEnd},
    {&v_seqEnd2, &fn_seqEnd2},
    {&v_scrInstanceDistance, &fn_scrInstanceDistance},
    {&v_scrKarma, &fn_scrKarma},
    {&v_scrKarmaReply, &fn_scrKarmaReply},
    {&v_scrPlayerSpriteJump, &fn_scrPlayerSpriteJump},
    {&v_scrDialogButton, &fn_scrDialogButton},
    {&v_scrDot, &fn_scrDot},
    {&v_scrLayerVisible, &fn_scrLayerVisible},
    {&v_scrObjectBounceSpeed, &fn_scrObjectBounceSpeed},
    {&v_scrNumberGetRome, &fn_scrNumberGetRome},
    {&v_scrGetLanguage, &fn_scrGetLanguage},
    {&v_scrGetLanguageName, &fn_scrGetLanguageName},
    {&v_scrGetHarvester, &fn_scrGetHarvester},
    {&v_scrGetHarvesters, &fn_scrGetHarvesters},
    {&v_scrGetHarvestersTotal, &fn_scrGetHarvestersTotal},
    {&v_scrGetPowerCores, &fn_scrGetPowerCores},
    {&v_scrGetPowerCorePlanet, &fn_scrGetPowerCorePlanet},
    {&v_scrBossGetIdFromRoom, &fn_scrBossGetIdFromRoom},
    {&v_scrDrawRecords, &fn_scrDrawRecords},
    {&v_scrBossGetPercent, &fn_scrBossGetPercent},
    {&v_scrBossGetTotal, &fn_scrBossGetTotal},
    {&v_scrMove, &fn_scrMove},
    {&v_scrExplosions, &fn_scrExplosions},
    {&v_scrMovePong, &fn_scrMovePong},
    {&v_scrGetKodama, &fn_scrGetKodama},
    {&v_scrExplosionMulti, &fn_scrExplosionMulti},
    {&v_scrGetHealpods, &fn_scrGetHealpods},
    {&v_scrAngleRotation, &fn_scrAngleRotation},
    {&v_scrPlayerActivate, &fn_scrPlayerActivate},
    {&v_scrCollisionKill, &fn_scrCollisionKill},
    {&v_scrReactorOnline, &fn_scrReactorOnline},
    {&v_scrStatsSteamEndings, &fn_scrStatsSteamEndings},
    {&v_scrSkillTier, &fn_scrSkillTier},
    {&v_scrDrawDamage, &fn_scrDrawDamage},
    {&v_scrDrawAggro, &fn_scrDrawAggro},
    {&v_scrStageChecksum, &fn_scrStageChecksum},
    {&v_scrAttackTripple, &fn_scrAttackTripple},
    {&v_scrDuvStore, &fn_scrDuvStore},
    {&v_scrMiniGameRandomize, &fn_scrMiniGameRandomize},
    {&v_scrMiniGameCollisions, &fn_scrMiniGameCollisions},
    {&v_scrGetReactor, &fn_scrGetReactor},
    {&v_scr_get_emax, &fn_scr_get_emax},
};

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_GlobalScript_scrIon", self, other, argc, args);
    ScriptFile_Bind(frame, kFunctions, static_cast<int32_t>(std::size(kFunctions)));
    return frame.ret();
}

GameGlobalScript g_file("scrIon", 10, &FileInit);

}  // namespace
