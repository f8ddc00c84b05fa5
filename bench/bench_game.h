// Starting and stopping the generated game headless inside a benchmark program.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/code/exception.h"
#include "engine/value/object_base.h"

class CInstance;
class CValue;

// The generated game's data file, beside the benchmark program's build.
std::string BenchGame_DataFilePath();
// Resets the host's tables and starts the generated game headless through its
// first frame (the start-up room sets the game's globals), shutting down a
// game still running first; false when it cannot load.
bool BenchGame_Start();
// Seeds the game's random numbers with the benchmarks' fixed seed, as
// BenchGame_Start does: again after entering a room whose code seeds them
// from the clock (`randomize`), so a row does the same work in every run.
void BenchGame_Seed();
// Shuts the running game down as the program does at its end (nothing when
// none runs). The benchmark program's main calls it after the last
// benchmark: the engine's tables are emptied by the shut-down, never by
// their destructors at exit.
void BenchGame_Stop();
// The compiled function of a game script of the running game, or null.
CompiledScriptFunction BenchGame_Script(const char* name);
// Sets a global variable of the running game to a number, or to any value.
void BenchGame_SetGlobal(const char* name, double value);
void BenchGame_SetGlobal(const char* name, const CValue& value);
// A global variable of the running game (made unset when missing).
CValue BenchGame_GetGlobal(const char* name);
// The running game's controller (`o_control`), or null.
ZMObjectBase* BenchGame_Controller();
// Runs a compiled game script with `self` as self and other (up to 16 arguments).
CValue BenchGame_Call(CompiledScriptFunction script, ZMObjectBase* self, std::initializer_list<CValue> args = {});
// Sets a variable of an instance (made when missing).
void BenchGame_SetVar(ZMObjectBase* instance, const char* name, const CValue& value);
// The instance of `id` while the engine's frame would still run its events
// (not destroyed, deactivated or waiting for its destruction), or null: a
// benchmark that performs events itself skips the others as the frame does.
CInstance* BenchGame_LiveInstance(int32_t id);
// One frame of the instances of `ids` that are live: every Step, then every
// Draw and the batch they leave drawn, then the destroyed instances freed,
// the collector's frame step and the pooled objects deleted, as the engine's
// frame does.
void BenchGame_StepAndDraw(const std::vector<int32_t>& ids);
// The audio tick and the asynchronous-event pass of the engine's frame: the
// sounds a row's instances played that ended are reported (and their
// records let go) as the game's frames report them.
void BenchGame_EndAudioFrame();
// Takes out what the frames of a row made (ids past `lastId`) and the row
// never advances: the shots, rockets, coins and effects its instances make
// move, animate and end in the engine's passes, which a row of Step and Draw
// events does not run, so they would pile up frame after frame with the heap
// growing behind them. They are destroyed without their Destroy events and
// freed. Lights and boss lasers stay while their makers live (`keepHeld`):
// those keep them and would make them again at once. The light a made
// instance keeps (a rocket's, a coin's) goes with it, as its Destroy event
// would take it: else those lights pile up instead.
void BenchGame_ClearMadeAfter(int32_t lastId, bool keepHeld = true);
// An instance of `object` at (x, y), depth 0, in the current room.
ZMObjectBase* BenchGame_Make(int32_t object, double x, double y);
// Starts the game and enters `room` for three frames, with the stage globals
// a benchmark of placed stage objects relies on at rest: no stop, pause,
// loading or inventory, the camera and view at 0, a 640 x 360 view and the
// player's x at 320; false when the game or the room does not come up.
bool BenchGame_EnterStage(int32_t room);
// Enters the main menu room for five frames and removes its own interface
// (the menu's buttons, the achievement entries and the community buttons):
// a benchmark that holds a stage in that room, which places no blocks of its
// own, then times the stage's work and not the menu's.
void BenchGame_EnterBareMenu();

// Runs `body` and answers true. A script error it raises fails the benchmark
// with the error's text (SkipWithError) and answers false, so one failing
// game benchmark does not end the benchmark program; the caller then stops
// the game as usual.
template <class Body>
bool BenchGame_Run(benchmark::State& state, Body&& body) {
    try {
        body();
        return true;
    } catch (const ZMTSKException& error) {
        state.SkipWithError((std::string("script error: ") + error.Message()).c_str());
        return false;
    }
}

// The engine memory manager's heap and allocations, and the calling thread's
// operator new calls, from construction to Report, which sets the counters
// "heap_growth_bytes" (whole run), "allocs_per_frame",
// "std_allocs_per_frame" and "instances_per_frame" (instances created, over
// `frames`), and "vertex_buffers_made" (whole run): the vertex ring's new
// buffers, device memory of 576 KiB or more each that the heap does not
// count. A loop whose frames end makes none once warm; one whose frames
// never end (no RecordingDrawScope::EndFrame) makes a buffer each time the
// last one fills, without bound. Work a benchmark does between its frames (topping up what the
// frames use, clearing what they leave) runs through Exclude: its
// allocations and instances are not the frame's.
class BenchHeapMeter {
public:
    BenchHeapMeter();
    void Report(benchmark::State& state, int64_t frames) const;
    template <class Body>
    void Exclude(Body&& body) {
        const Counts before = Now();
        body();
        const Counts after = Now();
        m_excluded.allocations += after.allocations - before.allocations;
        m_excluded.stdAllocations += after.stdAllocations - before.stdAllocations;
        m_excluded.created += after.created - before.created;
    }

private:
    struct Counts {
        int64_t allocations = 0;
        int64_t stdAllocations = 0;
        int64_t created = 0;
    };
    static Counts Now();

    int64_t m_heap;
    int32_t m_vertexBuffers;
    Counts m_start;
    Counts m_excluded;
};
