// How the configuration names the node appearances the editor draws: one
// section per node type. The appearance itself is the editor's.
#pragma once

#include <array>
#include <string_view>

#include "tarvo/editor/node_appearance.h"

namespace tarvo::shell {

using editor::ColorRef;
using editor::defaultNodeAppearances;
using editor::kAppearanceTypeCount;
using editor::kMaxColor;
using editor::kShapeCount;
using editor::NodeAppearance;
using editor::NodeShape;
using editor::rgb;

/// The configuration section of each node type's appearance, in type order.
inline constexpr std::array<std::string_view, kAppearanceTypeCount> kAppearanceSectionNames = {
    "Frame", "Subroutine", "Call",   "Copy",   "Display", "Input", "Math",
    "Menu",  "Modify",     "Output", "Verify", "Start",   "Exit",  "Return"};

}  // namespace tarvo::shell
