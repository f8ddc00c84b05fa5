// Checks of the ways a player comes into a stage room and moves about it by
// teleporter: every way in (each room the arrivals' filters name, and none of
// them: a continued game, a world-map teleport) keeps exactly one start (a
// spare start stands in where no filtered one stays); no
// start puts the player's box into solid ground; every teleporter's target
// has another teleporter near it to land on, clear of the ground and of
// enemies.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/content/content_checks.h"
#include "tools/content/stage_table.h"

namespace content {
namespace {

constexpr const char* kPlayerObject = "o_player";
constexpr const char* kTeleporterObject = "o_stage_telemin";
// A teleporter's target has the teleporter it lands on at most this far away.
constexpr double kLandingDistance = 64;
// No enemy stands this close to where the player lands.
constexpr double kEnemyLandingDistance = 160;
// The largest side of a scaled box, in pixels either way.
constexpr double kScaledLimit = 1e9;
// A placed block whose reason names this variable is a one-way platform: the
// player passes it from below and stands on it.
constexpr const char* kPlatformReason = "platform";
// A placed block whose reason names this variable goes while a start overlaps it.
constexpr const char* kCreatorKillReason = "creatorKill";
// The way in that no filter names.
constexpr const char* kNoNamedRoom = "";

// Room pixels, wide enough for any row's place plus any scaled sprite.
struct Box {
    int64_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

bool Meets(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

double Distance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

std::string Place(int64_t x, int64_t y) { return std::to_string(x) + "," + std::to_string(y); }

// What the checks of one table know of the manifest.
struct WayContext {
    std::map<std::string, const ObjectRow*> objects;
    std::map<std::string, const SpriteRow*> sprites;
    std::set<std::string> rooms;
    // The player's box about its position, from its mask (or sprite); none
    // when the manifest has no player.
    bool hasPlayerBox = false;
    Box playerBox;
};

// The box of `sprite` about a position, a 16 px cell without one.
Box SpriteBox(const WayContext& context, const std::string& sprite) {
    const auto found = context.sprites.find(sprite);
    if (found == context.sprites.end()) return {0, 0, kStageCell, kStageCell};
    const SpriteRow& s = *found->second;
    return {-s.xOrigin, -s.yOrigin, s.width - s.xOrigin, s.height - s.yOrigin};
}

// The box stretched by the row's xscale= and yscale= options.
Box Scaled(const Box& box, const StageRow& row) {
    double xs = 1, ys = 1;
    for (const std::string& option : row.imageOptions) {
        if (option.rfind("xscale=", 0) == 0) xs = std::strtod(option.c_str() + 7, nullptr);
        if (option.rfind("yscale=", 0) == 0) ys = std::strtod(option.c_str() + 7, nullptr);
    }
    // A scale beyond any room still gives a box that reaches past every room.
    auto side = [](double v) { return int64_t(std::lround(std::clamp(v, -kScaledLimit, kScaledLimit))); };
    const double l = double(box.left) * xs, r = double(box.right) * xs, t = double(box.top) * ys, b = double(box.bottom) * ys;
    return {side(std::min(l, r)), side(std::min(t, b)), side(std::max(l, r)), side(std::max(t, b))};
}

Box Moved(const Box& box, int64_t x, int64_t y) { return {box.left + x, box.top + y, box.right + x, box.bottom + y}; }

class WayChecks {
public:
    WayChecks(const WayContext& context, const StageTable& table, std::vector<std::string>* out)
        : m_context(context), m_table(table), m_out(out) {
        for (const StageCell& cell : Stage_TerrainCells(table))
            if (Stage_DescendsFrom(context.objects, cell.object, kStageGroundParent))
                m_solid.push_back({cell.x, cell.y, cell.x + kStageCell, cell.y + kStageCell});
        for (const StageRow& row : table.rows) {
            if (row.object == kStageArrivalObject || row.object == kStageSpareArrivalObject) m_arrivals.push_back(&row);
            if (row.object == kTeleporterObject) m_teleporters.push_back(&row);
            if (Stage_DescendsFrom(context.objects, row.object, kStageEnemyParent)) m_enemies.push_back(&row);
            if (row.object != kStagePointObject &&
                Stage_DescendsFrom(context.objects, row.object, kStageGroundParent)) {
                const auto object = context.objects.find(row.object);
                const std::string sprite = object == context.objects.end() ? std::string()
                                           : object->second->mask.empty() ? object->second->sprite
                                                                          : object->second->mask;
                const Box box = Moved(Scaled(SpriteBox(context, sprite), row), row.x, row.y);
                // A placed block is solid unless its code makes it a one-way platform or
                // one that gives way to a start it overlaps.
                if (row.reason.find(kPlatformReason) == std::string::npos &&
                    row.reason.find(kCreatorKillReason) == std::string::npos)
                    m_solid.push_back(box);
            }
        }
    }

    void Run() {
        CheckWaysIn();
        for (const StageRow* arrival : m_arrivals) CheckClearOfGround(*arrival, "the start");
        // A pad whose code aims it at its own place sends no one (its code says so).
        for (const StageRow* teleporter : m_teleporters)
            if (teleporter->hasTarget && (teleporter->targetX != teleporter->x || teleporter->targetY != teleporter->y))
                CheckTarget(*teleporter);
    }

private:
    std::string At(const StageRow& row) const { return m_table.file + ":" + std::to_string(row.line) + ": "; }

    // Every way in keeps exactly one start.
    void CheckWaysIn() {
        if (m_arrivals.empty()) return;
        std::set<std::string> ways = {kNoNamedRoom};
        for (const StageRow* arrival : m_arrivals) {
            for (const std::vector<std::string>* rooms : {&arrival->from, &arrival->notFrom}) {
                for (const std::string& room : *rooms) {
                    if (!m_context.rooms.count(room) && !ways.count(room))
                        m_out->push_back(At(*arrival) + "the filter names no room " + room);
                    ways.insert(room);
                }
            }
        }
        for (const std::string& way : ways) {
            std::vector<const StageRow*> kept, spares;
            for (const StageRow* arrival : m_arrivals)
                if (arrival->object == kStageSpareArrivalObject) spares.push_back(arrival);
                else if (Keeps(*arrival, way)) kept.push_back(arrival);
            if (kept.empty()) kept = spares;
            const std::string what =
                way == kNoNamedRoom ? "coming from no room the filters name (a continued game, a teleport)"
                                    : "coming from " + way;
            if (kept.empty()) {
                m_out->push_back(m_table.file + ": " + what + ", no start stays (one start for every way in)");
            } else if (kept.size() > 1) {
                std::string lines;
                for (const StageRow* arrival : kept) lines += (lines.empty() ? "" : ", ") + std::to_string(arrival->line);
                m_out->push_back(At(*kept[1]) + what + ", the starts at lines " + lines +
                                 " all stay (one start for every way in)");
            }
        }
    }

    static bool Keeps(const StageRow& arrival, const std::string& way) {
        if (!arrival.from.empty())
            return std::find(arrival.from.begin(), arrival.from.end(), way) != arrival.from.end();
        return std::find(arrival.notFrom.begin(), arrival.notFrom.end(), way) == arrival.notFrom.end();
    }

    // The player's box where `row` puts the player meets no solid terrain.
    void CheckClearOfGround(const StageRow& row, const std::string& what) {
        if (!m_context.hasPlayerBox) return;
        const Box player = Moved(m_context.playerBox, row.x, row.y);
        for (const Box& cell : m_solid) {
            if (!Meets(player, cell)) continue;
            m_out->push_back(At(row) + what + " at " + Place(row.x, row.y) + " puts the player's box (" +
                             Place(player.left, player.top) + " to " + Place(player.right, player.bottom) +
                             ") into the solid ground at " + Place(cell.left, cell.top));
            return;
        }
    }

    // The teleporter nearest the target is another one, within 64 px, and the
    // player lands there clear of the ground and of enemies.
    void CheckTarget(const StageRow& sender) {
        const StageRow* landing = nullptr;
        double best = 0;
        for (const StageRow* pad : m_teleporters) {
            const double d = Distance(pad->x, pad->y, sender.targetX, sender.targetY);
            if (landing == nullptr || d < best) landing = pad, best = d;
        }
        const std::string what = "the teleporter at " + Place(sender.x, sender.y) + " sends the player toward " +
                                 Place(sender.targetX, sender.targetY);
        if (landing == &sender) {
            m_out->push_back(At(sender) + what + ", and the teleporter nearest to it is itself: it goes nowhere "
                                              "(no other teleporter within 64 px of its target)");
            return;
        }
        if (best > kLandingDistance) {
            m_out->push_back(At(sender) + what + ": no other teleporter within 64 px of it (the nearest, at line " +
                             std::to_string(landing->line) + ", is " + std::to_string(int32_t(std::lround(best))) +
                             " px away)");
            return;
        }
        // A pad the code raises out of the ground is landed on once it has risen.
        if (landing->reason.find(kInGroundReason) == std::string::npos)
            CheckClearOfGround(*landing, "the landing of the teleporter at line " + std::to_string(sender.line));
        for (const StageRow* enemy : m_enemies)
            if (Distance(enemy->x, enemy->y, landing->x, landing->y) < kEnemyLandingDistance)
                m_out->push_back(At(*enemy) + "the enemy " + enemy->object + " at " + Place(enemy->x, enemy->y) +
                                 " stands within 160 px of the landing at line " + std::to_string(landing->line) +
                                 " (of the teleporter at line " + std::to_string(sender.line) + ")");
    }

    const WayContext& m_context;
    const StageTable& m_table;
    std::vector<std::string>* m_out;
    std::vector<Box> m_solid;
    std::vector<const StageRow*> m_arrivals, m_teleporters, m_enemies;
};

}  // namespace

void Content_CheckStageWays(const Manifest& m, std::vector<std::string>* out) {
    WayContext context;
    for (const ObjectRow& o : m.objects) context.objects.emplace(o.name, &o);
    for (const SpriteRow& s : m.sprites) context.sprites.emplace(s.name, &s);
    for (const RoomRow& r : m.rooms) context.rooms.insert(r.name);
    const auto player = context.objects.find(kPlayerObject);
    if (player != context.objects.end()) {
        const std::string& sprite = player->second->mask.empty() ? player->second->sprite : player->second->mask;
        if (context.sprites.count(sprite)) {
            context.hasPlayerBox = true;
            context.playerBox = SpriteBox(context, sprite);
        }
    }
    for (const auto& [index, table] : m.stages) WayChecks(context, table, out).Run();
}

}  // namespace content
