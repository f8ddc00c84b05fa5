// Fixture of the weapon tests: the enemy tests' room (a 16 px floor, the view
// at 0..384 x 0..216), the weapon table built, the charge and aim globals at
// known values, helpers to equip weapon items, place shots and stand-in
// enemies, and the player with its gun.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/enemy_fixture.h"

class WeaponTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        if (HasFatalFailure()) return;
        CallScript("scr_weapon_init");
        for (const char* name : {"stoptime", "timelapse", "fx_numbers", "details", "charge", "mouseactive",
                                 "diagonalAim", "autoAim", "autoAimTarget", "player_usable", "terminal", "backView",
                                 "chargeFired", "player_fire", "reloadcd", "underwater", "glitch"})
            SetGlobal(name, 0);
        SetGlobal("aimDir", 990);
        SetGlobal("autoAimRange", 160);
        SetGlobal("chargemin", 5);
        SetGlobal("chargemax", 6);
        SetGlobal("chargeinc", 0.75);
        SetGlobal("allNew", 1);
        SetGlobal("dmg_explosive", 10);
        ClearTable("skill", 100);
        ClearRows("invdata", 12, 6);
        ClearTable("player_stats", 8);
        ClearTable("player_statstot", 8);
    }

    // Puts item `item` of `rarity` into the equipment row of a fire mode (5 for mode 0).
    static void Equip(int32_t mode, double item, double rarity = 1) {
        const int32_t row = mode > 0 ? 7 + mode : 5;
        SetCell("invdata", row, 2, item);
        SetCell("invdata", row, 4, rarity);
    }
    // Equips `item` in slot A and selects it.
    static void Arm(double item, double rarity = 1) {
        Equip(1, item, rarity);
        SetGlobal("firemode", 1);
    }
    static void Skill(int32_t n, double state = 1) { SetItem("skill", n, state); }

    // A shot of the object at (x, y), set up by its own Create event.
    // Kept: tests ask whether it is still alive after its end.
    static ZMObjectBase* Shot(int32_t object, double x, double y) {
        return Kept(Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt()));
    }
    // A stand-in enemy: a child of the enemy parent with a 16 x 16 mask, no events.
    static ZMObjectBase* Target(double x, double y, int32_t object = obj::objEnemyDummy) {
        ZMObjectBase* e = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        Set(e, "sprite_index", spr::spr_block);
        Set(e, "mask_index", spr::spr_block);
        return e;
    }
    // One step of a shot's flight, called directly.
    static void Fly(ZMObjectBase* shot) { Call(shot, "scr_bullet_step"); }
    static bool Alive(ZMObjectBase* instance) { return Exists(Id(instance)); }
};
