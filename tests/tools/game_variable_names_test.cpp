// Every variable name the game's code reads is written somewhere and every
// name it writes is read somewhere, apart from the names allowed today: a
// misspelt name links to a fresh id, so its read or write silently goes
// elsewhere. Reads and writes are told apart by how the code uses a slot (a
// file's own, its folder's v_ one or a shared gv_ one): Var(..., v) or Global(v) followed by `=`
// writes, by a compound store both, otherwise reads; a slot passed anywhere
// else counts as both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/process_services.h"

namespace {

std::string SourceFolder() {
    const std::string program = Runner_GetProgramPath();
    return program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS + "/..";
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct Uses {
    bool read = false;
    bool written = false;
};

// The name of the call whose argument list holds position `at`, or "".
std::string EnclosingCall(const std::string& text, size_t at) {
    int depth = 0;
    for (size_t i = at; i-- > 0;) {
        const char c = text[i];
        if (c == ')') ++depth;
        if (c == '(' && depth-- == 0) {
            size_t end = i;
            size_t begin = end;
            while (begin > 0 && IsWordChar(text[begin - 1])) --begin;
            return text.substr(begin, end - begin);
        }
        if (c == ';' || c == '{' || c == '}') return "";
    }
    return "";
}

// How the slot `handle` at `at` (its end at `end`) is used.
void Classify(const std::string& text, size_t at, size_t end, Uses* uses) {
    const std::string call = EnclosingCall(text, at);
    size_t next = end;
    while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
    if ((call != "Var" && call != "Global") || next >= text.size() || text[next] != ')') {
        uses->read = uses->written = true;
        return;
    }
    size_t after = next + 1;
    // An element of an array variable: Var(self, v)[i] = ...
    if (after < text.size() && text[after] == '[') {
        int depth = 0;
        for (; after < text.size(); ++after) {
            if (text[after] == '[') ++depth;
            if (text[after] == ']' && --depth == 0) break;
        }
        ++after;
    }
    while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after]))) ++after;
    const std::string op = text.substr(after, 2);
    if (op.size() == 2 && op[0] == '=' && op[1] != '=') {
        uses->written = true;
    } else if (op == "+=" || op == "-=" || op == "*=" || op == "/=" || op == "++" || op == "--") {
        uses->read = uses->written = true;
    } else {
        uses->read = true;
    }
}

// The names a folder's instance_variables.txt lists: its files' shared v_<name> handles.
std::set<std::string> FolderVariables(const std::filesystem::path& folder) {
    std::set<std::string> listed;
    std::istringstream lines(ReadText(folder / "instance_variables.txt"));
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (!line.empty() && line[0] != '#') listed.insert(line);
    }
    return listed;
}

std::map<std::string, Uses> ScanGame(const std::filesystem::path& game) {
    std::map<std::string, Uses> names;
    std::map<std::filesystem::path, std::set<std::string>> folderVariables;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const std::string text = ReadText(entry.path());
        // The folder's shared handles: v_<name> for each name its list holds.
        const std::filesystem::path folder = entry.path().parent_path();
        auto listed = folderVariables.find(folder);
        if (listed == folderVariables.end()) listed = folderVariables.emplace(folder, FolderVariables(folder)).first;
        for (size_t at = text.find("v_"); at != std::string::npos; at = text.find("v_", at + 1)) {
            if (at > 0 && IsWordChar(text[at - 1])) continue;
            size_t end = at + 2;
            while (end < text.size() && IsWordChar(text[end])) ++end;
            const std::string name = text.substr(at + 2, end - at - 2);
            if (listed->second.count(name) != 0) Classify(text, at, end, &names[name]);
        }
        const std::string kDeclaration = "GameVariable ";
        for (size_t at = text.find(kDeclaration); at != std::string::npos; at = text.find(kDeclaration, at + 1)) {
            size_t begin = at + kDeclaration.size();
            size_t end = begin;
            while (end < text.size() && IsWordChar(text[end])) ++end;
            if (end == begin || text.compare(end, 2, "(\"") != 0) continue;
            const size_t quote = text.find('"', end + 2);
            if (quote == std::string::npos) continue;
            const std::string handle = text.substr(begin, end - begin);
            Uses& uses = names[text.substr(end + 2, quote - end - 2)];
            for (size_t use = text.find(handle); use != std::string::npos; use = text.find(handle, use + 1)) {
                const size_t useEnd = use + handle.size();
                if (use == begin || (use > 0 && IsWordChar(text[use - 1])) ||
                    (useEnd < text.size() && IsWordChar(text[useEnd])))
                    continue;
                Classify(text, use, useEnd, &uses);
            }
        }
        // The shared global slots: Global(gv_<name>).
        for (size_t at = text.find("gv_"); at != std::string::npos; at = text.find("gv_", at + 1)) {
            if (at > 0 && IsWordChar(text[at - 1])) continue;
            size_t end = at + 3;
            while (end < text.size() && IsWordChar(text[end])) ++end;
            if (end == at + 3) continue;
            Classify(text, at, end, &names[text.substr(at + 3, end - at - 3)]);
        }
    }
    return names;
}

// The allow-list: lines "read <name>" (read, never written) and "written <name>".
std::set<std::string> Allowed(const std::filesystem::path& path) {
    std::set<std::string> allowed;
    std::istringstream lines(ReadText(path));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') allowed.insert(line);
    return allowed;
}

TEST(GameVariableNamesTest, EveryNameReadIsWrittenAndEveryNameWrittenIsRead) {
    const std::filesystem::path root(SourceFolder());
    const std::map<std::string, Uses> names = ScanGame(root / "game");
    ASSERT_GT(names.size(), 1000u) << "the game's code was not found under " << root;
    const std::set<std::string> allowed = Allowed(root / "tests/tools/game_variable_names_allowed.txt");
    std::string unexpected;
    for (const auto& [name, uses] : names) {
        std::string line;
        if (uses.read && !uses.written) line = "read " + name;
        if (uses.written && !uses.read) line = "written " + name;
        if (!line.empty() && allowed.count(line) == 0) unexpected += line + "\n";
    }
    EXPECT_EQ(unexpected, "") << "names only read or only written (a misspelling?); if meant, add them to "
                                 "tests/tools/game_variable_names_allowed.txt";
}

}  // namespace
