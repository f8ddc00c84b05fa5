// Stage doors: the shut door with its lamps and the leaf that slides open, and the exit gate.
#include "tools/content/door_art.h"

#include <algorithm>

namespace content {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;
constexpr uint32_t kSteel = 0x6A7280FF;
constexpr uint32_t kLampOn = 0xFF3A2AFF, kLampOff = 0x6A1810FF;

struct Door {
    bool leaf = false;
    bool open = false;
    uint32_t colour = 0;
    int32_t lamps = 0;
};

bool ParseDoor(const std::string& kind, Door* door) {
    if (Art_ParseColouredKind(kind, "door:leaf:", &door->colour)) {
        door->leaf = true;
        return true;
    }
    if (Art_ParseColouredKind(kind, "door:open:", &door->colour)) {
        door->open = true;
        return true;
    }
    if (kind.rfind("door:shut:", 0) == 0 && kind.size() == 18 && kind[16] == ':' &&
        (kind[17] == '1' || kind[17] == '2')) {
        door->lamps = kind[17] - '0';
        return Art_ParseColour(kind.substr(10, 6), &door->colour);
    }
    return false;
}

// The jambs down both sides and the housing over the opening.
void Frame(Picture* p) {
    const uint32_t light = Art_Mix(kSteel, kWhite, 60), dark = Art_Mix(kSteel, kBlack, 90);
    p->Fill(0, 0, kDoorJamb, p->height, kSteel);
    p->Fill(p->width - kDoorJamb, 0, kDoorJamb, p->height, dark);
    p->Fill(0, 0, 1, p->height, light);
    p->Fill(0, 0, p->width, kDoorHousing, kSteel);
    p->Fill(0, 0, p->width, 1, light);
    p->Fill(0, kDoorHousing - 1, p->width, 1, dark);
}

// The leaf between the jambs from under the housing down to `bottom`
// (exclusive): ribbed plates with a warning stripe along the lower edge.
void Leaf(Picture* p, uint32_t colour, int32_t bottom) {
    const int32_t left = kDoorJamb, width = p->width - 2 * kDoorJamb;
    const uint32_t light = Art_Mix(colour, kWhite, 50), dark = Art_Mix(colour, kBlack, 80);
    for (int32_t y = kDoorHousing; y < bottom; ++y) {
        const int32_t fromBottom = bottom - 1 - y;
        uint32_t c = colour;
        if (fromBottom < 3) c = ((y + left) / 2) % 2 == 0 ? 0xE8C030FF : 0x2A2A2AFF;
        else if ((p->height - y) % 8 == 0) c = dark;
        else if ((p->height - y) % 8 == 1) c = light;
        p->Fill(left, y, width, 1, c);
        p->Set(left + width / 2, y, fromBottom < 3 ? c : dark);
    }
}

// The lamps on the housing, lit in frames the flicker picks.
void Lamps(Picture* p, int32_t lamps, int32_t frame) {
    static const bool kLit[4] = {true, false, true, true};
    for (int32_t i = 0; i < lamps; ++i) {
        const bool lit = kLit[(frame + i) % 4];
        const int32_t x = lamps == 1 ? p->width / 2 - 2 : (i == 0 ? 3 : p->width - 7);
        p->Fill(x, 2, 4, 2, lit ? kLampOn : kLampOff);
        if (lit) p->Set(x + 1, 2, 0xFFC0B0FF);
    }
}

enum class Gate { Closed, Opening, Open };
bool ParseGate(const std::string& kind, Gate* gate) {
    if (kind == "gate:closed") *gate = Gate::Closed;
    else if (kind == "gate:opening") *gate = Gate::Opening;
    else if (kind == "gate:open") *gate = Gate::Open;
    else return false;
    return true;
}

// The exit gate: the way through (shutter or glow), then the arch over it.
Picture ExitGate(Gate gate, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const int32_t inner = width - 2 * kGatePillar;
    const int32_t f = std::max(0, frame), last = std::max(1, frames - 1);
    int32_t shutterFoot = height;  // the shutter covers the way down to this row
    if (gate == Gate::Opening) shutterFoot = height - ((height - kGateLintel) * std::min(f, last) + last / 2) / last;
    if (gate == Gate::Open) shutterFoot = kGateLintel;
    // The glow behind the shutter: bands that rise one row a frame.
    if (gate != Gate::Closed)
        for (int32_t y = kGateLintel; y < height; ++y) {
            const bool band = (y + f * 2) % 8 < 2;
            p.Fill(kGatePillar, y, inner, 1, band ? 0xB8F8FFD0 : 0x40C8E0A0);
        }
    for (int32_t y = kGateLintel; y < shutterFoot; ++y) {
        const uint32_t c = (shutterFoot - y) <= 2 ? 0xE8C030FF : (y % 6 == 0 ? 0x3A404CFF : 0x505866FF);
        p.Fill(kGatePillar, y, inner, 1, c);
    }
    const uint32_t stone = 0x7A8290FF, light = 0xA8B0BCFF, dark = 0x4A505CFF;
    for (const int32_t x0 : {0, width - kGatePillar}) {
        p.Fill(x0, 0, kGatePillar, height, stone);
        p.Fill(x0, 0, 1, height, light);
        p.Fill(x0 + kGatePillar - 1, 0, 1, height, dark);
    }
    p.Fill(0, 0, width, kGateLintel, stone);
    p.Fill(0, 0, width, 1, light);
    p.Fill(0, kGateLintel - 1, width, 1, dark);
    // The lamp over the way: red while closed, green once it opens.
    p.Fill(width / 2 - 2, 2, 4, 2, gate == Gate::Closed ? 0xFF3A2AFF : 0x50F070FF);
    return p;
}

}  // namespace

bool Art_IsDoorKind(const std::string& kind) {
    Door door;
    Gate gate;
    return ParseDoor(kind, &door) || ParseGate(kind, &gate);
}

bool Art_DoorFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                   Picture* out) {
    Door door;
    Gate gate;
    if (ParseGate(kind, &gate)) {
        *out = ExitGate(gate, width, height, frame, frames);
        return true;
    }
    if (!ParseDoor(kind, &door)) return false;
    Picture p(width, height);
    Frame(&p);
    if (door.open) {
        // The way through, dim in the door's colour, under a lamp that blinks green.
        const uint32_t way = Art_Mix(door.colour, kBlack, 200);
        p.Fill(kDoorJamb, kDoorHousing, width - 2 * kDoorJamb, height - kDoorHousing, way);
        static const bool kLit[4] = {true, true, false, true};
        p.Fill(width / 2 - 2, 2, 4, 2, kLit[std::max(0, frame) % 4] ? 0x50F070FF : 0x205028FF);
    } else if (door.leaf) {
        // Frame 0 shut, the last one open: the leaf's foot rises to the housing.
        const int32_t last = std::max(1, frames - 1), f = std::clamp(frame, 0, last);
        const int32_t travel = height - kDoorHousing;
        Leaf(&p, door.colour, height - (travel * f + last / 2) / last);
    } else {
        Leaf(&p, door.colour, height);
        Lamps(&p, door.lamps, std::max(0, frame));
    }
    *out = std::move(p);
    return true;
}

}  // namespace content
