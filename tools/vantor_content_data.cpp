// The game's data file generator:
//   vantor_content_data <content folder> <data file> [--font <face file>]
//   vantor_content_data --check <content folder>
//   vantor_content_data --rooms <content folder>
// Reads the manifest, checks it on its own and against the game's compiled
// code table, and (without --check) writes the data file; the room files and
// sizes of the stages with placement tables, and the table of the stage units'
// settings and filters (game/levels/common/stage_settings_table.inc), must be
// what their tables generate. --rooms generates them, unless a table's ways in,
// teleporters or statements break the stage checks. Problems are listed one a line and end
// the run with status 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "game/core/game_code.h"
#include "tools/content/content_checks.h"
#include "tools/content/content_data.h"
#include "tools/content/stage_table.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

content::CodeItemKind KindOf(CodeKind kind) {
    switch (kind) {
        case CodeKind::Script: return content::CodeItemKind::Script;
        case CodeKind::GlobalScript: return content::CodeItemKind::GlobalScript;
        case CodeKind::ObjectEvent: return content::CodeItemKind::ObjectEvent;
        case CodeKind::RoomCreation: return content::CodeItemKind::RoomCreation;
        case CodeKind::InstanceCreation: return content::CodeItemKind::InstanceCreation;
    }
    return content::CodeItemKind::Script;
}

std::vector<content::CodeItem> CodeItems() {
    std::vector<content::CodeItem> items;
    for (const GameCodeEntry& e : GameCode_Entries()) {
        content::CodeItem item;
        item.name = e.name;
        item.kind = KindOf(e.kind);
        item.object = e.object;
        item.eventType = e.eventType;
        item.eventSubtype = e.eventSubtype;
        item.owner = e.owner;
        item.number = e.number;
        item.preCreate = e.preCreate;
        item.order = e.order;
        items.push_back(item);
    }
    return items;
}

int Report(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) std::fprintf(stderr, "vantor_content_data: %zu problems\n", problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--rooms") == 0) {
        // A table whose ways in, teleporters, ladders or statements break the rules is refused before anything is written.
        return Report(content::Content_GenerateStageRooms(argv[2]));
    }
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    std::string font = kDefaultFont;
    if (!check && argc == 5 && std::strcmp(argv[3], "--font") == 0) font = argv[4];
    if (!check && argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: vantor_content_data <content folder> <data file> [--font <face file>]\n"
                             "       vantor_content_data --check <content folder>\n"
                             "       vantor_content_data --rooms <content folder>\n");
        return 2;
    }
    const std::string folder = check ? argv[2] : argv[1];
    const content::Manifest manifest = content::Manifest_Read(folder);
    std::vector<std::string> problems = content::Content_Lint(manifest);
    for (const std::string& p : content::Stage_GenerateRooms(folder, false)) problems.push_back(p);
    std::string why;
    if (GameCode_LinkTable(&why) == nullptr) problems.push_back("game code: " + why);
    const std::vector<content::CodeItem> code = CodeItems();
    for (const std::string& p : content::Content_CheckCode(manifest, code)) problems.push_back(p);
    if (check || !problems.empty()) return Report(problems);

    content::ContentOptions options;
    options.gameId = GameCode_Id();
    options.fontFile = font;
    std::string error;
    const std::vector<uint8_t> bytes = content::Content_BuildDataFile(manifest, code, options, &error);
    if (bytes.empty()) return Report({error});
    const std::string path = argv[2];
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return Report({"cannot write " + temporary});
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return Report({"cannot write " + path});
    return 0;
}
