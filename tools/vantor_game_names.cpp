// Writes the game's shared name headers and the table of their slots:
//   vantor_game_names <game folder> <content folder> <output folder>
// <output>/game/builtin_names.h declares a name slot for every builtin
// function (fn_<name>) and builtin variable (b_<name>) of the engine's binding
// tables; <output>/game/script_names.h one for every script the game's code
// registers (a script slot) and every extension function of the content
// manifest;
// <output>/game/global_names.h one for every global variable the game's code
// names (gv_<name>, read and written as Global(gv_<name>));
// <output>/game/game_names.cpp defines them, constant-initialised, and lists
// the function slots and the global variable slots the game's code names in
// two tables that the link record takes (GameCode_LinkTable). Only the function slots some game file names
// are defined: a name no file names costs nothing, and one the scan missed
// fails to link. Each file is rewritten only when its text changes.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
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

struct GameScan {
    std::set<std::string> scripts;    // registered by GameScript x("name", ...)
    std::set<std::string> functions;  // every fn_<name> a file names
    std::set<std::string> globals;    // every gv_<name> a file names
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifier starting at `at`.
std::string WordAt(const std::string& text, size_t at) {
    size_t end = at;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    return text.substr(at, end - at);
}

// A plain text scan (no regular expressions: the build runs this on every
// change of a game file).
GameScan ScanGame(const std::filesystem::path& game) {
    GameScan scan;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string text = ReadFile(file);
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
            if (IsIdentifier(name)) scan.functions.insert(name);
        }
        for (size_t at = text.find("gv_"); at != std::string::npos; at = text.find("gv_", at + 1)) {
            if (at > 0 && IsWordChar(text[at - 1])) continue;
            const std::string name = WordAt(text, at + 3);
            if (IsIdentifier(name)) scan.globals.insert(name);
        }
    }
    return scan;
}

const char* const kHeaderEnd = "\n";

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

std::string Definitions(const std::set<std::string>& used, const std::set<std::string>& gameScripts,
                        const std::set<std::string>& variables, const std::set<std::string>& globals) {
    std::string out =
        "// Definitions of the shared name slots the game's code names, and the tables of\n"
        "// function and global variable slots the game's link record takes.\n"
        "#include \"game/builtin_names.h\"\n#include \"game/core/game_code.h\"\n#include \"game/global_names.h\"\n"
        "#include \"game/script_names.h\"\n\n";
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
    out += "\nnamespace {\nNameSlot* const kFunctionSlots[] = {\n";
    for (const std::string& name : used) out += "    &fn_" + name + ",\n";
    out += "    nullptr,\n};\nNameSlot* const kGlobalSlots[] = {\n";
    for (const std::string& name : globals) out += "    &gv_" + name + ",\n";
    out += "    nullptr,\n};\n}  // namespace\n\n";
    out += "const GameSharedSlots& GameCode_SharedFunctionSlots() {\n"
           "    static constexpr GameSharedSlots kSlots{kFunctionSlots, sizeof kFunctionSlots / sizeof kFunctionSlots[0] - 1};\n"
           "    return kSlots;\n}\n\n"
           "const GameSharedSlots& GameCode_SharedGlobalSlots() {\n"
           "    static constexpr GameSharedSlots kSlots{kGlobalSlots, sizeof kGlobalSlots / sizeof kGlobalSlots[0] - 1};\n"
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
    const bool written = WriteIfChanged(output / "game/builtin_names.h", BuiltinHeader(builtins, variables)) &&
                         WriteIfChanged(output / "game/script_names.h", ScriptHeader(scripts, scan.scripts)) &&
                         WriteIfChanged(output / "game/global_names.h", GlobalHeader(scan.globals)) &&
                         WriteIfChanged(output / "game/game_names.cpp",
                                        Definitions(used, scan.scripts, variables, scan.globals));
    return written ? 0 : 1;
}
