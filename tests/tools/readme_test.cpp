// The README stays true: its two set-up commands are the scripts CI and a player run,
// and its table of keys names the game's default key bindings, action by action.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/controls/control_bindings.h"

namespace {

// The directory above the content directory, found from the running program rather than the
// working directory. When argv[0] holds no slash, rfind gives npos, npos + 1 wraps to 0 and the
// path becomes relative to the working directory.
std::string Root() {
    const std::string program = testing::internal::GetArgvs()[0];
    return program.substr(0, program.rfind('/') + 1) + VANTOR_CONTENT_FROM_TESTS + "/..";
}

// A file that can't be opened gives an empty string, not an error, so the callers notice it only
// when a search in the text finds nothing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The virtual-key codes of the key names the README uses.
const std::map<std::string, std::set<int>> kKeyCodes = {
    {"Right", {39}}, {"Left", {37}}, {"Up", {38}},       {"Down", {40}},  {"Space", {32}},      {"Enter", {13}},
    {"Shift", {16}}, {"Ctrl", {17}}, {"Alt", {164, 165}}, {"Tab", {9}},   {"Backspace", {8}},   {"A", {65}},
    {"D", {68}},     {"I", {73}},    {"S", {83}},         {"W", {87}},    {"X", {88}},          {"Y", {89}},
    {"Z", {90}},     {"1", {49}},    {"2", {50}},         {"3", {51}},    {"4", {52}},
};

TEST(ReadmeTest, TheSetUpCommandsAreTheScriptsThatRun) {
    const std::string readme = ReadAll(Root() + "/README.md");
    // The newlines and four spaces are part of the match: each command must stand alone on its own
    // indented line, with no arguments after it.
    for (const char* command : {"\n    bash scripts/run.sh\n", "\n    bash scripts/test.sh\n"})
        EXPECT_NE(readme.find(command), std::string::npos) << command;
    EXPECT_TRUE(std::filesystem::exists(Root() + "/scripts/run.sh"));
    EXPECT_TRUE(std::filesystem::exists(Root() + "/scripts/test.sh"));
    EXPECT_NE(ReadAll(Root() + "/.ci/run").find("scripts/test.sh"), std::string::npos) << "CI runs the test command";
}

TEST(ReadmeTest, TheKeyTableNamesTheDefaultBindingsOfEveryAction) {
    const std::string readme = ReadAll(Root() + "/README.md");
    const size_t start = readme.find("<!-- keys:");
    const size_t end = readme.find("<!-- end of keys -->");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::istringstream table(readme.substr(start, end - start));
    std::string line;
    std::vector<std::set<int>> rows;
    while (std::getline(table, line)) {
        // Only table rows pass; the header and any line containing "---" are dropped, so a row
        // whose text held "---" would go uncounted.
        if (line.rfind("| ", 0) != 0 || line.find("---") != std::string::npos || line.find("| action |") == 0) continue;
        const size_t cut = line.find(" | ");
        ASSERT_NE(cut, std::string::npos) << line;
        // For "| jump | Space, Z |" the cut is at 6, the rest is "Space, Z |", and dropping the
        // last " |" leaves "Space, Z".
        std::string keys = line.substr(cut + 3);
        keys = keys.substr(0, keys.rfind(" |"));
        std::set<int> codes;
        std::istringstream names(keys);
        std::string name;
        while (std::getline(names, name, ',')) {
            // Only leading spaces go; a trailing one would make the lookup fail.
            name.erase(0, name.find_first_not_of(' '));
            const auto found = kKeyCodes.find(name);
            ASSERT_NE(found, kKeyCodes.end()) << "unknown key name '" << name << "' in: " << line;
            // One name can add several codes: Alt adds 164 and 165, so the action's defaults must
            // hold both.
            codes.insert(found->second.begin(), found->second.end());
        }
        rows.push_back(codes);
    }
    // Actions 1 to 16 in their order (right, left, up, down, jump, dash, attack, shield,
    // weapon +, weapon -, inventory, store, quick bar 1-4), the quick bar's four in one row.
    std::vector<std::set<int>> defaults;
    // Rows are matched by position, not by their action text, so the table must keep this order.
    for (int action = 1; action <= 12; ++action) {
        std::set<int> codes;
        for (double code : control_bindings::kKeyDefaults[action])
            if (code != control_bindings::kNone) codes.insert(int(code));
        defaults.push_back(codes);
    }
    // Merged into one set, so which key belongs to which slot is not checked.
    std::set<int> quickbar;
    for (int action = 13; action <= 16; ++action)
        for (double code : control_bindings::kKeyDefaults[action])
            if (code != control_bindings::kNone) quickbar.insert(int(code));
    defaults.push_back(quickbar);
    // Must stop the test on a mismatch, since the loop indexes both vectors by the size of one.
    ASSERT_EQ(rows.size(), defaults.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], defaults[i]) << "row " << i + 1;
}

}  // namespace
