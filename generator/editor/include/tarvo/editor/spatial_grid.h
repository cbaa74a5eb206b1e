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

    /// Ids filed in the cell holding `p`.
    std::vector<int> at(PointD p) const;
    /// Ids filed in any cell `box` touches, each once.
    std::vector<int> query(const Box& box) const;

  private:
    struct CellRange {
        std::int64_t x0, y0, x1, y1;
    };
    static std::int64_t cellOf(double v);
    static std::uint64_t key(std::int64_t cx, std::int64_t cy);
    CellRange rangeOf(const Box& box) const;

    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    std::unordered_map<int, CellRange> filed_;
    std::vector<int> oversized_;
};

}  // namespace tarvo::editor
