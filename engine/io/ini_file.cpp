// Ini file reader: whole-file read, line parser and look-ups.
#include "engine/io/ini_file.h"

#include <cstdio>
#include <cstring>

namespace {

// Loads a file into memory, splits it into lines and keeps its sections and entries in file order,
// where look-ups find them by a linear scan. Read collects the bytes and hands them to Parse,
// which fills m_sections; FindValue asks Find, which asks FindSection. The pointers these look-ups
// return point into m_sections, so the next Read or Parse leaves them dangling.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// [begin, end) with spaces and tabs removed at both ends.
void Trim(const char*& begin, const char*& end) {
    while (begin < end && IsBlank(*begin)) ++begin;
    while (end > begin && IsBlank(end[-1])) --end;
}

}  // namespace

IniFile::IniFile(const char* path, bool readNow) {
    // A std::string cannot be built from null, hence the test; Read makes its own and then returns
    // false. Its result is dropped here, so a caller learns of a failure from Loaded().
    if (path) m_path = path;
    if (readNow) Read(path);
}

bool IniFile::Read(const char* path) {
    // Old content goes before anything can fail, so a failed Read leaves no stale sections behind.
    m_sections.clear();
    m_loaded = false;
    if (!path) return false;
    m_path = path;
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::string text;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and it must be asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return false;
    Parse(text.data(), text.size());
    m_loaded = true;
    return true;
}

void IniFile::Parse(const char* text, size_t length) {
    m_sections.clear();
    if (!text) length = 0;
    const char* pos = text;
    const char* end = text + length;
    if (length >= 3 && std::memcmp(pos, "\xEF\xBB\xBF", 3) == 0) pos += 3;

    Section* current = nullptr;
    while (pos < end) {
        const char* lineEnd = pos;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r') ++lineEnd;
        const char* next = lineEnd;
        if (next < end && *next == '\r') ++next;
        if (next < end && *next == '\n') ++next;  // "\n" or the end of "\r\n"

        const char* b = pos;
        const char* e = lineEnd;
        pos = next;
        Trim(b, e);
        if (b == e || *b == ';' || *b == '#') continue;

        if (*b == '[') {
            const char* close = static_cast<const char*>(std::memchr(b, ']', static_cast<size_t>(e - b)));
            if (!close) continue;  // unterminated header: skipped
            const char* nb = b + 1;
            const char* ne = close;
            Trim(nb, ne);
            std::string name(nb, static_cast<size_t>(ne - nb));
            current = nullptr;
            for (Section& s : m_sections) {
                if (s.name == name) {
                    current = &s;
                    break;
                }
            }
            if (!current) {
                m_sections.push_back(Section{std::move(name), {}});
                // push_back may move the sections, so the pointer is taken after it.
                current = &m_sections.back();
            }
            continue;
        }

        const char* eq = static_cast<const char*>(std::memchr(b, '=', static_cast<size_t>(e - b)));
        // The first '=' splits the line: "a = b=c" gives key "a" and value "b=c", and "a=" gives
        // an empty value.
        if (!eq) continue;  // no '=': skipped
        const char* kb = b;
        const char* ke = eq;
        const char* vb = eq + 1;
        const char* ve = e;
        Trim(kb, ke);
        Trim(vb, ve);
        if (kb == ke) continue;  // no key
        if (!current) {
            for (Section& s : m_sections) {
                if (s.name.empty()) current = &s;
            }
            if (!current) {
                // A later "[]" header finds this section by its empty name and continues it.
                m_sections.push_back(Section{});
                current = &m_sections.back();
            }
        }
        current->entries.push_back(Entry{std::string(kb, static_cast<size_t>(ke - kb)),
                                         std::string(vb, static_cast<size_t>(ve - vb))});
    }
}

const IniFile::Section* IniFile::FindSection(const char* name) const {
    if (!name) return nullptr;
    for (const Section& s : m_sections) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const IniFile::Entry* IniFile::Find(const char* section, const char* key) const {
    const Section* s = FindSection(section);
    if (!s || !key) return nullptr;
    for (const Entry& entry : s->entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

const char* IniFile::FindValue(const char* section, const char* key) const {
    const Entry* entry = Find(section, key);
    // An entry with an empty value answers "", so null means only that no entry matched.
    return entry ? entry->value.c_str() : nullptr;
}
