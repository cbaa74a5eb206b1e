// Built-in node appearances.
#include "tarvo/editor/node_appearance.h"

namespace tarvo::editor {

std::array<NodeAppearance, kAppearanceTypeCount> defaultNodeAppearances() {
    constexpr ColorRef blue = rgb(0, 0, 255);
    constexpr ColorRef red = rgb(255, 0, 0);
    constexpr ColorRef black = rgb(0, 0, 0);
    constexpr ColorRef darkGreen = rgb(0, 128, 64);
    struct Row {
        NodeShape shape;
        ColorRef border;
    };
    // Row i becomes appearance type i, so this order alone decides which type gets which shape and
    // border. A row added or moved shifts every type after it.
    constexpr std::array<Row, kAppearanceTypeCount> rows = {{
        {NodeShape::Rectangle, blue},       // Frame
        {NodeShape::Ellipse, red},          // Subroutine
        {NodeShape::Rectangle, red},        // Call
        {NodeShape::Rectangle, black},      // Copy
        {NodeShape::Rectangle, blue},       // Display
        {NodeShape::Octagon, blue},         // Input
        {NodeShape::Hexagon, black},        // Math
        {NodeShape::Rectangle, black},      // Menu
        {NodeShape::Octagon, darkGreen},    // Modify
        {NodeShape::Hexagon, darkGreen},    // Output
        {NodeShape::Parallelogram, blue},   // Verify
        {NodeShape::Rectangle, blue},       // Start
        {NodeShape::Rectangle, darkGreen},  // Exit
        {NodeShape::Rectangle, darkGreen},  // Return
    }};
    // Every appearance starts with a white fill and black text; only the shape and border vary.
    std::array<NodeAppearance, kAppearanceTypeCount> out{};
    // The loop and the row array share kAppearanceTypeCount, so each row is used once.
    for (int i = 0; i < kAppearanceTypeCount; ++i) {
        out[i].type = i;
        out[i].shape = rows[i].shape;
        out[i].border = rows[i].border;
        out[i].fill = rgb(255, 255, 255);
        out[i].text = rgb(0, 0, 0);
    }
    return out;
}

}  // namespace tarvo::editor
