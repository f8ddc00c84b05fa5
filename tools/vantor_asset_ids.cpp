// Writes the header of asset constants from the content manifest:
//   vantor_asset_ids <content folder> <header>
// The header is rewritten only when its text changes, so game code is
// rebuilt only when an asset index or name does.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/content/asset_ids.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantor_asset_ids <content folder> <header>\n");
        return 2;
    }
    const std::string text = content::AssetIds_Header(content::Manifest_Read(argv[1]));
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream old;
    if (in) old << in.rdbuf();
    if (in && old.str() == text) return 0;
    in.close();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "vantor_asset_ids: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
