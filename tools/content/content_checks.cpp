// Manifest lint and the code-against-data checks.
#include "tools/content/content_checks.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

#include "tools/content/interface_art.h"
#include "tools/content/intro_art.h"
#include "tools/content/placeholder_art.h"

namespace content {
namespace {

// Checks a loaded manifest in two passes that return their findings as text lines, one per
// problem, and go on after a finding instead of stopping. The lint looks at the tables on their
// own and against each other: names, indices, parents, room files, stated facts and boss arenas.
// The code check then matches the code table against objects, rooms and placed instances in both
// directions. Helpers share no state beyond the list they append to, and rows are joined by name
// or by index through small lookups built on the spot.
const char* const kSnakeObject = "objEnemySnake";
const char* const kCreatorObject = "o_player_creator";
const char* const kExitObject = "o_stage_exit";
// A side creator (one with creation code) stands at least this far from every
// exit, so the player it brings in never arrives touching one.
constexpr double kCreatorExitDistance = 64;

// Letters, digits and underscores, not starting with a digit; an empty name fails. The casts to
// uint8_t matter because the cctype functions are undefined for negative char values.
bool IsIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(uint8_t(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(uint8_t(c)) && c != '_') return false;
    return true;
}

// Unique indices (0 or more) and unique identifier names of one table.
template <class Row>
void CheckTable(const char* table, const std::vector<Row>& rows, std::vector<std::string>* out) {
    // An insert that reports false means the value was there already, so a duplicate is reported
    // at its second and later rows, not at the first. The tests are independent: one row can yield
    // several lines.
    std::set<int32_t> indices;
    std::set<std::string> names;
    for (const Row& row : rows) {
        const std::string what = std::string(table) + " " + std::to_string(row.index) + " '" + row.name + "'";
        if (row.index < 0) out->push_back(what + ": negative index");
        if (!indices.insert(row.index).second) out->push_back(what + ": index used twice");
        if (!names.insert(row.name).second) out->push_back(what + ": name used twice");
        if (!IsIdentifier(row.name)) out->push_back(what + ": name is not an identifier");
    }
}

template <class Row>
std::map<std::string, const Row*> ByName(const std::vector<Row>& rows) {
    // The map points into the given vector, so it must not outlive the rows, and they must not be
    // changed while it is in use. Where a name occurs twice the first row wins; the duplicate
    // itself is reported by CheckTable.
    std::map<std::string, const Row*> map;
    for (const Row& row : rows) map.emplace(row.name, &row);
    return map;
}

bool IsStage(const RoomRow& room) { return room.kind == "stage"; }

const std::set<std::string> kRoomKinds = {"startup", "menu", "stage", "story", "other"};
// Kinds matched as whole words. Other sprite kinds are accepted in Content_Lint by asking the art
// code whether it knows them.
const std::set<std::string> kSpriteKinds = {"shape", "block", "black", "glyph", "digits", "nomask"};
// Objects that walk the rooms and must survive each room change.
const std::set<std::string> kRoomWalkers = {"objRoomTest"};
// Frames of a pixel-font glyph sprite.
constexpr int32_t kGlyphFrames = 73;

void CheckSideCreators(const RoomLayout& layout, std::vector<std::string>* out) {
    for (const PlacedRow& creator : layout.instances) {
        // Code number 0 is a real number, so only a negative one means that the creator has no
        // creation code.
        if (creator.object != kCreatorObject || creator.createCode < 0) continue;
        for (const PlacedRow& exit : layout.instances) {
            if (exit.object != kExitObject) continue;
            const double dx = creator.x - exit.x, dy = creator.y - exit.y;
            // Compares squares, which spares the root. Exactly 64 apart passes (4096 is not below
            // 4096), while 45 by 45 is reported, as 4050 is.
            if (dx * dx + dy * dy < kCreatorExitDistance * kCreatorExitDistance)
                out->push_back(layout.file + ":" + std::to_string(creator.line) +
                               ": a side creator stands within 64 px of the exit at line " + std::to_string(exit.line));
        }
    }
}

void CheckRooms(const Manifest& m, std::vector<std::string>* out) {
    // Built once for the whole manifest, since each room looks its placed names up in them.
    const auto objects = ByName(m.objects);
    const auto sprites = ByName(m.sprites);
    const auto sequences = ByName(m.sequences);
    for (const RoomRow& room : m.rooms) {
        const std::string what = "room " + std::to_string(room.index) + " '" + room.name + "'";
        if (!kRoomKinds.count(room.kind)) out->push_back(what + ": unknown kind '" + room.kind + "'");
        if (room.width < 1 || room.height < 1) out->push_back(what + ": size must be positive");
        if (IsStage(room) && (room.width > kStageSideLimit || room.height > kStageSideLimit))
            out->push_back(what + ": a stage room is at most 8192 pixels on a side");
        // Layouts are keyed by room index. Without one there is nothing more to check for this
        // room, hence the continue below.
        const auto found = m.layouts.find(room.index);
        if (found == m.layouts.end()) {
            out->push_back(what + ": no room file rooms/" + std::to_string(room.index) + "_" + room.name + ".room");
            continue;
        }
        const RoomLayout& layout = found->second;
        // The index and the name must both match: room 13 called rmA expects rooms/13_rmA.room, so
        // a rename in the table has to rename the file too.
        if (layout.file != "rooms/" + std::to_string(room.index) + "_" + room.name + ".room")
            out->push_back(what + ": room file " + layout.file + " does not carry the room's name");
        // Filled completely before sequences and instances are checked, because both look their
        // layers up here. For a repeated name the first layer is the one they are checked against.
        std::map<std::string, const LayerRow*> layers;
        for (const LayerRow& layer : layout.layers) {
            if (!layers.emplace(layer.name, &layer).second) out->push_back(what + ": layer " + layer.name + " twice");
            if (layer.name.find("Compatibility_") != std::string::npos)
                out->push_back(what + ": layer name " + layer.name + " contains Compatibility_");
            if (layer.depth > kLayerDepthLimit || layer.depth < -kLayerDepthLimit)
                out->push_back(what + ": layer " + layer.name + " depth beyond 10^9");
            if (layer.kind != "instances" && layer.kind != "background" && layer.kind != "assets")
                out->push_back(what + ": layer " + layer.name + " has unknown kind " + layer.kind);
            // Only background layers may name a sprite; an empty name means that none is drawn.
            // The missing sprite is looked for only once the layer kind is right, so one mistake
            // gives one line.
            if (!layer.sprite.empty() && layer.kind != "background")
                out->push_back(what + ": layer " + layer.name + " is no background layer and draws no sprite");
            else if (!layer.sprite.empty() && !sprites.count(layer.sprite))
                out->push_back(what + ": layer " + layer.name + " draws no sprite " + layer.sprite);
        }
        for (const PlacedSequenceRow& placed : layout.sequences) {
            const std::string at = layout.file + ":" + std::to_string(placed.line) + ": ";
            const auto layer = layers.find(placed.layer);
            if (!sequences.count(placed.sequence)) out->push_back(at + "no sequence " + placed.sequence);
            if (layer == layers.end()) out->push_back(at + "no layer " + placed.layer);
            else if (layer->second->kind != "assets") out->push_back(at + "layer " + placed.layer + " holds no sequences");
        }
        // Tallied over the instances and judged after the loop, except for snakes, which are
        // reported when the second one turns up; a third adds no further line.
        int controls = 0, blacks = 0, darkness = 0, snakes = 0;
        for (size_t i = 0; i < layout.instances.size(); ++i) {
            const PlacedRow& placed = layout.instances[i];
            const std::string at = layout.file + ":" + std::to_string(placed.line) + ": ";
            const auto object = objects.find(placed.object);
            // Object 0 stands for "none" where the game's code keeps 0 for no
            // instance, so no room may place it.
            if (room.index != 0 && object != objects.end() && object->second->index == 0)
                out->push_back(at + "object 0 is a placeholder that no room places");
            // The snake's segments share one global train per room.
            if (placed.object == kSnakeObject && ++snakes == 2)
                out->push_back(at + "a room holds at most one " + kSnakeObject);
            // Unknown objects and layers are reported but do not end the checks for this instance,
            // so each later use of either iterator tests for end first.
            const auto layer = layers.find(placed.layer);
            if (object == objects.end()) out->push_back(at + "no object " + placed.object);
            if (layer == layers.end()) out->push_back(at + "no layer " + placed.layer);
            else if (layer->second->kind != "instances") out->push_back(at + "layer " + placed.layer + " holds no instances");
            // Room 0 is left out of the object 0 test above, and this one limits it to its single
            // kind of object instead.
            if (room.index == 0 && placed.object != kInitObject)
                out->push_back(at + "the start-up room holds only " + kInitObject);
            if (placed.object == kControlObject) {
                ++controls;
                // The position is the index in the layout's instance list, across all layers.
                // Placing anything ahead of this object in the list triggers the message.
                if (i != 0) out->push_back(at + kControlObject + " must be the first placed instance");
                if (object != objects.end() && object->second->persistent)
                    out->push_back(at + kControlObject + " must not be persistent");
            }
            if (placed.object == kBlackObject) ++blacks;
            if (placed.object == kDarknessObject) {
                ++darkness;
                // Both the object and its layer have to be visible. A missing layer counts as
                // visible, as it has its own message already; a missing object does not.
                const bool shown = object != objects.end() && object->second->visible &&
                                   (layer == layers.end() || layer->second->visible);
                if (!shown) out->push_back(at + kDarknessObject + " must be visible");
            }
        }
        CheckSideCreators(layout, out);
        // The start-up room stops here, so the control, black and darkness counts below do not
        // apply to it.
        if (room.index == 0) {
            if (layout.instances.size() != 1) out->push_back(what + ": the start-up room holds exactly one o_init");
            continue;
        }
        if (controls != 1) out->push_back(what + ": needs exactly one " + kControlObject + ", has " + std::to_string(controls));
        if (blacks != 1) out->push_back(what + ": needs exactly one " + kBlackObject + ", has " + std::to_string(blacks));
        // Only stages and the menu room are held to this count; in other kinds of room any number
        // of darkness objects passes.
        if ((IsStage(room) || room.name == kMenuRoom) && darkness != 1)
            out->push_back(what + ": needs exactly one " + kDarknessObject + ", has " + std::to_string(darkness));
    }
    // The opposite direction: a room file whose index has no row in the room table would otherwise
    // go unnoticed, since the loop above starts from the rows.
    for (const auto& [index, layout] : m.layouts) {
        bool known = false;
        for (const RoomRow& room : m.rooms) known = known || room.index == index;
        if (!known) out->push_back(layout.file + ": no room " + std::to_string(index) + " in rooms.tsv");
    }
}

void CheckObjects(const Manifest& m, std::vector<std::string>* out) {
    const auto objects = ByName(m.objects);
    const auto sprites = ByName(m.sprites);
    for (const ObjectRow& o : m.objects) {
        const std::string what = "object " + std::to_string(o.index) + " '" + o.name + "'";
        // Sprite and mask are optional, with an empty name meaning none.
        if (!o.sprite.empty() && !sprites.count(o.sprite)) out->push_back(what + ": no sprite " + o.sprite);
        if (!o.mask.empty() && !sprites.count(o.mask)) out->push_back(what + ": no mask sprite " + o.mask);
        if (kRoomWalkers.count(o.name) && !o.persistent) out->push_back(what + ": a room walker must be persistent");
        // Parents exist and the chain ends.
        std::set<std::string> seen = {o.name};
        // The walk goes up by name until an empty parent. Since seen starts with the object
        // itself, an object that is its own parent is caught on the first step. With A under B, B
        // under C and C under B, the walk from A reports a loop at B.
        for (std::string parent = o.parent; !parent.empty();) {
            const auto found = objects.find(parent);
            if (found == objects.end()) {
                out->push_back(what + ": no parent " + parent);
                break;
            }
            // Without this stop a loop in the parents would keep the walk going for ever.
            if (!seen.insert(parent).second) {
                out->push_back(what + ": parent chain loops at " + parent);
                break;
            }
            parent = found->second->parent;
        }
    }
}

template <class Row>
const Row* AtIndex(const std::vector<Row>& rows, int32_t index) {
    // Returns the first row with that index, as a pointer into the table, or null when there is
    // none.
    for (const Row& row : rows)
        if (row.index == index) return &row;
    return nullptr;
}

// The name a table holds at an index; false when the kind is unknown.
bool NameAt(const Manifest& m, const std::string& kind, int32_t index, std::string* name) {
    // Generic because each table has its own row type. It returns true even when no row has the
    // index and leaves the name empty then, so that false is kept for an unknown kind.
    auto take = [&](const auto& rows) {
        const auto* row = AtIndex(rows, index);
        *name = row ? row->name : std::string();
        return true;
    };
    if (kind == "object") return take(m.objects);
    if (kind == "room") return take(m.rooms);
    if (kind == "sprite") return take(m.sprites);
    if (kind == "sound") return take(m.sounds);
    if (kind == "font") return take(m.fonts);
    if (kind == "path") return take(m.paths);
    if (kind == "sequence") return take(m.sequences);
    return false;
}

// Every stated index holds its stated name; every stated parent is the
// object's parent.
void CheckStated(const Manifest& m, std::vector<std::string>* out) {
    for (const StatedRow& s : m.stated) {
        const std::string at = "stated.tsv:" + std::to_string(s.line) + ": ";
        // Handled ahead of NameAt, which does not know this kind. Here the index is the child's
        // and the name is the parent's, whereas for the other kinds both belong to the same row.
        if (s.kind == "parent") {
            const ObjectRow* child = AtIndex(m.objects, s.index);
            if (child == nullptr) out->push_back(at + "no object " + std::to_string(s.index) + " to have parent " + s.name);
            else if (child->parent != s.name)
                out->push_back(at + "object " + std::to_string(s.index) + " '" + child->name + "' has parent '" +
                               child->parent + "', stated '" + s.name + "' (" + s.where + ")");
            continue;
        }
        std::string name;
        if (!NameAt(m, s.kind, s.index, &name)) {
            out->push_back(at + "unknown kind '" + s.kind + "'");
            continue;
        }
        // An index without a row arrives as an empty name, so it differs from the stated one and
        // is printed as (no row).
        if (name != s.name)
            out->push_back(at + s.kind + " " + std::to_string(s.index) + " is '" + (name.empty() ? "(no row)" : name) +
                           "', stated '" + s.name + "' (" + s.where + ")");
    }
}

// Two boss arenas the boss scripts rely on. The Enigma boss ends its
// retreat once fewer than 3 enemies live, so its four saw blades (object 592)
// must not descend from the enemy parent (object 192); and the rotating boss
// of the Road Hunter (room 13) drops until it meets object 598, which must lie
// along the floor across its drop strip, x 128 to 520.
void CheckBossArenas(const Manifest& m, std::vector<std::string>* out) {
    const ObjectRow* blade = AtIndex(m.objects, 592);
    const ObjectRow* enemy = AtIndex(m.objects, 192);
    // If either object is absent the check is skipped without a message.
    if (blade && enemy) {
        const auto objects = ByName(m.objects);
        // Ends the walk on a looping parent chain. The loop itself is reported by CheckObjects, so
        // nothing is said about it here.
        std::set<std::string> seen;
        for (std::string parent = blade->parent; !parent.empty() && seen.insert(parent).second;) {
            if (parent == enemy->name) {
                out->push_back("object 592 '" + blade->name + "': the Enigma's saw blades must not be enemies (" +
                               enemy->name + ")");
                break;
            }
            // A parent that does not exist becomes an empty name, which ends the loop; that too is
            // reported elsewhere.
            const auto found = objects.find(parent);
            parent = found == objects.end() ? std::string() : found->second->parent;
        }
    }
    const ObjectRow* landing = AtIndex(m.objects, 598);
    const auto layout = m.layouts.find(13);
    if (landing && layout != m.layouts.end()) {
        // Each landing instance covers kGridCell columns from its x, its own column included. A
        // set lets instances overlap or come in any order.
        std::set<int32_t> covered;
        for (const PlacedRow& p : layout->second.instances)
            if (p.object == landing->name)
                for (int32_t x = p.x; x < p.x + kGridCell; ++x) covered.insert(x);
        // Looks at columns 128 to 519, as 520 is exclusive. Only the first gap is reported,
        // because one missing instance would otherwise give a line for each of its columns.
        for (int32_t x = 128; x < 520; ++x)
            if (!covered.count(x)) {
                out->push_back(layout->second.file + ": the rotating boss's drop strip needs " + landing->name +
                               " across x 128-520, none at x " + std::to_string(x));
                break;
            }
    }
}

}  // namespace

std::vector<std::string> Content_Lint(const Manifest& m) {
    // Starts with a copy of the problems the manifest already carries, so these come ahead of the
    // lint's own.
    std::vector<std::string> out = m.problems;
    CheckTable("object", m.objects, &out);
    CheckTable("room", m.rooms, &out);
    CheckTable("sprite", m.sprites, &out);
    CheckTable("sound", m.sounds, &out);
    CheckTable("font", m.fonts, &out);
    CheckTable("path", m.paths, &out);
    CheckTable("extension function", m.extensions, &out);
    CheckTable("sequence", m.sequences, &out);
    for (const SequenceRow& row : m.sequences) {
        // The moment script and the picture are both optional. The script is only checked for its
        // form, not for whether it exists, while the picture must be the name of a sprite row.
        if (!row.momentScript.empty() && !IsIdentifier(row.momentScript))
            out.push_back("sequence " + std::to_string(row.index) + " '" + row.name + "': moment script '" +
                          row.momentScript + "' is not an identifier");
        if (!row.picture.empty() &&
            std::none_of(m.sprites.begin(), m.sprites.end(), [&](const SpriteRow& s) { return s.name == row.picture; }))
            out.push_back("sequence " + std::to_string(row.index) + " '" + row.name + "': picture '" + row.picture +
                          "' is not a sprite");
    }
    // Shaders are held in a map and CheckTable takes a vector, so the rows are copied out first.
    // The index it tests is the one in the row, not the map key.
    std::vector<ShaderRow> shaders;
    for (const auto& [index, shader] : m.shaders) shaders.push_back(shader);
    CheckTable("shader", shaders, &out);
    CheckObjects(m, &out);
    CheckRooms(m, &out);
    CheckStated(m, &out);
    CheckBossArenas(m, &out);
    Content_CheckStages(m, &out);
    for (const SpriteRow& s : m.sprites) {
        const std::string what = "sprite " + std::to_string(s.index) + " '" + s.name + "'";
        // Needed only because Art_FlatColours writes its colours somewhere; the lint uses just its
        // answer.
        std::vector<uint32_t> flat;
        if (!kSpriteKinds.count(s.kind) && !Art_FlatColours(s.kind, &flat) && !Art_IsInterfaceKind(s.kind) &&
            !Art_IsIntroKind(s.kind))
            out.push_back(what + ": unknown kind '" + s.kind + "'");
        if (s.kind == "glyph" && s.frames != kGlyphFrames) out.push_back(what + ": a glyph sprite has 73 frames");
    }
    for (const SoundRow& s : m.sounds)
        if (s.kind != "effect" && s.kind != "music")
            out.push_back("sound " + std::to_string(s.index) + " '" + s.name + "': kind is effect or music");
    return out;
}

std::vector<std::string> Content_CheckCode(const Manifest& m, const std::vector<CodeItem>& code) {
    std::vector<std::string> out;
    const auto objects = ByName(m.objects);
    const auto rooms = ByName(m.rooms);
    // Points into the code vector passed in; for a repeated name the first entry counts.
    std::map<std::string, const CodeItem*> byName;
    for (const CodeItem& item : code) byName.emplace(item.name, &item);
    // Instance code the room files use.
    std::set<std::string> usedInstanceCode;
    // This loop has to finish before the one over the code table, which uses the collected names
    // to find instance code that nothing runs.
    for (const RoomRow& room : m.rooms) {
        const auto layout = m.layouts.find(room.index);
        if (layout == m.layouts.end()) continue;
        for (const PlacedRow& placed : layout->second.instances) {
            // An instance can have two codes, numbered independently. A negative number means
            // none, and 0 is valid.
            for (const bool pre : {false, true}) {
                const int32_t number = pre ? placed.preCreateCode : placed.createCode;
                if (number < 0) continue;
                // Number 3 in room rmA becomes tsk_RoomCC_rmA_3_Create, or
                // tsk_RoomCC_rmA_3_PreCreate for the code that runs before creation.
                const std::string name = CodeItem_InstanceCodeName(room.name, number, pre);
                const auto item = byName.find(name);
                const std::string at = layout->second.file + ":" + std::to_string(placed.line) + ": ";
                // The order of the tests matters: a name is marked as used only after it is found
                // and has the right kind. The failed insert at the end is what shows a second
                // instance with the same code.
                if (item == byName.end()) out.push_back(at + "no compiled function " + name);
                else if (item->second->kind != CodeItemKind::InstanceCreation)
                    out.push_back(at + name + " is not instance code");
                else if (!usedInstanceCode.insert(name).second)
                    out.push_back(at + name + " is used by two placed instances");
            }
        }
    }
    // Now from the code towards the data: an entry whose object, room or instance is missing would
    // never be run by it.
    for (const CodeItem& item : code) {
        switch (item.kind) {
            case CodeItemKind::ObjectEvent:
                if (!objects.count(item.object)) out.push_back(item.name + ": no object " + item.object + " runs it");
                break;
            case CodeItemKind::RoomCreation:
                if (!rooms.count(item.owner)) out.push_back(item.name + ": no room " + item.owner + " runs it");
                break;
            case CodeItemKind::InstanceCreation:
                // An instance entry counts as used only under its exact name, so the create and
                // pre-create codes of one number are judged separately.
                if (!usedInstanceCode.count(item.name)) out.push_back(item.name + ": no placed instance runs it");
                break;
            // Scripts hang on no object, room or instance, so there is nothing to match them with.
            case CodeItemKind::Script:
            case CodeItemKind::GlobalScript:
                break;
        }
    }
    return out;
}

}  // namespace content
