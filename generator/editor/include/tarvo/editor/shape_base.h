// CShapeBase: the figure of one node on the canvas — outline, two-line
// label and an invisible anchor point, joined in one group.
#pragma once

#include <string>
#include <vector>

#include "tarvo/editor/display_settings.h"
#include "tarvo/editor/drawing_surface.h"
#include "tarvo/editor/outline_geometry.h"
#include "tarvo/model/node_base.h"

namespace tarvo::editor {

/// Longest text a label line may grow to when shortened with "...".
inline constexpr std::size_t kMaxLabelLength = 32;
inline constexpr std::u16string_view kEllipsis = u"...";
/// A label line keeps this much room from the inner edge of its outline's
/// border on either side; a longer one is shortened with "...".
inline constexpr double kLabelGap = 2.0;

/// The label lines as laid out: texts and their anchors (left end, middle).
struct LabelLayout {
    std::u16string lineA;  // the name (or Exit label), lower line
    std::u16string lineB;  // the type label, upper line; empty in the one-line form
    bool oneLine = false;
    PointD anchorA, anchorB;
};

class CShapeBase {
  public:
    /// A record for `node` (whose position is the figure's centre) drawn with
    /// `row`, the label font `font`, the outline width `lineWidth` and the
    /// size w × h.
    CShapeBase(CNodeBase& node, const NodeDisplayRow& row, int font, int lineWidth, int width,
               int height);

    // Surface handles, kNoHandle until drawn.
    Handle outline = kNoHandle;
    Handle anchor = kNoHandle;
    Handle group = kNoHandle;
    Handle upperLabel = kNoHandle;
    Handle lowerLabel = kNoHandle;
    Handle labelGroup = kNoHandle;

    /// The model node; its position is where the figure belongs.
    CNodeBase& node() const { return *node_; }
    /// Where the figure is drawn: the node's position, or during a drag the
    /// place it is previewed at until the drag lands in the model.
    PointD centre() const { return drawnAt_; }
    /// Moves the drawn figure to `to` without touching the model.
    bool showAt(DrawingSurface& surface, PointD to);
    /// Moves the drawn figure back to the node's position; answers whether
    /// it had to move.
    bool followModel(DrawingSurface& surface);
    /// Takes the node's name again (after a rename; drawNode shows it).
    void takeName();
    NodeType type() const { return type_; }
    int font() const { return font_; }
    /// Handles of the links that start or end here (a self-link once).
    std::vector<Handle> links;

    const std::u16string& typeLabel() const { return typeLabel_; }
    const std::u16string& name() const { return name_; }
    /// For an Exit node: its name and the type of the node it leads to.
    std::u16string exitLabel;

    int shape() const { return shape_; }
    ColorRef border() const { return border_; }
    ColorRef fill() const { return fill_; }
    ColorRef textColor() const { return text_; }
    int lineWidth() const { return lineWidth_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// The outline at the current centre.
    Outline outlineGeometry() const;
    /// The box x ± w/2, y ± h/2 with the halves and the result truncated.
    Box box() const;

    /// Draws outline, label and anchor and groups them on layer `nodeLayer`.
    /// Answers the group handle.
    Handle drawNode(DrawingSurface& surface, int nodeLayer);
    /// The label layout for lines A and B in this figure (measuring texts on
    /// `surface` and deleting them again).
    LabelLayout layoutLabel(DrawingSurface& surface, std::u16string_view lineA,
                            std::u16string_view lineB) const;

    /// Shows the figure selected (outline filled with the border colour,
    /// labels in `background`) or not (fill colour, labels in `foreground`).
    /// Answers false when a shape of the figure could not be changed.
    bool highlight(DrawingSurface& surface, bool on, ColorRef foreground,
                   ColorRef background) const;

  private:
    CNodeBase* node_;
    PointD drawnAt_;
    NodeType type_;
    int font_;
    std::u16string typeLabel_;
    std::u16string name_;
    int shape_;
    ColorRef border_, fill_, text_;
    int lineWidth_, width_, height_;
};

}  // namespace tarvo::editor
