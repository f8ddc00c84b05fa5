// The demonstration game data file of the run command: one room with a
// background colour, ships, balls and stars (pictures drawn in code) that
// drift, bounce off the room's edges and turn, and a display object whose
// Draw event draws a title band, moving shapes, the name "Vantor" and a frame
// counter, and plays a looping Ogg track (a blip on the space bar). Its game
// logic is bytecode run by the engine's interpreter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datafile {
class DataFileWriter;
}

namespace demo {

// Room size and placed movers, for callers that check the run.
constexpr int32_t kDemoRoomWidth = 640;
constexpr int32_t kDemoRoomHeight = 360;
constexpr int32_t kDemoFirstInstanceId = 100001;
constexpr int32_t kDemoMoverCount = 6;  // ids kDemoFirstInstanceId ...
constexpr int32_t kDemoHudId = kDemoFirstInstanceId + kDemoMoverCount;
// The room's background colour as 0xBBGGRR.
constexpr uint32_t kDemoBackgroundColour = 0x402814;

struct DemoMover {
    const char* object;  // "o_ship", "o_ball" or "o_star"
    int32_t x, y;
    double vx, vy, spin;  // pixels and degrees a step
};
// The movers in placement order (ids kDemoFirstInstanceId onwards).
const std::vector<DemoMover>& DemoData_Movers();

// Writes every chunk of the file into a fresh `writer` (not finished). Throws
// std::logic_error (or a subclass) when the writer or the assembler refuses
// something, which would be a fault of this program.
void DemoData_Write(datafile::DataFileWriter& writer);
// The finished file's bytes.
std::vector<uint8_t> DemoData_Build();

// Expands the demonstration programs' shorthand: a line
//   invoke NAME ARG...
// calls the builtin NAME and drops its result; each ARG is a number, a
// "text" (no blanks inside) or SCOPE.VAR, pushed as a variable, last first.
// Other lines are kept as they are. Throws std::invalid_argument on a bad ARG.
std::string DemoProgram_Expand(const std::string& source);

}  // namespace demo
