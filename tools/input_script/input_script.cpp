// Reads input scripts and writes their frames as raw input records.
#include "tools/input_script/input_script.h"

#include <cctype>
#include <cstring>
#include <sstream>

#include "engine/input/io_update.h"
#include "engine/input/keyboard_mouse_state.h"

namespace input_script {
namespace {

// The names must be lower case, because Key lowers the script's word before comparing.
struct KeyName {
    const char* name;
    int32_t key;
};
constexpr KeyName kKeyNames[] = {{"tab", 9},   {"enter", 13},  {"escape", 27}, {"space", 32},
                                 {"left", 37}, {"up", 38},     {"right", 39},  {"down", 40}};

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A whole decimal number in [low, high]; false for anything else.
bool Number(const std::string& word, int64_t low, int64_t high, int64_t* out) {
    // Nine digits at most keep the sum far from overflow and the result within int32_t. Signs fail
    // the digit test below.
    if (word.empty() || word.size() > 9) return false;
    int64_t value = 0;
    for (char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    *out = value;
    return true;
}

// A key by name, letter, digit or code; 0 when the word names none.
int32_t Key(const std::string& word) {
    // The order decides what a lone digit means: "5" is the digit key, code 53, while "05" is two
    // characters long and reads as code 5. Letters give their upper case code, so "a" is 65.
    const std::string lower = Lower(word);
    for (const KeyName& k : kKeyNames)
        if (lower == k.name) return k.key;
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0])))
        return std::toupper(static_cast<unsigned char>(lower[0]));
    int64_t code = 0;
    // The range starts at 1, which leaves 0 free to mean that no key was found.
    return Number(word, 1, IO_KEYS - 1, &code) ? static_cast<int32_t>(code) : 0;
}

}  // namespace

std::vector<Stretch> Parse(const std::string& text, std::vector<std::string>* problems) {
    std::vector<Stretch> stretches;
    std::istringstream lines(text);
    std::string line;
    int64_t total = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t comment = line.find('#');
        if (comment != std::string::npos) line.resize(comment);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        const std::string command = Lower(words[0]);
        // One command's stretches are gathered first, so that a command over the limit is dropped
        // whole. After 999,999 frames, a press would make 1,000,001, and neither of its two frames
        // is kept.
        std::vector<Stretch> add;
        int64_t frames = 0;
        int32_t key = 0;
        if (command == "wait" && words.size() == 2 && Number(words[1], 1, kMaxFrames, &frames)) {
            add.push_back({0, static_cast<int32_t>(frames)});
        } else if (command == "press" && words.size() == 2 && (key = Key(words[1])) != 0) {
            add.push_back({key, 1});
            add.push_back({0, 1});
        } else if (command == "hold" && words.size() == 3 && (key = Key(words[1])) != 0 &&
                   Number(words[2], 1, kMaxFrames, &frames)) {
            add.push_back({key, static_cast<int32_t>(frames)});
        } else {
            if (problems != nullptr) problems->push_back("line " + std::to_string(number) + ": cannot read \"" + line + "\"");
            continue;
        }
        for (const Stretch& s : add) total += s.frames;
        if (total > kMaxFrames) {
            if (problems != nullptr)
                problems->push_back("line " + std::to_string(number) + ": the script runs past " +
                                    std::to_string(kMaxFrames) + " frames");
            // Reading stops here, unlike after an unreadable line; the stretches before it are
            // still returned.
            break;
        }
        stretches.insert(stretches.end(), add.begin(), add.end());
    }
    return stretches;
}

std::vector<unsigned char> Records(const std::vector<Stretch>& stretches) {
    std::vector<unsigned char> out;
    IOFrameState& f = IO_Frame();
    // IO_WriteRawRecord is given only a destination, so the frames are staged in the shared input
    // state. It is blanked to make the records depend on the script alone, and put back at the
    // end.
    const IOFrameState saved = f;
    f = IOFrameState{};
    int32_t held = 0;
    for (const Stretch& s : stretches) {
        for (int32_t i = 0; i < s.frames; ++i) {
            // Pressed and released marks last one frame, whereas keyHeld carries over.
            std::memset(f.keyPressed, 0, sizeof f.keyPressed);
            std::memset(f.keyReleased, 0, sizeof f.keyReleased);
            // Going from one key straight to another releases and presses in the same frame. Two
            // holds of the same key in a row join into one, with no release between them.
            if (held != s.key) {
                if (held != 0) {
                    f.keyHeld[held] = 0;
                    f.keyReleased[held] = 1;
                }
                if (s.key != 0) {
                    f.keyHeld[s.key] = 1;
                    f.keyPressed[s.key] = 1;
                    f.lastKey = s.key;
                }
                held = s.key;
            }
            f.currentKey = held;
            // An offset is kept because resize may move the buffer.
            const size_t at = out.size();
            out.resize(at + IO_RAW_RECORD_SIZE);
            IO_WriteRawRecord(out.data() + at);
        }
    }
    f = saved;
    return out;
}

}  // namespace input_script
