// The dialog form's layout, its reaction to keys and clicks, and the file
// list of the allowed places.
#include "engine/host/dialog_form.h"

#include <algorithm>

#include "engine/core/file_areas.h"
#include "platform/fs/file_system.h"
#include "platform/window/window_system.h"

namespace {

// Builds, operates and paints a dialog without any toolkit widgets. A Make function fills a form
// with fixed coordinates, and FitPrompt then stretches it for a long prompt. Handle turns window
// events into edits, focus moves and list moves until Finish sets m_done, after which events are
// ignored. File forms add a row list that List rebuilds from m_folder, and they answer Ok only
// through the checks in Confirm. Draw paints the current state into a pixel buffer and changes
// nothing in the form.
constexpr int32_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_END = 0x23, VK_HOME = 0x24,
                  VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_DELETE = 0x2E;
constexpr int32_t kRowHeight = 18;
constexpr int32_t kLineHeight = 16;
constexpr int32_t kPromptWidth = 396;

// Turns UTF-8 into code points, so that a cursor step or an erase covers one code point rather
// than one byte. The result stops at DIALOG_FIELD_MAX_CHARS. The lead byte gives the number of
// continuation bytes: C3 A9 has one, so c starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size() && out.size() < DIALOG_FIELD_MAX_CHARS;) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // A byte that cannot lead, or a sequence that runs past the end of the text, becomes
        // U+FFFD. Only one byte is consumed, so decoding picks up again at the next one.
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = ok && (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad continuation byte only the lead byte is skipped, because the byte that broke
        // the sequence may itself start a valid character.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// The inverse of Decode for field text: 0xE9 is below 0x800, so it becomes C3 (0xC0 | 3) and A9
// (0x80 | 0x29).
std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// '*' any run, '?' any one character; letter case ignored.
bool Glob(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    // A star first tries to match nothing, then swallows one character of the name and tries
    // again. "*.txt" on "a.TXT" lets the star take "a" and compares the rest without regard to
    // case.
    if (*pattern == '*') return Glob(pattern + 1, name) || (*name != '\0' && Glob(pattern, name + 1));
    if (*name == '\0') return false;
    if (*pattern != '?' && std::tolower(static_cast<unsigned char>(*pattern)) !=
                               std::tolower(static_cast<unsigned char>(*name))) {
        return false;
    }
    return Glob(pattern + 1, name + 1);
}

// Works on the text alone: "/home/a" gives "/home", while "/home" and a name without a slash give
// "/".
std::string Parent(const std::string& folder) {
    const size_t slash = folder.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? "/" : folder.substr(0, slash);
}

}  // namespace

// The rectangles assume a prompt of one line. The buttons end at 70 + 26 = 96, and 12 pixels of
// margin make the height 108; sideways, 328 + 80 + 12 gives the default width of 420.
std::unique_ptr<CDialogForm> CDialogForm::MakeInput(const char* caption, const char* prompt, const char* defaultText) {
    auto form = std::unique_ptr<CDialogForm>(new CDialogForm());
    form->m_title = caption != nullptr ? caption : "";
    form->m_prompt = prompt != nullptr ? prompt : "";
    Field field;
    field.text = Decode(defaultText != nullptr ? defaultText : "");
    // The cursor is an index into the code points and starts behind the default text, so typing
    // appends to it.
    field.cursor = field.text.size();
    field.box = {12, 34, 396, 22};
    form->m_fields.push_back(field);
    form->m_buttons = {{"OK", {236, 70, 80, 26}, DialogAnswer::Ok}, {"Cancel", {328, 70, 80, 26}, DialogAnswer::Cancel}};
    form->m_height = 108;
    // This has to come last: it shifts the fields and buttons already placed and adds to the
    // height already set.
    form->FitPrompt();
    return form;
}

// There is no edit field, so the editing keys find nothing to act on, and only the buttons, Enter,
// Escape or closing the window have an effect. Yes is stored as Ok and No as Cancel, which lets
// callers treat a question like any other form.
std::unique_ptr<CDialogForm> CDialogForm::MakeMessage(const char* caption, const char* text, bool yesNo) {
    auto form = std::unique_ptr<CDialogForm>(new CDialogForm());
    form->m_title = caption != nullptr ? caption : "";
    form->m_prompt = text != nullptr ? text : "";
    if (yesNo) {
        form->m_buttons = {{"Yes", {236, 52, 80, 26}, DialogAnswer::Ok}, {"No", {328, 52, 80, 26}, DialogAnswer::Cancel}};
    } else {
        form->m_buttons = {{"OK", {328, 52, 80, 26}, DialogAnswer::Ok}};
    }
    form->m_height = 90;
    form->FitPrompt();
    return form;
}

// Field 0 is the user name and field 1 the password; callers read them by these indexes through
// FieldText. The labels take the place of a prompt, so no FitPrompt call is needed.
std::unique_ptr<CDialogForm> CDialogForm::MakeLogin(const char* caption, const char* user, const char* password) {
    auto form = std::unique_ptr<CDialogForm>(new CDialogForm());
    form->m_title = caption != nullptr ? caption : "Login";
    Field name;
    name.label = "Username";
    name.text = Decode(user != nullptr ? user : "");
    name.cursor = name.text.size();
    name.box = {100, 12, 308, 22};
    Field secret;
    secret.label = "Password";
    secret.password = true;
    secret.text = Decode(password != nullptr ? password : "");
    secret.cursor = secret.text.size();
    secret.box = {100, 42, 308, 22};
    form->m_fields = {name, secret};
    form->m_buttons = {{"OK", {236, 76, 80, 26}, DialogAnswer::Ok}, {"Cancel", {328, 76, 80, 26}, DialogAnswer::Cancel}};
    form->m_height = 114;
    return form;
}

std::unique_ptr<CDialogForm> CDialogForm::MakeFile(bool save, const char* filter, const char* name, const char* folder,
                                                   const char* title, const char* defaultExtension,
                                                   std::vector<std::string> places) {
    auto form = std::unique_ptr<CDialogForm>(new CDialogForm());
    form->m_file = true;
    form->m_save = save;
    form->m_title = title != nullptr && *title != '\0' ? title : save ? "Save" : "Open";
    form->m_extension = defaultExtension != nullptr ? defaultExtension : "";
    // Places that are empty or not existing folders are dropped, and the rest are stored as
    // Path_Full returns them. Enter later compares m_folder with these strings exactly.
    for (std::string& place : places) {
        if (!place.empty() && FS_IsDirectory(place.c_str())) form->m_places.push_back(Path_Full(place.c_str()));
    }
    // Patterns of the first filter entry: "desc|*.txt;*.md|desc|...".
    const std::string list = filter != nullptr ? filter : "";
    const size_t bar = list.find('|');
    if (bar != std::string::npos) {
        // For "Text|*.txt;*.md|All|*" the first bar is at 4 and the next at 15, so 10 characters
        // from index 5 are taken: "*.txt;*.md". Without a second bar the count is huge and substr
        // stops at the end of the list.
        std::string patterns = list.substr(bar + 1, list.find('|', bar + 1) - bar - 1);
        size_t start = 0;
        // Splits at semicolons and skips empty pieces. For the last piece end equals the size, so
        // start moves past it and the loop ends. If no pattern is found, m_patterns stays empty
        // and Matches accepts every name.
        while (start <= patterns.size()) {
            const size_t end = std::min(patterns.find(';', start), patterns.size());
            if (end > start) form->m_patterns.push_back(patterns.substr(start, end - start));
            start = end + 1;
        }
    }
    Field field;
    field.label = "Name";
    field.text = Decode(name != nullptr ? name : "");
    field.cursor = field.text.size();
    field.box = {60, 244, 348, 22};
    form->m_fields.push_back(field);
    form->m_buttons = {{save ? "Save" : "Open", {236, 276, 80, 26}, DialogAnswer::Ok},
                       {"Cancel", {328, 276, 80, 26}, DialogAnswer::Cancel}};
    form->m_list = {12, 30, 396, 204};
    form->m_height = 314;
    // The requested folder is used only when it exists and lies inside one of the places.
    // Otherwise the first place is shown, and with no places m_folder stays empty and the list has
    // no rows.
    const std::string start = folder != nullptr && *folder != '\0' ? Path_Full(folder) : "";
    for (const std::string& place : form->m_places) {
        if (!start.empty() && Path_IsInside(start, place) && FS_IsDirectory(start.c_str())) form->m_folder = start;
    }
    if (form->m_folder.empty() && !form->m_places.empty()) form->m_folder = form->m_places.front();
    form->List();
    return form;
}

// Must run once per form, since each run adds its shift to the current height and boxes. Line
// breaks in the prompt are kept, so an empty line, or a break at the very end, still takes up a
// row. Even an empty prompt yields one line.
void CDialogForm::FitPrompt() {
    m_promptLines.clear();
    size_t start = 0;
    while (start <= m_prompt.size()) {
        const size_t end = std::min(m_prompt.find('\n', start), m_prompt.size());
        // Words onto the line while they fit; a word wider than the line stands alone.
        std::string line;
        size_t at = start;
        while (at < end) {
            size_t next = m_prompt.find(' ', at);
            if (next == std::string::npos || next > end) next = end;
            const std::string word = m_prompt.substr(at, next - at);
            // Joining with a space before measuring includes the gap in the width. The first word
            // of a line is accepted unmeasured, which is what keeps an overlong word from looping
            // or leaving an empty line.
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && DialogDraw_TextWidth(candidate) > kPromptWidth) {
                m_promptLines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            // Steps over the space. After the last word this lands beyond end and stops the inner
            // loop.
            at = next + 1;
        }
        m_promptLines.push_back(line);
        if (end >= m_prompt.size()) break;
        start = end + 1;
    }
    // The fixed layout already has room for the first line. Three lines give (3 - 1) * 16 = 32
    // pixels, which turns the input form's height of 108 into 140.
    const int32_t extra = (static_cast<int32_t>(m_promptLines.size()) - 1) * kLineHeight;
    if (extra <= 0) return;
    m_height += extra;
    for (Field& f : m_fields) f.box.y += extra;
    for (Button& b : m_buttons) b.box.y += extra;
}

std::string CDialogForm::FieldText(size_t index) const {
    return index < m_fields.size() ? Encode(m_fields[index].text) : std::string();
}

// Sets the answer together with the flag that the pumping code polls; closing the window is left
// to that code.
void CDialogForm::Finish(DialogAnswer answer) {
    m_answer = answer;
    m_done = true;
}

bool CDialogForm::Matches(const std::string& name) const {
    if (m_patterns.empty()) return true;
    for (const std::string& p : m_patterns) {
        if (Glob(p.c_str(), name.c_str())) return true;
    }
    return false;
}

// Rebuilds the rows after each change of m_folder and drops the selection, since an old index
// would point at a different entry. An empty m_folder stands for the list of places. No row is
// ever empty and folder rows end in a slash, which is why other methods may call back() on a row
// and tell the two kinds apart by it.
void CDialogForm::List() {
    m_rows.clear();
    m_selected = -1;
    if (m_folder.empty()) {
        for (const std::string& place : m_places) m_rows.push_back(place + "/");
        return;
    }
    m_rows.push_back("../");
    std::vector<std::string> names;
    FS_ListDirectory(m_folder.c_str(), &names);
    // Sorting the names first leaves both groups in order: folders go straight into the rows,
    // while files are collected and appended after them.
    std::sort(names.begin(), names.end());
    std::vector<std::string> files;
    for (const std::string& n : names) {
        // Besides hidden entries this drops "." and "..", so the "../" row added above is the only
        // way up.
        if (n.empty() || n[0] == '.') continue;
        const std::string full = m_folder + "/" + n;
        if (FS_IsDirectory(full.c_str())) {
            m_rows.push_back(n + "/");
        } else if (Matches(n)) {
            files.push_back(n);
        }
    }
    m_rows.insert(m_rows.end(), files.begin(), files.end());
}

// Opens a folder row, or takes a file row's name into the name field.
void CDialogForm::Enter(size_t row) {
    if (row >= m_rows.size()) return;
    // This refers into m_rows, which List clears. Each branch therefore works out the new m_folder
    // before calling List and does not touch the reference afterwards.
    const std::string& r = m_rows[row];
    if (r == "../") {
        // Up, but never above an allowed place: from a place's root back to the places.
        bool atPlace = false;
        for (const std::string& place : m_places) atPlace = atPlace || place == m_folder;
        // With the place "/save", going up from "/save/a" shows "/save", and going up from "/save"
        // shows the places again.
        m_folder = atPlace ? "" : Parent(m_folder);
        List();
    } else if (!r.empty() && r.back() == '/') {
        // A row in the list of places is already a full path and only loses its slash; a row
        // inside a folder is appended to m_folder.
        m_folder = m_folder.empty() ? r.substr(0, r.size() - 1) : m_folder + "/" + r.substr(0, r.size() - 1);
        List();
    } else {
        m_fields[0].text = Decode(r);
        m_fields[0].cursor = m_fields[0].text.size();
    }
}

// Enter and the Ok button both come here. A form without a file list finishes at once. A file form
// may instead open a folder or do nothing, in which case it stays open for another try.
void CDialogForm::Confirm() {
    if (!m_file) {
        Finish(DialogAnswer::Ok);
        return;
    }
    // A selected folder row takes precedence over whatever the name field holds.
    if (m_selected >= 0 && static_cast<size_t>(m_selected) < m_rows.size() && m_rows[size_t(m_selected)].back() == '/') {
        Enter(static_cast<size_t>(m_selected));
        return;
    }
    std::string name = FieldText(0);
    // A plain name inside the folder shown: no folders, no way out.
    if (m_folder.empty() || name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        return;
    }
    // The extension is added only when the name has no dot: "notes" with "txt" becomes
    // "notes.txt", while "notes.md" stays as typed.
    if (m_save && !m_extension.empty() && name.find('.') == std::string::npos) name += "." + m_extension;
    const std::string path = m_folder + "/" + name;
    // Opening needs an existing file; saving may name a new one.
    if (!m_save && !FS_IsFile(path.c_str())) return;
    m_chosen = path;
    Finish(DialogAnswer::Ok);
}

// Inserts at the cursor of the focused field and moves the cursor past the new character. Keeping
// the cursor between 0 and the text's length is what makes the insert position valid. A full field
// ignores further input.
void CDialogForm::TypeCodePoint(char32_t c) {
    if (m_fields.empty() || m_focus >= m_fields.size()) return;
    Field& f = m_fields[m_focus];
    if (f.text.size() >= DIALOG_FIELD_MAX_CHARS) return;
    f.text.insert(f.text.begin() + static_cast<std::ptrdiff_t>(f.cursor), c);
    ++f.cursor;
}

void CDialogForm::Key(int32_t vk) {
    // Null for a form without fields, hence the test in each editing case.
    Field* f = m_focus < m_fields.size() ? &m_fields[m_focus] : nullptr;
    switch (vk) {
        case VK_RETURN: Confirm(); break;
        case VK_ESCAPE: Finish(DialogAnswer::Cancel); break;
        case VK_TAB:
            if (!m_fields.empty()) m_focus = (m_focus + 1) % m_fields.size();
            break;
        case VK_BACK:
            // The cursor moves back first, so the erased character is the one in front of it.
            if (f != nullptr && f->cursor > 0) f->text.erase(--f->cursor, 1);
            break;
        case VK_DELETE:
            if (f != nullptr && f->cursor < f->text.size()) f->text.erase(f->cursor, 1);
            break;
        case VK_LEFT:
            if (f != nullptr && f->cursor > 0) --f->cursor;
            break;
        case VK_RIGHT:
            if (f != nullptr && f->cursor < f->text.size()) ++f->cursor;
            break;
        case VK_HOME:
            if (f != nullptr) f->cursor = 0;
            break;
        case VK_END:
            if (f != nullptr) f->cursor = f->text.size();
            break;
        case VK_UP:
        case VK_DOWN:
            if (m_file && !m_rows.empty()) {
                const int32_t last = static_cast<int32_t>(m_rows.size()) - 1;
                // With nothing selected m_selected is -1, so Down gives 0 and Up gives -2, which
                // is clamped to 0: either key selects the first row. The selection stops at both
                // ends.
                m_selected = std::clamp(m_selected + (vk == VK_UP ? -1 : 1), 0, last);
                const std::string& row = m_rows[size_t(m_selected)];
                // Moving onto a file copies its name into the field right away. A folder is only
                // selected, and opens when the form is confirmed.
                if (row.back() != '/') Enter(size_t(m_selected));
            }
            break;
        default: break;
    }
}

void CDialogForm::Click(int32_t x, int32_t y) {
    for (const Button& b : m_buttons) {
        if (!b.box.Contains(x, y)) continue;
        // Ok goes through Confirm so that a click passes the same file checks as the Enter key.
        if (b.answer == DialogAnswer::Ok) {
            Confirm();
        } else {
            Finish(b.answer);
        }
        return;
    }
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].box.Contains(x, y)) {
            m_focus = i;
            m_fields[i].cursor = m_fields[i].text.size();
            return;
        }
    }
    if (m_file && m_list.Contains(x, y)) {
        // The 2 matches the top margin that Draw leaves above the rows. In that margin the
        // difference is negative but the division truncates to 0, so a click there counts as the
        // first row.
        const int32_t row = (y - m_list.y - 2) / kRowHeight;
        if (row < 0 || row >= static_cast<int32_t>(m_rows.size())) return;
        // A second click on a selected row opens it (or takes its name).
        if (row == m_selected || m_rows[size_t(row)].back() != '/') {
            // A folder row gets here only if it was selected before the click, while a file row
            // gives its name on the first one.
            Enter(size_t(row));
        }
        if (!m_done && row < static_cast<int32_t>(m_rows.size())) m_selected = row == m_selected ? -1 : row;
    }
}

void CDialogForm::Handle(const WindowEvent& event) {
    if (m_done) return;
    switch (event.kind) {
        case WindowEventKind::Close: Finish(DialogAnswer::Cancel); break;
        case WindowEventKind::KeyDown: Key(event.key); break;
        case WindowEventKind::ButtonDown:
            if (event.key == 1) Click(event.x, event.y);
            break;
        case WindowEventKind::Char: {
            const char16_t unit = static_cast<char16_t>(event.key);
            if (unit >= 0xD800 && unit < 0xDC00) {
                // Characters beyond U+FFFF arrive as two events, so the first half waits here for
                // the second.
                m_highSurrogate = unit;
            } else if (unit >= 0xDC00 && unit < 0xE000) {
                if (m_highSurrogate != 0) {
                    // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
                    // second half without a stored first half is dropped.
                    TypeCodePoint(0x10000 + ((char32_t(m_highSurrogate) - 0xD800) << 10) + (unit - 0xDC00));
                }
                m_highSurrogate = 0;
            } else if (unit >= 0x20 && unit != 0x7F) {
                // Control characters come with their keys (Enter, Escape, Backspace, Tab).
                m_highSurrogate = 0;
                TypeCodePoint(unit);
            }
            break;
        }
        default: break;
    }
}

// Repaints the whole form on each call, back to front: background, list or prompt, fields,
// buttons. The buffer is resized to width * height * 4 bytes, so the caller may pass an empty
// vector.
void CDialogForm::Draw(std::vector<uint8_t>* rgba) const {
    const int32_t w = m_width, h = m_height;
    rgba->assign(static_cast<size_t>(w) * h * 4, 0);
    // Clips the rectangle to the image, so boxes may reach past the edges. The lowest byte of the
    // colour is red: 0xFFD07020 stores 20 70 D0 FF, an opaque blue.
    auto Fill = [&](const DialogRect& r, uint32_t colour) {
        for (int32_t y = std::max(0, r.y); y < std::min(h, r.y + r.h); ++y) {
            for (int32_t x = std::max(0, r.x); x < std::min(w, r.x + r.w); ++x) {
                uint8_t* p = rgba->data() + (size_t(y) * w + x) * 4;
                p[0] = uint8_t(colour);
                p[1] = uint8_t(colour >> 8);
                p[2] = uint8_t(colour >> 16);
                p[3] = uint8_t(colour >> 24);
            }
        }
    };
    auto Frame = [&](const DialogRect& r, uint32_t colour) {
        Fill({r.x, r.y, r.w, 1}, colour);
        Fill({r.x, r.y + r.h - 1, r.w, 1}, colour);
        Fill({r.x, r.y, 1, r.h}, colour);
        Fill({r.x + r.w - 1, r.y, 1, r.h}, colour);
    };
    constexpr uint32_t kBack = 0xFFF0F0F0, kInk = 0xFF202020, kWhite = 0xFFFFFFFF, kEdge = 0xFF808080,
                       kFocus = 0xFFD07020, kSelect = 0xFFF0C8A0;
    const DialogRect all{0, 0, w, h};
    Fill(all, kBack);
    if (m_file) {
        DialogDraw_Text(rgba, w, h, 12, 8, m_folder.empty() ? "Places" : m_folder, kInk, all);
        Fill(m_list, kWhite);
        Frame(m_list, kEdge);
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const DialogRect row{m_list.x + 1, m_list.y + 2 + int32_t(i) * kRowHeight, m_list.w - 2, kRowHeight};
            // Stops at the first row that would not fit whole. The list spans 30 to 234: row 10
            // ends at 230, row 11 would end at 248, so eleven rows are drawn.
            if (row.y + row.h > m_list.y + m_list.h) break;
            if (int32_t(i) == m_selected) Fill(row, kSelect);
            DialogDraw_Text(rgba, w, h, row.x + 4, row.y + 1, m_rows[i], kInk, m_list);
        }
    } else {
        for (size_t i = 0; i < m_promptLines.size(); ++i) {
            DialogDraw_Text(rgba, w, h, 12, 10 + static_cast<int32_t>(i) * kLineHeight, m_promptLines[i], kInk, all);
        }
    }
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        if (!f.label.empty()) DialogDraw_Text(rgba, w, h, 12, f.box.y + 3, f.label, kInk, all);
        Fill(f.box, kWhite);
        Frame(f.box, i == m_focus ? kFocus : kEdge);
        // One star per code point keeps the text the same length, so f.cursor is a valid split
        // position for the masked text too.
        std::u32string shown = f.password ? std::u32string(f.text.size(), U'*') : f.text;
        const DialogRect inner{f.box.x + 2, f.box.y + 1, f.box.w - 4, f.box.h - 2};
        // The text is drawn in two parts split at the cursor. The advance of the first part gives
        // both the caret position and the start of the second.
        const int32_t caret = DialogDraw_Text(rgba, w, h, f.box.x + 4, f.box.y + 3,
                                              Encode(shown.substr(0, f.cursor)), kInk, inner);
        DialogDraw_Text(rgba, w, h, f.box.x + 4 + caret, f.box.y + 3, Encode(shown.substr(f.cursor)), kInk, inner);
        // Only the focused field shows a caret, and it is held inside the right edge when the text
        // is wider than the box.
        if (i == m_focus) Fill({std::min(f.box.x + 4 + caret, f.box.x + f.box.w - 3), f.box.y + 3, 1, f.box.h - 6}, kInk);
    }
    for (const Button& b : m_buttons) {
        Fill(b.box, 0xFFE0E0E0);
        Frame(b.box, kEdge);
        DialogDraw_Text(rgba, w, h, b.box.x + 10, b.box.y + 5, b.label, kInk, b.box);
    }
}
