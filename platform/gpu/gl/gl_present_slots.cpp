// Round robin over the images a window is shown from.
#include "platform/gpu/gl/gl_present_slots.h"

CPresentSlots::CPresentSlots(int count) : m_count(count < 1 ? 1 : count > kMaxSlots ? kMaxSlots : count) {}

bool CPresentSlots::AnyBusy() const {
    for (int i = 0; i < m_count; ++i) {
        if (m_busy[i]) return true;
    }
    return false;
}

void CPresentSlots::MarkSent() {
    m_busy[m_next] = true;
    // With three images m_next runs 0, 1, 2, 0.
    m_next = (m_next + 1) % m_count;
}

void CPresentSlots::MarkDone(int slot) {
    if (slot >= 0 && slot < m_count) m_busy[slot] = false;
}

bool CPresentSlots::WaitForNext(const std::function<bool(int* doneSlot)>& waitForDone) {
    // A report may name another image or none at all (-1, which MarkDone ignores), so the wait
    // goes on until the image at m_next itself is free.
    while (m_busy[m_next]) {
        int done = -1;
        if (!waitForDone(&done)) return false;
        MarkDone(done);
    }
    return true;
}
