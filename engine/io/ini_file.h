// Ini files: sections of key=value lines, read whole and kept in file order.
//
// Sections and keys are compared byte for byte (case matters). A line is one
// of: "[name]" (a section header; text after the closing bracket is ignored),
// "key=value" (an entry of the current section; spaces and tabs around the key
// and the value are trimmed), a comment (first non-blank character ';' or
// '#') or anything else, which is skipped. Entries before the first header
// belong to a section with the empty name. A header that repeats a name adds
// to the section it names; a repeated key keeps every entry and Find answers
// the first. Lines end with "\n", "\r\n" or "\r"; a UTF-8 byte order mark at
// the start is skipped. No input makes the parser fail: malformed lines are
// skipped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class IniFile {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    IniFile() = default;
    // Reads and parses the file when readNow is set; otherwise starts empty
    // (Read can follow).
    IniFile(const char* path, bool readNow);

    // Replaces the content with the parsed file; false (and empty) when the
    // file cannot be read.
    bool Read(const char* path);
    // Replaces the content with the parsed text.
    void Parse(const char* text, size_t length);

    // The first entry of that key in that section, or null.
    const Entry* Find(const char* section, const char* key) const;
    // The value text of Find, or null.
    const char* FindValue(const char* section, const char* key) const;
    const Section* FindSection(const char* name) const;
    // Sections in file order.
    const std::vector<Section>& Sections() const { return m_sections; }

    bool Loaded() const { return m_loaded; }
    const std::string& Path() const { return m_path; }

private:
    std::vector<Section> m_sections;
    std::string m_path;
    bool m_loaded = false;
};
