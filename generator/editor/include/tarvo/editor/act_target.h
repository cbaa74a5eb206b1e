// Which model object Properties, Show and a double click act on for a figure.
#pragma once

#include "tarvo/editor/shape_lib.h"

namespace tarvo::editor {

struct ActTarget {
    CNodeBase* object = nullptr;  // none: nothing to act on
    ActMode mode = ActMode::Open;
};

/// The object and mode for `figure` of the function `lib` shows, asked in
/// `mode`: a Start figure shows the function above its own (the root
/// frame's Start opens itself), Exit and Return figures the frame above.
ActTarget actTarget(const CShapeLib& lib, const CShapeBase& figure, ActMode mode);

}  // namespace tarvo::editor
