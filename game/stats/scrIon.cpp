// The script file scrIon: its top-level code binds its 71 functions, from the
// demo switch to the level cost, to the globals of their names.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"
#include "game/stats/script_file.h"

namespace {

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

// Hands the whole table to ScriptFile_Bind in one call, together with the running frame. Each row
// pairs the address of a variable with the address of a function, and both halves must carry the
// same script name: the rows share one type, so a mixed-up pair would still compile. The table
// holds pointers only; the bodies are defined elsewhere, as scrDot and scr_get_emax are, each in
// its own file with its own GameScript object.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    // The frame has to be built before the bind, which takes it as its first argument.
    ScriptFrame frame(fr_tsk_GlobalScript_scrIon, self, other, argc, args);
    // The row count comes from the array itself, so adding or removing a script needs no second
    // edit here. This works because kFunctions is a true array; std::size would not compile on a
    // plain pointer. The cast makes the narrowing from size_t explicit, and 71 rows are far inside
    // the range of int32_t.
    ScriptFile_Bind(frame, kFunctions, static_cast<int32_t>(std::size(kFunctions)));
    return frame.ret();
}

// A namespace-scope object, so its constructor registers FileInit during static initialisation,
// without a call from other code. The table above only takes addresses and reads no values, so
// filling it does not need the variables and functions it points at to be constructed first.
// scrPlayer and scr_balance register their file code in the same way and with the same 10.
GameGlobalScript g_file("scrIon", 10, &FileInit);

}  // namespace
