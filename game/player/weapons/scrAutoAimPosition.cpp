// scrAutoAimPosition(instance): the vertical aim offset of a target: the middle
// of its sprite (0 without a sprite), or a fixed offset for the objects whose
// sprites do not show where to aim.
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Resolves the handle to a live instance, takes a first offset from its sprite, then lets the
// object index overwrite it. AutoAim_Point adds the result to the target's y, so a negative offset
// aims above the origin. A handle that resolves to nothing gives 0, the same answer as a target
// without a sprite.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAutoAimPosition, self, other, argc, args);
    frame.line(1);
    const CValue& handle = frame.arg(0);
    ZMObjectBase* target = frame.call(fn_instance_exists, handle).truth() ? Instance_Find(handle.toInt()) : nullptr;
    if (target == nullptr) return frame.ret(CValue(0));
    frame.line(2);
    const CValue sprite = Builtin(target, b_sprite_index).get();
    CValue offset = 0;
    // Distance from the sprite's origin to its middle, less one pixel: a height of 40 with a y
    // origin of 30 gives 20 - 30 - 1 = -11.
    if (frame.call(fn_sprite_exists, sprite).truth())
        offset = frame.call(fn_round, frame.call(fn_sprite_get_height, sprite) / CValue(2)) -
                 frame.call(fn_sprite_get_yoffset, sprite) - CValue(1);
    frame.line(4);
    const CValue object = Builtin(target, b_object_index).get();
    auto is = [&](int32_t o) { return object == CValue(o); };
    if (is(obj::o_enemy_tankboss) || is(obj::o_enemy_tankhead)) offset = 4;
    // Must follow the line above, which also matches o_enemy_tankboss: the boss ends at 12 and
    // only the head keeps 4.
    if (is(obj::o_enemy_tankboss)) offset = 12;
    if (is(obj::objEnemyFlee)) offset = -8;
    if (is(obj::objEnemyZombie2)) offset = -2;
    if (is(obj::objEnemyZombie) || is(obj::objEnemyZombieLegs)) offset = -21;
    if (is(obj::o_enemy_door) || is(obj::o_enemy_door_head)) offset = -56;
    if (is(obj::o_enemy_loot)) offset = -8;
    frame.line(12);
    // A yscale of 1 gives -16 at every angle; with another yscale only an angle of 180 does.
    if (is(obj::o_enemy_turret))
        offset = Builtin(target, b_image_yscale).get() == CValue(1) || Builtin(target, b_image_angle).get() == CValue(180)
                     ? -16
                     : 16;
    return frame.ret(offset);
}

GameScript g_script("scrAutoAimPosition", &Script);

}  // namespace
