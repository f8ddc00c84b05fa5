// Writes the game's name headers and the table of their slots:
//   vantor_game_names <game folder> <content folder> <output folder>
// <output>/game/builtin_names.h declares a name slot for every builtin
// function (fn_<name>) and builtin variable (b_<name>) of the engine's binding
// tables.
// <output>/game/<folder>/folder_names.h, one for every folder of the game's
// code, declares the slots the files of that folder name: the game's scripts
// (a script slot) and the content manifest's extension functions (fn_<name>),
// the global variables (gv_<name>, read and written as Global(gv_<name>)), and
// the instance variables listed in the folder's instance_variables.txt
// (v_<name>, one name a line, # starts a comment). A v_ handle no list names
// is declared nowhere, so a misspelt one fails to compile.
// The folder's header also gives each frame its files name (fr_<name>, the
// frame of the code named <name>) its id: every folder has blocks of
// kFrameIdBlock ids of its own, in folder order, so a frame added to one
// folder changes no other folder's ids. A frame named by its text in a game
// file (ScriptFrame frame("<name>", ...)) is a problem: tools/refactor/
// frame_ids.py names such frames by their id.
// <output>/game/game_names.cpp defines them, constant-initialised, and lists
// the function slots, the global variable slots and the listed instance
// variable slots in three tables that the link record takes
// (GameCode_LinkTable), and the frames' texts by id (added to the engine's
// frame names at start-up, GameCode_FrameNames). Only the function slots some game file names are
// defined: a name no file names costs nothing, and one the scan missed fails
// to link. Each file is rewritten only when its text changes, so a folder
// whose names stay the same keeps its header's time and nothing that
// includes it is built again.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/frame_names.h"
#include "engine/code/function_table.h"
#include "engine/host/builtin_registry.h"
#include "engine/room/builtin_variable_registration.h"

namespace {

bool IsIdentifier(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes `text` unless the file already holds it; false on a write error.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    if (std::filesystem::exists(path) && ReadFile(path) == text) return true;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "vantor_game_names: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

std::set<std::string> BuiltinFunctions() {
    InitTSKFunctions();
    std::set<std::string> names;
    for (int32_t i = 0; i < Function_Count(); ++i) {
        const char* name = nullptr;
        if (Function_GetInfo(i, &name, nullptr, nullptr) && name != nullptr && IsIdentifier(name)) names.insert(name);
    }
    return names;
}

std::set<std::string> BuiltinVariables() {
    BuiltinVariable_RegisterAll();
    std::set<std::string> names;
    for (int32_t i = 0; i < BuiltinVariable_GetCount(); ++i) {
        const char* name = BuiltinVariable_GetName(i);
        if (name != nullptr && IsIdentifier(name)) names.insert(name);
    }
    return names;
}

// The extension functions: the second field of each row of extensions.tsv.
std::set<std::string> ExtensionFunctions(const std::filesystem::path& content) {
    std::set<std::string> names;
    std::istringstream lines(ReadFile(content / "extensions.tsv"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string index, name;
        if (std::getline(fields, index, '\t') && std::getline(fields, name, '\t') && IsIdentifier(name))
            names.insert(name);
    }
    return names;
}

// The names the files of one folder name.
struct FolderNames {
    std::set<std::string> functions;  // every fn_<name> a file names
    std::set<std::string> globals;    // every gv_<name> a file names
    std::set<std::string> frames;     // every fr_<name> a file names
    std::set<std::string> variables;  // the folder's instance_variables.txt
};

struct GameScan {
    std::set<std::string> scripts;    // registered by GameScript x("name", ...)
    std::set<std::string> functions;  // every fn_<name> a file names
    std::set<std::string> globals;    // every gv_<name> a file names
    std::set<std::string> variables;  // every name of an instance_variables.txt
    // By folder, relative to the game folder ("" for the game folder itself).
    std::map<std::string, FolderNames> folders;
    std::map<std::string, std::string> frameFolders;  // each fr_<name> and the folder naming it
    std::vector<std::string> problems;  // bad lines of the variable lists, frames named by text
    bool includesShared = false;        // some file includes game/global_names.h or game/script_names.h
};

const char* const kVariableList = "instance_variables.txt";
// Ids a folder's frames take from a block of their own.
constexpr uint32_t kFrameIdBlock = 512;

// The folder of a game file, relative to the game folder, with '/' separators.
std::string FolderOf(const std::filesystem::path& game, const std::filesystem::path& file) {
    const std::string folder = file.parent_path().lexically_relative(game).generic_string();
    return folder == "." ? std::string() : folder;
}

// Reads a folder's list of instance variables: one name a line, blank lines
// and # comments skipped. A name that is no identifier, or that starts with
// '_' (its handle would hold a reserved "__"), is a problem.
void ReadVariableList(const std::filesystem::path& list, FolderNames* folder, GameScan* scan) {
    std::istringstream lines(ReadFile(list));
    int32_t number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const std::string name = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
        if (!IsIdentifier(name) || name[0] == '_') {
            scan->problems.push_back(list.generic_string() + ":" + std::to_string(number) +
                                     ": not an instance variable name: " + name);
            continue;
        }
        folder->variables.insert(name);
        scan->variables.insert(name);
    }
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifier starting at `at`.
std::string WordAt(const std::string& text, size_t at) {
    size_t end = at;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    return text.substr(at, end - at);
}

// A problem for each frame a file names by the text of a whole name,
// `ScriptFrame <frame>("<name>",`: the game's frames take their ids. A name
// made of pieces (a macro's) is computed, as one held in a variable is.
void FindFramesNamedByText(const std::filesystem::path& file, const std::string& text, GameScan* scan) {
    const std::string type = "ScriptFrame ";
    for (size_t at = text.find(type); at != std::string::npos; at = text.find(type, at + 1)) {
        if (at > 0 && IsWordChar(text[at - 1])) continue;
        const size_t variable = at + type.size();
        const size_t open = variable + WordAt(text, variable).size();
        if (open == variable || text.compare(open, 2, "(\"") != 0) continue;
        const std::string name = WordAt(text, open + 2);
        size_t after = open + 2 + name.size();
        if (name.empty() || text.compare(after, 1, "\"") != 0) continue;
        after = text.find_first_not_of(" \t\n", after + 1);
        if (after == std::string::npos || text[after] != ',') continue;
        const int64_t line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        scan->problems.push_back(file.generic_string() + ":" + std::to_string(line) + ": the frame " + name +
                                 " is named by its text; python3 tools/refactor/frame_ids.py gives it its id");
    }
}

// A plain text scan (no regular expressions: the build runs this on every
// change of a game file).
GameScan ScanGame(const std::filesystem::path& folder) {
    GameScan scan;
    std::filesystem::path game = folder.lexically_normal();
    if (!game.has_filename()) game = game.parent_path();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        if (extension == ".cpp" || extension == ".h") files.push_back(entry.path());
        if (entry.path().filename() == kVariableList)
            ReadVariableList(entry.path(), &scan.folders[FolderOf(game, entry.path())], &scan);
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string text = ReadFile(file);
        FolderNames& folder = scan.folders[FolderOf(game, file)];
        if (text.find("#include \"game/global_names.h\"") != std::string::npos ||
            text.find("#include \"game/script_names.h\"") != std::string::npos)
            scan.includesShared = true;
        // GameScript <handle>("<name>"
        const std::string registration = "GameScript ";
        for (size_t at = text.find(registration); at != std::string::npos; at = text.find(registration, at + 1)) {
            if (at > 0 && IsWordChar(text[at - 1])) continue;
            const size_t handle = at + registration.size();
            const size_t open = handle + WordAt(text, handle).size();
            if (open == handle || text.compare(open, 2, "(\"") != 0) continue;
            const std::string name = WordAt(text, open + 2);
            if (!name.empty() && text.compare(open + 2 + name.size(), 1, "\"") == 0) scan.scripts.insert(name);
        }
        for (size_t at = text.find("fn_"); at != std::string::npos; at = text.find("fn_", at + 1)) {
            if (at > 0 && IsWordChar(text[at - 1])) continue;
            const std::string name = WordAt(text, at + 3);
            if (!IsIdentifier(name)) continue;
            scan.functions.insert(name);
            folder.functions.insert(name);
        }
        for (size_t at = text.find("gv_"); at != std::string::npos; at = text.find("gv_", at + 1)) {
            if (at > 0 && IsWordChar(text[at - 1])) continue;
            const std::string name = WordAt(text, at + 3);
            if (!IsIdentifier(name)) continue;
            scan.globals.insert(name);
            folder.globals.insert(name);
        }
        const std::string folderName = FolderOf(game, file);
        for (size_t at = text.find("fr_"); at != std::string::npos; at = text.find("fr_", at + 1)) {
            if (at > 0 && IsWordChar(text[at - 1])) continue;
            const std::string name = WordAt(text, at + 3);
            if (!IsIdentifier(name)) continue;
            folder.frames.insert(name);
            const auto [named, added] = scan.frameFolders.emplace(name, folderName);
            if (!added && named->second != folderName)
                scan.problems.push_back(file.generic_string() + ": fr_" + name + " is named in game/" + named->second +
                                        " too: a frame's code lies in one folder");
        }
        FindFramesNamedByText(file, text, &scan);
    }
    return scan;
}

const char* const kHeaderEnd = "\n";

// The id of every frame: each folder, in folder order, takes as many blocks
// of kFrameIdBlock ids as its frames need (one at least, so that a folder's
// first frame moves no other folder's ids), its frames in name order. False
// with a problem when the ids run into the programs' own.
bool AssignFrameIds(const GameScan& scan, std::map<std::string, uint32_t>* ids, std::string* problem) {
    uint32_t next = 1;
    for (const auto& [folder, names] : scan.folders) {
        uint32_t id = next;
        for (const std::string& name : names.frames) ids->emplace(name, id++);
        const size_t blocks = std::max<size_t>(1, (names.frames.size() + kFrameIdBlock - 1) / kFrameIdBlock);
        next += static_cast<uint32_t>(blocks * kFrameIdBlock);
        if (id > kFrameIdProgramFirst) {
            *problem = "the frame ids of game/" + folder + " pass " + std::to_string(kFrameIdProgramFirst) +
                       ", where the programs' own begin: make kFrameIdBlock smaller";
            return false;
        }
    }
    return true;
}

std::string BuiltinHeader(const std::set<std::string>& functions, const std::set<std::string>& variables) {
    std::string out =
        "// Name slots of the engine's builtin functions (fn_<name>) and builtin variables\n"
        "// (b_<name>), generated from its binding tables; defined in game_names.cpp.\n"
        "#pragma once\n\n#include \"engine/code/link_record.h\"\n#include \"engine/code/script_api.h\"\n\n";
    for (const std::string& name : functions) out += "extern NameSlot fn_" + name + ";\n";
    out += "\n";
    for (const std::string& name : variables) out += "extern const BuiltinName b_" + name + ";\n";
    return out + kHeaderEnd;
}

// The slot type of a name: the game's own scripts take script slots.
const char* SlotType(const std::set<std::string>& gameScripts, const std::string& name) {
    return gameScripts.count(name) != 0 ? "ScriptNameSlot" : "NameSlot";
}

// The one header of every script slot and the one of every global of the
// files not yet moved onto their folder's header.
std::string ScriptHeader(const std::set<std::string>& scripts, const std::set<std::string>& gameScripts) {
    std::string out =
        "// Name slots of the game's scripts and extension functions (fn_<name>), generated\n"
        "// from the game's script registrations and the content manifest; defined in\n"
        "// game_names.cpp.\n"
        "#pragma once\n\n#include \"engine/code/link_record.h\"\n\n";
    for (const std::string& name : scripts)
        out += std::string("extern ") + SlotType(gameScripts, name) + " fn_" + name + ";\n";
    return out + kHeaderEnd;
}

std::string GlobalHeader(const std::set<std::string>& globals) {
    std::string out =
        "// Name slots of the game's global variables (gv_<name>, used as Global(gv_<name>)),\n"
        "// generated from the names the game's code uses; defined in game_names.cpp.\n"
        "#pragma once\n\n#include \"engine/code/link_record.h\"\n\n";
    for (const std::string& name : globals) out += "extern NameSlot gv_" + name + ";\n";
    return out + kHeaderEnd;
}

// The header of one folder: the script and extension slots, the globals and
// the listed instance variables its files name, and its frames' ids.
std::string FolderHeader(const std::string& folder, const FolderNames& names, const std::set<std::string>& scripts,
                         const std::set<std::string>& gameScripts, const std::map<std::string, uint32_t>& frameIds) {
    const std::string path = folder.empty() ? "game" : "game/" + folder;
    std::string out =
        "// Name slots the code of " + path + "/ names: the game's scripts and extension\n"
        "// functions (fn_<name>), the global variables (gv_<name>, used as Global(gv_<name>))\n"
        "// and the instance variables of " + path + "/" + kVariableList + " (v_<name>),\n"
        "// defined in game_names.cpp, and the ids of its frames (fr_<name>, the frame of the\n"
        "// code named <name>); generated by tools/vantor_game_names.cpp.\n"
        "#pragma once\n\n#include \"engine/code/frame_names.h\"\n#include \"engine/code/link_record.h\"\n"
        "#include \"game/core/game_code.h\"\n\n";
    for (const std::string& name : names.functions)
        if (scripts.count(name) != 0) out += std::string("extern ") + SlotType(gameScripts, name) + " fn_" + name + ";\n";
    for (const std::string& name : names.globals) out += "extern NameSlot gv_" + name + ";\n";
    for (const std::string& name : names.variables) out += "extern GameVariable v_" + name + ";\n";
    if (!names.frames.empty()) out += "\n";
    for (const std::string& name : names.frames)
        out += "inline constexpr FrameId fr_" + name + "{" + std::to_string(frameIds.at(name)) + "};\n";
    return out + kHeaderEnd;
}

std::string FolderHeaderPath(const std::string& folder) {
    return folder.empty() ? "game/folder_names.h" : "game/" + folder + "/folder_names.h";
}

std::string Definitions(const std::set<std::string>& used, const std::set<std::string>& gameScripts,
                        const std::set<std::string>& variables, const GameScan& scan,
                        const std::map<std::string, uint32_t>& frameIds) {
    const std::set<std::string>& globals = scan.globals;
    std::string out =
        "// Definitions of the shared name slots the game's code names, and the tables of\n"
        "// function, global variable and instance variable slots the game's link record takes.\n"
        "#include \"game/builtin_names.h\"\n#include \"game/core/game_code.h\"\n";
    for (const auto& [folder, names] : scan.folders)
        if (!names.functions.empty() || !names.globals.empty() || !names.variables.empty() || !names.frames.empty())
            out += "#include \"" + FolderHeaderPath(folder) + "\"\n";
    out += "\n";
    for (const std::string& name : used) {
        const std::string slot = "{\"" + name + "\", 0}";
        out += std::string("constinit ") + SlotType(gameScripts, name) + " fn_" + name +
               (gameScripts.count(name) != 0 ? "{" + slot + "}" : slot) + ";\n";
    }
    out += "\n";
    for (const std::string& name : variables)
        out += "constinit const BuiltinName b_" + name + "(\"" + name + "\");\n";
    out += "\n";
    for (const std::string& name : globals) out += "constinit NameSlot gv_" + name + "{\"" + name + "\", -1};\n";
    out += "\n";
    for (const std::string& name : scan.variables)
        out += "constinit GameVariable v_" + name + "{\"" + name + "\", GameVariable::Listed{}};\n";
    out += "\nnamespace {\nNameSlot* const kFunctionSlots[] = {\n";
    for (const std::string& name : used) out += "    &fn_" + name + ",\n";
    out += "    nullptr,\n};\nNameSlot* const kGlobalSlots[] = {\n";
    for (const std::string& name : globals) out += "    &gv_" + name + ",\n";
    out += "    nullptr,\n};\nNameSlot* const kVariableSlots[] = {\n";
    for (const std::string& name : scan.variables) out += "    &v_" + name + ",\n";
    out += "    nullptr,\n};\n";
    std::vector<std::pair<uint32_t, std::string>> frames;
    for (const auto& [name, id] : frameIds) frames.emplace_back(id, name);
    std::sort(frames.begin(), frames.end());
    out += "// The frames' texts by id, sorted by id.\nconstexpr FrameName kFrameNames[] = {\n";
    for (const auto& [id, name] : frames) out += "    {fr_" + name + ".value, \"" + name + "\"},\n";
    out += "    {0, nullptr},\n};\n"
           "constexpr size_t kFrameNameCount = sizeof kFrameNames / sizeof kFrameNames[0] - 1;\n"
           "const bool g_frameNamesAdded = FrameNames_Add(kFrameNames, kFrameNameCount);\n"
           "}  // namespace\n\n";
    out += "GameFrameNames GameCode_FrameNames() { return GameFrameNames{kFrameNames, kFrameNameCount, g_frameNamesAdded}; }\n\n";
    out += "const GameSharedSlots& GameCode_SharedFunctionSlots() {\n"
           "    static constexpr GameSharedSlots kSlots{kFunctionSlots, sizeof kFunctionSlots / sizeof kFunctionSlots[0] - 1};\n"
           "    return kSlots;\n}\n\n"
           "const GameSharedSlots& GameCode_SharedGlobalSlots() {\n"
           "    static constexpr GameSharedSlots kSlots{kGlobalSlots, sizeof kGlobalSlots / sizeof kGlobalSlots[0] - 1};\n"
           "    return kSlots;\n}\n\n"
           "const GameSharedSlots& GameCode_SharedVariableSlots() {\n"
           "    static constexpr GameSharedSlots kSlots{kVariableSlots, sizeof kVariableSlots / sizeof kVariableSlots[0] - 1};\n"
           "    return kSlots;\n}\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vantor_game_names <game folder> <content folder> <output folder>\n");
        return 2;
    }
    const std::filesystem::path output(argv[3]);
    std::set<std::string> builtins = BuiltinFunctions();
    const std::set<std::string> variables = BuiltinVariables();
    const GameScan scan = ScanGame(argv[1]);
    std::set<std::string> scripts = scan.scripts;
    for (const std::string& name : ExtensionFunctions(argv[2])) scripts.insert(name);
    // A script of a builtin's name is the one a call finds: its slot is the script's.
    for (const std::string& name : scripts) builtins.erase(name);
    std::set<std::string> used;
    for (const std::string& name : scan.functions)
        if (builtins.count(name) != 0 || scripts.count(name) != 0) used.insert(name);
    std::map<std::string, uint32_t> frameIds;
    std::string frameProblem;
    if (!AssignFrameIds(scan, &frameIds, &frameProblem)) {
        std::fprintf(stderr, "vantor_game_names: %s\n", frameProblem.c_str());
        return 1;
    }
    if (!scan.problems.empty()) {
        for (const std::string& problem : scan.problems) std::fprintf(stderr, "vantor_game_names: %s\n", problem.c_str());
        return 1;
    }
    bool written = WriteIfChanged(output / "game/builtin_names.h", BuiltinHeader(builtins, variables));
    for (const auto& [folder, names] : scan.folders)
        written = written && WriteIfChanged(output / FolderHeaderPath(folder),
                                            FolderHeader(folder, names, scripts, scan.scripts, frameIds));
    written = written &&
              WriteIfChanged(output / "game/game_names.cpp", Definitions(used, scan.scripts, variables, scan, frameIds));
    // The headers of every script and every global are written only while a
    // file not yet moved onto its folder's header includes them
    // (tools/refactor/folder_names.py moves them); else they are removed, so
    // an include of them fails to compile rather than reading a stale copy.
    if (scan.includesShared) {
        written = written && WriteIfChanged(output / "game/script_names.h", ScriptHeader(scripts, scan.scripts)) &&
                  WriteIfChanged(output / "game/global_names.h", GlobalHeader(scan.globals));
    } else {
        std::error_code ignored;
        std::filesystem::remove(output / "game/global_names.h", ignored);
        std::filesystem::remove(output / "game/script_names.h", ignored);
    }
    return written ? 0 : 1;
}
