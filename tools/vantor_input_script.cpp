// Writes an input script as a file for the program's -playback option:
//   vantor_input_script <script> <playback file>
// (the script's commands are described in tools/input_script/input_script.h);
// prints the number of frames the file holds.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/io_update.h"
#include "tools/input_script/input_script.h"

// Status 2 means wrong arguments and 1 a failed read, parse or write. Messages go to stderr, so
// stdout carries nothing but the frame count.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantor_input_script <script> <playback file>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vantor_input_script: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    const std::vector<input_script::Stretch> stretches = input_script::Parse(text.str(), &problems);
    // Every reported problem is printed before stopping, so one run shows them all, and a faulty
    // script leaves an existing playback file untouched.
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", argv[1], p.c_str());
    if (!problems.empty()) return 1;
    const std::vector<unsigned char> records = input_script::Records(stretches);
    // The temporary name sits beside the target, so the rename stays within one directory and the
    // target's name is not given to a half-written file.
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        // The inner block destroys the stream, which flushes and closes the file before it is
        // renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(records.data()), static_cast<std::streamsize>(records.size()));
        if (!out) {
            std::fprintf(stderr, "vantor_input_script: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "vantor_input_script: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%zu\n", records.size() / IO_RAW_RECORD_SIZE);
    return 0;
}
