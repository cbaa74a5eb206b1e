// SVG export: one frame or subroutine drawn exactly as the canvas shows it,
// without a display, as a standalone SVG document in world coordinates.
#pragma once

#include <string>
#include <vector>

#include "tarvo/common/diagnostic.h"
#include "tarvo/editor/display_settings.h"
#include "tarvo/editor/drawing_surface.h"
#include "tarvo/model/doc_context.h"

namespace tarvo::editor {

/// The frame or subroutine whose full name is `fullName`, or none.
CContainerNode* findFunction(CDocContext& doc, std::u16string_view fullName);

struct SvgExport {
    std::string svg;
    /// Messages drawing raised (a link whose target is not in the function).
    std::vector<Diagnostic> messages;
};

/// Draws `function` of `doc` with `settings`, measuring text with
/// `metrics`, and writes it as SVG: each node figure a group
/// data-node="TYPE/NAME" holding its outline and then its label texts, each
/// link a polyline from data-from to data-to through every vertex, with an
/// arrowhead at its end. Showing the function brings the Input channel and
/// Menu key flags in line with their links, as the canvas does.
SvgExport exportSvg(CDocContext& doc, CContainerNode& function, const DisplaySettings& settings,
                    const FontMetrics& metrics);

}  // namespace tarvo::editor
