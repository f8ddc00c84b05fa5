// The virtual key table: update from touches, drawing, saving and loading.
#include "engine/input/virtual_keys.h"

#include <vector>

#include "engine/graphics/primitive_draw.h"
#include "engine/input/input_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/file/buffer.h"
#include "engine/file/saved_stream.h"
#include "engine/room/gui_size.h"

namespace {

// A saved slot: 16-bit flags and index, then ten 32-bit values.
constexpr int32_t kSlotBytes = 44;

// Every function below works on this one shared table, so `keys`, `capacity` and `previousMask`
// have to be changed together.
InputState::VirtualKeys& Table() { return Input_State().virtualKeys; }

// Touches act on this bit alone and drawing on the visible bit alone, while VirtualKeys_Add takes
// a slot only when all its flags are 0.
bool InUse(const VirtualKey& k) { return (k.flags & VIRTUAL_KEY_IN_USE) != 0; }

// Sets the edge flags of a key or device-0 button: pressed when it begins,
// held while it lasts, released when it ends. Never clears a flag.
void Apply(const VirtualKey& k, bool now, bool before) {
    IOFrameState& f = IO_Frame();
    uint8_t *held = nullptr, *pressed = nullptr, *released = nullptr;
    // A non-zero key code wins; the mouse button counts only when the code is 0. Values outside
    // the frame arrays are ignored.
    if (k.keyCode != 0) {
        if (k.keyCode < 0 || k.keyCode >= IO_KEYS) return;
        held = &f.keyHeld[k.keyCode];
        pressed = &f.keyPressed[k.keyCode];
        released = &f.keyReleased[k.keyCode];
    } else {
        if (k.mouseButton < 1 || k.mouseButton > IO_BUTTONS) return;
        held = &f.buttonHeld[0][k.mouseButton - 1];
        pressed = &f.buttonPressed[0][k.mouseButton - 1];
        released = &f.buttonReleased[0][k.mouseButton - 1];
    }
    // A touch seen in two updates and gone in the third gives pressed, then held, then released;
    // held is not yet set in the update that sets pressed.
    if (now && !before) *pressed = 1;
    if (now && before) *held = 1;
    if (before && !now) *released = 1;
}

// One saved slot; `wide` reads flags and index as 32-bit values.
VirtualKey ReadSlot(SavedReader& r, bool wide) {
    // The fields are read in the order VirtualKeys_Save writes them, so both lists must change
    // together.
    VirtualKey k;
    k.flags = static_cast<uint16_t>(wide ? r.I32() : r.I16());
    k.index = static_cast<uint16_t>(wide ? r.I32() : r.I16());
    for (int32_t* field : {&k.left, &k.top, &k.right, &k.bottom, &k.width, &k.height, &k.reserved[0], &k.reserved[1],
                           &k.keyCode, &k.mouseButton})
        *field = r.I32();
    return k;
}

}  // namespace

void Input_WindowToGui(float x, float y, float* guiX, float* guiY) { GUI_WindowToGUI(x, y, guiX, guiY); }

void VirtualKeys_Create() {
    Table().keys.assign(VIRTUAL_KEY_SLOTS, VirtualKey{});
    // A slot's index equals its place in the vector. Handles are built from the index and looked
    // up by place, so the two must agree.
    for (int32_t i = 0; i < VIRTUAL_KEY_SLOTS; ++i) Table().keys[i].index = static_cast<uint16_t>(i);
    Table().capacity = VIRTUAL_KEY_SLOTS;
    Table().previousMask = 0;
}

void VirtualKeys_Free() {
    Table().keys.clear();
    Table().capacity = 0;
    Table().previousMask = 0;
}

// The pointer goes into the vector's storage: do not keep it across VirtualKeys_Create,
// VirtualKeys_Free or a successful VirtualKeys_Load.
VirtualKey* VirtualKeys_Get(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(Table().keys.size()) ? &Table().keys[index] : nullptr;
}

int32_t VirtualKeys_Capacity() { return Table().capacity; }

int32_t VirtualKeys_Add(int32_t x, int32_t y, int32_t width, int32_t height, int32_t keyCode) {
    for (VirtualKey& k : Table().keys) {
        if (k.flags != 0) continue;
        // The reset on the next line would zero the index, so it is saved first and put back.
        const uint16_t index = k.index;
        k = VirtualKey{};
        k.flags = VIRTUAL_KEY_IN_USE;
        k.index = index;
        k.left = x;
        k.top = y;
        k.right = x + width;
        k.bottom = y + height;
        k.width = width;
        k.height = height;
        k.keyCode = keyCode;
        // Handles start at 1: slot 0 gives handle 1.
        return index + 1;
    }
    return -1;
}

bool VirtualKeys_Delete(int32_t handle) {
    if (handle < 1 || handle > Table().capacity) return false;
    // Clearing the flags is enough to free the slot; the old rectangle stays until VirtualKeys_Add
    // overwrites it.
    if (VirtualKey* k = VirtualKeys_Get(handle - 1)) k->flags = 0;
    return true;
}

bool VirtualKeys_SetVisible(int32_t handle, bool visible) {
    VirtualKey* k = handle >= 1 && handle <= Table().capacity ? VirtualKeys_Get(handle - 1) : nullptr;
    if (k == nullptr) return false;
    if (visible) k->flags |= VIRTUAL_KEY_VISIBLE;
    else k->flags &= static_cast<uint16_t>(~VIRTUAL_KEY_VISIBLE);
    return true;
}

void VirtualKeys_DeleteAll() {
    for (VirtualKey& k : Table().keys) k.flags = 0;
}

void VirtualKeys_Update() {
    if (Table().keys.empty()) return;
    // One bit per slot, which limits touch handling to slots 0 to 31. Several contacts on one key
    // set the same bit and count as one press.
    uint32_t touched = 0;
    for (TouchPoint& t : IO_State().touchSnapshot) {
        if (t.state >= 0) continue;
        float gx = 0, gy = 0;
        Input_WindowToGui(static_cast<float>(t.x), static_cast<float>(t.y), &gx, &gy);
        for (int32_t i = 0; i < 32 && i < static_cast<int32_t>(Table().keys.size()); ++i) {
            const VirtualKey& k = Table().keys[i];
            // Right and bottom edges are exclusive: a key at x 10 with width 20 covers 10 up to
            // but not including 30, so adjoining keys do not share an edge. Overlapping keys are
            // all touched.
            if (InUse(k) && k.left <= gx && gx < k.right && k.top <= gy && gy < k.bottom) touched |= 1u << i;
        }
        // The contact is used up here. Unless the snapshot shows it again before the next update,
        // that update sees the touch as ended.
        t.state = 0;
    }
    for (int32_t i = 0; i < 32 && i < static_cast<int32_t>(Table().keys.size()); ++i) {
        if (!InUse(Table().keys[i])) continue;
        Apply(Table().keys[i], (touched >> i) & 1u, (Table().previousMask >> i) & 1u);
    }
    // Stored only after the loop above, which needs the old mask to tell a new touch from a
    // lasting one.
    Table().previousMask = touched;
}

void VirtualKeys_Draw(int32_t guiWidth, int32_t guiHeight, int32_t windowWidth, int32_t windowHeight,
                      int32_t offsetLeft, int32_t offsetTop) {
    bool any = false;
    for (const VirtualKey& k : Table().keys) any = any || (k.flags & VIRTUAL_KEY_VISIBLE);
    if (!any) return;
    const float gw = static_cast<float>(guiWidth == -1 ? windowWidth : guiWidth);
    const float gh = static_cast<float>(guiHeight == -1 ? windowHeight : guiHeight);
    if (gw <= 0 || gh <= 0) return;
    // The offset is taken off both sides. With a window 1280 wide, an offset of 40 and a GUI 600
    // wide, the scale is 1200 / 600 = 2, and a key at x 10 is drawn from 10 * 2 + 40 = 60.
    const float sx = static_cast<float>(windowWidth - 2 * offsetLeft) / gw;
    const float sy = static_cast<float>(windowHeight - 2 * offsetTop) / gh;
    for (const VirtualKey& k : Table().keys) {
        if (!(k.flags & VIRTUAL_KEY_VISIBLE)) continue;
        const float l = k.left * sx + offsetLeft, r = k.right * sx + offsetLeft;
        const float t = k.top * sy + offsetTop, b = k.bottom * sy + offsetTop;
        // Two triangles sharing the diagonal from top left to bottom right fill the rectangle.
        GR_Draw_TriangleColour(l, t, r, t, r, b, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, false);
        GR_Draw_TriangleColour(r, b, l, b, l, t, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, false);
    }
}

bool VirtualKeys_Save(IBuffer* buffer) {
    SavedWriter w(buffer);
    w.I32(VIRTUAL_KEY_SAVE_MARK);
    w.I32(Table().capacity);
    for (int32_t i = 0; i < Table().capacity && i < static_cast<int32_t>(Table().keys.size()); ++i) {
        const VirtualKey& k = Table().keys[i];
        w.I16(static_cast<int16_t>(k.flags));
        w.I16(static_cast<int16_t>(k.index));
        for (int32_t v : {k.left, k.top, k.right, k.bottom, k.width, k.height, k.reserved[0], k.reserved[1], k.keyCode,
                          k.mouseButton})
            w.I32(v);
    }
    return true;
}

bool VirtualKeys_Load(IBuffer* buffer) {
    SavedReader r(buffer);
    if (r.I32() != VIRTUAL_KEY_SAVE_MARK || !r.ok) return false;
    const int32_t capacity = r.Count(kSlotBytes);
    if (!r.ok) return false;
    // Saves of earlier builds wrote flags and index as 32-bit values (48
    // bytes a slot): their slots 0 and 1 read back with indices 0 and 1 only
    // in that layout.
    const int32_t start = buffer->m_position;
    // Tries one layout on the first two slots. `&&` evaluates left to right, so slot 0 is read
    // before slot 1. `r.ok` is set again because a failed trial must not spoil the real read.
    const auto IndicesRead = [&](bool wide) {
        buffer->Seek(start);
        const bool found = ReadSlot(r, wide).index == 0 && ReadSlot(r, wide).index == 1 && r.ok;
        r.ok = true;
        return found;
    };
    // The 16-bit layout is tried first and wins if it fits. For a 32-bit save, that trial takes
    // slot 1's index from bytes 46 and 47, the upper half of slot 0's mouse button in
    // little-endian order: 0 for buttons 0 to 5, not 1. With fewer than two slots there is nothing
    // to compare, and the 16-bit layout is assumed.
    const bool wide = capacity >= 2 && !IndicesRead(false) && IndicesRead(true);
    buffer->Seek(start);
    // Slots are read into a separate vector so that a record cut short leaves the live table as it
    // was. Slots beyond the saved count stay free, with their own index.
    std::vector<VirtualKey> keys(VIRTUAL_KEY_SLOTS);
    for (int32_t i = 0; i < VIRTUAL_KEY_SLOTS; ++i) keys[i].index = static_cast<uint16_t>(i);
    for (int32_t i = 0; i < capacity; ++i) {
        const VirtualKey k = ReadSlot(r, wide);
        // Surplus slots are still read, so the position ends after the whole record.
        if (i < VIRTUAL_KEY_SLOTS) keys[i] = k;
    }
    if (!r.ok) return false;
    Table().keys = std::move(keys);
    Table().capacity = capacity < VIRTUAL_KEY_SLOTS ? capacity : VIRTUAL_KEY_SLOTS;
    return true;
}
