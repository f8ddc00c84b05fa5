// Ini files: sections of key=value lines, as scripts and the runner's options
// file keep them.
//
// Parsing: spaces, tabs, line breaks and comments ('#' or ';' to the end of
// the line) are skipped before every section and key and after the '='. A
// section header is the text between '[' and the next ']' (anything before the
// first '[' is ignored). A key runs to the next '=' (wherever it is), with the
// blanks before the '=' cut off; a key whose value would start on a later line
// is dropped. A value in double or single quotes runs to the same quote or the
// end of the line (the rest of the line is ignored); an unquoted value ends at
// a line break, '#' or ';' and loses its trailing blanks. A UTF-8 byte-order
// mark at the start is skipped. No input makes the parser fail.
//
// New sections and keys go to the head of their lists (the parser's and the
// writer's alike), so a file read and written back comes out in reverse order;
// look-ups take the first match in list order, comparing byte for byte.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

class IniFile {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::deque<Entry> entries;
    };

    IniFile() = default;
    // Keeps the name; reads and parses the file at that path when readNow.
    IniFile(const char* path, bool readNow);

    // Replaces the content with the parsed file; false (and empty) when the
    // file cannot be read.
    bool Read(const char* path);
    // Replaces the content with the parsed text.
    void Parse(const char* text, size_t length);

    const Entry* Find(const char* section, const char* key) const;
    const char* FindValue(const char* section, const char* key) const;
    const Section* FindSection(const char* name) const;
    const std::deque<Section>& Sections() const { return m_sections; }

    // Stores a value (section "SYSTEM_COMMAND" with key "INI_FILE_FLUSH" and
    // value "NOW" writes the file at once and stores nothing). Sets dirty.
    bool Write(const char* section, const char* key, const char* value);
    bool DeleteKey(const char* section, const char* key);
    bool DeleteSection(const char* section);

    // The whole text in list order, CR LF line ends, values in double quotes.
    std::string Text() const;
    // Text(), written to the save mapping of the name when dirty and named.
    // `written` is false when that write failed.
    std::string Serialise(bool* written = nullptr);

    // The name the file was opened with (empty for texts).
    void SetName(const char* name) { m_name = name != nullptr ? name : ""; }
    const std::string& Name() const { return m_name; }
    bool Dirty() const { return m_dirty; }
    bool Loaded() const { return m_loaded; }
    const std::string& Path() const { return m_name; }

private:
    Section* MutableSection(const char* name);
    void Reindex() const;

    std::deque<Section> m_sections;
    std::string m_name;
    bool m_loaded = false;
    bool m_dirty = false;
    // First match of every section and key, rebuilt after removals. The
    // names are views of the stored ones: the deques never move an element
    // they keep, and a removal rebuilds the index before it is read again.
    mutable bool m_indexed = false;
    mutable std::unordered_map<std::string_view, Section*> m_sectionIndex;
    mutable std::unordered_map<const Section*, std::unordered_map<std::string_view, Entry*>> m_keyIndex;
};
