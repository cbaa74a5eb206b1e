// SpatialGrid: a uniform grid of world cells that lists the shapes whose
// boxes touch each cell, so hit tests and crossings look at a few shapes only.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tarvo/editor/geometry.h"

namespace tarvo::editor {

class SpatialGrid {
  public:
    /// World units per cell side: about one node figure, so a press looks
    /// at the few figures around it.
    static constexpr double kCellSize = 64.0;
    /// A shape touching more cells than this (a line across the whole
    /// world) is kept in one list that every query reads, so filing it
    /// never walks millions of cells.
    static constexpr std::int64_t kMaxCellsPerShape = 4096;

    /// Files `id` under every cell its box touches (replacing an earlier entry).
    void insert(int id, const Box& box);
    void remove(int id);
    void clear();

    /// Ids whose box holds `p`.
    std::vector<int> at(PointD p) const;
    /// Calls `visit(id)` for every id whose box holds `p`, without allocating.
    template <class Visit>
    void visitAt(PointD p, Visit&& visit) const {
        for (const Item& item : oversized_)
            if (item.box.contains(p)) visit(item.id);
        auto cell = cells_.find(key(cellOf(p.x), cellOf(p.y)));
        if (cell == cells_.end()) return;
        for (const Item& item : cell->second)
            if (item.box.contains(p)) visit(item.id);
    }
    /// Ids filed in any cell `box` touches, each once.
    std::vector<int> query(const Box& box) const;

  private:
    struct CellRange {
        std::int64_t x0, y0, x1, y1;
    };
    /// A filed id with its box, so most candidates are ruled out without
    /// looking the shape up.
    struct Item {
        int id;
        Box box;
    };
    static std::int64_t cellOf(double v);
    static std::uint64_t key(std::int64_t cx, std::int64_t cy);
    CellRange rangeOf(const Box& box) const;

    std::unordered_map<std::uint64_t, std::vector<Item>> cells_;
    std::unordered_map<int, CellRange> filed_;
    std::vector<Item> oversized_;
};

}  // namespace tarvo::editor
