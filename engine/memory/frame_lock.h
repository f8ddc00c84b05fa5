// The frame lock "g_pBufferMutex": the tick holds it from the audio tick to
// the debugger poll; buffer code and extension libraries on other threads take
// it so they never see a half-done frame.
#pragma once

class Mutex;

extern Mutex* g_pBufferMutex;

// The frame lock, created on first use.
Mutex& FrameLock_Get();
