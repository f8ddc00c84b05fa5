// Writes a small demonstration game data file: the general header with a
// window size and a room order, the options with a few constants, and one
// language. Usage: vantor_demo_data <output path>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/datafile/datafile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output path>\n", argc > 0 ? argv[0] : "vantor_demo_data");
        return 2;
    }
    try {
        datafile::DataFileWriter writer;
        datafile::GeneralInfo info;
        info.gameName = std::string("VantorDemo");
        info.displayName = std::string("Vantor demo");
        info.windowWidth = 640;
        info.windowHeight = 360;
        info.roomOrder = {0};
        info.gameSpeed = 60.0f;
        writer.WriteGeneral(info);

        datafile::OptionsInfo options;
        options.constants.push_back({std::string("@@VersionMajor"), std::string("1")});
        options.constants.push_back({std::string("@@VersionMinor"), std::string("0")});
        writer.WriteOptions(options);

        datafile::LanguageTable languages;
        languages.entryNames = {std::string("greeting")};
        languages.languages.push_back({std::string("English"), std::string("en"), {std::string("Hello")}});
        writer.WriteLanguages(languages);

        writer.WriteGlobalInitCode({});
        writer.WriteGameEndCode({});
        if (!writer.WriteToFile(argv[1])) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot build the demonstration data: %s\n", error.what());
        return 1;
    }
    return 0;
}
