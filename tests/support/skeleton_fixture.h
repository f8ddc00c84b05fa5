// A small hand-written skeleton (JSON and atlas text) for the skeleton
// runtime, skeletal sprite and drawing tests, and fake ds_list / ds_map
// stores behind the data-structure provider.
//
// Bones: root; hip (child of root, y 10); arm (child of hip, x 10, rotated
// 90). Slots in draw order: body (hip, region "body" 16 x 32), head (arm,
// region "head" at x 4, colour ff000080, dark 102030, additive), hitbox
// (root, bounding box -10..10 x 0..20), cape (hip, empty). Skins: default,
// and alt, whose "head" entry is the region "body" named "helmet" and which
// also holds "hat". Event "step" (int 1, float 0.5, string "default").
// Animations: walk (1 s: hip rotates 0 -> 90; step at 0.5 with string
// "left" and at 0.75 with int 7) and idle (2 s: hip x 0 -> 20; head colour
// white -> transparent black).
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/skeleton_instance.h"
#include "engine/code/ds_provider.h"

inline const char* SkeletonFixture_Json() {
    return R"({
 "skeleton": {"spine": "4.1.20", "width": 40, "height": 60},
 "bones": [
  {"name": "root"},
  {"name": "hip", "parent": "root", "y": 10},
  {"name": "arm", "parent": "hip", "x": 10, "rotation": 90, "length": 8}
 ],
 "slots": [
  {"name": "body", "bone": "hip", "attachment": "body"},
  {"name": "head", "bone": "arm", "attachment": "head", "color": "ff000080", "dark": "102030", "blend": "additive"},
  {"name": "hitbox", "bone": "root", "attachment": "box"},
  {"name": "cape", "bone": "hip"}
 ],
 "skins": [
  {"name": "default", "attachments": {
    "body": {"body": {"width": 16, "height": 32}},
    "head": {"head": {"x": 4, "width": 16, "height": 16}},
    "hitbox": {"box": {"type": "boundingbox", "vertexCount": 4, "vertices": [-10, 0, 10, 0, 10, 20, -10, 20]}}
  }},
  {"name": "alt", "attachments": {
    "head": {"head": {"name": "helmet", "path": "body", "width": 16, "height": 32},
             "hat": {"path": "head", "width": 8, "height": 8}}
  }}
 ],
 "events": {"step": {"int": 1, "float": 0.5, "string": "default"}},
 "animations": {
  "walk": {
   "bones": {"hip": {"rotate": [{"value": 0}, {"time": 1, "value": 90}]}},
   "events": [{"time": 0.5, "name": "step", "string": "left"}, {"time": 0.75, "name": "step", "int": 7}]
  },
  "idle": {
   "bones": {"hip": {"translate": [{"x": 0}, {"time": 2, "x": 20}]}},
   "slots": {"head": {"rgba": [{"color": "ffffffff"}, {"time": 2, "color": "00000000"}]}}
  }
 }
})";
}

inline const char* SkeletonFixture_Atlas() {
    return "hero.png\n"
           "size: 64, 32\n"
           "filter: Linear, Linear\n"
           "body\n"
           "bounds: 0, 0, 16, 32\n"
           "head\n"
           "bounds: 16, 0, 16, 16\n"
           "offsets: 0, 0, 16, 16\n";
}

// The atlas with a second page (one more region).
inline std::string SkeletonFixture_TwoPageAtlas() {
    return std::string(SkeletonFixture_Atlas()) + "\nhero2.png\nsize: 32, 32\ncape\nbounds: 0, 0, 8, 8\n";
}

// In-memory ds_list and ds_map stores behind the data-structure provider
// (installed by Install until the stores go).
class FakeDataStructures final : public CNullDataStructureProvider {
public:
    using Value = std::variant<double, std::string>;

    FakeDataStructures() = default;
    ~FakeDataStructures() {
        if (m_installed) DS_SetProvider(m_previous);
    }
    FakeDataStructures(const FakeDataStructures&) = delete;
    FakeDataStructures& operator=(const FakeDataStructures&) = delete;

    int32_t NewList() {
        lists.emplace_back();
        listAlive.push_back(true);
        return int32_t(lists.size()) - 1;
    }
    int32_t NewMap() {
        maps.emplace_back();
        mapAlive.push_back(true);
        return int32_t(maps.size()) - 1;
    }
    void Install() {
        if (!m_installed) m_previous = DS_SetProvider(this);
        m_installed = true;
    }
    bool ListExists(int32_t l) override { return ListOk(l); }
    void ListClear(int32_t l) override { lists[size_t(l)].clear(); }
    void ListAddString(int32_t l, const char* t) override { lists[size_t(l)].emplace_back(std::string(t)); }
    void ListAddReal(int32_t l, double v) override { lists[size_t(l)].emplace_back(v); }
    bool MapExists(int32_t m) override { return MapOk(m); }
    void MapClear(int32_t m) override { maps[size_t(m)].clear(); }
    bool MapGetReal(int32_t m, const char* k, double* out) override {
        auto& map = maps[size_t(m)];
        auto it = map.find(k);
        if (it == map.end() || !std::holds_alternative<double>(it->second)) return false;
        *out = std::get<double>(it->second);
        return true;
    }
    void MapSetReal(int32_t m, const char* k, double v) override { maps[size_t(m)][k] = v; }
    void MapSetString(int32_t m, const char* k, const char* v) override { maps[size_t(m)][k] = std::string(v); }
    int32_t MapCreate() override { return NewMap(); }
    void MapDestroy(int32_t m) override { mapAlive[size_t(m)] = false; }
    void Lock() override { ++lockDepth; }
    void Unlock() override { --lockDepth; }
    bool ListOk(int32_t l) const { return l >= 0 && size_t(l) < lists.size() && listAlive[size_t(l)]; }
    bool MapOk(int32_t m) const { return m >= 0 && size_t(m) < maps.size() && mapAlive[size_t(m)]; }
    std::vector<std::string> Strings(int32_t list) const {
        std::vector<std::string> out;
        for (const Value& v : lists[size_t(list)]) {
            out.push_back(std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::to_string(std::get<double>(v)));
        }
        return out;
    }
    double Real(int32_t map, const char* key) const {
        auto it = maps[size_t(map)].find(key);
        return it != maps[size_t(map)].end() && std::holds_alternative<double>(it->second) ? std::get<double>(it->second)
                                                                                            : -12345.0;
    }
    std::string Text(int32_t map, const char* key) const {
        auto it = maps[size_t(map)].find(key);
        return it != maps[size_t(map)].end() && std::holds_alternative<std::string>(it->second)
                   ? std::get<std::string>(it->second)
                   : "<missing>";
    }

    std::vector<std::vector<Value>> lists;
    std::vector<bool> listAlive;
    std::vector<std::map<std::string, Value>> maps;
    std::vector<bool> mapAlive;
    int lockDepth = 0;

private:
    IDataStructureProvider* m_previous = nullptr;
    bool m_installed = false;
};
