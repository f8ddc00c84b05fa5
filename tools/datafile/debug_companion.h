// Writer of the debug companion file that sits beside a game data file
// (<game>.zmdebug): line information and source texts of code entries.
//
// Layout: "FORM", uint32 (size - 8), then chunks (tag, uint32 length, data):
//  - DBGI: uint32 N, N x uint32 record index by code index (0xFFFFFFFF:
//    none), uint32 M, M x uint32 file offsets of the records. A record is the
//    code's line information: uint32 word count, then pairs of uint32
//    {bytecode offset, character position in the source}, ascending.
//  - SCPT: uint32 N, N x uint32 file offsets of the zero-terminated source
//    texts by code index (0: none).
//  - INST: uint32 0 (no instance debug data).
//  - DATA: the records and texts the tables point at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datafile {

struct DebugLine {
    uint32_t offset = 0;    // bytecode offset
    uint32_t position = 0;  // character (code point) position in the source text
};

struct CodeDebugInfo {
    uint32_t codeIndex = 0;
    std::vector<DebugLine> lines;       // empty: no line information
    std::optional<std::string> source;  // nullopt: no source text
};

std::vector<uint8_t> WriteDebugCompanion(const std::vector<CodeDebugInfo>& codes);

// Character position of the first occurrence of `marker` in `source`
// (counting UTF-8 code points); throws std::logic_error when it is absent.
uint32_t SourcePosition(const std::string& source, const std::string& marker);

}  // namespace datafile
