// scr_text_de(id): the German text of an id: a text put together from the
// current control names and game state, a text chosen by a flag, or a fixed
// text; an id the table does not hold gives "NoString".
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/text/folder_names.h"
#include "game/text/text_fragments.h"
#include "game/text/text_rows.h"

namespace {

// Turns a text id into one German text per call. ScrTextDe resolves its argument to an integer and
// offers it to BuiltDe; when that declines, it looks in the fixed rows, so a case in BuiltDe wins
// over a row with the same id. BuiltDe reads globals and fragments at the moment of the call, so
// the same id can read differently after a change of controls or progress. PadOrConsole chooses
// between two wordings in cases 256 and 32. The two objects at the end register the script and its
// file-level function.
bool PadOrConsole() {
    // Either condition is enough: input 2 with console 0 gives true, and so does input 0 with
    // console 1, while input 0 with console 0 gives false. The first test is an equality, so input
    // 3 counts as false unless the console flag is above 0.
    return Global(gv_control_input).get() == CValue(2) || Global(gv_console).get() > CValue(0);
}

// The German texts put together from fragments or chosen by a flag.
bool BuiltDe(ScriptFrame& frame, int32_t id, TextFragments& f, CValue* out) {
    // A case sets *out before it returns true, and the default leaves *out as it was, so the
    // caller may use the text only after true. Only the fragments named in the chosen case are
    // asked for. A new case needs its own return, or control runs on into the next one and the
    // text is overwritten. The # signs are part of the strings and are passed on unchanged.
    switch (id) {
        // Two string literals cannot be added in C++, so a chain of + has to have a fragment among
        // its first two operands. Literals that stand side by side without a + are joined at
        // compile time instead.
        case 503:
            *out = "Nutze deinen Dash mit " + f.keyDash() + "#" +
                   "beim Durchqueren eines Dash-Portals für einen extra Schub.#" +
                   "Dash-Portale wirken nur in eine Richtung.";
            return true;
        case 488:
            *out = "Willkommen im Betaversum. Hier kannst du gescannte Objekte#materialisieren. Die Inventar-Taste "
                   "bringt dich direkt zur#Datenbank, wo du markierte Objekte zum Erzeugen wählst.#Halte " +
                   f.keyWeapon() + " um die Simulation zu starten / stoppen.";
            return true;
        // The 10 is plain text here and in 486 and 485, not read from any state, so these three
        // texts have to be edited by hand if the amount changes.
        case 487: *out = "10: Bauplan vereinfachen zu " + f.blueprintSimple(); return true;
        case 486: *out = "10: Bauplan verbessern zu " + f.blueprintUpgrade(); return true;
        // The count goes through text_string before it is joined, as the numbers in the other
        // cases do; key names are joined as they come.
        case 485:
            *out = "Mit mehr oder anderen Materialien kannst du unterwegs#bessere Heilgegenstände herstellen. Ich biete "
                   "Bauplan-Upgrades#im Tausch gegen 10 P-Zellen Typ B. Interesse?#Du besitzt zurzeit " +
                   text_string(frame, f.pcellCount()) + " P-Zellen Typ B.";
            return true;
        case 460:
            *out = "Mit jedem neuen Klon-Level bekommst du einen Skillpunkt.#Damit lernst du neue Fähigkeiten aus "
                   "4 Kategorien.#Mehrere Punkte in einer Kategorie schalten bessere Skills frei.#Öffne dein Inventar "
                   "mit " +
                   f.keyInventory() + " und wechsle zu den Fertigkeiten";
            return true;
        case 458:
            *out = "Halte " + f.keyWeapon() + " um jederzeit deinen Scanner auszurüsten.#" +
                   "Drücke erneut, um durch deine Waffen zu wechseln. Öffne jetzt#" + "dein Inventar mit " +
                   f.keyInventory() + " um die gesammelte Ausrüstung anzulegen";
            return true;
        // Only the first number is live: with gv_player_key at 2 the text ends in "2 von 4". The 4
        // is part of the literal.
        case 417:
            *out = "Ein weiterer Energiekern! Damit können wir Zugang zu#weiter entfernten Planeten erlangen. Wir "
                   "besitzen " +
                   text_string(frame, Global(gv_player_key).get()) + " von 4";
            return true;
        // Names one more than gv_healMax holds at the time of the call: a stored 3 reads "auf 4!".
        // The text therefore fits a caller that asks for it before the global is raised; asked for
        // afterwards, it would be one ahead.
        case 322:
            *out = "Heal Pod Limit erhöht auf " + text_string(frame, Global(gv_healMax).get() + CValue(1)) + "!";
            return true;
        case 308:
            *out = "Ok. Hier ist eine Übersicht meiner aktuellen Aufgaben:#Aufgabe 1: Van verteidigen#Aufgabe 2: "
                   "Energie sammeln#Aufgabe 3: " +
                   f.droneTask();
            return true;
        // Nothing is filled in here, so the text is the same on each call, while the English text
        // of this id names keyWeapon. A row with id 296 would not be reached, because the switch
        // is tried first.
        case 296:
            *out = "Sieht aus, als hätten wir eine Teilchen-Singularität gefunden!#Übertrage mit deinem Scanner "
                   "Energie darauf. Investierst du genug#Energie, wird das verborgene Objekt sichtbar.#Rüste dazu "
                   "den Scanner aus.";
            return true;
        case 292:
            *out = "Bewege deinen Klon mit " + f.keyMove() + ".#" +
                   "Erreiche das Terminal links von dir, vielleicht können wir es#" +
                   "benutzen. Finden wir heraus, warum wir hier gestrandet sind!!";
            return true;
        // The build distance is explained with keyDash, the fragment that the dash texts 503 and
        // 43 also use, so a change to that fragment shows up in all three.
        case 262:
            *out = "Sobald du mit deinem Scanner genug Daten gesammelt hast,#kannst du neue Objekte rekonstruieren "
                   "und bauen.#Platziere ein paar Blöcke, um den Ausgang links zu erreichen.#Die Bauentfernung "
                   "änderst du mit " +
                   f.keyDash();
            return true;
        case 261:
            *out = "Aktiviere dieses Terminal mit deinem Scanner!#Ziele mit " + f.keyAimStick() + " auf das Terminal.#" +
                   "Bleib nah am Zielobjekt, um den Scan abzuschließen.#" +
                   "Oben rechts in deiner Anzeige siehst du den Scanfortschritt.";
            return true;
        case 260:
            *out = "Springe mit " + f.keyJump() + " und springe in der Luft erneut#" +
                   "für einen Doppelsprung mit voller Kontrolle. Blaue Lichter an#" +
                   "deinen Schuhen zeigen deine verbleibenden Sprungladungen.#" +
                   "Psi Orbs können deinen Sprung-Booster aufladen und sogar überladen!";
            return true;
        case 258:
            *out = "Halte " + f.keyShield() + " um dein Psi Schild zu aktivieren.#" +
                   "Solange es aktiv ist, blockt es Schaden und verringert die Schwerkraft.#" +
                   "So kannst du auch den Wind nutzen, um höhere Bereiche zu erreichen.#" +
                   "Teste es und schieße dann auf den Knopf, um das Tor unten zu öffnen.";
            return true;
        // The two wordings need different fragments: the first names keyAim, keyFire and
        // keyAimStick, the second leaves out keyAim. The R key of the second is written into the
        // literal and does not come from the fragments.
        case 256:
            if (PadOrConsole())
                *out = "Ich habe ein Handbuch für deinen Host in der Datenbank gefunden.#Halte " + f.keyAim() +
                       " zum Zielen und drücke " + f.keyFire() + " zum Feuern.#" + "Du kannst auch manuell mit " +
                       f.keyAimStick() + " zielen.";
            else
                *out = "Ich habe ein Handbuch für deinen Host in der Datenbank gefunden.#Du kannst manuell mit " +
                       f.keyAimStick() + " zielen und schießen oder#" + f.keyFire() +
                       " halten und mit der R Taste die Zielhilfe umschalten.#" +
                       "Die Zielhilfe wirkt nur auf begrenzte Entfernung.";
            return true;
        case 255:
            *out = "Nutze dein Schild und halte dabei hoch oder runter,#um auf die andere Seite zu gleiten. "
                   "Gesammelte Orbs laden#deinen Doppelsprung auf und füllen etwas Psi nach.";
            return true;
        case 252:
            *out = "Um dieses Terminal zu hacken, halte ç und nutze " + f.keyJump() + "#" +
                   "um die Position des blauen Punkts zu ändern.#" +
                   "Wenn du allen roten Blöcken ausweichst, stellen wir eine Verbindung#" +
                   "her und entsperren alle verbundenen Geräte.";
            return true;
        case 250: *out = "Mit " + f.keyAimStick() + " feuerst du in jede Richtung."; return true;
        // A flag picks one of two whole labels. This id has no case in text_built_en, so in
        // English it is looked up in the rows.
        case 125: *out = Global(gv_switch_os).get() > CValue(0) ? "Rumble" : "Vibrat."; return true;
        case 120: *out = Global(gv_console).get() > CValue(0) ? "Steuerung" : "Gamepad"; return true;
        // With gv_player_died at 5 this reads "Nr4" and "G3". The counter is read once so that
        // both numbers come from the same value. The braces are needed because a later case label
        // may not jump past the initialisation of died in the same scope.
        case 89: {
            const CValue died = Global(gv_player_died).get();
            *out = "V.3.4.E (2187-9-4) ZEITPARADOXON#Ich bin es. Du. Ich meine wir. Ich bin V.3.4.E Nr" +
                   text_string(frame, died - CValue(1)) + "#" + "Eine versteckte Nachricht in meinem Speicher von G" +
                   text_string(frame, died - CValue(2)) + "#" +
                   "befahl mir, diese Nachricht für dich zu sichern: ES IST EINE SCHLEIFE!";
            return true;
        }
        // Same counter, other offsets: at 5 this reads "G4 an G5", and case 87 shows the 5 itself.
        // The three messages agree with each other only as long as these offsets are kept
        // together.
        case 88: {
            const CValue died = Global(gv_player_died).get();
            *out = "V.3.4.E (2186-8-1) NACHRICHT HINTERLASSEN#G" + text_string(frame, died - CValue(1)) + " an G" +
                   text_string(frame, died) + "#" +
                   "Mit diesem Terminal senden wir Nachrichten an unsere nächste Version#" +
                   "Wir glauben, das ist eine endlose Schleife.. Wir müssen hier raus!";
            return true;
        }
        case 87:
            *out = "V.3.4.E (2184-5-2) ERSTELLUNGSFEHLER#Der Erstellungsprozess des Klons V.3.4.E Nr. " +
                   text_string(frame, Global(gv_player_died).get()) + "#" +
                   "endete mit FEHLER 3512. Eine unerlaubte Speicheränderung wurde#" +
                   "im Basiscode gefunden. Säuberung empfohlen.#";
            return true;
        case 51: *out = "Benutzbare Gegenstände landen in deiner Schnellleiste unten links.#" + f.textQuickbar(); return true;
        case 50:
            *out = "Mit " + f.keyWeapon() + " wechselst du#zwischen deinen aktiven Waffentypen.#" +
                   "Nutze Nahkampfangriffe gegen nahe und zähe Gegner!";
            return true;
        case 47:
            *out = "Mit diesem Bereich sind 3 verschiedene Portale verbunden.#Jeden entdeckten Bereich trage ich in "
                   "deine Planetenkarte ein.#Halte " +
                   f.keyInventory() + " um die Karte direkt zu öffnen";
            return true;
        case 46:
            *out = "Du hast noch freie Skillpunkte!#Öffne das Inventar mit " + f.keyInventory() + "#" +
                   "und wechsle dann zu den Fertigkeiten.";
            return true;
        case 43: *out = "Nutze deinen Dash mit " + f.keyDash() + " um die andere Seite zu erreichen."; return true;
        // The opening literal is wrapped in CValue so that the first + has a class type to work
        // on, whatever the bracket yields. The second arm is wrapped too, to give the conditional
        // a type that fits the joined text of the first arm.
        case 32:
            *out = CValue("Du hast genug Energie für ein neues Level gesammelt!#Aktiviere ein Uplink Terminal ") +
                   (PadOrConsole() ? "und drücke " + f.keyWeapon() : CValue("durch gedrückt halten von ç or W")) + "#" +
                   "um die Attribute zu öffnen. Jedes verbesserte Attribut#" +
                   "erhöht dein Level und erlaubt dir neue Fähigkeiten zu lernen.";
            return true;
        case 30:
            *out = "Du hast noch freie Skillpunkte!#Drücke " + f.keyInventory() +
                   " und wechsle zu den Fertigkeiten.#" + "Schalte zuerst den Doppelsprung frei, um neue Bereiche zu entdecken.";
            return true;
        // gv_switch_os alone decides which key is named: above 0 it is keyShield, otherwise
        // keyJump. PadOrConsole is not asked, so a pad elsewhere still gets the keyJump name.
        case 11:
            *out = "Aktivierte Uplinks erlauben dir deine Attribute mit Energie#zu verbessern. Verbessere ein "
                   "gewähltes Attribut mit " +
                   (Global(gv_switch_os).get() > CValue(0) ? f.keyShield() : f.keyJump()) + ".#" +
                   "Der Energiezähler oben rechts wird blau, sobald du#" + "genug Energie für ein neues Level hast.";
            return true;
        case 9:
            *out = "Nutze dein PSI Schild mit " + f.keyShield() + " gegen Fallschaden.#" +
                   "Meine Sensoren zeigen hier auch eine versteckte Akrophobie-Mod-Station.#" +
                   "Eingebaut lässt sie dich Fallschaden völlig ignorieren, für#" +
                   "einen Teil deiner gesammelten Energie.";
            return true;
        case 8:
            *out = "Du hast ein Rohr gefunden, das als Nahkampfwaffe dient.#Drücke " + f.keyFire() +
                   " zum Zuschlagen.#" + "Dein PSI lässt dich schneller zuschlagen.#" +
                   "Öffne damit jetzt den Zaun zu deiner Linken.";
            return true;
        case 7:
            *out = "Schau nach unten, um Gegenstände aufzuheben. Öffne dein Inventar mit " + f.keyInventory() + "#" +
                   "um das gefundene Upgrade anzulegen.";
            return true;
        case 2:
            *out = "Das Headset erlaubt dir dein PSI Schild zu nutzen.#Halte " + f.keyShield() +
                   " um die meisten Schadensarten zu absorbieren.#" +
                   "Der blaue Balken deines HUD zeigt dein verbleibendes PSI.#" +
                   "Gehe nun zum Uplink Terminal auf dem Dach dieses Gebäudes.";
            return true;
        case 1:
            *out = "Alles Gute zum Geburtstag, Klon V.4.N!#Teste deine Bewegungen und folge den Pfeilen.#Halte " +
                   f.keyJump() + " um zu springen und das PSI Headset zu greifen.#" +
                   "Es verbessert deine Sicht und öffnet die Tür!";
            return true;
        // False means "not built here", not "unknown id": the caller goes on to the fixed rows.
        default: return false;
    }
}

// Each way out returns a text, so the caller never has to deal with an empty result: id 503 comes
// back from BuiltDe, while id 3 has no case there and goes on to the rows.
RValue ScrTextDe(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_text_de, self, other, argc, args);
    frame.line(1);
    // The flag is true here and false in the English script, and it has to match the language of
    // the sentences that the fragments are put into.
    TextFragments fragments(frame, true);
    frame.line(2);
    // The value of id counts only once text_id_resolve has returned true. On false the script ends
    // at once, so the starting 0 is not looked up as if it were an id.
    int32_t id = 0;
    if (!text_id_resolve(frame.arg(0), &id)) return frame.ret(CValue("NoString"));
    CValue text;
    // text is a local that is not read again, so it can be moved into the result.
    if (BuiltDe(frame, id, fragments, &text)) return frame.ret(std::move(text));
    // A null pointer stands for "no row" and is replaced before a CValue is made from it. The
    // caller cannot tell this case from an id that failed to resolve.
    const char* fixed = text_rows_find(text_rows_de(), id);
    return frame.ret(CValue(fixed ? fixed : "NoString"));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_text_de, self, other, argc, args);
    frame.line(1);
    // Makes the script available as a method value in a global. scr_text does not depend on this,
    // since it calls the script through fn_scr_text_de.
    Global(gv_scr_text_de) = Method_New(&ScrTextDe);
    return frame.ret();
}

// Nothing else in this file uses these two objects; their constructors run during static
// initialisation, and that is what makes the script and FileInit known under the name
// "scr_text_de".
GameScript g_script("scr_text_de", &ScrTextDe);
GameGlobalScript g_file("scr_text_de", 10, &FileInit);

}  // namespace
