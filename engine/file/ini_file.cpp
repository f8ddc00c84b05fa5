// Ini files: the parser, look-ups, changes and the writer.
#include "engine/file/ini_file.h"

#include <cstring>
#include <vector>

#include "engine/file/load_save.h"

namespace {

// Parses ini text into lists of sections and entries, answers look-ups through an index built on
// demand, and turns the lists back into text. Look-ups go through Reindex(), which does its work
// only when a parse or a removal has marked the index stale; Write() adds its new elements to the
// index itself. Because elements join at the front and the index keeps the first of equal names,
// the last duplicate in a text wins. Serialise() writes to disk only while the dirty flag is set.
bool IsSpaceOrComment(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '#' || c == ';'; }

// The parse cursor over the text.
struct Cursor {
    const char* text;
    size_t length;
    size_t at;
    int line = 0;

    bool AtEnd() const { return at >= length; }
    char Peek() const { return text[at]; }

    void Skip() {
        while (!AtEnd() && IsSpaceOrComment(Peek())) {
            const char c = Peek();
            if (c == '#' || c == ';') {
                while (!AtEnd() && Peek() != '\r' && Peek() != '\n') ++at;
                // The comment's line is counted even when the text ends without a line break, so a
                // key followed by nothing but a comment has no value.
                ++line;
                if (!AtEnd() && Peek() == '\r') {
                    // CR LF is taken as one break here; an LF left over would be counted as a
                    // second line.
                    ++at;
                    if (!AtEnd() && Peek() == '\n') ++at;
                } else if (!AtEnd()) {
                    ++at;
                }
            } else {
                if (c == '\n') ++line;
                ++at;
            }
        }
    }
};

}  // namespace

IniFile::IniFile(const char* path, bool readNow) {
    SetName(path);
    if (readNow) Read(path);
}

bool IniFile::Read(const char* path) {
    m_sections.clear();
    m_indexed = false;
    m_loaded = false;
    std::vector<uint8_t> bytes;
    if (path == nullptr || !LoadSave_ReadWholeFile(path, &bytes)) return false;
    Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    m_loaded = true;
    return true;
}

void IniFile::Parse(const char* text, size_t length) {
    m_sections.clear();
    m_indexed = false;
    // A null text counts as empty, so the scans below never touch the pointer.
    if (text == nullptr) length = 0;
    Cursor c{text, length, 0};
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) c.at = 3;

    auto readHeader = [&]() -> bool {
        c.Skip();
        const char* open = static_cast<const char*>(std::memchr(text + c.at, '[', c.length - c.at));
        if (open == nullptr) return false;
        const size_t nameStart = static_cast<size_t>(open - text) + 1;
        const char* close = static_cast<const char*>(std::memchr(text + nameStart, ']', c.length - nameStart));
        if (close == nullptr) return false;
        m_sections.push_front(Section{std::string(text + nameStart, static_cast<size_t>(close - text) - nameStart), {}});
        c.at = static_cast<size_t>(close - text) + 1;
        return true;
    };
    if (c.AtEnd() || !readHeader()) return;
    while (!c.AtEnd()) {
        c.Skip();
        if (c.AtEnd()) break;
        if (c.Peek() == '[') {
            if (!readHeader()) break;
            continue;
        }
        // The search crosses line breaks: a line foo followed by a line a=1 gives one key made of
        // foo, the break and a.
        const char* equals = static_cast<const char*>(std::memchr(text + c.at, '=', c.length - c.at));
        if (equals == nullptr) {
            c.at = c.length;
            break;
        }
        // For "speed = 5" the '=' is at offset 6 and keyEnd steps back to 5, which leaves speed.
        size_t keyEnd = static_cast<size_t>(equals - text);
        while (keyEnd > c.at && IsSpaceOrComment(text[keyEnd - 1])) --keyEnd;
        std::string key(text + c.at, keyEnd - c.at);
        c.at = static_cast<size_t>(equals - text) + 1;
        // Skip() raises the line count when it passes an LF or a comment. With a= on one line and
        // b=2 on the next, a is dropped and the cursor already stands at b, which the next round
        // reads as a key. An a= that ends the text leaves the count unchanged and is stored with
        // an empty value.
        const int line = c.line;
        c.Skip();
        if (c.line != line) continue;  // no value on its line: the key is dropped
        std::string value;
        if (!c.AtEnd() && (c.Peek() == '"' || c.Peek() == '\'')) {
            const char quote = c.Peek();
            const size_t start = ++c.at;
            while (!c.AtEnd() && c.Peek() != quote && c.Peek() != '\r' && c.Peek() != '\n') ++c.at;
            value.assign(text + start, c.at - start);
            if (!c.AtEnd() && c.Peek() == quote) {
                while (!c.AtEnd() && c.Peek() != '\r' && c.Peek() != '\n') ++c.at;
            }
        } else {
            // For "5 ; fast" the scan stops at the ';' and the end steps back over the blank,
            // which leaves 5.
            const size_t start = c.at;
            while (!c.AtEnd() && c.Peek() != '\r' && c.Peek() != '\n' && c.Peek() != '#' && c.Peek() != ';') ++c.at;
            size_t end = c.at;
            while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
            value.assign(text + start, end - start);
        }
        // The front section is the one whose header was read last.
        m_sections.front().entries.push_front(Entry{std::move(key), std::move(value)});
    }
}

void IniFile::Reindex() const {
    if (m_indexed) return;
    m_sectionIndex.clear();
    m_keyIndex.clear();
    for (const Section& section : m_sections) {
        Section* mutableSection = const_cast<Section*>(&section);
        // emplace() leaves an existing name alone, so the first section in list order wins; the
        // keys below follow the same rule.
        m_sectionIndex.emplace(section.name, mutableSection);
        auto& keys = m_keyIndex[&section];
        for (const Entry& entry : section.entries) keys.emplace(entry.key, const_cast<Entry*>(&entry));
    }
    m_indexed = true;
}

const IniFile::Section* IniFile::FindSection(const char* name) const {
    if (name == nullptr) return nullptr;
    Reindex();
    auto found = m_sectionIndex.find(name);
    return found != m_sectionIndex.end() ? found->second : nullptr;
}

const IniFile::Entry* IniFile::Find(const char* section, const char* key) const {
    const Section* s = FindSection(section);
    if (s == nullptr || key == nullptr) return nullptr;
    const auto& keys = m_keyIndex[s];
    auto found = keys.find(key);
    return found != keys.end() ? found->second : nullptr;
}

// The pointer leads into the stored value and holds only until that value is changed or removed or
// the content is replaced.
const char* IniFile::FindValue(const char* section, const char* key) const {
    const Entry* entry = Find(section, key);
    return entry != nullptr ? entry->value.c_str() : nullptr;
}

IniFile::Section* IniFile::MutableSection(const char* name) { return const_cast<Section*>(FindSection(name)); }

bool IniFile::Write(const char* section, const char* key, const char* value) {
    // Set before the flush command is examined, so a flush of a named file writes even when
    // nothing has changed since the last save.
    m_dirty = true;
    if (section != nullptr && std::strcmp(section, "SYSTEM_COMMAND") == 0) {
        if (key != nullptr && std::strcmp(key, "INI_FILE_FLUSH") == 0 && value != nullptr &&
            std::strcmp(value, "NOW") == 0) {
            Serialise();
        }
        return true;
    }
    if (section == nullptr || key == nullptr) return false;
    Section* s = MutableSection(section);
    if (s == nullptr) {
        m_sections.push_front(Section{section, {}});
        s = &m_sections.front();
        // The look-up above has just brought the index up to date, and a push at the front of a
        // deque leaves the other elements in place, so adding this one name is enough.
        m_sectionIndex.emplace(s->name, s);
    }
    auto& keys = m_keyIndex[s];
    auto found = keys.find(key);
    Entry* entry = found != keys.end() ? found->second : nullptr;
    if (entry == nullptr) {
        s->entries.push_front(Entry{key, ""});
        entry = &s->entries.front();
        keys.emplace(entry->key, entry);
    }
    entry->value = value != nullptr ? value : "";
    return true;
}

bool IniFile::DeleteKey(const char* section, const char* key) {
    Section* s = MutableSection(section);
    if (s == nullptr || key == nullptr) return false;
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
        if (it->key == key) {
            s->entries.erase(it);
            // Erasing can move neighbouring entries, so the index's pointers and name views are
            // stale from here on. A later entry with the same key is the one look-ups then find.
            m_indexed = false;
            m_dirty = true;
            return true;
        }
    }
    return false;
}

bool IniFile::DeleteSection(const char* section) {
    if (section == nullptr) return false;
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (it->name == section) {
            m_sections.erase(it);
            m_indexed = false;
            m_dirty = true;
            return true;
        }
    }
    return false;
}

std::string IniFile::Text() const {
    size_t length = 0;
    for (const Section& section : m_sections) {
        // The 4 covers the brackets and CR LF, the 5 below the '=', two quotes and CR LF: section
        // a holding k=1 takes 5 + 7 = 12 bytes.
        length += section.name.size() + 4;
        for (const Entry& entry : section.entries) length += entry.key.size() + entry.value.size() + 5;
    }
    std::string text;
    text.reserve(length);
    for (const Section& section : m_sections) {
        text += '[';
        text += section.name;
        text += "]\r\n";
        for (const Entry& entry : section.entries) {
            text += entry.key;
            text += "=\"";
            text += entry.value;
            text += "\"\r\n";
        }
    }
    return text;
}

std::string IniFile::Serialise(bool* written) {
    std::string text = Text();
    if (written != nullptr) *written = true;
    if (m_dirty && !m_name.empty()) {
        const bool ok = LoadSave_WriteFile(m_name.c_str(), text.data(), text.size());
        if (written != nullptr) *written = ok;
        // A failed write leaves the flag set, so the next call tries again.
        if (ok) m_dirty = false;
    }
    return text;
}
