// Display Options: values, the grid check and the store.
#include "tarvo/shell/display_options.h"

namespace tarvo::shell {

// Copies the Display Options fields out of the configuration, renaming gridSizeX/gridSizeY to
// gridWidth/gridHeight. storeDisplayValues writes the same eight fields back, so a value that is
// stored and then read again compares equal.
DisplayValues displayValuesOf(const GeneratorConfig& config) {
    DisplayValues v;
    v.snapToGrid = config.snapToGrid;
    v.showGrid = config.showGrid;
    v.gridWidth = config.gridSizeX;
    v.gridHeight = config.gridSizeY;
    v.showToolbar = config.showToolbar;
    v.showNodesToolbar = config.showNodesToolbar;
    v.showTree = config.showTree;
    v.appearances = config.appearances;
    return v;
}

// An empty MessageId means the values pass. Either grid side at zero or below gives kInvalidGrid:
// 20x5 passes, while 10x0 and -1x10 fail.
MessageId checkDisplayValues(const DisplayValues& values) {
    return values.gridWidth > 0 && values.gridHeight > 0 ? MessageId{} : msg::kInvalidGrid;
}

void storeDisplayValues(const DisplayValues& values, GeneratorConfig& config) {
    config.snapToGrid = values.snapToGrid;
    config.showGrid = values.showGrid;
    config.gridSizeX = values.gridWidth;
    config.gridSizeY = values.gridHeight;
    config.showToolbar = values.showToolbar;
    config.showNodesToolbar = values.showNodesToolbar;
    config.showTree = values.showTree;
    config.appearances = values.appearances;
}

// True only when something the views draw has changed: grid visibility, either grid size, the
// border size or any node appearance. A change to snapping or to a pane flag alone gives false.
bool displayChangeNeedsRebuild(const GeneratorConfig& before, const GeneratorConfig& after) {
    return before.showGrid != after.showGrid || before.gridSizeX != after.gridSizeX ||
           before.gridSizeY != after.gridSizeY || before.borderSize != after.borderSize ||
           before.appearances != after.appearances;
}

}  // namespace tarvo::shell
