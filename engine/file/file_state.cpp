// The file area's state record and its reset.
#include "engine/file/file_state.h"

namespace {

// Never destroyed: a request may still leave the list from another static
// object's destructor at exit.
union Holder {
    FileState state;
    Holder() : state() {}
    ~Holder() {}
} g_file;

}  // namespace

FileState& File_State() { return g_file.state; }

void File_ResetState() {
    Async_FreeAll();
    FileState::Async& async = g_file.state.async;
    MutexLock hold(async.lock);
    async.nextId = 0;
}
