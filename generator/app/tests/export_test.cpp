// tarvo --export: the SVG picture of a frame or subroutine holds every node
// figure with its exact outline, and every link ends on its nodes' outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "random_app.h"
#include "tarvo/editor/display_settings.h"
#include "tarvo/editor/geometry.h"
#include "tarvo/editor/outline_geometry.h"
#include "tarvo/model/model.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_writer.h"
#include "tarvo/testing/recording_sink.h"
#include "tarvo_program.h"

namespace {

using tarvo::app::testing::TarvoProgram;
using namespace tarvo;
using namespace tarvo::editor;

// Runs `tarvo --export` and checks the SVG it writes against the model. parseSvg reads the picture
// line by line, filing each node group's outline element and text lines under its data-node key
// and collecting every link polyline. expectedFigures rebuilds from the loaded document the key,
// outline and centre each figure should have. checkPicture then compares the two: equal counts,
// exact outline attributes, labels that fit inside their outline, and link ends on their figures.
// The parser expects one element per line, the outline as the first line after a group's opening
// tag, and each group closed by a bare "</g>".
struct SvgNode {
    std::string outline;  // the first element of the group
    std::vector<std::string> texts;
};

// The node keys come from data-from and data-to, and the points are the polyline's vertices in
// order.
struct SvgLink {
    std::string from, to;
    std::vector<PointD> points;
};

// The key starts with a blank, so looking up "x" cannot match inside "cx". An absent attribute
// gives an empty string. The value runs to the next quote and is not unescaped.
std::string attribute(const std::string& element, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const std::size_t at = element.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    return element.substr(start, element.find('"', start) - start);
}

// An absent attribute gives an empty string, which std::stod rejects with an exception, so the
// test fails instead of reading a zero.
double number(const std::string& element, const std::string& name) {
    return std::stod(attribute(element, name));
}

// Reads "x,y" pairs separated by single blanks. For example, "150,139 150,201" gives two points.
std::vector<PointD> pointList(const std::string& text) {
    std::vector<PointD> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(at, end - at);
        const std::size_t comma = pair.find(',');
        out.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
        // This steps past the blank. After the last pair, `end` equals the size, so `at` passes it
        // and the loop stops.
        at = end + 1;
    }
    return out;
}

/// The node groups by data-node and the link polylines of an exported picture.
void parseSvg(const std::string& svg, std::map<std::string, SvgNode>& nodes,
              std::vector<SvgLink>& links) {
    std::istringstream in(svg);
    std::string line;
    SvgNode* open = nullptr;
    while (std::getline(in, line)) {
        // rfind with position 0 tests whether the line starts with the prefix.
        if (line.rfind("<g data-node=", 0) == 0) {
            // operator[] creates the entry. A repeated key reuses it, so the outline stays the one
            // first read.
            open = &nodes[attribute(line, "data-node")];
        } else if (line == "</g>") {
            open = nullptr;
        } else if (open && open->outline.empty()) {
            open->outline = line;
        } else if (open && line.rfind("<text", 0) == 0) {
            open->texts.push_back(line);
        } else if (line.rfind("<polyline data-from=", 0) == 0) {
            links.push_back({attribute(line, "data-from"), attribute(line, "data-to"),
                             pointList(attribute(line, "points"))});
        }
    }
}

// The export is expected to write exact geometry, so the tolerance only absorbs rounding in these
// tests.
constexpr double kOnOutline = 1e-6;

// For an ellipse, the offset is scaled by the radii, so a point on the outline gives exactly 1.
// With centre (150,120) and radii 40 and 19, the point (190,120) gives nx=1 and ny=0. A rectangle
// is turned into its four corners in order, assuming points[0] is the top-left and points[1] the
// bottom-right. A polygon is closed by wrapping the last vertex back to the first.
bool onOutline(const Outline& o, PointD p) {
    switch (o.kind) {
        case OutlineKind::Circle:
        case OutlineKind::Ellipse: {
            const double nx = (p.x - o.points[0].x) / o.radiusX,
                         ny = (p.y - o.points[0].y) / o.radiusY;
            return std::abs(nx * nx + ny * ny - 1.0) < kOnOutline;
        }
        case OutlineKind::Rectangle: {
            const PointD a = o.points[0], b = o.points[1];
            std::vector<PointD> corners{a, {b.x, a.y}, b, {a.x, b.y}};
            // A polygon outline needs only its kind and points, so the radii are left at their
            // defaults.
            return onOutline({OutlineKind::Polygon, corners}, p);
        }
        case OutlineKind::Polygon:
            for (std::size_t i = 0; i < o.points.size(); ++i)
                if (distanceToSegment(p, o.points[i], o.points[(i + 1) % o.points.size()]) <
                    kOnOutline)
                    return true;
            return false;
        case OutlineKind::None:
            break;
    }
    return false;
}

// Points on the boundary count as inside, because every comparison includes equality.
bool inside(const Outline& o, PointD p) {
    switch (o.kind) {
        case OutlineKind::Circle:
        case OutlineKind::Ellipse: {
            const double nx = (p.x - o.points[0].x) / o.radiusX,
                         ny = (p.y - o.points[0].y) / o.radiusY;
            return nx * nx + ny * ny <= 1.0;
        }
        case OutlineKind::Rectangle:
            return p.x >= o.points[0].x && p.x <= o.points[1].x && p.y >= o.points[0].y &&
                   p.y <= o.points[1].y;
        case OutlineKind::Polygon:
            return polygonContains(o.points, p);
        case OutlineKind::None:
            break;
    }
    return false;
}

/// What the picture of a function must show of one node.
struct ExpectedFigure {
    // This uses the data-node form, for example "Display/Greeting".
    std::string key;  // TYPE/NAME
    Outline outline;
    PointD centre;
};

// Writes a unit below 0x80 as one byte and anything else as a two-byte sequence. For example, 0xE9
// becomes 0xC3 0xA9.
std::string utf8(std::u16string_view text) {
    std::string out;
    for (char16_t ch : text) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else {
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

// The figures come in this order: the entry (named after the container), each child frame, then
// either the frame's owned subroutines or the subroutine's return node, then the ordinary nodes.
// Container types take the frame size and all others the node size. An owned name with no matching
// subroutine adds no figure.
std::vector<ExpectedFigure> expectedFigures(const CDocContext& doc, const CContainerNode& f) {
    // A default DisplaySettings picks the shapes, so the picture is expected to use the default
    // display rows.
    const DisplaySettings display;
    const AppSettings& s = doc.settings;
    std::vector<ExpectedFigure> out;
    auto add = [&](NodeType type, std::u16string_view name, PointD centre) {
        const bool big = isContainerType(type);
        const int shape = displayRow(display, type).shape;
        out.push_back({utf8(typeName(type)) + "/" + utf8(name),
                       outlineGeometry(shape, centre, big ? s.frameWidth : s.nodeWidth,
                                       big ? s.frameHeight : s.nodeHeight),
                       centre});
    };
    add(NodeType::Entry, f.name(), f.entry().position);
    for (const auto& [k, child] : f.childFrames())
        add(NodeType::Frame, child->name(), child->position);
    if (f.type() == NodeType::Frame) {
        for (const auto& name : static_cast<const CFrameNode&>(f).ownedSubroutines)
            if (const CSubroutineNode* sub = doc.findSubroutine(name))
                add(NodeType::Subroutine, name, sub->position);
    } else {
        const auto& sub = static_cast<const CSubroutineNode&>(f);
        add(NodeType::Return, sub.name(), sub.returnNode().position);
    }
    for (const auto& [k, node] : f.nodes()) add(node->type(), node->name(), node->position);
    return out;
}

/// Checks an exported picture of `function` against the model.
void checkPicture(const std::string& svg, const CDocContext& doc, const CContainerNode& function) {
    std::map<std::string, SvgNode> nodes;
    std::vector<SvgLink> links;
    parseSvg(svg, nodes, links);
    const std::vector<ExpectedFigure> figures = expectedFigures(doc, function);
    // Duplicate data-node keys collapse in the map, so an extra group with a new key shows up as a
    // count mismatch.
    EXPECT_EQ(nodes.size(), figures.size());
    std::map<std::string, const ExpectedFigure*> byKey;
    for (const ExpectedFigure& e : figures) {
        // These pointers point into `figures`, which outlives every use below.
        byKey[e.key] = &e;
        auto found = nodes.find(e.key);
        // A failed ASSERT returns from checkPicture only, and the calling test goes on.
        ASSERT_NE(found, nodes.end()) << e.key;
        const std::string& el = found->second.outline;
        const Outline& o = e.outline;
        switch (o.kind) {
            case OutlineKind::Rectangle:
                // Exact double equality requires the export to print the same values that
                // outlineGeometry computes.
                ASSERT_EQ(el.rfind("<rect ", 0), 0u) << el;
                EXPECT_EQ(number(el, "x"), o.points[0].x) << e.key;
                EXPECT_EQ(number(el, "y"), o.points[0].y) << e.key;
                EXPECT_EQ(number(el, "width"), o.points[1].x - o.points[0].x) << e.key;
                EXPECT_EQ(number(el, "height"), o.points[1].y - o.points[0].y) << e.key;
                break;
            case OutlineKind::Ellipse:
                ASSERT_EQ(el.rfind("<ellipse ", 0), 0u) << el;
                // The ellipse centre is compared with the figure's centre rather than with
                // points[0].
                EXPECT_EQ(number(el, "cx"), e.centre.x);
                EXPECT_EQ(number(el, "cy"), e.centre.y);
                EXPECT_EQ(number(el, "rx"), o.radiusX);
                EXPECT_EQ(number(el, "ry"), o.radiusY);
                break;
            case OutlineKind::Polygon:
                ASSERT_EQ(el.rfind("<polygon ", 0), 0u) << el;
                EXPECT_EQ(pointList(attribute(el, "points")), o.points) << e.key;
                break;
            default:
                ADD_FAILURE() << "unexpected outline for " << e.key;
        }
        // Every figure must carry at least one label line.
        EXPECT_FALSE(found->second.texts.empty()) << e.key;
        // Each label line is centred where it is written and no longer than
        // the outline is wide there.
        for (const std::string& text : found->second.texts) {
            EXPECT_EQ(attribute(text, "text-anchor"), "middle") << text;
            const double x = number(text, "x"), y = number(text, "y");
            // textLength gives the label's width. With x=150 and a width of 60, the points at 120
            // and 180 on the baseline must both lie inside.
            const double half = number(text, "textLength") / 2.0;
            EXPECT_TRUE(inside(o, {x - half, y}) && inside(o, {x + half, y}))
                << e.key << ": " << text;
        }
    }
    for (const SvgLink& link : links) {
        ASSERT_GE(link.points.size(), 2u);
        // operator[] inserts a null pointer for a key with no figure, and the asserts below report
        // it.
        const ExpectedFigure* from = byKey[link.from];
        const ExpectedFigure* to = byKey[link.to];
        ASSERT_NE(from, nullptr) << link.from;
        ASSERT_NE(to, nullptr) << link.to;
        // Each end lies on its outline, or at the centre when the next
        // vertex lies inside the figure (there is no crossing to clip at).
        const PointD start = link.points.front(), second = link.points[1];
        // When the second vertex is already inside the figure, no crossing exists to clip at, so a
        // start at the centre is accepted.
        EXPECT_TRUE(onOutline(from->outline, start) ||
                    (start == from->centre && inside(from->outline, second)))
            << link.from << " -> " << link.to << " starts at " << start.x << "," << start.y;
        const PointD end = link.points.back(), before = link.points[link.points.size() - 2];
        EXPECT_TRUE(onOutline(to->outline, end) ||
                    (end == to->centre && inside(to->outline, before)))
            << link.from << " -> " << link.to << " ends at " << end.x << "," << end.y;
    }
}

class ExportTest : public TarvoProgram {
  protected:
    // The RecordingSink keeps the reader's messages out of the test output.
    std::unique_ptr<CDocContext> load(const std::string& script) {
        tarvo::testing::RecordingSink quiet;
        return script::ScriptReader(quiet).load(script);
    }
};

TEST_F(ExportTest, TheExampleShowsEveryNodeAndLink) {
    const std::string example = std::string(TARVO_EXAMPLES_DIR) + "/hello.scr";
    ASSERT_EQ(run("--export '" + example + "' '" + path("hello.svg") + "'"), 0) << stderr_;
    EXPECT_EQ(stderr_, "");
    const std::string svg = read(path("hello.svg"));
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
    // The rectangle spans x 110 to 190 and y 101 to 139, so its centre x is 150. The link that
    // follows starts on its bottom edge at y=139.
    EXPECT_NE(svg.find("<g data-node=\"Display/Greeting\">\n<rect x=\"110\" y=\"101\" width=\"80\" "
                       "height=\"38\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<polyline data-from=\"Display/Greeting\" data-to=\"Input/WaitKey\" "
                       "points=\"150,139 150,201\""),
              std::string::npos);
    // Links end in an arrowhead marker.
    EXPECT_NE(svg.find("marker-end=\"url(#arrow)\""), std::string::npos);
    auto doc = load(example);
    ASSERT_NE(doc, nullptr);
    checkPicture(svg, *doc, doc->rootFrame());
}

TEST_F(ExportTest, SeededRandomApplicationsInEveryFunction) {
    for (unsigned seed : {1u, 2u, 3u}) {
        auto made = script::testing::RandomApp(seed).build(150);
        const std::string script = path("random" + std::to_string(seed) + ".scr");
        // The random application is written and read back, so the model compared is the one the
        // program itself reads.
        ASSERT_TRUE(writeFileSafely(script, script::ScriptWriter::write(*made, script)).ok);
        auto doc = load(script);
        ASSERT_NE(doc, nullptr);
        std::vector<CContainerNode*> functions;
        doc->forEachContainer([&](CContainerNode& c) { functions.push_back(&c); });
        // At most six containers per seed are exported, each named by its full name, and all of
        // them go to the same SVG file.
        for (std::size_t i = 0; i < functions.size() && i < 6; ++i) {
            const std::string name = narrowLatin1(fullName(*functions[i]));
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + name);
            const std::string svg = path("random.svg");
            ASSERT_EQ(run("--export '" + script + "' '" + svg + "' --function '" + name + "'"), 0)
                << stderr_;
            EXPECT_EQ(stderr_, "");
            checkPicture(read(svg), *doc, *functions[i]);
        }
    }
}

TEST_F(ExportTest, ExitCodes) {
    const std::string example = std::string(TARVO_EXAMPLES_DIR) + "/hello.scr";
    // Status 2 is for usage errors: here a missing output name, and then the unknown option
    // --func.
    EXPECT_EQ(run("--export '" + example + "'"), 2);
    EXPECT_EQ(run("--export '" + example + "' a.svg --func x"), 2);
    EXPECT_EQ(run("--export '" + path("missing.scr") + "' '" + path("a.svg") + "'"), 1);
    // Status 1 is for failures: a missing script, an unknown function, or an output folder that
    // does not exist. None of them leaves a picture behind.
    EXPECT_EQ(run("--export '" + example + "' '" + path("a.svg") + "' --function hello.Nope"), 1);
    EXPECT_NE(stderr_.find("hello.Nope"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path("a.svg")));
    EXPECT_EQ(run("--export '" + example + "' '" + path("no/such/folder/a.svg") + "'"), 1);
}

}  // namespace
