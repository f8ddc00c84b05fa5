// Fixture of the save and load tests: the running game in the test's own
// save area, the files of the save folder, ini texts read back key by key
// and the game's tables edited in place.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

class SaveTest : public RunningGameTest {
protected:
    using Keys = std::map<std::string, std::string>;

    // A file of the save folder ("save/<name>") or of the save area.
    static std::filesystem::path SaveFile(const std::string& name) {
        return std::filesystem::path(SaveArea()) / "save" / name;
    }
    static std::filesystem::path AreaFile(const std::string& name) { return std::filesystem::path(SaveArea()) / name; }
    static bool Exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The keys of one section of an ini text, values without their quotes.
    static Keys Section(const std::string& text, const std::string& section) {
        Keys keys;
        std::istringstream in(text);
        std::string line, current;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            if (line.front() == '[') {
                current = line.substr(1, line.find(']') - 1);
                continue;
            }
            const size_t eq = line.find('=');
            if (current != section || eq == std::string::npos) continue;
            std::string value = line.substr(eq + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            keys[line.substr(0, eq)] = value;
        }
        return keys;
    }
    // The pixel-font texts drawn in one frame.
    static std::vector<std::string> Texts() {
        CallSpy spy({"draw_text_pixel"});
        Run(1);
        std::vector<std::string> texts;
        for (const auto& args : spy.Calls("draw_text_pixel")) texts.push_back(args[0].text());
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static Keys FileSection(const std::filesystem::path& path, const std::string& section) {
        return Section(Read(path), section);
    }
    // The ini text the writer script puts into an empty in-memory ini.
    static std::string Written(ZMObjectBase* self, const char* writer) {
        CallBuiltin("ini_open_from_string", {""});
        CallScriptAs(self, writer);
        return CallBuiltin("ini_close").text();
    }
    // Runs a reader script over an ini text.
    static void ReadText(ZMObjectBase* self, const char* reader, const std::string& text) {
        CallBuiltin("ini_open_from_string", {text.c_str()});
        CallScriptAs(self, reader);
        CallBuiltin("ini_close");
    }

    // Elements of the game's tables, edited in place.
    static CValue Item(const CValue& value, int32_t i) { return value[i]; }
    static CValue Item(const CValue& value, int32_t i, int32_t j) { return Item(Item(value, i), j); }
    static CValue At(const char* table, int32_t i) { return Item(GlobalValue(table), i); }
    static CValue At(const char* table, int32_t i, int32_t j) { return Item(GlobalValue(table), i, j); }
    static void Put(const char* table, int32_t i, const CValue& value) {
        CValue all = GlobalValue(table);
        all[i] = value;
        SetGlobal(table, all);
    }
    static void Put(const char* table, int32_t i, int32_t j, const CValue& value) {
        CValue all = GlobalValue(table);
        CValue row = all[i];
        row[j] = value;
        all[i] = row;
        SetGlobal(table, all);
    }

    ZMObjectBase* Control() const { return FirstInstance(obj::o_control); }
};
