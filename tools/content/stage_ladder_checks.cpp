// The ladders of the stage tables against the ledges they serve: a column of
// ladder pieces whose top lies beside a ledge stands with the climbing box
// 1 px beside the ledge's edge and its top piece one piece above the ledge's
// walking height, and nothing solid hangs over the climb (tools/refactor/
// ladder_ledges.py finds the same faults and moves the column).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/content/content_checks.h"
#include "tools/content/ladder_rule.h"
#include "tools/content/stage_table.h"

namespace content {
namespace {

using Cells = std::set<std::pair<int32_t, int32_t>>;

int32_t CellOf(int32_t v) { return int32_t(std::floor(double(v) / kStageCell)) * kStageCell; }

bool BoxMeets(const Cells& cells, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    for (int32_t cx = CellOf(left); cx <= CellOf(right); cx += kStageCell)
        for (int32_t cy = CellOf(top); cy <= CellOf(bottom); cy += kStageCell)
            if (cells.count({cx, cy})) return true;
    return false;
}

// A column: its x, its pieces' rows from the top down.
struct Column {
    int32_t x = 0;
    std::vector<const StageRow*> pieces;
    int32_t Top() const { return pieces.front()->y; }
    int32_t Foot() const { return pieces.back()->y + kLadderPiece; }
};

std::vector<Column> Columns(const StageTable& table) {
    std::map<int32_t, std::vector<const StageRow*>> byX;
    // Pieces without creation code: a coded piece is one the room's code sets up
    // (a falling top piece, a piece of another sprite), left as it stands.
    for (const StageRow& row : table.rows)
        if (row.object == kLadderPieceObject && row.number < 0) byX[row.x].push_back(&row);
    std::vector<Column> out;
    for (auto& [x, pieces] : byX) {
        std::stable_sort(pieces.begin(), pieces.end(), [](const StageRow* a, const StageRow* b) { return a->y < b->y; });
        Column run{x, {pieces.front()}};
        for (size_t i = 1; i < pieces.size(); ++i) {
            if (pieces[i]->y - run.pieces.back()->y == kLadderPiece) {
                run.pieces.push_back(pieces[i]);
            } else {
                out.push_back(run);
                run = {x, {pieces[i]}};
            }
        }
        out.push_back(run);
    }
    return out;
}

// A ledge beside a column's top: the side it lies on, its edge and its walking height.
struct Ledge {
    int32_t side = 0, edge = 0, height = 0;
};

// The walkable cells (a solid cell with two free cells over it) in a box of the room.
std::vector<std::pair<int32_t, int32_t>> Surfaces(const Cells& cells, int32_t left, int32_t right, int32_t top,
                                                  int32_t bottom) {
    std::vector<std::pair<int32_t, int32_t>> found;
    for (int32_t cx = CellOf(left); cx <= CellOf(right); cx += kStageCell)
        for (int32_t cy = CellOf(top); cy <= CellOf(bottom); cy += kStageCell)
            if (cy >= 2 * kStageCell && cells.count({cx, cy}) && !cells.count({cx, cy - kStageCell}) &&
                !cells.count({cx, cy - 2 * kStageCell}))
                found.push_back({cx, cy});
    return found;
}

// The ledges a column's top serves, the nearest (in height, then sideways) first.
std::vector<Ledge> ServedLedges(const Cells& cells, int32_t x, int32_t top, int32_t foot) {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> order;  // distances, then the ledge
    for (const int32_t side : {1, -1}) {
        const int32_t left = side > 0 ? x + kLadderHalfRight + 1 : x - kLadderHalfLeft - kLadderSideReach;
        const int32_t right = side > 0 ? x + kLadderHalfRight + kLadderSideReach : x - kLadderHalfLeft - 1;
        for (const auto& [cx, cy] : Surfaces(cells, left, right, top - kLadderRiseAbove, top + kLadderRiseBelow)) {
            // The ledge's end toward the column: no solid cell beside it.
            if (cells.count({cx - side * kStageCell, cy})) continue;
            // A ledge is climbed to: it lies at least a piece above the ladder's foot.
            if (cy > foot - kLadderPiece) continue;
            const int32_t edge = side > 0 ? cx : cx + kStageCell;
            order.push_back({std::abs(cy - (top + kLadderPiece)), std::abs(edge - x), side, edge, cy});
        }
    }
    std::sort(order.begin(), order.end());
    std::vector<Ledge> out;
    for (const auto& [dy, dx, side, edge, height] : order) out.push_back({side, edge, height});
    return out;
}

// The x and top a column serving `ledge` stands at.
std::pair<int32_t, int32_t> Wanted(const Ledge& ledge) {
    const int32_t x = ledge.side > 0 ? ledge.edge - kLadderHalfRight - 1 - kLadderGap : ledge.edge + kLadderHalfLeft + kLadderGap;
    return {x, ledge.height - kLadderPiece};
}

// The faults of one column, empty when it serves its ledge (or none lies beside its top).
std::vector<std::string> ColumnFaults(const Cells& cells, const Column& column) {
    const int32_t x = column.x, top = column.Top(), foot = column.Foot();
    const std::vector<Ledge> ledges = ServedLedges(cells, x, top, foot);
    // A column between two ledges (a hatch) serves either one.
    if (ledges.empty() || std::any_of(ledges.begin(), ledges.end(), [&](const Ledge& l) {
            return Wanted(l) == std::make_pair(x, top);
        }))
        return {};
    const Ledge& ledge = ledges.front();
    const auto [wantX, wantTop] = Wanted(ledge);
    std::vector<std::string> faults;
    if (x != wantX)
        faults.push_back("x " + std::to_string(x) + ": the climbing box (" + std::to_string(x - kLadderHalfLeft) + ".." +
                         std::to_string(x + kLadderHalfRight) + ") should end " + std::to_string(kLadderGap) +
                         " px before the ledge edge at " + std::to_string(ledge.edge) + " (x " + std::to_string(wantX) + ")");
    if (top != wantTop)
        faults.push_back("top " + std::to_string(top) + ": should stand one piece above the ledge at height " +
                         std::to_string(ledge.height) + " (top " + std::to_string(wantTop) + ")");
    // Ground in the column above its last piece is in the way (the floor its foot stands in is not).
    if (BoxMeets(cells, wantX - kLadderHalfLeft, wantX + kLadderHalfRight, wantTop - kLadderHead, foot - kLadderPiece - 1))
        faults.push_back("the climbing box at x " + std::to_string(wantX) + " meets solid ground between " +
                         std::to_string(wantTop - kLadderHead) + " and " + std::to_string(foot));
    return faults;
}

}  // namespace

void Content_CheckStageLadders(const Manifest& m, std::vector<std::string>* out) {
    std::map<std::string, const ObjectRow*> objects;
    for (const ObjectRow& o : m.objects) objects.emplace(o.name, &o);
    for (const auto& [index, table] : m.stages) {
        Cells cells;
        for (const StageCell& cell : Stage_TerrainCells(table))
            if (Stage_DescendsFrom(objects, cell.object, kStageGroundParent)) cells.insert({cell.x, cell.y});
        const std::vector<Column> columns = Columns(table);
        for (const Column& column : columns) {
            // Pieces side by side, or one column on another at a near x, make one ladder: left as they are.
            const bool joined = std::any_of(columns.begin(), columns.end(), [&](const Column& other) {
                return other.x != column.x && std::abs(other.x - column.x) < kStageCell && other.Top() <= column.Foot() &&
                       column.Top() <= other.Foot();
            });
            if (joined) continue;
            const std::vector<std::string> faults = ColumnFaults(cells, column);
            if (faults.empty()) continue;
            std::string text;
            for (const std::string& f : faults) text += (text.empty() ? "" : "; ") + f;
            out->push_back(table.file + ":" + std::to_string(column.pieces.front()->line) + ": the ladder at x " +
                           std::to_string(column.x) + ", " + std::to_string(column.Top()) + ".." +
                           std::to_string(column.Foot()) + " does not let a person step onto its ledge: " + text);
        }
    }
}

}  // namespace content
