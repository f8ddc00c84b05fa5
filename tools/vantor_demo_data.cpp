// Writes the demonstration game data file (tools/demo/demo_data.h): one room
// with sprites, shapes and text moving in it. Usage: vantor_demo_data <output path>
// (a path starting with '-' is taken for an option and refused).
#include <cstdio>
#include <exception>

#include "tools/datafile/datafile.h"
#include "tools/demo/demo_data.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s <output path>\n", argc > 0 ? argv[0] : "vantor_demo_data");
        return 2;
    }
    try {
        datafile::DataFileWriter writer;
        demo::DemoData_Write(writer);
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
