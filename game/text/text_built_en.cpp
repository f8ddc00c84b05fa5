// English texts that name the current controls, the game state or a flag.
#include "game/text/text_built_en.h"

#include "game/core/game_code.h"
#include "game/text/folder_names.h"

namespace {

// Builds the English texts that depend on controls, progress or a flag, for ScrTextEn, which asks
// here before it looks in the fixed rows. text_built_en picks a case by id, joins literals with
// fragments from f and values from globals, writes the result to *out and returns true; for other
// ids it returns false and *out stays as it was. PadOrConsole makes the same test as its namesake
// in the German file, and a change to one without the other would let the two languages describe
// different controls.
bool PadOrConsole() {
    // The console flag is read only if the input is not 2. Input 1 on a console gives true through
    // the second test; input 1 with the flag at 0 gives false.
    return Global(gv_control_input).get() == CValue(2) || Global(gv_console).get() > CValue(0);
}

}  // namespace

// out is written without a null check, so it must point to a live CValue. f has to be made for
// English, as ScrTextEn does by passing false; nothing here checks its language. The ids are those
// of BuiltDe except for 125, so an id added to one switch usually needs a case in the other, or
// that language falls back to its rows or to "NoString".
bool text_built_en(ScriptFrame& frame, int32_t id, TextFragments& f, CValue* out) {
    // Short form for turning a number into text before it is joined. It holds frame by reference,
    // which is fine because it is used only within this call.
    const auto s = [&frame](const CValue& v) { return text_string(frame, v); };
    // The order of the cases does not matter, since an id matches one label at most. What matters
    // is the return after each text: without it the next case would run and replace *out.
    switch (id) {
        case 503:
            *out = "Use your Dash Ability with the " + f.keyDash() + "#" +
                   "when passing a Dash Portal to get an extra Speed Boost.#" + "Dash Portals only work in one direction.";
            return true;
        case 488:
            *out = "Welcome to the Betaverse. Here you can materialize#scanned Objects. The Inventory button brings you "
                   "directly to#the Database where you can select marked objects to spawn.#Hold " +
                   f.keyWeapon() + " to Start / Stop the Simulation.";
            return true;
        // The 10 belongs to the literal in 487, 486 and 485 alike and does not follow any global,
        // so the three have to be changed together, along with their German counterparts.
        case 487: *out = "10: Simplify Blueprint to " + f.blueprintSimple(); return true;
        case 486: *out = "10: Blueprint upgrade to " + f.blueprintUpgrade(); return true;
        // The number owned is taken at the time of the call, so a text kept by the caller goes out
        // of date when the count changes; ask again to refresh it.
        case 485:
            *out = "You can use more or different materials to craft#better healing items on the go. I offer Blueprint "
                   "Upgrades#in exchange for 10 P-Cells Type B. Interested?#You currently own " +
                   s(f.pcellCount()) + " P-Cells Type B.";
            return true;
        case 460:
            *out = "You will get a skillpoint with every new clone level.#You can spend them to learn new abilities out "
                   "of 4 categories.#Multiple points in one category unlock more advanced skills.#Open your inventory "
                   "with " +
                   f.keyInventory() + " and switch to skills";
            return true;
        case 458:
            *out = "Hold " + f.keyWeapon() + " to equip your scanner any time.#" +
                   "Press again to switch through equipped weapons. Now open your#" + "Inventory with " +
                   f.keyInventory() + " to equip the collected gear";
            return true;
        // Shows gv_player_key as it stands, with no offset: at 3 the text ends in "3 of 4". The
        // total is fixed in the literal.
        case 417:
            *out = "Thats another power core! It allows us to#access new areas and planets. We've found " +
                   s(Global(gv_player_key).get()) + " of 4";
            return true;
        // Here the stored value is raised by one for display: gv_healMax at 4 reads "increased to
        // 5!". The global itself is not changed, so whoever raises it has to do so elsewhere, and
        // after asking for this text if the number is to match.
        case 322: *out = "Heal Pod Limit increased to " + s(Global(gv_healMax).get() + CValue(1)) + "!"; return true;
        // Tasks 1 and 2 are fixed; the third is whatever droneTask gives, and it ends the text
        // without punctuation of its own.
        case 308:
            *out = "Ok. Here's an overview of my actual tasks:#Task 1: Defend Van#Task 2: Collect Energy#Task 3: " +
                   f.droneTask();
            return true;
        // Unlike the German text of this id, this one names keyWeapon, so it can change with the
        // controls.
        case 296:
            *out = "Looks like we've found a particle singularity!#Use your scanner to transfer energy to it. If you "
                   "invest enough#energy, the hidden object can be revealed.#Hold " +
                   f.keyWeapon() + " to equip the scanner.";
            return true;
        case 292:
            *out = "Try to move your clone with the " + f.keyMove() + ".#" +
                   "Reach the terminal to your left, we may find a way to interact#" +
                   "with it. Now let's find out why we're stranded here!!";
            return true;
        case 262:
            *out = "Once you have collected enough data with your scanner,#you can reconstruct and build new "
                   "objects.#Place a few blocks to reach the Exit to your left.#You can change the build distance "
                   "with " +
                   f.keyDash();
            return true;
        case 261:
            *out = "Use your scan device to activate this terminal!#Aim at the terminal with the " + f.keyAimStick() +
                   ".#" + "Stay close to the target object to complete the scan.#" +
                   "There's a scan progress bar in the upper right of your UI.";
            return true;
        case 260:
            *out = "Jump with " + f.keyJump() + " and jump again in mid-air#" +
                   "to double jump with full air control. Blue Lights on your#" +
                   "shoes indicate how many jump charges you've left.#" +
                   "Psi Orbs can recharge and even overcharge your jump booster!";
            return true;
        case 258:
            *out = "Hold " + f.keyShield() + " to activate your psi shield.#" +
                   "While active, it blocks incoming damage and reduces gravity.#" +
                   "This also allows you to use Wind to reach higher areas.#" +
                   "Test it and then shoot the button to unlock the gate below.";
            return true;
        // Both arms name keyFire and keyAimStick, but only the first names keyAim, and only the
        // second mentions auto aim with a fixed R key. With input 2, or a console flag above 0,
        // the first is used; with input 0 and the flag at 0, the second.
        case 256:
            if (PadOrConsole())
                *out = "I've found a manual for your Host in the database.#You can aim with " + f.keyAim() +
                       " and fire with " + f.keyFire() + ".#" + "You can also aim manually with the " + f.keyAimStick() +
                       ".";
            else
                *out = "I've found a manual for your Host in the database.#You can aim and shoot manually with the " +
                       f.keyAimStick() + " or#" + "hold " + f.keyFire() + " and toggle auto aim with the R key.#" +
                       "Auto aim only works within a limited range.";
            return true;
        // Names keyShield, where the German text of this id is a fixed sentence with no fragment.
        case 255:
            *out = "Use your shield with " + f.keyShield() + " and hold it up/down#" +
                   "to glide to the other side. Collected Orbs recharge your#" +
                   "double jump and also refill a tiny amount of psi.";
            return true;
        // The ç is a character of the literal and is passed on as it is; only the jump key is
        // filled in.
        case 252:
            *out = "To hack this Terminal, hold ç and use the " + f.keyJump() + "#" +
                   "to change the position of the blue dot.#" +
                   "If you can avoid all red blocks, we can establish a connection#" + "and unlock all connected devices.";
            return true;
        case 250: *out = "Use the " + f.keyAimStick() + " to fire in any direction."; return true;
        // Tests the console flag alone, so a pad in use while the flag is 0 gives "Gamepad" and so
        // does a keyboard.
        case 120: *out = Global(gv_console).get() > CValue(0) ? "Controls" : "Gamepad"; return true;
        // One copy of the counter serves both numbers: at 8 the text says "no7" and "G6". died
        // lives in its own braces because case 88 declares the same name, and because a jump to a
        // later label may not skip an initialisation.
        case 89: {
            const CValue died = Global(gv_player_died).get();
            *out = "V.3.4.E (2187-9-4) TIME PARADOX#It's me. You. I mean us. I'm V.3.4.E no" + s(died - CValue(1)) +
                   "#" + "A hidden message in my temporary memory from G" + s(died - CValue(2)) + "#" +
                   "gave me commands to store this message for you: IT's A LOOP!";
            return true;
        }
        // At 8 this reads "G7 to G8": the current number is the receiver and the one before it the
        // sender. Case 87 shows the 8 without an offset.
        case 88: {
            const CValue died = Global(gv_player_died).get();
            *out = "V.3.4.E (2186-8-1) LEAVE MESSAGE#G" + s(died - CValue(1)) + " to G" + s(died) + "#" +
                   "We can send messages to our next version with this terminal#" +
                   "We think that this is an endless loop.. We must find a way out!";
            return true;
        }
        case 87:
            *out = "V.3.4.E (2184-5-2) CREATION ERROR#The Clone V.3.4.E creation proccess no. " +
                   s(Global(gv_player_died).get()) + "#" +
                   "ended with ERROR 3512. A unauthorized memory modification has#" +
                   "been found in the base code. Purge recommended.#";
            return true;
        // textQuickbar supplies everything after the #, so a change to that part of the message
        // belongs in the fragment.
        case 51: *out = "Usable items will be placed in your quickbar on the bottom left.#" + f.textQuickbar(); return true;
        case 50:
            *out = "You can switch between active weapon types with#" + f.keyWeapon() + ".#" +
                   "Use melee attacks for close combat and tough enemies!";
            return true;
        case 47:
            *out = "There are 3 different Gateways conntected to this area.#I will add every area we discover on your "
                   "planet map.#Hold " +
                   f.keyInventory() + " as shortcut to open the map";
            return true;
        case 46:
            *out = "You have unspent Skillpoints available!#You can open the inventory with " + f.keyInventory() + "#" +
                   "and then switch to the skills register.";
            return true;
        case 43: *out = "Use your Dash with " + f.keyDash() + " to reach the other side."; return true;
        // Both arms are plain literals, so the conditional yields a const char*, which cannot be
        // added to another literal; the CValue around the opening text makes the + possible.
        // Neither arm uses a fragment, whereas the first German arm names keyWeapon.
        case 32:
            *out = CValue("You have collected enough energy to level up!#Activate an uplink terminal ") +
                   (PadOrConsole() ? "by holding ç" : "by holding ç or W") + "#" +
                   "to open the attribute screen. Every improved attribute#" +
                   "increases your level and allows you to learn new abilities.";
            return true;
        case 30:
            *out = "You have unspent Skillpoints available!#Press " + f.keyInventory() +
                   " and switch to the skills tab.#" + "Unlock the Double Jump Ability first to discover new areas.";
            return true;
        // The key depends on gv_switch_os only: 1 gives keyShield, 0 gives keyJump. The German
        // case makes the same choice and has to stay in step.
        case 11:
            *out = "Activated uplinks allow you to improve your attributes with#energy. Improve a selected attribute "
                   "with " +
                   (Global(gv_switch_os).get() > CValue(0) ? f.keyShield() : f.keyJump()) + ".#" +
                   "The Energy counter on the top right turns blue as soon as you#" +
                   "have enough energy to level up.";
            return true;
        case 9:
            *out = "Use your PSI shield with " + f.keyShield() + " to avoid fall damage.#" +
                   "My sensors also show a hidden Acrophobia mod station in this Area.#" +
                   "When installed, it allows you to completely ignore fall damage for#" +
                   "a percentage of your collected energy.";
            return true;
        case 8:
            *out = "You've found a pipe that can be used as melee weapon.#Press " + f.keyFire() + " to hit.#" +
                   "Using your PSI makes you hit faster.#" + "Use it now to open the fence to your left.";
            return true;
        case 7:
            *out = "Look down & to pick up items. Open your inventory with " + f.keyInventory() + "#" +
                   "to equip the new upgrade you have found.";
            return true;
        case 2:
            *out = "The Headset allows you to use your PSI shield.#Hold " + f.keyShield() +
                   " to absorb most types of damage.#" + "The blue bar on your HUD indicates your remaining PSI.#" +
                   "Now proceed to the uplink terminal on the top of this building.";
            return true;
        case 1:
            *out = "Happy Birthday Clone V.4.N!#Please test your basic movement abilities and follow the arrows.#Hold " +
                   f.keyJump() + " to jump and grab the PSI headset.#" + "It will enhance your sight and unlock the Door!";
            return true;
        // Reached for ids whose text is a fixed row and for unknown ids alike. ScrTextEn tells
        // them apart by the row lookup that follows.
        default: return false;
    }
}
