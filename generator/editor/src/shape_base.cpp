// CShapeBase: drawing a node figure and laying out its label.
#include "tarvo/editor/shape_base.h"

#include <algorithm>
#include <cmath>

namespace tarvo::editor {

// The name is cut to kMaxNodeNameLength characters, here and in takeName. drawnAt_ starts at the
// model position.
CShapeBase::CShapeBase(CNodeBase& node, const NodeDisplayRow& row, int font, int lineWidth,
                       int width, int height)
    : node_(&node),
      drawnAt_(node.position),
      type_(row.type),
      font_(font),
      typeLabel_(row.label),
      name_(node.name().substr(0, kMaxNodeNameLength)),
      shape_(row.shape),
      border_(row.border),
      fill_(row.fill),
      text_(row.text),
      lineWidth_(lineWidth),
      width_(width),
      height_(height) {}

// The group is moved by the offset from where it was last shown. If the surface refuses, drawnAt_
// stays, so a retry starts from the old place. A figure not yet drawn only records the point.
bool CShapeBase::showAt(DrawingSurface& surface, PointD to) {
    if (to == drawnAt_) return true;
    if (group != kNoHandle && !surface.move(group, to.x - drawnAt_.x, to.y - drawnAt_.y))
        return false;
    drawnAt_ = to;
    return true;
}

// Answers whether a move was needed, not whether it succeeded.
bool CShapeBase::followModel(DrawingSurface& surface) {
    if (drawnAt_ == node_->position) return false;
    showAt(surface, node_->position);
    return true;
}

void CShapeBase::takeName() {
    name_ = node_->name().substr(0, kMaxNodeNameLength);
}

Outline CShapeBase::outlineGeometry() const {
    return editor::outlineGeometry(shape_, centre(), width_, height_);
}

// Uses integer halves as the outline does, truncated toward zero: centre x 100.6 and width 30 give
// 85 to 115.
Box CShapeBase::box() const {
    const PointD c = centre();
    const int halfW = width_ / 2, halfH = height_ / 2;
    return {std::trunc(c.x - halfW), std::trunc(c.y - halfH), std::trunc(c.x + halfW),
            std::trunc(c.y + halfH)};
}

namespace {

/// Measures `text` by drawing it and reading its extent, then deletes it.
TextSize measure(DrawingSurface& surface, std::u16string_view text, PointD at, int font) {
    // The text is drawn only to be measured and is removed again; an empty extent measures zero.
    const Handle h = surface.createText(at, text, font);
    const Box box = surface.extent(h);
    surface.remove(h);
    if (box.empty()) return {};
    return {box.maxX - box.minX, box.maxY - box.minY};
}

/// Shortens `full` with "..." until it is no wider than `limit`; answers the
/// text and its measured width.
std::u16string shorten(DrawingSurface& surface, const std::u16string& full, double limit, PointD at,
                       int font, double& width) {
    // Each pass drops one more character of full, caps the text at kMaxLabelLength minus the
    // ellipsis, appends the ellipsis and measures again. It stops when the text fits or only the
    // ellipsis is left. width holds the last text's width, which may still exceed limit.
    std::u16string text = full;
    width = measure(surface, text, at, font).width;
    std::size_t keep = full.size();
    while (width > limit && text != kEllipsis) {
        --keep;
        const std::size_t room = kMaxLabelLength - kEllipsis.size();
        text = full.substr(0, std::min(keep, room)) + std::u16string(kEllipsis);
        width = measure(surface, text, at, font).width;
    }
    return text;
}

}  // namespace

LabelLayout CShapeBase::layoutLabel(DrawingSurface& surface, std::u16string_view a,
                                    std::u16string_view b) const {
    const PointD c = centre();
    LabelLayout out;
    std::u16string lineA(a), lineB(b);
    const double heightA = measure(surface, lineA, c, font_).height;
    const double heightB = measure(surface, lineB, c, font_).height;
    const double both = heightA + heightB;
    // When the two lines together are taller than the figure, they are joined as "A (B)" on one
    // line at the centre.
    if (both > height_) {
        out.oneLine = true;
        lineA = lineA + u" (" + lineB + u")";
        lineB.clear();
    }
    // Each line is centred where it sits inside the outline, and no wider
    // than the outline leaves it there, inside the border.
    const Outline outline = outlineGeometry();
    // The inset is half the border plus kLabelGap on each side, and maxX is never left below minX.
    auto room = [&](double middleY, double height) {
        Span span = innerSpan(outline, middleY - height / 2.0, middleY + height / 2.0);
        span.minX = std::max(span.minX, c.x - width_ / 2.0);
        span.maxX = std::min(span.maxX, c.x + width_ / 2.0);
        const double inset = lineWidth_ / 2.0 + kLabelGap;
        return Span{span.minX + inset, std::max(span.minX + inset, span.maxX - inset)};
    };
    // The two lines sit a quarter of their combined height from the centre, one on each side:
    // heights 12 and 12 put A at c.y + 6 and B at c.y - 6.
    const double yA = out.oneLine ? c.y : c.y + both / 4.0;
    const double yB = c.y - both / 4.0;
    const Span roomA = room(yA, heightA), roomB = room(yB, heightB);
    double widthA = 0.0, widthB = 0.0;
    out.lineA = shorten(surface, lineA, roomA.width(), c, font_, widthA);
    if (!out.oneLine) out.lineB = shorten(surface, lineB, roomB.width(), c, font_, widthB);
    // The anchor is the left end of the text, so the text is centred in its room, which need not
    // be centred on the figure.
    out.anchorA = {(roomA.minX + roomA.maxX) / 2.0 - widthA / 2.0, yA};
    if (!out.oneLine) out.anchorB = {(roomB.minX + roomB.maxX) / 2.0 - widthB / 2.0, yB};
    return out;
}

// drawnAt_ is reset first because showAt measures later moves from it. The outline, the labels and
// an anchor point are drawn and grouped, and the group moves to the node layer last.
Handle CShapeBase::drawNode(DrawingSurface& surface, int nodeLayer) {
    drawnAt_ = node_->position;
    const PointD c = centre();
    outline = drawOutline(surface, outlineGeometry(), nodeLayer);

    // An Exit with a label shows that label in place of its name.
    const std::u16string lineA =
        (type_ == NodeType::Exit && !exitLabel.empty()) ? exitLabel : name_;
    const LabelLayout layout = layoutLabel(surface, lineA, typeLabel_);
    lowerLabel = surface.createText(layout.anchorA, layout.lineA, font_, kLabelLayer);
    upperLabel = layout.oneLine
                     ? kNoHandle
                     : surface.createText(layout.anchorB, layout.lineB, font_, kLabelLayer);
    labelGroup = surface.createGroup(kLabelLayer);
    for (Handle line : {upperLabel, lowerLabel}) {
        if (line == kNoHandle) continue;
        surface.setLineColor(line, text_);
        surface.addMember(labelGroup, line);
    }

    // The anchor is drawn in the fill colour, so it is not seen.
    anchor = surface.createPoint(c, kLabelLayer);
    surface.setLineColor(anchor, fill_);

    group = surface.createGroup(kLabelLayer);
    if (outline != kNoHandle) surface.addMember(group, outline);
    surface.addMember(group, labelGroup);
    surface.addMember(group, anchor);
    // Within the group, the labels are brought in front of the outline so its fill does not hide
    // them.
    surface.bringToFront(labelGroup);
    surface.setLayer(group, nodeLayer);

    surface.setFillColor(group, fill_);
    if (outline != kNoHandle) {
        surface.setFillColor(outline, fill_);
        surface.setLineColor(outline, border_);
        surface.setLineWidth(outline, lineWidth_);
    }
    return group;
}

// When on, the outline fills with the border colour, the anchor takes the border colour and the
// labels take the background colour. When off, the outline fill and the anchor return to the fill
// colour and the labels take the foreground colour. Every call is made even after a failure, and
// any failure answers false.
bool CShapeBase::highlight(DrawingSurface& surface, bool on, ColorRef foreground,
                           ColorRef background) const {
    bool ok = true;
    if (outline != kNoHandle) ok = surface.setFillColor(outline, on ? border_ : fill_);
    ok = surface.setLineColor(anchor, on ? border_ : fill_) && ok;
    for (Handle line : {upperLabel, lowerLabel})
        if (line != kNoHandle) ok = surface.setLineColor(line, on ? background : foreground) && ok;
    return ok;
}

}  // namespace tarvo::editor
