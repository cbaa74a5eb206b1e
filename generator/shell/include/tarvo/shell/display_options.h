// The values of the "Display Options" dialog, its grid check and what its
// OK stores into the process-wide settings.
#pragma once

#include <array>
#include <string_view>

#include "tarvo/common/generator_strings.h"
#include "tarvo/shell/generator_config.h"

namespace tarvo::shell {

/// The node types the dialog lists (the configuration's "Start" section is
/// listed as "Entry").
inline constexpr std::array<std::string_view, kAppearanceTypeCount> kDisplayTypeNames = {
    "Frame", "Subroutine", "Call",   "Copy",   "Display", "Input", "Math",
    "Menu",  "Modify",     "Output", "Verify", "Entry",   "Exit",  "Return"};
inline constexpr std::array<std::string_view, kShapeCount> kShapeNames = {
    "Circle", "Diamond", "Ellipse", "Hexagon", "Octagon", "Rectangle", "Parallelogram"};

struct DisplayValues {
    bool snapToGrid = true;
    bool showGrid = true;
    int gridWidth = 10, gridHeight = 10;
    bool showToolbar = true;
    bool showNodesToolbar = true;
    bool showTree = true;
    std::array<NodeAppearance, kAppearanceTypeCount> appearances = defaultNodeAppearances();

    bool operator==(const DisplayValues&) const = default;
};

DisplayValues displayValuesOf(const GeneratorConfig& config);
/// None when the grid sizes may be stored, else message 316.
MessageId checkDisplayValues(const DisplayValues& values);
void storeDisplayValues(const DisplayValues& values, GeneratorConfig& config);

/// Whether views drawn with `before` must be rebuilt to show `after`: the
/// grid or any node type's drawn properties differ.
bool displayChangeNeedsRebuild(const GeneratorConfig& before, const GeneratorConfig& after);

}  // namespace tarvo::shell
