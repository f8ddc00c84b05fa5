// Reading stage placement tables and generating their room files.
#include "tools/content/stage_table.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/content/stage_settings.h"

namespace content {
namespace {

// The layers and instances every generated stage room starts with. The
// controller (its inventory and pause menu), the fader and the stage-entry
// overlay draw over the stage's own instances, from a layer in front of theirs.
// The background's black fill lies behind every depth the game puts a thing
// at that is to be seen behind the instances (a woken terminal at 2000, the
// wrecks and stands at 1100 to 1700, the parallax layers from 2000).
struct StandardLayer {
    const char* name;
    int32_t depth;
    const char* kind;
};
// Written in this order near the head of every generated room. A layer line of the terrain with
// one of these names replaces the line in its place; one with a new name comes after them.
constexpr StandardLayer kStandardLayers[] = {{"Overlays", -100, "instances"},
                                             {"Instances", 0, "instances"},
                                             {"Blocks", 100, "instances"},
                                             {"Background", 10000, "background"},
                                             {"Glitch", 16000, "instances"}};
constexpr const char* kStandardInstances[] = {
    "instance o_control Overlays 0 0",
    "instance objJexGlitch Glitch 0 0",
    "instance o_ui_black Overlays -16 -16",
    "instance o_fx_darkness Overlays 0 0",
};
// These must be the objects of kStandardInstances: Stage_ParseTable refuses a row that places one
// of them, since the room would then hold it twice.
constexpr const char* kStandardObjects[] = {"o_control", "objJexGlitch", "o_ui_black", "o_fx_darkness"};

// The shadow-casting lights (obj_uls_light and its children): a room that
// places one gets the light controller, created before the room's own
// instances so that every light finds it, unless its table places one. Its
// colour and alpha are the room's shadow colour and strength.
constexpr const char* kShadowLights[] = {"obj_uls_light",  "obj_light_torch", "obj_light_lamp",
                                         "obj_light_move", "obj_light_mouse", "obj_light_player"};
constexpr const char kLightController[] = "obj_uls_controller";
constexpr const char kLightControllerInstance[] =
    "instance obj_uls_controller Instances 0 0 colour=4194304 alpha=0.6";

// The smallest stage room and the margin kept beyond the furthest point the code states.
constexpr int32_t kMinWidth = 1024, kMinHeight = 576, kMargin = 64, kRound = 16;
// The most a place is extended by (a cell's side, a margin, the rounding), so that
// sums of a place and these stay in 32 bits.
constexpr int32_t kLargestReach = 2 * kMargin;

// 1024 stays 1024, and 1025 gives 65 * 16 = 1040. The division truncates toward zero, so this
// rounds up for sizes from 0, which the smallest room size ensures.
int32_t RoundUp(int32_t v) { return (v + kRound - 1) / kRound * kRound; }

std::string FirstWord(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    return word;
}

// An object's name: letters, digits, '_' and the point's '@'.
bool IsName(const std::string& text) {
    for (char c : text)
        if (!std::isalnum(uint8_t(c)) && c != '_' && c != '@') return false;
    return !text.empty();
}

std::string SecondWord(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    // When the line has one word, the second read fails without touching the string, which would
    // still hold the first word. Once cleared, a bare "layer" gives an empty name instead of
    // "layer".
    word.clear();
    words >> word;
    return word;
}

// The place of the n-th cell of a grid starting at `start`, kept where a cell's
// far side still fits in 32 bits (a grid placed out of every room stays out).
int32_t CellPlace(int32_t start, int64_t n) {
    // The sum is taken in 64 bits and then clamped. A grid starting at 2147483600 would put cell
    // 10 at 2147483760, past 32 bits; it is held at INT32_MAX - 128 = 2147483519, so that adding a
    // cell's side and the rounding still fits.
    const int64_t place = int64_t(start) + n * 16;
    return int32_t(std::clamp<int64_t>(place, INT32_MIN, INT32_MAX - kLargestReach));
}

// Calls `cell` for every filled cell of the terrain's grids (letter, its
// top left corner); `other` for every line outside a grid.
template <class Cell, class Other>
void WalkTerrain(const std::string& terrain, Cell cell, Other other) {
    std::istringstream in(terrain);
    std::string line;
    int32_t number = 0;
    bool inGrid = false;
    int32_t left = 0, top = 0, row = 0;
    while (std::getline(in, line)) {
        ++number;
        // With the '\r' of a Windows line ending left on, "end" would not close the grid and the
        // '\r' would count as a filled cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inGrid) {
            if (line == "end") {
                inGrid = false;
                continue;
            }
            // Each line up to "end" is a row of cells, even a blank one or one that starts with
            // '#', and its characters stand 16 px apart. In a grid at 32, 64 the third character
            // of the second row lies at 32 + 2 * 16 = 64 and 64 + 1 * 16 = 80.
            for (size_t col = 0; col < line.size(); ++col)
                if (line[col] != '.' && line[col] != ' ')
                    cell(line[col], CellPlace(left, int64_t(col)), CellPlace(top, row), number);
            ++row;
            continue;
        }
        if (FirstWord(line) == "grid") {
            std::istringstream words(line);
            std::string word, layer, x, y;
            words >> word >> layer >> x >> y;
            // A place that cannot be read becomes 0, 0. The grid is entered all the same, so that
            // its rows are not handed to `other` as lines outside a grid.
            if (!Manifest_ParseInt(x, &left) || !Manifest_ParseInt(y, &top)) left = top = 0;  // the room parser reports it
            inGrid = true;
            row = 0;
            continue;
        }
        other(line, number);
    }
}

// The room names of a filter's value ("rm_a,rm_b"); false when one is not a name.
bool ParseRoomList(const std::string& value, std::vector<std::string>* rooms) {
    std::istringstream names(value);
    std::string name;
    while (std::getline(names, name, ','))
        if (IsName(name)) rooms->push_back(name);
        else return false;
    // getline gives nothing after a last comma, so "rm_a," would read like "rm_a" if the comma
    // itself were not looked for. An empty value leaves the list empty, and back() is then not
    // reached.
    return !rooms->empty() && value.back() != ',';
}

// A variable's name: a letter or '_', then letters, digits and '_'.
bool IsVariable(const std::string& text) {
    if (text.empty() || std::isdigit(uint8_t(text[0]))) return false;
    for (char c : text)
        if (!std::isalnum(uint8_t(c)) && c != '_') return false;
    return true;
}

// One statement of an option word (a part between ';'), run on `line`.
bool ParseStatement(const std::string& part, int32_t line, StageRow* row, std::string* why) {
    // Without a '=' the key is the whole part and the value is empty. The returns of the form
    // "*why = ..., false" use the comma operator: the message is stored and false is returned. The
    // row may be half filled by then; Stage_ParseTable leaves such a row out.
    const size_t eq = part.find('=');
    const std::string key = part.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : part.substr(eq + 1);
    StageStatement statement;
    statement.line = line;
    if (key == "target") {
        const size_t comma = value.find(',');
        if (comma == std::string::npos || !Manifest_ParseInt(value.substr(0, comma), &row->targetX) ||
            !Manifest_ParseInt(value.substr(comma + 1), &row->targetY))
            return *why = "option '" + part + "': a target is target=x,y in whole numbers", false;
        if (row->hasTarget) return *why = "option '" + part + "': a row has one target", false;
        row->hasTarget = true;
        // One target becomes two statements on the same code line, so the generator writes it like
        // other settings. push_back copies, which lets one object serve for both.
        statement.variable = "tarx";
        statement.value = std::to_string(row->targetX);
        row->statements.push_back(statement);
        statement.variable = "tary";
        statement.value = std::to_string(row->targetY);
        row->statements.push_back(statement);
        return true;
    }
    if (key == "from" || key == "notfrom") {
        std::vector<std::string>& rooms = key == "from" ? row->from : row->notFrom;
        // This test catches an empty value and a second use of the same option. For from=rm_a
        // followed by notfrom=rm_b the second list is still empty here, so that clash is found by
        // the test after the list has been filled.
        if (value.empty() || (!row->from.empty() && !row->notFrom.empty()) || !rooms.empty())
            return *why = "option '" + part + "': an arrival is kept either from some rooms or from all but some", false;
        if (!ParseRoomList(value, &rooms))
            return *why = "option '" + part + "': a filter names rooms, separated by commas", false;
        if (!row->from.empty() && !row->notFrom.empty())
            return *why = "option '" + part + "': an arrival is kept either from some rooms or from all but some", false;
        statement.kind = key == "from" ? StageStatementKind::From : StageStatementKind::NotFrom;
        statement.rooms = rooms;
        row->statements.push_back(statement);
        return true;
    }
    if (key == "hard") {
        int32_t level = 0;
        if (!Manifest_ParseInt(value, &level) || level < 0)
            return *why = "option '" + part + "': hard=<level> is a whole number from 0", false;
        statement.kind = StageStatementKind::HardMode;
        statement.value = value;
        row->statements.push_back(statement);
        return true;
    }
    // Both names would pass as plain settings below, so they have to be refused before that.
    // Stated as target=x,y they come as a pair and also fill targetX, targetY and hasTarget.
    if (key == "tarx" || key == "tary")
        return *why = "option '" + part + "': a teleporter's tarx and tary are stated as target=x,y", false;
    if (eq == std::string::npos || !IsVariable(key) || value.empty())
        return *why = "option '" + part + "': a setting is variable=value", false;
    statement.variable = key;
    statement.value = value;
    row->statements.push_back(statement);
    return true;
}

// The options that are not statements: written into the room file, or saying
// where the instance stands and which codes it has.
bool IsPlacementOption(const std::string& key) {
    // ParseRowOptions asks this twice: to pass an option on to the room file, and to refuse such a
    // key among the statements. A key listed here can therefore not name a setting.
    static const std::set<std::string> keys = {"layer",  "precreate", "create", "xscale",
                                               "yscale", "angle",     "colour", "alpha"};
    return keys.count(key) > 0;
}

// Words are split at white space, so a value cannot hold a space. The order of the tests matters:
// the last branch takes an unknown key as a setting, so forms such as code=2 or precreate=yes must
// be caught before it.
bool ParseRowOptions(const std::string& text, StageRow* row, std::string* why) {
    if (text.empty() || text == "-") return true;
    std::istringstream words(text);
    std::string option;
    int32_t line = 0;
    while (words >> option) {
        const size_t eq = option.find('=');
        const std::string key = option.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : option.substr(eq + 1);
        if (key == "layer" && !value.empty()) {
            row->layer = value;
        } else if (key == "precreate" && (value == "also" || value == "only")) {
            row->preCreate = value == "also" ? StagePreCreate::Also : StagePreCreate::Only;
        } else if (key == "create" || key == "precreate") {
            return *why = "option '" + option + "': the code number is the first field; precreate is also or only", false;
        } else if (option == "code=room") {
            row->ownCode = true;
        } else if (key == "code") {
            return *why = "option '" + option + "': code=room is the only code option", false;
        } else if (IsPlacementOption(key) && option.find(';') == std::string::npos) {
            // The option is parsed to check it. The parsed result is dropped, and the word itself
            // is copied into the room file.
            PlacedRow image;
            if (!Manifest_ParseInstanceOption(option, &image, why)) return false;
            row->imageOptions.push_back(option);
        } else {
            // A statement word: one line of the code, its statements split by ';'.
            ++line;
            std::istringstream parts(option);
            std::string part;
            int32_t count = 0;
            while (std::getline(parts, part, ';')) {
                ++count;
                // The branch above passes "angle=90;a=1" on because of its ';', and it is refused
                // here, as is "a=1;angle=90".
                if (IsPlacementOption(part.substr(0, part.find('='))))
                    return *why = "option '" + option + "': '" + part + "' is no statement", false;
                if (!ParseStatement(part, line, row, why)) return false;
            }
            // "a=1;" yields the single part a=1, so the closing ';' has to be looked for. An empty
            // part between two others fails in ParseStatement, because it has no variable.
            if (count == 0 || option.back() == ';') return *why = "option '" + option + "': an empty statement", false;
        }
    }
    return true;
}

// Writes a whole file through a temporary beside it, so that a failed write
// leaves the old file as it was.
bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    // The temporary lies in the same folder as the file, so the rename stays within one file
    // system.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // Binary mode keeps each '\n' as it is, so the file matches the generated text when it is
        // compared on the next run. The block ends before the rename so that the file is closed by
        // then; some systems refuse to rename an open file.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) return false;
    }
    // The calls that take an error_code report a failure through it instead of throwing. The
    // second code keeps the result of the removal apart from that of the rename, which is the one
    // returned.
    std::error_code error, ignored;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, ignored);
    return !error;
}

}  // namespace

// An object counts as its own descendant, and the comparison comes before the lookup, so even a
// name the map does not hold matches itself. The limit of 64 steps ends the walk when parents form
// a ring.
bool Stage_DescendsFrom(const std::map<std::string, const ObjectRow*>& objects, const std::string& object,
                        const std::string& ancestor) {
    std::string at = object;
    for (int depth = 0; depth < 64 && !at.empty(); ++depth) {
        if (at == ancestor) return true;
        const auto found = objects.find(at);
        if (found == objects.end()) return false;
        at = found->second->parent;
    }
    return false;
}

// A row with a problem is left out of the table, with one exception: a code number out of order is
// reported and its row kept. Either way the problem keeps Stage_GenerateRooms from writing files.
StageTable Stage_ParseTable(const std::string& file, const std::string& text, std::vector<std::string>* problems) {
    StageTable table;
    table.file = file;
    std::vector<int32_t> lines;
    const auto rows = Manifest_SplitTable(text, &lines);
    std::set<int32_t> numbers;
    int32_t lastNumber = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& r = rows[i];
        const std::string at = file + ":" + std::to_string(lines[i]) + ": ";
        if (r.size() < 5 || r.size() > 6) {
            problems->push_back(at + "a row is n, object, x, y, options and reason; this one has " +
                                std::to_string(r.size()) + " fields");
            continue;
        }
        StageRow row;
        row.line = lines[i];
        row.object = r[1];
        row.reason = r.size() > 5 && r[5] != "-" ? r[5] : "";
        std::string why;
        if (r[0] != "-" && (!Manifest_ParseInt(r[0], &row.number) || row.number < 0)) {
            problems->push_back(at + "code number '" + r[0] + "' is neither - nor a number from 0");
            continue;
        }
        if (row.object.empty() || row.object == "-") {
            problems->push_back(at + "no object");
            continue;
        }
        if (!IsName(row.object)) {
            problems->push_back(at + "object '" + row.object + "' is not a name");
            continue;
        }
        if (!Manifest_ParseInt(r[2], &row.x) || !Manifest_ParseInt(r[3], &row.y)) {
            problems->push_back(at + "x and y are whole numbers");
            continue;
        }
        if (!ParseRowOptions(r[4], &row, &why)) {
            problems->push_back(at + why);
            continue;
        }
        // A point widens the room in Stage_Generate and no instance is written for it, so a code
        // number or an option would have nothing to apply to.
        if (row.object == kStagePointObject && (row.number >= 0 || r[4] != "-")) {
            problems->push_back(at + "a point places nothing: it has no code number and no options");
            continue;
        }
        if (std::find(std::begin(kStandardObjects), std::end(kStandardObjects), row.object) != std::end(kStandardObjects)) {
            problems->push_back(at + row.object + " is placed by the generator in every stage room");
            continue;
        }
        if (row.preCreate != StagePreCreate::None && row.number < 0) {
            problems->push_back(at + "pre-create code needs a code number");
            continue;
        }
        if (row.number >= 0) {
            if (!numbers.insert(row.number).second) {
                problems->push_back(at + "code " + std::to_string(row.number) + " is placed twice");
                continue;
            }
            // With codes 1, 3 and 2 the 2 is reported against the 3. The maximum keeps 3 as the
            // mark, so a 4 after them is in order.
            if (row.number < lastNumber)
                problems->push_back(at + "code " + std::to_string(row.number) + " comes after code " +
                                    std::to_string(lastNumber) + " (codes are numbered in creation order)");
            lastNumber = std::max(lastNumber, row.number);
        }
        table.rows.push_back(row);
    }
    return table;
}

std::map<int32_t, StageTable> Stage_ReadTables(const std::string& folderText, std::vector<std::string>* problems) {
    std::map<int32_t, StageTable> tables;
    const std::filesystem::path folder = std::filesystem::path(folderText) / "stages";
    if (!std::filesystem::is_directory(folder)) return tables;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".tsv") files.push_back(entry.path());
        else if (ext != ".terrain" && ext != ".md")
            problems->push_back("stages/" + entry.path().filename().string() + ": neither a table (.tsv) nor a terrain");
    }
    // A directory is listed in no set order; sorting makes the problems come out in the same order
    // on each run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string name = "stages/" + path.filename().string();
        const std::string stem = path.stem().string();
        const size_t cut = stem.find('_');
        int32_t index = -1;
        // "12_rm_start" is cut at its first '_' into index 12 and room rm_start, whose own '_'
        // stays. Both parts come back in the name of the generated room file.
        if (cut == std::string::npos || !Manifest_ParseInt(stem.substr(0, cut), &index) || index < 0) {
            problems->push_back(name + ": name is not <index>_<room>.tsv");
            continue;
        }
        StageTable table = Stage_ParseTable(name, Manifest_ReadFile(path.string()), problems);
        table.roomIndex = index;
        table.roomName = stem.substr(cut + 1);
        std::filesystem::path terrain = path;
        terrain.replace_extension(".terrain");
        if (std::filesystem::exists(terrain)) {
            table.terrainFile = "stages/" + terrain.filename().string();
            table.terrain = Manifest_ReadFile(terrain.string());
        }
        tables[index] = std::move(table);
    }
    // A terrain without its table is left over from a renamed one.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".terrain") continue;
        std::filesystem::path table = entry.path();
        table.replace_extension(".tsv");
        if (!std::filesystem::exists(table))
            problems->push_back("stages/" + entry.path().filename().string() + ": no table " + table.filename().string());
    }
    return tables;
}

std::vector<StageCell> Stage_TerrainCells(const StageTable& table) {
    std::vector<StageCell> cells;
    WalkTerrain(
        table.terrain,
        [&](char letter, int32_t x, int32_t y, int32_t) {
            int32_t dx = 0, dy = 0;
            // A letter without an object gives no cell. The offsets dx and dy are not used: the
            // cell is recorded at its grid corner, not where an instance would stand.
            if (const char* object = Manifest_GridLetter(letter, &dx, &dy)) cells.push_back({x, y, object});
        },
        [](const std::string&, int32_t) {});
    return cells;
}

// The room text is put together as layers, standard instances, the terrain's grids and comments,
// the light controller if one is needed, and then the table's rows. Problems do not stop the work,
// so a caller has to look at them before it uses the result.
StageRoom Stage_Generate(const StageTable& table, std::vector<std::string>* problems) {
    StageRoom room;
    const std::string terrainName = table.terrainFile.empty() ? table.file : table.terrainFile;
    // The terrain as the room file reads it: its own problems, and no shared codes.
    std::vector<std::string> terrainProblems;
    Manifest_ParseRoom(terrainName, table.terrain, &terrainProblems);
    for (const std::string& p : terrainProblems) problems->push_back(p);
    std::vector<std::string> layers, body;
    for (const StandardLayer& l : kStandardLayers)
        layers.push_back(std::string("layer ") + l.name + " " + std::to_string(l.depth) + " " + l.kind);
    int32_t right = kMinWidth, bottom = kMinHeight;
    {
        // This pass sorts the terrain's lines into layers and body, and copies grid lines through
        // "end" unchanged. A line that fits neither is dropped here; the walk below reports it
        // with its line number.
        std::istringstream in(table.terrain);
        std::string line;
        bool inGrid = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string word = FirstWord(line);
            if (inGrid) {
                body.push_back(line);
                inGrid = line != "end";
            } else if (word == "grid") {
                body.push_back(line);
                inGrid = true;
            } else if (word == "layer") {
                const std::string name = SecondWord(line);
                auto same = std::find_if(layers.begin(), layers.end(),
                                         [&](const std::string& l) { return SecondWord(l) == name; });
                if (same != layers.end()) *same = line;
                else layers.push_back(line);
            } else if (word.empty() || word[0] == '#') {
                body.push_back(line);
            }
        }
    }
    WalkTerrain(
        table.terrain,
        [&](char letter, int32_t x, int32_t y, int32_t) {
            int32_t dx = 0, dy = 0;
            if (Manifest_GridLetter(letter, &dx, &dy) == nullptr) return;
            // The far side of the cell counts: a cell at x 1024 takes the room to 1040. Letters
            // without an object do not widen it.
            right = std::max(right, x + 16);
            bottom = std::max(bottom, y + 16);
        },
        [&](const std::string& line, int32_t number) {
            const std::string word = FirstWord(line);
            if (!word.empty() && word[0] != '#' && word != "layer")
                problems->push_back(terrainName + ":" + std::to_string(number) + ": a terrain holds grids and layers; '" +
                                    word + "' lines go in the table");
        });
    std::ostringstream out;
    out << "# Generated from " << table.file;
    if (!table.terrainFile.empty()) out << " and " << table.terrainFile;
    out << "; edit those and run vantor_content_data --rooms.\n";
    for (const std::string& l : layers) out << l << "\n";
    for (const char* i : kStandardInstances) out << i << "\n";
    for (const std::string& l : body) out << l << "\n";
    // Whole names are compared and parents are not followed, so a further child of obj_uls_light
    // needs its own entry in kShadowLights to bring in the controller.
    const auto places = [&](const char* object) {
        return std::any_of(table.rows.begin(), table.rows.end(), [&](const StageRow& row) { return row.object == object; });
    };
    if (std::any_of(std::begin(kShadowLights), std::end(kShadowLights), places) && !places(kLightController))
        out << "# the light controller of the room's shadow-casting lights, before them\n" << kLightControllerInstance << "\n";
    for (const StageRow& row : table.rows) {
        // A placed row stands inside the room; a point the code states keeps room around it.
        const int32_t margin = row.object == kStagePointObject ? kMargin : kRound;
        // The place is capped before the margin is added, so the sum stays in 32 bits. A placed
        // row at x 1500 gives 1516, rounded at the end to 1520; a point there gives 1564, rounded
        // to 1568. Negative places change nothing.
        right = std::max(right, std::min(row.x, INT32_MAX - kLargestReach) + margin);
        bottom = std::max(bottom, std::min(row.y, INT32_MAX - kLargestReach) + margin);
        if (row.object == kStagePointObject) continue;
        if (!row.reason.empty()) out << "# " << row.reason << "\n";
        out << "instance " << row.object << " " << row.layer << " " << row.x << " " << row.y;
        // A row without pre-create code writes create=, one with precreate=only writes precreate=,
        // and one with precreate=also writes both with the same number.
        if (row.number >= 0 && row.preCreate != StagePreCreate::Only) out << " create=" << row.number;
        if (row.number >= 0 && row.preCreate != StagePreCreate::None) out << " precreate=" << row.number;
        for (const std::string& option : row.imageOptions) out << " " << option;
        out << "\n";
    }
    room.text = out.str();
    room.width = RoundUp(right);
    room.height = RoundUp(bottom);
    return room;
}

// Text outside the rows to resize is copied as it stands, with or without a final line feed. A
// table whose sizes already fit therefore comes back equal, and Stage_GenerateRooms sees no
// change.
std::string Stage_SetRoomSizes(const std::string& roomsTable, const std::map<int32_t, StageRoom>& sizes) {
    std::string out;
    size_t start = 0;
    while (start < roomsTable.size()) {
        size_t end = roomsTable.find('\n', start);
        const bool last = end == std::string::npos;
        std::string line = roomsTable.substr(start, last ? std::string::npos : end - start);
        start = last ? roomsTable.size() : end + 1;
        if (!line.empty() && line[0] != '#') {
            std::vector<std::string> fields;
            size_t from = 0;
            for (;;) {
                const size_t tab = line.find('\t', from);
                fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
                if (tab == std::string::npos) break;
                from = tab + 1;
            }
            int32_t index = -1;
            // Field 0 is the room index, field 3 the width and field 4 the height. A row with
            // fewer than five fields, an unreadable index or a room without a stage table is left
            // alone.
            const auto size = fields.size() > 4 && Manifest_ParseInt(fields[0], &index) ? sizes.find(index) : sizes.end();
            if (size != sizes.end()) {
                fields[3] = std::to_string(size->second.width);
                fields[4] = std::to_string(size->second.height);
                line.clear();
                for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
            }
        }
        out += line;
        if (!last) out += "\n";
    }
    return out;
}

// With `write` false the files stay untouched and each difference is returned as a problem. With
// `write` true the files that differ are replaced, and the problems then returned are failed
// writes.
std::vector<std::string> Stage_GenerateRooms(const std::string& folderText, bool write) {
    std::vector<std::string> problems;
    const std::filesystem::path folder(folderText);
    const std::map<int32_t, StageTable> tables = Stage_ReadTables(folderText, &problems);
    std::map<int32_t, StageRoom> rooms;
    for (const auto& [index, table] : tables) rooms[index] = Stage_Generate(table, &problems);
    const std::string settings =
        Stage_GenerateSettings(tables, Stage_ReadSettingKinds(folderText, &problems), &problems);
    // Every text but the room sizes is generated before the first file is touched, so a problem in
    // one table leaves the files of the others as they were too.
    if (!problems.empty()) return problems;
    const std::string hint = "; run vantor_content_data --rooms " + folderText;
    for (const auto& [index, room] : rooms) {
        const std::string name = "rooms/" + std::to_string(index) + "_" + tables.at(index).roomName + ".room";
        const std::filesystem::path path = folder / name;
        // A file that already matches is not written again and keeps its time stamp. A failed
        // write is noted and the loop goes on with the next room.
        if (Manifest_ReadFile(path.string()) == room.text) continue;
        if (!write) {
            problems.push_back(name + " is not what " + tables.at(index).file + " generates" + hint);
            continue;
        }
        if (!WriteWhole(path, room.text)) problems.push_back("cannot write " + path.string());
    }
    // The stage units' table, beside the game's code when the content folder has it.
    const std::filesystem::path settingsPath = folder / kStageSettingsTable;
    if (std::filesystem::is_directory(settingsPath.parent_path()) && Manifest_ReadFile(settingsPath.string()) != settings) {
        if (!write) problems.push_back(std::string(kStageSettingsTable).substr(3) + " is not what the stage tables generate" + hint);
        else if (!WriteWhole(settingsPath, settings)) problems.push_back("cannot write " + settingsPath.string());
    }
    const std::filesystem::path roomsPath = folder / "rooms.tsv";
    const std::string before = Manifest_ReadFile(roomsPath.string());
    const std::string after = Stage_SetRoomSizes(before, rooms);
    if (after != before) {
        if (!write) {
            problems.push_back("rooms.tsv does not carry the sizes the stage tables give" + hint);
        } else {
            if (!WriteWhole(roomsPath, after)) problems.push_back("cannot write " + roomsPath.string());
        }
    }
    return problems;
}

}  // namespace content
