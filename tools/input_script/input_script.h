// Scripted keyboard input for the program's -playback option: a text script
// of waits, presses and holds, turned into the raw per-frame records that
// -record writes and -playback replays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace input_script {

// One stretch of frames: `key` held (0: nothing held) for `frames` frames.
struct Stretch {
    int32_t key = 0;
    int32_t frames = 0;
    bool operator==(const Stretch&) const = default;
};

// The most frames a script may cover (about five hours at 60 frames a second).
constexpr int64_t kMaxFrames = 1'000'000;

// Reads a script, one command a line ('#' starts a comment):
//   wait N         N frames with no key held
//   press KEY      KEY held for one frame, then one frame with no key held
//   hold KEY N     KEY held for N frames
// KEY is a name (tab, enter, escape, space, left, up, right, down), a letter or
// digit, or a virtual-key code 1-255. A line that does not read is listed in
// `problems` (with its number) and skipped.
std::vector<Stretch> Parse(const std::string& text, std::vector<std::string>* problems);

// The raw records of the stretches, one per frame, in order.
std::vector<unsigned char> Records(const std::vector<Stretch>& stretches);

}  // namespace input_script
