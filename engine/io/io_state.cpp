// The io area's one state record and its reset.
#include "engine/io/io_state.h"

#include "engine/io/buffer/buffer_async.h"
#include "engine/io/buffer/buffer_table.h"

namespace {

IoState g_io;

}  // namespace

IoState& Io_State() { return g_io; }

void Io_ResetState() {
    IoState& s = Io_State();
    for (IoState::BinSlot& slot : s.binFiles) slot = IoState::BinSlot();
    for (IoState::TextSlot& slot : s.textFiles) slot = IoState::TextSlot();
    s.fileSearch = IoState::FileSearch();
    s.ini.reset();
    // The queued loads hold a reference on their buffers: given back before
    // the buffers go.
    BufferAsync_Reset();
    s.loadQueue.owned.reset();
    s.loadQueue.buffer = nullptr;
    s.gifs.clear();
    Buffer_FreeAll();
    s.highscores = IoState::Highscores();
    s.machineIdOverride.clear();
    s.hasMachineIdOverride = false;
    s.tempDirectory.clear();
}
