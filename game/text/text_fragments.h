// The fragments the text tables put into their texts: the names of the
// controls bound right now and a few values of the game state.
#pragma once

#include "engine/code/script_api.h"

// The fragments of one table lookup, in English or German. Each group (the
// control names, the drone's task, the item names) is built from the bindings
// and the game state when a text first names one of its fragments, so a text
// follows a rebinding, a change of input device or of the game state at once,
// and a text that names no fragment costs none.
class TextFragments {
public:
    TextFragments(ScriptFrame& frame, bool german) noexcept : m_frame(frame), m_german(german) {}
    TextFragments(const TextFragments&) = delete;
    TextFragments& operator=(const TextFragments&) = delete;

    const CValue& keyJump() { return Controls().keyJump; }
    const CValue& keyShield() { return Controls().keyShield; }
    const CValue& keyDash() { return Controls().keyDash; }
    const CValue& keyWeapon() { return Controls().keyWeapon; }
    const CValue& keyFire() { return Controls().keyFire; }
    const CValue& keyInventory() { return Controls().keyInventory; }
    const CValue& keyAim() { return Controls().keyAim; }
    const CValue& keyAimStick() { return Controls().keyAimStick; }
    const CValue& keyMove() { return Controls().keyMove; }
    const CValue& textQuickbar() { return Controls().textQuickbar; }
    const CValue& droneTask();
    const CValue& pcellCount() { return Items().pcellCount; }
    const CValue& blueprintSimple() { return Items().blueprintSimple; }
    const CValue& blueprintUpgrade() { return Items().blueprintUpgrade; }

    // The control names: the keyboard defaults, then the names of the
    // controller's bindings when it exists and has them.
    struct ControlNames {
        CValue keyJump;
        CValue keyShield;
        CValue keyDash;
        CValue keyWeapon;
        CValue keyFire;
        CValue keyInventory;
        CValue keyAim;
        CValue keyAimStick;
        CValue keyMove;
        CValue textQuickbar;
    };
    // The healing blueprint's item names and the P-Cells held, in a stage.
    struct ItemNames {
        CValue pcellCount;
        CValue blueprintSimple;
        CValue blueprintUpgrade;
    };

private:
    const ControlNames& Controls();
    const ItemNames& Items();

    ScriptFrame& m_frame;
    bool m_german;
    bool m_hasControls = false;
    bool m_hasDrone = false;
    bool m_hasItems = false;
    ControlNames m_controls;
    CValue m_droneTask;
    ItemNames m_items;
};

// A value as the script language's string() writes it.
CValue text_string(ScriptFrame& frame, const CValue& value);
