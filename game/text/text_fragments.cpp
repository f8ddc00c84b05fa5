// Fragments of the text tables, built for each lookup from the state of that
// moment, one group at a time as the text asks for it.
#include "game/builtin_names.h"
#include "game/text/folder_names.h"
#include "game/text/text_fragments.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// The name of an item in the current language.
CValue ItemName(int32_t item) { return CValue(Global(gv_itemdata).get()[item])[0]; }

// The gamepad name of an action's primary binding, or of its secondary one
// when the primary has no name.
CValue PadName(ScriptFrame& frame, const CValue& rgp, int32_t action) {
    const CValue row = rgp[action];
    CValue name = frame.call(fn_scr_remap_keyname, row[0]);
    // The secondary result is not checked again, so an action whose two bindings both give SPECIAL
    // shows that word.
    if (name == CValue("SPECIAL")) name = frame.call(fn_scr_remap_keyname, row[1]);
    return name;
}

// Replaces defaults already in f with names from the live bindings. Without a controller instance,
// or while it has no rem variable, it returns early and the keyboard defaults stand, so Controls()
// must fill them in before calling.
void BuildControls(ScriptFrame& frame, bool german, TextFragments::ControlNames* f) {
    if (!frame.call(fn_scrInstanceExists, obj::o_control).truth()) return;
    if (!frame.call(fn_variable_instance_exists, obj::o_control, "rem").truth()) return;
    const CValue rem = Var(obj::o_control, v_rem).get();
    const CValue rgp = Var(obj::o_control, v_rgp).get();
    // Value 2 selects the gamepad names. Later assignments in this branch override earlier ones,
    // so the order of the platform checks matters.
    if (Global(gv_control_input).get() == CValue(2)) {
        f->keyInventory = "Select";
        f->keyFire = "R trigger";
        f->keyAim = "L trigger";
        f->keyAimStick = german ? "dem rechten Stick" : "Right Stick";
        f->keyMove = german ? "linken Stick" : "Left Stick";
        // In English the text becomes empty here, which drops the number-key advice; only the
        // Switch part below fills it again.
        f->textQuickbar = german ? "Halte LB und benutze das dPad um items zu verwenden#oder im Inventar modus neue "
                                   "items zuzuweisen."
                                 : "";
        const bool onSwitch = Global(gv_switch_os).get() > CValue(0);
        if (onSwitch) {
            f->keyInventory = "-";
            if (german) {
                // In stage 0 or room 5 the German names go without an article; elsewhere they
                // carry one, giving die ZR-Taste instead of ZR-Taste.
                const bool article = !(Global(gv_stage).get() == CValue(0) ||
                                       Builtin(frame.self(), b_room).get() == CValue(5));
                f->keyFire = article ? "die ZR-Taste" : "ZR-Taste";
                f->keyAim = article ? "die ZL-Taste" : "ZL-Taste";
                f->textQuickbar =
                    "Halte die L-Taste und benutze die Richtungsknöpfe#um Gegenstände zu verwenden, ohne ins "
                    "Inventar zu wechseln.#Im Inventar kannst du damit neue Gegenstände zuzuweisen.";
            } else {
                f->keyAim = "ZL";
                f->keyFire = "ZR";
                f->textQuickbar =
                    "Hold the L Button and select the item to use with the#directional buttons. Use the same "
                    "method to define usable#items while in the inventory.";
            }
        }
        f->keyJump = PadName(frame, rgp, 1);
        f->keyShield = PadName(frame, rgp, 2);
        f->keyDash = PadName(frame, rgp, 3);
        f->keyWeapon = PadName(frame, rgp, 5);
        // With the Switch flag at 0, English gets a trigger name with its article in place of the
        // R trigger set above.
        if (Global(gv_switch_os).get() == CValue(0)) {
            f->keyInventory = "Select";
            f->keyFire = german ? "R trigger" : "the right trigger";
        }
        // Comes last so that it wins over the Select assigned just before.
        if (Global(gv_xboxone).get() > CValue(0)) f->keyInventory = german ? "den Menu button" : "the View button";
        return;
    }
    // Each rem entry is itself an array whose element 0 goes to the key-name script. The
    // inventory, aim, move and quickbar texts are not touched here and keep their defaults.
    f->keyJump = frame.call(fn_scr_get_keyname, CValue(rem[5])[0]);
    f->keyShield = frame.call(fn_scr_get_keyname, CValue(rem[8])[0]);
    f->keyDash = frame.call(fn_scr_get_keyname, CValue(rem[6])[0]);
    f->keyWeapon = frame.call(fn_scr_get_keyname, CValue(rem[9])[0]);
    f->keyFire = frame.call(fn_scr_get_keyname, CValue(rem[7])[0]);
}

// The placeholders are set first, so outside a stage both names read as dots and the count is 0,
// without asking the inventory or the item data.
void BuildItems(ScriptFrame& frame, TextFragments::ItemNames* f) {
    f->pcellCount = 0;
    f->blueprintSimple = "...";
    f->blueprintUpgrade = "...";
    if (!(Global(gv_stage).get() > CValue(0))) return;
    f->pcellCount = frame.call(fn_scr_inv_get_amount, 3, 0);
    // Stays in place when no level below matches: at level 0 the upgrade is item 8 and the simple
    // name remains the placeholder.
    f->blueprintUpgrade = ItemName(8);
    const CValue level = Global(gv_upgrade).get()[3];
    if (level == CValue(1)) {
        f->blueprintUpgrade = ItemName(46);
        f->blueprintSimple = ItemName(7);
    } else if (level == CValue(2)) {
        f->blueprintUpgrade = ItemName(9);
        f->blueprintSimple = ItemName(8);
    } else if (level > CValue(2)) {
        f->blueprintUpgrade = "...";
        f->blueprintSimple = ItemName(46);
    }
}

}  // namespace

CValue text_string(ScriptFrame& frame, const CValue& value) { return frame.call(fn_string, value); }

// Builds the names on the first call and returns the same set afterwards, so a rebinding shows up
// only through a new TextFragments object. The references handed out point into this object and
// end with it.
const TextFragments::ControlNames& TextFragments::Controls() {
    if (m_hasControls) return m_controls;
    m_hasControls = true;
    const bool german = m_german;
    ControlNames* f = &m_controls;
    f->keyDash = "Shift";
    f->keyWeapon = "Alt";
    f->keyJump = german ? "Space" : "Spacebar";
    f->keyShield = german ? "die X oder RM Taste" : "the X key or RMB";
    f->keyInventory = german ? "Tab oder i" : "Tab or i";
    f->keyFire = "Control";
    f->keyAim = "";
    f->keyAimStick = german ? "der Maus" : "Mouse";
    f->keyMove = german ? "WASD" : "WASD keys";
    f->textQuickbar = german ? "Nutze die Zahlen um Gegenstände zu verwenden#oder im Invenar neue Gegenstände "
                               "zuzuweisen"
                             : "Use number keys 1-4 to consume items from the quickbar#When the inventory is open, "
                               "you can use the number keys 1-3#to assign the selected item to that number.";
    BuildControls(m_frame, german, f);
    return m_controls;
}

// Cached like the control names. The placeholder is assigned first and stays for a hack value
// other than 1 or 2.
const CValue& TextFragments::droneTask() {
    if (m_hasDrone) return m_droneTask;
    m_hasDrone = true;
    const CValue hack = Global(gv_player_hack).get();
    m_droneTask = m_german ? "-FREI-" : "-undefined-";
    if (hack == CValue(1)) m_droneTask = m_german ? "Hacke Terminals" : "Hack Terminals";
    if (hack == CValue(2)) m_droneTask = m_german ? "Lagerverwaltung" : "Auto Storage";
    return m_droneTask;
}

const TextFragments::ItemNames& TextFragments::Items() {
    if (!m_hasItems) {
        m_hasItems = true;
        BuildItems(m_frame, &m_items);
    }
    return m_items;
}
