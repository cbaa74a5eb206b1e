// SpatialGrid: shapes filed by the world cells their boxes touch.
#include "tarvo/editor/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace tarvo::editor {
namespace {
// Cell coordinates are clamped to +-kMaxCell so a cell key fits 64 bits;
// coordinates beyond share the border cells.
constexpr std::int64_t kMaxCell = 1 << 20;
}  // namespace

// The coordinate is divided by kCellSize and rounded down with floor, so small negative values
// fall in cell -1 and not cell 0. Infinities go to the border cell on their side. NaN fails the `v
// < 0` test, so it also lands in the +kMaxCell border cell.
std::int64_t SpatialGrid::cellOf(double v) {
    if (!std::isfinite(v)) return v < 0 ? -kMaxCell : kMaxCell;
    const double c = std::floor(v / kCellSize);
    return static_cast<std::int64_t>(std::clamp(c, -double(kMaxCell), double(kMaxCell)));
}

// Adding kMaxCell moves both indices into 0..2*kMaxCell, which is 0..2^21, so each one fits in 32
// bits. x takes the high half and y the low half. For example, cell (0, 0) gives (2^20 << 32) |
// 2^20, and cell (-2^20, 0) gives 0 | 2^20.
std::uint64_t SpatialGrid::key(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx + kMaxCell) << 32) |
           static_cast<std::uint64_t>(cy + kMaxCell);
}

// The range is inclusive on both ends, so a box lying inside one cell gives x0 == x1 and y0 == y1.
SpatialGrid::CellRange SpatialGrid::rangeOf(const Box& box) const {
    return {cellOf(box.minX), cellOf(box.minY), cellOf(box.maxX), cellOf(box.maxY)};
}

// Removing first makes a second insert of the same id replace the first, wherever it was filed. An
// empty box leaves the id out of the grid entirely.
void SpatialGrid::insert(int id, const Box& box) {
    remove(id);
    if (box.empty()) return;
    const CellRange r = rangeOf(box);
    // This is the number of cells the box touches. For example, x cells 2..4 and y cells 0..1 give
    // 3 * 2 = 6. Boxes over the limit go to oversized_ and get no filed_ entry.
    if ((r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCellsPerShape) {
        oversized_.push_back({id, box});
        return;
    }
    // Every touched cell holds its own copy of the item, box included, so query can test the exact
    // box without a second lookup.
    for (std::int64_t cx = r.x0; cx <= r.x1; ++cx)
        for (std::int64_t cy = r.y0; cy <= r.y1; ++cy) cells_[key(cx, cy)].push_back({id, box});
    // The range is recorded so that remove can revisit exactly these cells, even after the
    // caller's box has changed.
    filed_[id] = r;
}

// An id with no filed_ entry can only be in oversized_, so only that list is scanned. An id that
// was never inserted changes nothing.
void SpatialGrid::remove(int id) {
    auto found = filed_.find(id);
    auto sameId = [id](const Item& item) { return item.id == id; };
    if (found == filed_.end()) {
        std::erase_if(oversized_, sameId);
        return;
    }
    const CellRange r = found->second;
    for (std::int64_t cx = r.x0; cx <= r.x1; ++cx) {
        for (std::int64_t cy = r.y0; cy <= r.y1; ++cy) {
            auto cell = cells_.find(key(cx, cy));
            if (cell == cells_.end()) continue;
            std::erase_if(cell->second, sameId);
            // Emptied cells are erased, so cells_ only ever holds occupied cells.
            if (cell->second.empty()) cells_.erase(cell);
        }
    }
    filed_.erase(found);
}

void SpatialGrid::clear() {
    cells_.clear();
    filed_.clear();
    oversized_.clear();
}

std::vector<int> SpatialGrid::at(PointD p) const {
    std::vector<int> out;
    visitAt(p, [&](int id) { out.push_back(id); });
    return out;
}

// Oversized shapes are reported for every query, even an empty box, because they are filed under
// no cell.
std::vector<int> SpatialGrid::query(const Box& box) const {
    std::vector<int> out;
    for (const Item& item : oversized_) out.push_back(item.id);
    if (box.empty()) return out;
    const CellRange r = rangeOf(box);
    if ((r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCellsPerShape) {
        // A huge area: cheaper to look at every filed shape once.
        for (const auto& [id, f] : filed_) {
            // Only cell ranges are compared here, not the boxes themselves. A shape that shares a
            // cell with the query but whose box misses it is still reported.
            if (f.x0 <= r.x1 && r.x0 <= f.x1 && f.y0 <= r.y1 && r.y0 <= f.y1) out.push_back(id);
        }
        return out;
    }
    for (std::int64_t cx = r.x0; cx <= r.x1; ++cx) {
        for (std::int64_t cy = r.y0; cy <= r.y1; ++cy) {
            auto cell = cells_.find(key(cx, cy));
            if (cell == cells_.end()) continue;
            for (const Item& item : cell->second)
                if (item.box.intersects(box)) out.push_back(item.id);
        }
    }
    // A shape spanning several queried cells is found once per cell. Sorting and unique leave one
    // copy of each id, and the oversized ids gathered earlier are sorted in with them.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace tarvo::editor
