// The images a window is shown from while the display server still reads
// them (internal to platform/gpu/gl). A frame goes into the oldest image;
// an image handed to the server is not written again until the server
// reports it done, so a frame never changes under the server's copy.
#pragma once

#include <cstdint>
#include <functional>

class CPresentSlots {
public:
    static constexpr int kMaxSlots = 4;
    // `count` images (1 to kMaxSlots; other values are clamped).
    explicit CPresentSlots(int count);

    int Count() const { return m_count; }
    // The image the next frame goes into (the oldest one handed over).
    int Next() const { return m_next; }
    bool Busy(int slot) const { return slot >= 0 && slot < m_count && slot < kMaxSlots && m_busy[slot]; }
    bool AnyBusy() const;
    // The next image was handed to the server; the one after it is next.
    void MarkSent();
    // The server is done with `slot` (out of range: ignored).
    void MarkDone(int slot);

    // Waits until the next image is free. `waitForDone` blocks for the next
    // report from the server and returns the image it names (-1 for a report
    // that names none of them), or returns false when no report will come
    // (timeout, lost connection): then WaitForNext returns false as well.
    bool WaitForNext(const std::function<bool(int* doneSlot)>& waitForDone);

private:
    int m_count;
    int m_next = 0;
    bool m_busy[kMaxSlots] = {};
};
