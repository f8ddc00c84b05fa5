// The stage tables' statements: the kinds of the variables they set, their
// lint, and the generated table of the stage units.
#include "tools/content/stage_settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "tools/content/stage_table.h"

namespace content {
namespace {

// OfKind, KindArticle and ValueText each branch on these same words, so a kind added here needs a
// branch in all three. Without one, OfKind refuses its values, KindArticle calls it a sound and
// ValueText reads it as a number.
const std::set<std::string> kKinds = {"number", "room", "object", "sound", "text"};
// The variables of target=x,y: whole numbers on a teleporter, checked with the ways in.
const StageSettingKind kTargetKind = {"number", {}, 0};

// ParseStatement turns target=x,y into two settings with these names, already parsed as whole
// numbers. The lint therefore passes over them, and the generator gives them kTargetKind instead
// of looking for a row in the kinds.
bool IsTarget(const std::string& variable) { return variable == "tarx" || variable == "tary"; }

// The generated table writes a variable as &v_<name>, so the name must fit into a C++ identifier.
// The cast to uint8_t is needed because isdigit and isalnum are undefined for negative char
// values.
bool IsIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(uint8_t(text[0]))) return false;
    for (char c : text)
        if (!std::isalnum(uint8_t(c)) && c != '_') return false;
    return true;
}

// The kind of a variable `object` takes (its own or a parent's), or null.
const StageSettingKind* KindFor(const StageSettingKinds& kinds, const std::map<std::string, const ObjectRow*>& objects,
                                const std::string& object, const std::string& variable) {
    // Null covers two cases: no row lists the variable, or a row does but the object is neither
    // one of its takers nor a descendant of one.
    const auto found = kinds.find(variable);
    if (found == kinds.end()) return nullptr;
    for (const std::string& taker : found->second.objects)
        if (Stage_DescendsFrom(objects, object, taker)) return &found->second;
    return nullptr;
}

// Whether `value` is a value of `kind`, by the manifest's names.
bool OfKind(const Manifest& m, const std::string& kind, const std::string& value) {
    int32_t number = 0;
    if (kind == "number") return Manifest_ParseInt(value, &number);
    // A text number is parsed like any other number and must then be 0 or more: "-3" is a number
    // but not a text.
    if (kind == "text") return Manifest_ParseInt(value, &number) && number >= 0;
    if (kind == "room")
        return std::any_of(m.rooms.begin(), m.rooms.end(), [&](const RoomRow& r) { return r.name == value; });
    if (kind == "object")
        return std::any_of(m.objects.begin(), m.objects.end(), [&](const ObjectRow& o) { return o.name == value; });
    if (kind == "sound")
        return std::any_of(m.sounds.begin(), m.sounds.end(), [&](const SoundRow& s) { return s.name == value; });
    return false;
}

const char* KindArticle(const std::string& kind) {
    if (kind == "number") return "a whole number";
    if (kind == "text") return "a text number";
    if (kind == "room") return "a room of rooms.tsv";
    if (kind == "object") return "an object of objects.tsv";
    return "a sound of sounds.tsv";
}

// The C++ value of a setting: a number, or the asset constant of a name.
std::string ValueText(const std::string& kind, const std::string& value) {
    // A name becomes a qualified constant: the room rm_a gives rm::rm_a. Numbers and texts are
    // parsed and printed again, so the table gets plain digits instead of the row's own spelling.
    if (kind == "room") return "rm::" + value;
    if (kind == "object") return "obj::" + value;
    if (kind == "sound") return "snd::" + value;
    int32_t number = 0;
    Manifest_ParseInt(value, &number);
    return std::to_string(number);
}

}  // namespace

StageSettingKinds Stage_ParseSettingKinds(const std::string& file, const std::string& text,
                                          std::vector<std::string>* problems) {
    StageSettingKinds kinds;
    std::vector<int32_t> lines;
    const auto rows = Manifest_SplitTable(text, &lines);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& r = rows[i];
        const std::string at = file + ":" + std::to_string(lines[i]) + ": ";
        // Each failed check drops the row and goes on to the next, so a row gives at most one
        // problem and the good rows after it are still read.
        if (r.size() != 3) {
            problems->push_back(at + "a row is variable, kind and objects; this one has " + std::to_string(r.size()) +
                                " fields");
            continue;
        }
        if (!IsIdentifier(r[0])) {
            problems->push_back(at + "variable '" + r[0] + "' is not a name");
            continue;
        }
        if (kKinds.count(r[1]) == 0) {
            problems->push_back(at + "kind '" + r[1] + "' is none of number, room, object, sound, text");
            continue;
        }
        StageSettingKind kind;
        kind.kind = r[1];
        kind.line = lines[i];
        std::istringstream names(r[2]);
        std::string name;
        bool named = true;
        while (std::getline(names, name, ',')) {
            named = named && IsIdentifier(name);
            kind.objects.push_back(name);
        }
        // getline gives no piece after a final comma: "a,b," yields a and b just as "a,b" does, so
        // the last character is looked at too. An empty piece in the middle, as in "a,,b", fails
        // IsIdentifier. The empty test must come before back(), which may not be called on an
        // empty string.
        if (!named || kind.objects.empty() || r[2].back() == ',') {
            problems->push_back(at + "the objects are names separated by commas");
            continue;
        }
        // emplace keeps the first row when a variable comes again.
        if (!kinds.emplace(r[0], kind).second) problems->push_back(at + "variable '" + r[0] + "' is listed twice");
    }
    return kinds;
}

StageSettingKinds Stage_ReadSettingKinds(const std::string& folder, std::vector<std::string>* problems) {
    const std::filesystem::path path = std::filesystem::path(folder) / "stage_settings.tsv";
    if (!std::filesystem::exists(path)) return {};
    return Stage_ParseSettingKinds("stage_settings.tsv", Manifest_ReadFile(path.string()), problems);
}

bool Stage_GeneratesCode(const StageRow& row) { return row.number >= 0 && !row.ownCode && !row.statements.empty(); }

void Stage_CheckSettings(const Manifest& m, std::vector<std::string>* out) {
    std::map<std::string, const ObjectRow*> objects;
    for (const ObjectRow& o : m.objects) objects.emplace(o.name, &o);
    std::set<std::string> rooms;
    for (const RoomRow& r : m.rooms) rooms.insert(r.name);
    for (const auto& [variable, kind] : m.stageSettings)
        for (const std::string& object : kind.objects)
            if (objects.count(object) == 0)
                out->push_back("stage_settings.tsv:" + std::to_string(kind.line) + ": " + variable + ": no object " +
                               object);
    for (const auto& [index, table] : m.stages) {
        for (const StageRow& row : table.rows) {
            if (row.statements.empty()) continue;
            const std::string at = table.file + ":" + std::to_string(row.line) + ": ";
            if (row.number < 0) {
                out->push_back(at + "settings and filters are a code's: the row has no code number");
                continue;
            }
            // The generator writes one unit for a row, marked either create or pre-create, so a
            // row with both codes cannot be expressed in its table.
            if (Stage_GeneratesCode(row) && row.preCreate == StagePreCreate::Also)
                out->push_back(at + "a row with a pre-create code as well gives both in the room file (code=room)");
            for (const StageStatement& s : row.statements) {
                if (s.kind == StageStatementKind::From || s.kind == StageStatementKind::NotFrom) {
                    // An arrival's rooms are checked with the ways in.
                    for (const std::string& room : s.rooms)
                        if (rooms.count(room) == 0 && row.object != kStageArrivalObject)
                            out->push_back(at + "the filter names no room " + room);
                    continue;
                }
                // A hard=<level> and the two target numbers were checked when ParseStatement read
                // them, which leaves the named settings to match with a kind.
                if (s.kind != StageStatementKind::Set || IsTarget(s.variable)) continue;
                const StageSettingKind* kind = KindFor(m.stageSettings, objects, row.object, s.variable);
                if (kind == nullptr) {
                    out->push_back(at + row.object + " takes no setting '" + s.variable +
                                   "' (stage_settings.tsv lists the variables each object takes)");
                    continue;
                }
                if (!OfKind(m, kind->kind, s.value))
                    out->push_back(at + "'" + s.variable + "=" + s.value + "': " + s.variable + " takes " +
                                   KindArticle(kind->kind));
            }
        }
    }
}

// Three arrays are built side by side and joined by index: a unit holds its first statement and
// their count, a filter holds its first room and their count. If the first row states
// from=rm_a,rm_b and then speed=3, its steps are a From with 0 and 2 and a Set with 3, and its
// unit gets 0 and 2. The next unit starts at 2.
std::string Stage_GenerateSettings(const std::map<int32_t, StageTable>& tables, const StageSettingKinds& kinds,
                                   std::vector<std::string>* problems) {
    std::ostringstream rooms, steps, units;
    int32_t roomCount = 0, stepCount = 0, unitCount = 0;
    // The map gives the tables by room index, so the same tables always give the same text.
    // Stage_GenerateRooms needs that to compare the text with the file on disk.
    for (const auto& [index, table] : tables) {
        bool named = false;
        for (const StageRow& row : table.rows) {
            if (!Stage_GeneratesCode(row)) continue;
            if (!named) steps << "    // " << table.file << "\n";
            named = true;
            const int32_t first = stepCount;
            for (const StageStatement& s : row.statements) {
                // The kind is found by the variable alone; whether the object takes it is left to
                // Stage_CheckSettings. Filters and hard modes have no kind, so null is a problem
                // for a Set alone, and a Set that gets past the test has a kind for the last
                // branch to read.
                const auto found = kinds.find(s.variable);
                const StageSettingKind* kind = IsTarget(s.variable) ? &kTargetKind
                                               : found == kinds.end() ? nullptr
                                                                      : &found->second;
                if (s.kind == StageStatementKind::Set && kind == nullptr) {
                    problems->push_back(table.file + ":" + std::to_string(row.line) + ": stage_settings.tsv has no '" +
                                        s.variable + "'");
                    // The skipped statement is not counted, so stepCount stays equal to the number
                    // of steps written.
                    continue;
                }
                steps << "    {" << s.line << ", ";
                if (s.kind == StageStatementKind::From || s.kind == StageStatementKind::NotFrom) {
                    // roomCount is written before this filter's rooms are added, which makes it
                    // the index of the first of them.
                    steps << (s.kind == StageStatementKind::From ? "StageStep::From" : "StageStep::NotFrom")
                          << ", nullptr, " << roomCount << ", " << s.rooms.size() << "},\n";
                    for (const std::string& room : s.rooms) {
                        rooms << "    rm::" << room << ",\n";
                        ++roomCount;
                    }
                } else if (s.kind == StageStatementKind::HardMode) {
                    steps << "StageStep::HardMode, nullptr, " << ValueText("number", s.value) << ", 0},\n";
                } else {
                    steps << (kind->kind == "text" ? "StageStep::Text" : "StageStep::Set") << ", &v_" << s.variable << ", "
                          << ValueText(kind->kind, s.value) << ", 0},\n";
                }
                ++stepCount;
            }
            // Room rm_a with code 4 gives the code name tsk_RoomCC_rm_a_4_Create, or
            // tsk_RoomCC_rm_a_4_PreCreate when the row has precreate=only.
            const bool pre = row.preCreate == StagePreCreate::Only;
            units << "    {\"" << table.roomName << "\", " << row.number << ", " << (pre ? "true" : "false")
                  << ", \"tsk_RoomCC_" << table.roomName << "_" << row.number << (pre ? "_PreCreate" : "_Create") << "\", "
                  << first << ", " << stepCount - first << "},\n";
            ++unitCount;
        }
    }
    // C++ has no arrays of length 0, so an empty list gets one placeholder row. A reader has to go
    // by kStageSettingUnitCount, which is then 0, and not by the array's length.
    std::ostringstream out;
    out << "// Generated from the stage tables (content/stages/*.tsv) by vantor_content_data --rooms; edit the\n"
           "// tables and run it again. The settings and filters of the stage units whose code the tables\n"
           "// give, which game/levels/common/stage_settings.cpp registers and runs.\n"
           "\n"
           "// The rooms of the entry filters.\n"
           "constexpr int32_t kStageFilterRooms[] = {\n"
        << (roomCount ? rooms.str() : "    -1,\n")
        << "};\n"
           "// Each unit's statements in order: line, what, variable, value (a filter: its first room), rooms.\n"
           "constexpr StageSettingStep kStageSettingSteps[] = {\n"
        << (stepCount ? steps.str() : "    {0, StageStep::Set, nullptr, 0, 0},\n")
        << "};\n"
           "// The units: room, code number, pre-create, code name, first statement, statements.\n"
           "constexpr StageSettingUnit kStageSettingUnits[] = {\n"
        << (unitCount ? units.str() : "    {\"\", 0, false, \"\", 0, 0},\n")
        << "};\n"
           "constexpr size_t kStageSettingUnitCount = "
        << unitCount << ";\n";
    return out.str();
}

}  // namespace content
