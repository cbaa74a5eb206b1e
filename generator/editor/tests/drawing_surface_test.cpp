// The drawing surface: shapes, groups, drawing order, hit tests, crossings,
// snapping and the paint walk.
#include "tarvo/editor/drawing_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tarvo/editor/font_metrics.h"

namespace tarvo::editor {
namespace {

// Each test starts from an empty surface whose metrics give every character the same advance and
// line height, which the text extent test relies on.
class SurfaceTest : public ::testing::Test {
  protected:
    FixedWidthMetrics metrics{7.0, 14.0};
    DrawingSurface surface{metrics};
};

// Removing a handle makes exists, remove and move on it fail. A shape created afterwards still
// receives a different handle.
TEST_F(SurfaceTest, HandlesAreUniqueAndDieWithTheirShape) {
    const Handle a = surface.createRectangle({0, 0}, {10, 10});
    const Handle b = surface.createLine({0, 0}, {5, 5});
    EXPECT_NE(a, b);
    EXPECT_EQ(surface.kind(b), ShapeKind::Line);
    EXPECT_TRUE(surface.remove(a));
    EXPECT_FALSE(surface.exists(a));
    EXPECT_FALSE(surface.remove(a));
    EXPECT_FALSE(surface.move(a, 1, 1));
    EXPECT_NE(surface.createPoint({1, 1}), a);  // never reused
}

// The node layer is given index 2 on first creation, and creating it again by name returns the
// same index. An unknown name gives -1, and moving a shape to layer 3, which was never created,
// fails.
TEST_F(SurfaceTest, NodeLayerIsTheThirdLayer) {
    EXPECT_EQ(surface.createLayer(kNodeLayerName), 2);
    EXPECT_EQ(surface.createLayer(kNodeLayerName), 2);
    EXPECT_EQ(surface.layerByName(kNodeLayerName), 2);
    EXPECT_EQ(surface.layerByName("missing"), -1);
    EXPECT_FALSE(surface.setLayer(surface.createPoint({0, 0}), 3));
}

// The link line lies in the link layer and the group holding a filled outline in the node layer. A
// point inside the outline returns the group, not the outline. (10,51) is one unit off the line
// and still hits it, while (10,60) is ten units off and hits nothing.
TEST_F(SurfaceTest, TopmostShapeAnswersAndAGroupAnswersForItsMembers) {
    const int nodeLayer = surface.createLayer(kNodeLayerName);
    const Handle link = surface.createLine({0, 50}, {200, 50}, kLinkLayer);
    const Handle outline = surface.createRectangle({80, 30}, {120, 70});
    surface.setFillColor(outline, 0xFFFFFF);
    const Handle group = surface.createGroup();
    surface.addMember(group, outline);
    surface.setLayer(group, nodeLayer);

    EXPECT_EQ(surface.hitTest({100, 50}), group);  // node layer lies above the link layer
    EXPECT_EQ(surface.hitTest({10, 51}), link);    // within the tolerance of the line
    EXPECT_EQ(surface.hitTest({10, 60}), kNoHandle);

    // Within one layer the later shape is on top until sent to the back.
    const Handle over = surface.createRectangle({90, 40}, {110, 60}, nodeLayer);
    surface.setFillColor(over, 0);
    EXPECT_EQ(surface.hitTest({100, 50}), over);
    surface.sendToBack(over);
    EXPECT_EQ(surface.hitTest({100, 50}), group);
    surface.bringToFront(over);
    EXPECT_EQ(surface.hitTest({100, 50}), over);
}

// Without a fill, only the border counts: (50,1) lies one unit inside the rectangle's top edge,
// and (340,300) lies on the ring of radius 40 around (300,300). Setting fill colour 0 still counts
// as filled, so the centre then hits.
TEST_F(SurfaceTest, UnfilledOutlinesAreHitOnTheirBorderOnly) {
    const Handle frame = surface.createRectangle({0, 0}, {100, 100});
    EXPECT_EQ(surface.hitTest({50, 50}), kNoHandle);
    EXPECT_EQ(surface.hitTest({50, 1}), frame);
    const Handle ring = surface.createCircle({300, 300}, 40);
    EXPECT_EQ(surface.hitTest({300, 300}), kNoHandle);
    EXPECT_EQ(surface.hitTest({340, 300}), ring);
    surface.setFillColor(ring, 0);
    EXPECT_EQ(surface.hitTest({300, 300}), ring);
}

// Moving the group moves its member: the rectangle's first vertex goes from (0,0) to (500,500),
// and the old place no longer hits.
TEST_F(SurfaceTest, MovedShapesAreFoundAtTheirNewPlace) {
    const Handle r = surface.createRectangle({0, 0}, {20, 20});
    surface.setFillColor(r, 0);
    const Handle g = surface.createGroup();
    surface.addMember(g, r);
    surface.move(g, 500, 500);
    EXPECT_EQ(surface.hitTest({10, 10}), kNoHandle);
    EXPECT_EQ(surface.hitTest({510, 510}), g);
    EXPECT_EQ(surface.vertex(r, 0), (PointD{500, 500}));
}

// Both members go with the group, leaving no shapes at all.
TEST_F(SurfaceTest, DeletingAGroupDeletesItsMembers) {
    const Handle g = surface.createGroup();
    const Handle a = surface.createPoint({0, 0});
    const Handle t = surface.createText({0, 0}, u"x", 0);
    surface.addMember(g, a);
    surface.addMember(g, t);
    surface.remove(g);
    EXPECT_FALSE(surface.exists(a));
    EXPECT_FALSE(surface.exists(t));
    EXPECT_EQ(surface.shapeCount(), 0u);
}

// Refused joins keep the group tree free of cycles: inner already belongs to outer, and no group
// may join itself.
TEST_F(SurfaceTest, AGroupCannotJoinItsOwnMember) {
    const Handle outer = surface.createGroup();
    const Handle inner = surface.createGroup();
    ASSERT_TRUE(surface.addMember(outer, inner));
    EXPECT_FALSE(surface.addMember(inner, outer));
    EXPECT_FALSE(surface.addMember(outer, outer));
}

// The same name and size return the same font id, and another size gives a new one. The text's y
// is its vertical middle: "abcd" at (10,20) is 4 x 7 = 28 wide, giving x 10..38, and 14 high,
// giving y 13..27.
TEST_F(SurfaceTest, TextExtentComesFromTheFontMetrics) {
    const int font = surface.registerFont(u"Sans", 9);
    EXPECT_EQ(surface.registerFont(u"Sans", 9), font);
    EXPECT_NE(surface.registerFont(u"Sans", 10), font);
    const Handle t = surface.createText({10, 20}, u"abcd", font);
    EXPECT_EQ(surface.extent(t), (Box{10, 13, 38, 27}));
}

// A straight line keeps exactly two ends, so addVertex fails until it becomes a polyline. Trace:
// (0,0),(100,0) plus (100,100) gives three vertices, and setting vertex 1 gives
// (0,0),(50,0),(100,100). Removing vertex 0 leaves (50,0) first. Index 5 and index -1 are out of
// range.
TEST_F(SurfaceTest, PolylineVertices) {
    const Handle line = surface.createLine({0, 0}, {100, 0});
    EXPECT_FALSE(surface.addVertex(line, {1, 1}));  // a straight line has two ends
    ASSERT_TRUE(surface.lineToPolyline(line));
    EXPECT_EQ(surface.kind(line), ShapeKind::Polyline);
    EXPECT_TRUE(surface.addVertex(line, {100, 100}));
    EXPECT_TRUE(surface.setVertex(line, 1, {50, 0}));
    EXPECT_EQ(surface.vertexCount(line), 3);
    EXPECT_TRUE(surface.removeVertex(line, 0));
    EXPECT_EQ(surface.vertex(line, 0), (PointD{50, 0}));
    EXPECT_FALSE(surface.setVertex(line, 5, {0, 0}));
    EXPECT_FALSE(surface.vertex(line, -1).has_value());
}

// The horizontal line y=0 from x 0 to 200 crosses the box at x 40 and 60 and the ring of radius 20
// around (150,0) at x 130 and 170. The box at y 100..120 adds nothing, and the line itself is not
// reported. Only membership is compared across shapes, not order.
TEST_F(SurfaceTest, CrossingsOfALineWithTheShapesItPasses) {
    const Handle box = surface.createRectangle({40, -10}, {60, 10});
    const Handle ring = surface.createCircle({150, 0}, 20);
    surface.createRectangle({40, 100}, {60, 120});  // off the line
    const Handle line = surface.createLine({0, 0}, {200, 0});
    std::vector<Crossing> found = surface.crossings(line);
    ASSERT_EQ(found.size(), 4u);
    std::vector<double> boxXs, ringXs;
    for (const Crossing& c : found) (c.shape == box ? boxXs : ringXs).push_back(c.at.x);
    std::sort(boxXs.begin(), boxXs.end());
    std::sort(ringXs.begin(), ringXs.end());
    EXPECT_EQ(boxXs, (std::vector<double>{40, 60}));
    ASSERT_EQ(ringXs.size(), 2u);
    EXPECT_NEAR(ringXs[0], 130, 1e-9);
    EXPECT_NEAR(ringXs[1], 170, 1e-9);
    EXPECT_EQ(found[0].shape == ring || found[0].shape == box, true);
}

// The diamond's corners lie at (0,-10), (10,0), (0,10) and (-10,0). A segment ending at the centre
// passes the corner (10,0), where two edges meet, and reports it once. Across the whole diamond,
// (-10,0) comes first because it is nearer the start (-50,0).
TEST_F(SurfaceTest, CrossingsWithOneShapeComeNearestFirst) {
    const Handle poly = surface.createPolygon();
    for (PointD p : {PointD{0, -10}, PointD{10, 0}, PointD{0, 10}, PointD{-10, 0}})
        surface.addVertex(poly, p);
    // Through a corner: the two edges meeting there give one crossing.
    std::vector<PointD> through = surface.crossingsWith({50, 0}, {0, 0}, poly);
    ASSERT_EQ(through.size(), 1u);
    EXPECT_EQ(through[0], (PointD{10, 0}));
    std::vector<PointD> across = surface.crossingsWith({-50, 0}, {50, 0}, poly);
    ASSERT_EQ(across.size(), 2u);
    EXPECT_EQ(across[0], (PointD{-10, 0}));
}

// The cases show a 10 wide, 20 high grid rounding to the nearest point. (14,29) goes to (10,20),
// and the halfway point (15,30) rounds up to (20,40). For (-4,-11), -11 is 9 from -20 but 11 from
// 0, giving (0,-20). snapPoint moves the point itself, so (23,9) becomes (20,0).
TEST_F(SurfaceTest, SnappingRoundsToTheNearestGridPoint) {
    surface.setGrid(true, 10, 20, 0);
    struct Case {
        PointD in, out;
    } cases[] = {
        {{14, 29}, {10, 20}}, {{15, 30}, {20, 40}}, {{-4, -11}, {0, -20}}, {{0, 0}, {0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(surface.snap(c.in), c.out) << c.in.x << "," << c.in.y;
    const Handle p = surface.createPoint({23, 9});
    surface.snapPoint(p);
    EXPECT_EQ(surface.vertex(p, 0), (PointD{20, 0}));
}

/// Records the walk as text: "(" and ")" around groups, the kind codes inside.
class RecordingPainter : public Painter {
  public:
    std::string walk;
    void beginGroup(Handle, const ShapeData&) override { walk += "("; }
    void endGroup(Handle, const ShapeData&) override { walk += ")"; }
    void draw(Handle, const ShapeData& s) override {
        // Each drawn shape adds its kind as an integer followed by a space.
        walk += std::to_string(static_cast<int>(s.kind)) + " ";
    }
};

// The expected walk lists the link-layer line, then the label-layer point, then the node-layer
// group in brackets. Inside the group the rectangle comes before the text: the text was added
// first, but bringToFront moved it to the end of the member order.
TEST_F(SurfaceTest, PaintWalksLayersBackToFrontAndGroupsInMemberOrder) {
    const int nodeLayer = surface.createLayer(kNodeLayerName);
    const Handle g = surface.createGroup(nodeLayer);
    const Handle rect = surface.createRectangle({0, 0}, {1, 1});
    const Handle text = surface.createText({0, 0}, u"a", 0);
    surface.addMember(g, text);
    surface.addMember(g, rect);
    surface.bringToFront(text);
    surface.createLine({0, 0}, {1, 1}, kLinkLayer);
    surface.createPoint({0, 0}, kLabelLayer);
    RecordingPainter painter;
    surface.paint(painter);
    EXPECT_EQ(painter.walk, "7 3 (1 8 )");
}

// A partial paint over (0,0)-(100,100) must draw just the shapes reaching into it, in the full
// paint's relative order. Those are the grouped rectangle, near and the long line at y=50; far and
// the text at x 2000 are skipped. The full paint draws five shapes. Moved by -1000 on each axis,
// far lies at 0..10 and is then painted.
TEST_F(SurfaceTest, PaintingAPartWalksTheShapesReachingIntoItInTheSameOrder) {
    struct HandlePainter : Painter {
        std::vector<Handle> drawn;
        void draw(Handle h, const ShapeData&) override { drawn.push_back(h); }
    };
    const int nodeLayer = surface.createLayer(kNodeLayerName);
    const Handle g = surface.createGroup(nodeLayer);
    const Handle inGroup = surface.createRectangle({20, 20}, {30, 30});
    surface.addMember(g, inGroup);
    const Handle near = surface.createRectangle({0, 0}, {10, 10});
    const Handle far = surface.createRectangle({1000, 1000}, {1010, 1010});
    const Handle across = surface.createLine({-5000, 50}, {5000, 50}, kLinkLayer);
    const Handle farGroup = surface.createGroup(nodeLayer);
    surface.addMember(farGroup, surface.createText({2000, 0}, u"far", 0));
    surface.sendToBack(near);

    HandlePainter all, part;
    surface.paint(all);
    surface.paint(part, Box{0, 0, 100, 100});
    std::vector<Handle> expected;
    for (Handle h : all.drawn)
        if (h == inGroup || h == near || h == across) expected.push_back(h);
    EXPECT_EQ(part.drawn, expected);
    EXPECT_EQ(all.drawn.size(), 5u);
    // Moved into the part, a shape is painted there.
    surface.move(far, -1000, -1000);
    HandlePainter moved;
    surface.paint(moved, Box{0, 0, 100, 100});
    EXPECT_NE(std::find(moved.drawn.begin(), moved.drawn.end(), far), moved.drawn.end());
}

TEST_F(SurfaceTest, AHugeShapeIsStillHitAndFound) {
    const Handle line = surface.createLine({-1e7, 0}, {1e7, 0});
    EXPECT_EQ(surface.hitTest({12345, 1}), line);
    const Handle across = surface.createLine({0, -1e7}, {0, 1e7});
    ASSERT_EQ(surface.crossings(across).size(), 1u);
    EXPECT_EQ(surface.crossings(across)[0].shape, line);
}

}  // namespace
}  // namespace tarvo::editor
