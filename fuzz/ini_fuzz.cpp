// Fuzz target: ini file parsing, look-ups and writing back.
#include <cstdint>

#include "engine/file/ini_file.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    IniFile ini;
    ini.Parse(reinterpret_cast<const char*>(data), size);
    // Looks up names the parse itself produced; c_str() ends a name at its first zero byte.
    for (const IniFile::Section& section : ini.Sections()) {
        for (const IniFile::Entry& entry : section.entries) ini.FindValue(section.name.c_str(), entry.key.c_str());
    }
    // A fresh object reads the written text, so nothing from the first parse is mixed in.
    IniFile again;
    const std::string text = ini.Text();
    again.Parse(text.data(), text.size());
    return 0;
}
