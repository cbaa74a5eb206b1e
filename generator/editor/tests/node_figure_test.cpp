// Node figures: the outline of every shape at even and odd sizes, the label
// layout with its shortening, and the figure's group.
#include <gtest/gtest.h>

#include <vector>

#include "tarvo/editor/font_metrics.h"
#include "tarvo/editor/shape_base.h"
#include "tarvo/model/model.h"

namespace tarvo::editor {
namespace {

using Points = std::vector<PointD>;

// One expected result of outlineGeometry: `shape` is the shape code passed in, and rx and ry stay
// 0 for kinds without radii. The odd sizes pin down rounding. The rectangle truncates 81 / 2 to 40
// and spans 60 to 140. The diamond keeps 40.5 and spans 59.5 to 140.5. The parallelogram at 81x39
// runs from x 60 to 141 (60 + 81) and from y 181 to 220 (181 + 39).
struct GeometryCase {
    const char* what;
    int shape;
    int w, h;
    OutlineKind kind;
    Points points;
    double rx = 0, ry = 0;
};

// Centre (100, 200) throughout.
const GeometryCase kGeometry[] = {
    {"circle 80x38: radius from the larger side",
     0,
     80,
     38,
     OutlineKind::Circle,
     {{100, 200}},
     40,
     40},
    {"circle 81x90", 0, 81, 90, OutlineKind::Circle, {{100, 200}}, 45, 45},
    {"diamond 80x38",
     1,
     80,
     38,
     OutlineKind::Polygon,
     {{60, 200}, {100, 181}, {140, 200}, {100, 219}}},
    {"diamond 81x39: exact halves",
     1,
     81,
     39,
     OutlineKind::Polygon,
     {{59.5, 200}, {100, 180.5}, {140.5, 200}, {100, 219.5}}},
    {"ellipse 100x25", 2, 100, 25, OutlineKind::Ellipse, {{100, 200}}, 50, 12},
    {"ellipse 81x39", 2, 81, 39, OutlineKind::Ellipse, {{100, 200}}, 40, 19},
    {"hexagon 80x38",
     3,
     80,
     38,
     OutlineKind::Polygon,
     {{60, 200}, {66, 181}, {134, 181}, {140, 200}, {134, 219}, {66, 219}}},
    {"hexagon 81x39",
     3,
     81,
     39,
     OutlineKind::Polygon,
     {{60, 200}, {66, 181}, {135, 181}, {141, 200}, {135, 219}, {66, 219}}},
    {"octagon 80x38",
     4,
     80,
     38,
     OutlineKind::Polygon,
     {{73, 181}, {127, 181}, {140, 187}, {140, 213}, {127, 219}, {73, 219}, {60, 213}, {60, 187}}},
    {"octagon 81x39",
     4,
     81,
     39,
     OutlineKind::Polygon,
     {{73, 181}, {128, 181}, {141, 187}, {141, 214}, {128, 220}, {73, 220}, {60, 214}, {60, 187}}},
    {"rectangle 80x38", 5, 80, 38, OutlineKind::Rectangle, {{60, 181}, {140, 219}}},
    {"rectangle 81x39: truncated halves",
     5,
     81,
     39,
     OutlineKind::Rectangle,
     {{60, 181}, {140, 219}}},
    {"parallelogram 80x38",
     6,
     80,
     38,
     OutlineKind::Polygon,
     {{66, 181}, {140, 181}, {134, 219}, {60, 219}}},
    {"parallelogram 81x39",
     6,
     81,
     39,
     OutlineKind::Polygon,
     {{66, 181}, {141, 181}, {135, 220}, {60, 220}}},
    {"code 7 draws nothing", 7, 80, 38, OutlineKind::None, {}},
    {"code -1 draws nothing", -1, 80, 38, OutlineKind::None, {}},
};

TEST(OutlineGeometry, EveryShapeAtEvenAndOddSizes) {
    for (const GeometryCase& c : kGeometry) {
        // Every case is centred at (100, 200), so each expected point is that centre offset by the
        // case's half sizes or insets.
        const Outline o = outlineGeometry(c.shape, {100, 200}, c.w, c.h);
        EXPECT_EQ(o.kind, c.kind) << c.what;
        EXPECT_EQ(o.points, c.points) << c.what;
        // Radii are compared exactly. The ellipse at 81x39 expects 40 and 19, the truncated
        // halves, while a circle takes half the larger side: 40 at 80x38 and 45 at 81x90.
        EXPECT_EQ(o.radiusX, c.rx) << c.what;
        EXPECT_EQ(o.radiusY, c.ry) << c.what;
    }
}

// The same odd width of 81 gives a rectangle whose x edges are the truncated ±40 and a diamond
// whose tips are the exact ±40.5.
TEST(OutlineGeometry, OddWidthRectangleAndDiamondDiffer) {
    const Outline rect = outlineGeometry(5, {0, 0}, 81, 38);
    EXPECT_EQ(rect.points[0].x, -40);
    EXPECT_EQ(rect.points[1].x, 40);
    const Outline diamond = outlineGeometry(1, {0, 0}, 81, 38);
    EXPECT_EQ(diamond.points[0].x, -40.5);
    EXPECT_EQ(diamond.points[2].x, 40.5);
}

// Measures with a fixed-width font so that every label width is 7 times its character count. With
// 80 - 74 = 6 units of horizontal allowance, a width w holds (w - 6) / 7 characters, rounded down.
class FigureTest : public ::testing::Test {
  protected:
    // 7 units a character, 14 a line: two lines (28) fit an 80 x 38 node,
    // not a 100 x 25 frame; eleven characters fit 80 units, twelve do not.
    FixedWidthMetrics metrics{7.0, 14.0};
    DrawingSurface surface{metrics};
    DisplaySettings settings;
    int font = surface.registerFont(u"Sans", 9);
    int nodeLayer = surface.createLayer(kNodeLayerName);

    CShapeBase figure(CNodeBase& node, int w = 80, int h = 38) {
        // Builds a figure for `node` with the display row for its type, the fixture's font and 2
        // as the fourth argument. The default size is 80 x 38, the size used for the box and
        // centring checks below.
        return CShapeBase(node, displayRow(settings, node.type()), font, 2, w, h);
    }
};

TEST_F(FigureTest, LabelShortening) {
    struct Case {
        const char* name;
        int w;
        // lineA is the expected name line once shortened.
        const char16_t* lineA;
    } cases[] = {
        // An 80-unit rectangle with its 2-unit border leaves 74 units: 10 characters.
        {"Display1", 80, u"Display1"},
        {"TenCharsXY", 80, u"TenCharsXY"},
        {"ElevenChars", 80, u"ElevenC..."},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", 80, u"ABCDEFG..."},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", 400, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"},
        {"Longer", 20, u"..."},  // not even one character and "..." fit
    };
    // Each case gives 80 - 6 = 74 units, or 10 characters, unless its width differs. A shortened
    // name keeps as many characters as fit with "..." after them: "ElevenC..." is 7 + 3
    // characters.
    for (const Case& c : cases) {
        CDisplayNode node(widenLatin1(c.name));
        // In the last case 20 - 6 leaves 14 units, which is 2 characters. Not even "L..." (4
        // characters) fits, so lineA is "..." alone even though its 21 units overrun.
        CShapeBase f = figure(node, c.w);
        const LabelLayout layout = f.layoutLabel(surface, node.name(), u"Display");
        EXPECT_EQ(layout.lineA, c.lineA) << c.name;
        // A 38-unit height takes both 14-unit lines, so these labels are never put on one line,
        // not even at width 400.
        EXPECT_FALSE(layout.oneLine);
    }
    // layoutLabel measures through text shapes on the surface. This check requires that none of
    // them remain after any layout.
    EXPECT_EQ(surface.shapeCount(), 0u);  // every measuring text is gone
}

TEST_F(FigureTest, AFullLengthNameOneUnitTooWideStaysWithinThirtyTwoCharacters) {
    CDisplayNode node(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef");
    // The border (2) and the gaps on both sides, and one unit too few for 32 characters.
    CShapeBase f = figure(node, static_cast<int>(7 * 32 - 1 + 2 + 2 * kLabelGap));
    const LabelLayout layout = f.layoutLabel(surface, node.name(), u"Display");
    EXPECT_EQ(layout.lineA, u"ABCDEFGHIJKLMNOPQRSTUVWXYZab...");
}

TEST_F(FigureTest, TwoLinesSitAboveAndBelowTheCentre) {
    CDisplayNode node(u"Abcd");  // 28 wide, type label "Display" 49 wide
    node.position = {100, 200};
    CShapeBase f = figure(node);
    const LabelLayout layout = f.layoutLabel(surface, u"Abcd", u"Display");
    EXPECT_EQ(layout.lineB, u"Display");
    // The type label is the upper line and the name the lower. Each anchor is the line's left edge
    // and the vertical middle of its 14-unit row. Type: x = 100 - 24.5 = 75.5, y = 200 - 7 = 193.
    // Name: x = 86, y = 207.
    EXPECT_EQ(layout.anchorB, (PointD{100 - 49 / 2.0, 200 - 28 / 4.0}));
    EXPECT_EQ(layout.anchorA, (PointD{100 - 28 / 2.0, 200 + 28 / 4.0}));
}

TEST_F(FigureTest, ATooLowNodeShowsOneLine) {
    CFrameNode frame(u"Orders");
    frame.position = {100, 200};
    // A height of 25 is below the 28 units two lines need. Name and type are joined as "Orders
    // (Frame)", 14 characters or 98 units, anchored at x = 100 - 49 = 51 on the centre line.
    CShapeBase f = figure(frame, 200, 25);
    const LabelLayout layout = f.layoutLabel(surface, u"Orders", u"Frame");
    EXPECT_TRUE(layout.oneLine);
    EXPECT_EQ(layout.lineA, u"Orders (Frame)");
    EXPECT_TRUE(layout.lineB.empty());
    EXPECT_EQ(layout.anchorA, (PointD{100 - 14 * 7 / 2.0, 200}));
    // In a narrower frame the one-line text is shortened.
    CShapeBase narrow = figure(frame, 90, 25);
    // Width 90 leaves 84 units, or 12 characters: "Orders (F" plus "...".
    EXPECT_EQ(narrow.layoutLabel(surface, u"Orders", u"Frame").lineA, u"Orders (F...");
}

// Every line of every label lies inside its outline, clear of the border,
// and centred there, whatever the shape.
TEST_F(FigureTest, LabelsStayInsideTheirOutlines) {
    // The run of W's is too long for most outlines, so shortening is checked against slanted and
    // curved sides as well.
    const char16_t* names[] = {u"CheckItem", u"Receive", u"MainMenu", u"WWWWWWWWWWWWWWWW"};
    for (int type = 0; type <= static_cast<int>(NodeType::Return); ++type) {
        for (int shape = 0; shape <= 6; ++shape) {
            // Every type is given every shape from 0 to 6. Types up to Subroutine are drawn at the
            // 100 x 25 container size, which puts their label on one line, and the rest at 80 x
            // 38.
            settings.appearances[type].shape = static_cast<NodeShape>(shape);
            for (const char16_t* name : names) {
                CDisplayNode node(name);
                node.position = {300, 200};
                const bool container = type <= static_cast<int>(NodeType::Subroutine);
                CShapeBase f(node, displayRow(settings, static_cast<NodeType>(type)), font, 2,
                             container ? 100 : 80, container ? 25 : 38);
                const Handle group = f.drawNode(surface, nodeLayer);
                const Outline outline = f.outlineGeometry();
                for (Handle line : {f.upperLabel, f.lowerLabel}) {
                    if (line == kNoHandle) continue;
                    SCOPED_TRACE(narrowLatin1(surface.shape(line)->text) + " type " +
                                 std::to_string(type) + " shape " + std::to_string(shape));
                    const Box text = surface.extent(line);
                    // The room is the outline's interior across the text's vertical band, so
                    // slanted edges narrow it where the text sits.
                    const Span room = innerSpan(outline, text.minY, text.maxY);
                    // Where not even "..." fits, "..." is all there is.
                    if (surface.shape(line)->text != kEllipsis) {
                        // Each side keeps 1 unit, half of the 2, plus kLabelGap. The 1e-9 slack
                        // absorbs floating-point error.
                        EXPECT_GE(text.minX, room.minX + 1 + kLabelGap - 1e-9);
                        EXPECT_LE(text.maxX, room.maxX - 1 - kLabelGap + 1e-9);
                        EXPECT_NEAR((text.minX + text.maxX) / 2, (room.minX + room.maxX) / 2, 1e-9);
                    }
                }
                // Removes the figure so that each iteration draws on the layer without the shapes
                // of the previous one.
                surface.remove(group);
            }
        }
    }
}

TEST_F(FigureTest, DrawNodeGroupsOutlineLabelsAndAnchor) {
    CInputNode node(u"Scan");
    node.position = {300, 100};
    CShapeBase f = figure(node);
    const Handle group = f.drawNode(surface, nodeLayer);
    const ShapeData* g = surface.shape(group);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->layer, nodeLayer);
    // The group holds exactly three members: the outline first and the label group last, so the
    // labels are drawn over the outline.
    ASSERT_EQ(g->members.size(), 3u);
    EXPECT_EQ(g->members[0], f.outline);
    EXPECT_EQ(g->members[2], f.labelGroup);                         // brought to the front
    EXPECT_EQ(surface.shape(f.outline)->kind, ShapeKind::Polygon);  // Input: octagon
    EXPECT_EQ(surface.shape(f.outline)->lineColor, rgb(0, 0, 255));
    EXPECT_EQ(surface.shape(f.outline)->lineWidth, 2.0);
    // The anchor's line colour matches the outline's fill colour.
    EXPECT_EQ(surface.shape(f.anchor)->lineColor, surface.shape(f.outline)->fillColor);
    EXPECT_EQ(surface.shape(f.lowerLabel)->text, u"Scan");
    EXPECT_EQ(surface.shape(f.upperLabel)->text, u"Input");
    // A hit at the centre answers the group, not one of its members.
    EXPECT_EQ(surface.hitTest({300, 100}), group);
    // A centre of (300, 100) with size 80 x 38 gives x 300 ± 40 and y 100 ± 19.
    EXPECT_EQ(f.box(), (Box{260, 81, 340, 119}));
}

TEST_F(FigureTest, ExitLabelReplacesTheName) {
    CExitNode node(u"Done");
    // Width 200 leaves room for all 12 characters of "Done (Entry)" (84 units), so it is not
    // shortened.
    CShapeBase f = figure(node, 200);
    f.exitLabel = u"Done (Entry)";
    f.drawNode(surface, nodeLayer);
    EXPECT_EQ(surface.shape(f.lowerLabel)->text, u"Done (Entry)");
}

TEST_F(FigureTest, AShapeCodeOutsideTheListDrawsNoOutline) {
    // Row 4 is the one the default Display node below takes its shape from. Code 9 lies outside 0
    // to 6, so no outline shape is made and the group keeps two members.
    settings.appearances[4].shape = static_cast<NodeShape>(9);
    CDisplayNode node;
    CShapeBase f = figure(node);
    const Handle group = f.drawNode(surface, nodeLayer);
    EXPECT_EQ(f.outline, kNoHandle);
    EXPECT_EQ(surface.shape(group)->members.size(), 2u);
}

}  // namespace
}  // namespace tarvo::editor
