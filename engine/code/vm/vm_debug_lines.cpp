// Source lines of bytecode offsets: line-information look-up, the cached
// line tables of source texts, and the interpreter's position in error texts.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/code/code_state.h"
#include "engine/code/error_context.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_interp.h"

namespace {

// Keyed by the address of the source text, not its contents, so an entry is right only while that
// text stays where it is. The unique_ptr keeps a table's own address fixed when the map grows,
// which lets callers hold the raw pointer until VMDebug_ForgetSources.
std::unordered_map<const char*, std::unique_ptr<SourceLineTable>>& Cache() { return Code_State().vm.sourceLines; }

bool IsContinuationByte(char c) { return (uint8_t(c) & 0xC0) == 0x80; }

// Reads a "#line NAME NUMBER" directive at `p` (the start of a line). False
// when the line is not one.
bool ParseLineDirective(const char* p, std::string* name, int32_t* number) {
    if (std::strncmp(p, "#line ", 6) != 0) return false;
    p += 6;
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') ++p;
    std::string text(start, size_t(p - start));
    // Quotes come off only as a pair: "a.gml" with its quotes is 7 characters and becomes the 5 of
    // a.gml.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    while (*p == ' ' || *p == '\t') ++p;
    // The outputs are still untouched here, so a line without a number leaves the caller's values
    // as they were.
    if (*p < '0' || *p > '9') return false;
    // The bound in the loop stops after nine significant digits, at most 999999999, which fits an
    // int32_t.
    long value = 0;
    while (*p >= '0' && *p <= '9' && value < 100000000) value = value * 10 + (*p++ - '0');
    *name = std::move(text);
    *number = int32_t(value);
    return true;
}

std::unique_ptr<SourceLineTable> BuildTable(const char* source) {
    auto table = std::make_unique<SourceLineTable>();
    table->entries.push_back(SourceLineEntry{0, 1, nullptr});
    const char* file = nullptr;
    int32_t line = 1;
    int32_t position = 0;  // characters before *p
    // Must run before the next push_back on entries, which could move the entry it is handed. The
    // directive's own line takes the number; the line after it gets number + 1.
    auto applyDirective = [&](const char* lineStart, SourceLineEntry* entry) {
        std::string name;
        int32_t number = 0;
        if (!ParseLineDirective(lineStart, &name, &number)) return;
        // Each name has its own allocation because entries keep c_str() pointers: a short string
        // stored directly in the vector would move its characters when the vector grows.
        table->names.push_back(std::make_unique<std::string>(std::move(name)));
        file = table->names.back()->c_str();
        line = number;
        entry->line = number;
        entry->file = file;
    };
    applyDirective(source, &table->entries.back());
    for (const char* p = source; *p != '\0'; ++p) {
        if (*p == '\n') {
            ++line;
            table->entries.push_back(SourceLineEntry{position, line, file});
            applyDirective(p + 1, &table->entries.back());
        }
        if (!IsContinuationByte(*p)) ++position;
    }
    // Keeps every table at two entries or more, so FindLine has an upper bound even for an empty
    // text.
    table->entries.push_back(SourceLineEntry{INT32_MAX, line + 1, file});
    return table;
}

// The table entry whose position is not above `position` while the next one
// is (bisection; the sentinel bounds the search).
const SourceLineEntry* FindLine(const SourceLineTable* table, int32_t position) {
    const std::vector<SourceLineEntry>& e = table->entries;
    size_t low = 0, high = e.size() - 1;  // e[low].position <= position < e[high].position
    if (position < e[0].position) return &e[0];
    while (high - low > 1) {
        const size_t mid = low + (high - low) / 2;
        if (e[mid].position <= position) low = mid;
        else high = mid;
    }
    return &e[low];
}

}  // namespace

// Finds the last entry whose offset is not above the given one, so the entries must be sorted by
// offset. With offsets 0, 8 and 20, offset 12 gives the entry at 8. Null when there are no entries
// or the first one starts later.
const VMDebugEntry* DebugInfo_FindEntry(const VMBuffer* debugInfo, uint32_t offset) {
    if (debugInfo == nullptr || debugInfo->m_pCode == nullptr) return nullptr;
    const size_t count = debugInfo->m_size / sizeof(VMDebugEntry);
    if (count == 0) return nullptr;
    const VMDebugEntry* entries = reinterpret_cast<const VMDebugEntry*>(debugInfo->m_pCode);
    if (uint32_t(entries[0].offset) > offset) return nullptr;
    // Here high starts one past the last entry and is never read, so no sentinel is needed.
    size_t low = 0, high = count;  // entries[low].offset <= offset
    while (high - low > 1) {
        const size_t mid = low + (high - low) / 2;
        if (uint32_t(entries[mid].offset) <= offset) low = mid;
        else high = mid;
    }
    return &entries[low];
}

const SourceLineTable* SourceLineTable_Build(const char* source) {
    if (source == nullptr) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(source);
    if (it != cache.end()) return it->second.get();
    return cache.emplace(source, BuildTable(source)).first->second.get();
}

// The count includes the closing sentinel, so it is one more than the number of lines.
int32_t SourceLineTable_Count(const SourceLineTable* table) {
    return table != nullptr ? int32_t(table->entries.size()) : 0;
}

const SourceLineEntry* SourceLineTable_Entries(const SourceLineTable* table) {
    return table != nullptr ? table->entries.data() : nullptr;
}

// Frees the tables as well, so table and entry pointers handed out earlier, and the file names in
// them, are dead after this.
void VMDebug_ForgetSources() { Cache().clear(); }

// Gives -1 without an entry or a source. fileName is cleared first and stays empty when no #line
// directive came before the position.
int32_t DebugInfo_GetLine(const VMDebugEntry* entry, const char* source, std::string* fileName) {
    if (fileName != nullptr) fileName->clear();
    if (entry == nullptr || source == nullptr) return -1;
    const SourceLineEntry* line = FindLine(SourceLineTable_Build(source), entry->position);
    if (fileName != nullptr && line->file != nullptr) *fileName = line->file;
    return line->line;
}

// The text lives in one buffer of the code state, cut to 255 bytes, and the next call overwrites
// it.
const char* Source_GetLineText(const VMDebugEntry* entry, const char* source) {
    char (&text)[256] = Code_State().vm.lineText;
    if (entry == nullptr || source == nullptr) return "<unknown source line>";
    const SourceLineTable* table = SourceLineTable_Build(source);
    // The first line is told apart by the entry's address, not its position: a text that opens
    // with a newline has two entries at position 0.
    const SourceLineEntry* line = FindLine(table, entry->position);
    // Characters to skip: up to and including the newline that starts the line.
    const int32_t skip = line == &table->entries[0] ? 0 : line->position + 1;
    const char* p = source;
    // Positions count characters while p moves by bytes, so continuation bytes of UTF-8 are passed
    // without counting.
    for (int32_t n = 0; *p != '\0' && n < skip;) {
        ++p;
        if (!IsContinuationByte(*p)) ++n;
    }
    size_t length = 0;
    while (p[length] != '\0' && p[length] != '\n' && p[length] != '\r' && length < sizeof text - 1) ++length;
    std::memcpy(text, p, length);
    text[length] = '\0';
    return text;
}

int32_t VM_FrameLine(const VMExecFrame* frame) {
    if (frame == nullptr || frame->state->buffer == nullptr) return -1;
    const VMDebugEntry* entry = DebugInfo_FindEntry(frame->state->buffer->m_pDebugInfo, frame->state->instruction);
    return DebugInfo_GetLine(entry, frame->state->buffer->m_pSource);
}

// Returns false with *out untouched when no code is running. hasLineInfo can be true with line -1,
// when the instruction lies before the first debug entry.
bool VM_ErrorPosition(ErrorInterpreterPosition* out) {
    const VMExecFrame* frame = VM_CurrentFrame();
    if (frame == nullptr || frame->state->buffer == nullptr) return false;
    const VMBuffer* buffer = frame->state->buffer;
    out->codeName = buffer->Name();
    const VMDebugEntry* entry = DebugInfo_FindEntry(buffer->m_pDebugInfo, frame->state->instruction);
    out->hasLineInfo = buffer->m_pDebugInfo != nullptr && buffer->m_pSource != nullptr;
    out->line = DebugInfo_GetLine(entry, buffer->m_pSource);
    out->sourceLine = Source_GetLineText(entry, buffer->m_pSource);
    return true;
}
