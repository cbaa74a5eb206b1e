// SVG export: a painter that walks the shape library's surface and writes SVG.
#include "tarvo/editor/svg_export.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tarvo/editor/quiet_host.h"
#include "tarvo/editor/shape_lib.h"
#include "tarvo/model/node_key.h"

namespace tarvo::editor {
namespace {

/// The shortest text that reads back as exactly `v`.
std::string number(double v) {
    // Negative zero compares equal to 0.0, so it is written as "0" and not "-0".
    if (v == 0.0) return "0";  // also -0
    char buffer[32];
    // With no precision argument, std::to_chars writes the shortest form that reads back as the
    // same double. If writing fails, the function falls back to "0".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// The low byte is taken as red, the next as green and the third as blue. For example, 0x00FF8000
// gives "#0080ff". The 8-byte buffer holds '#', six hex digits and the terminating NUL.
std::string color(Color c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c & 0xFFu, (c >> 8) & 0xFFu,
                  (c >> 16) & 0xFFu);
    return buffer;
}

/// UTF-8 with the characters XML reserves escaped.
std::string xmlText(std::u16string_view text) {
    // Escaping is done on the UTF-16 text and only then converted, so each reserved character is
    // replaced by exactly one entity.
    std::u16string escaped;
    escaped.reserve(text.size());
    for (char16_t ch : text) {
        switch (ch) {
            case u'<':
                escaped += u"&lt;";
                break;
            case u'>':
                escaped += u"&gt;";
                break;
            case u'&':
                escaped += u"&amp;";
                break;
            case u'"':
                escaped += u"&quot;";
                break;
            default:
                // This covers tab and newline too, so a multi-line name ends up on one line in the
                // SVG.
                escaped += ch < 0x20 ? u' ' : ch;  // control characters XML cannot carry
                break;
        }
    }
    return toUtf8(escaped);
}

// The text has the form type name, slash, node name, with both parts escaped. It is used as the
// value of data-node, data-from and data-to.
std::string nodeName(const CShapeBase& figure) {
    return xmlText(typeName(figure.type())) + "/" + xmlText(figure.name());
}

// Points are written as "x,y" pairs separated by single spaces, as the SVG points attribute takes
// them. An empty vertex list gives an empty string.
std::string points(const std::vector<PointD>& vertices) {
    std::string out;
    for (const PointD& p : vertices) {
        if (!out.empty()) out += ' ';
        out += number(p.x) + "," + number(p.y);
    }
    return out;
}

class SvgPainter : public Painter {
  public:
    // The painter keeps references to both the library and the output string. Both must outlive
    // it, and every draw call appends to the caller's string in place.
    SvgPainter(const CShapeLib& lib, std::string& out) : lib_(lib), out_(out) {}

    void beginGroup(Handle handle, const ShapeData&) override {
        // Only node figures become SVG groups; the label group is flattened
        // into its node so the texts follow the outline directly.
        if (const CShapeBase* figure = lib_.figureByGroup(handle))
            out_ += "<g data-node=\"" + nodeName(*figure) + "\">\n";
    }
    void endGroup(Handle handle, const ShapeData&) override {
        // The same test as in beginGroup decides whether to close the group, so each opened <g>
        // gets exactly one </g>.
        if (lib_.figureByGroup(handle)) out_ += "</g>\n";
    }

    void draw(Handle handle, const ShapeData& s) override {
        switch (s.kind) {
            case ShapeKind::Rectangle: {
                // vertices[0] is taken as one corner and vertices[1] as the opposite one. Width
                // and height are their differences.
                const PointD a = s.vertices[0], b = s.vertices[1];
                out_ += "<rect x=\"" + number(a.x) + "\" y=\"" + number(a.y) + "\" width=\"" +
                        number(b.x - a.x) + "\" height=\"" + number(b.y - a.y) + "\"" + paint(s) +
                        "/>\n";
                break;
            }
            case ShapeKind::Circle:
                // Only radiusX is written for a circle; radiusY is used for ellipses alone.
                out_ += "<circle cx=\"" + number(s.vertices[0].x) + "\" cy=\"" +
                        number(s.vertices[0].y) + "\" r=\"" + number(s.radiusX) + "\"" + paint(s) +
                        "/>\n";
                break;
            case ShapeKind::Ellipse:
                out_ += "<ellipse cx=\"" + number(s.vertices[0].x) + "\" cy=\"" +
                        number(s.vertices[0].y) + "\" rx=\"" + number(s.radiusX) + "\" ry=\"" +
                        number(s.radiusY) + "\"" + paint(s) + "/>\n";
                break;
            case ShapeKind::Polygon:
                out_ += "<polygon points=\"" + points(s.vertices) + "\"" + paint(s) + "/>\n";
                break;
            // Lines and polylines both become <polyline>, so link data and arrowheads are written
            // in one place.
            case ShapeKind::Line:
            case ShapeKind::Polyline:
                drawLine(handle, s);
                break;
            case ShapeKind::Text:
                drawText(handle, s);
                break;
            case ShapeKind::Point:
            case ShapeKind::Group:
                break;  // anchor points are never seen
        }
    }

  private:
    static std::string paint(const ShapeData& s) {
        // Unfilled shapes get fill="none" so a viewer does not fill them with its default black.
        return " fill=\"" + (s.filled ? color(s.fillColor) : std::string("none")) + "\" stroke=\"" +
               color(s.lineColor) + "\" stroke-width=\"" + number(s.lineWidth) + "\"";
    }

    void drawLine(Handle handle, const ShapeData& s) {
        out_ += "<polyline";
        // Data attributes are written only when the handle belongs to a link the library knows.
        // data-to is left out while the link has no target.
        if (const LinkBase* link = lib_.linkByHandle(handle)) {
            out_ += " data-from=\"" + nodeName(link->source()) + "\"";
            if (link->target) out_ += " data-to=\"" + nodeName(*link->target) + "\"";
        }
        out_ += " points=\"" + points(s.vertices) + "\" fill=\"none\" stroke=\"" +
                color(s.lineColor) + "\" stroke-width=\"" + number(s.lineWidth) + "\"";
        if (s.style == LineStyle::Highlight) out_ += " stroke-dasharray=\"4,2\"";
        // The arrowhead refers to the marker with id "arrow" that exportSvg writes into <defs>
        // before any shape.
        if (s.endEnd == kLineEndArrow) out_ += " marker-end=\"url(#arrow)\"";
        out_ += "/>\n";
    }

    // A label is centred on the middle of the line as the canvas lays it out
    // and held to its measured width, so a viewer's own font cannot push it
    // off-centre or across the outline.
    void drawText(Handle handle, const ShapeData& s) {
        // A font size in points is turned into pixels at 96 per inch. For example, 9 points gives
        // 9 * 96 / 72 = 12, which is also the size used when the font is unknown.
        const FontSpec* font = lib_.surface().font(s.font);
        const double pixels = font ? font->size * 96.0 / 72.0 : 12.0;
        const Box box = lib_.surface().extent(handle);
        const double width = box.empty() ? 0.0 : box.maxX - box.minX;
        // x is the left vertex plus half the measured width. For example, a vertex at x 100 with
        // width 40 gives 120, and text-anchor="middle" centres the label there.
        out_ += "<text x=\"" + number(s.vertices[0].x + width / 2.0) + "\" y=\"" +
                number(s.vertices[0].y) + "\" text-anchor=\"middle\"";
        // textLength is written only for a positive width, because a zero length would squeeze the
        // text to nothing.
        if (width > 0.0)
            out_ += " textLength=\"" + number(width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
        out_ += " dominant-baseline=\"central\" font-family=\"" +
                xmlText(font ? font->face : u"sans-serif") + "\" font-size=\"" + number(pixels) +
                "\" fill=\"" + color(s.lineColor) + "\">" + xmlText(s.text) + "</text>\n";
    }

    const CShapeLib& lib_;
    std::string& out_;
};

}  // namespace

CContainerNode* findFunction(CDocContext& doc, std::u16string_view fullName) {
    // Every container is visited, but the !found test keeps the first match. The result is null
    // when no container's full name matches.
    CContainerNode* found = nullptr;
    doc.forEachContainer([&](CContainerNode& c) {
        if (!found && tarvo::fullName(c) == fullName) found = &c;
    });
    return found;
}

SvgExport exportSvg(CDocContext& doc, CContainerNode& function, const DisplaySettings& settings,
                    const FontMetrics& metrics) {
    // A separate library and surface are built for each export. QuietHost collects messages
    // instead of showing them, and they are returned with the SVG.
    QuietHost host;
    ModelEdits edits(doc);
    DrawingSurface surface(metrics);
    CShapeLib lib(doc, edits, surface, settings, host, host);
    // init comes before showFunction, as it does for a canvas, so the function is laid out from
    // origin 0, 0.
    lib.init(0, 0);
    lib.showFunction(function);

    const Box extent = lib.drawingExtent();
    // The extent's far edge is cut to a whole number and the margin added. For example, maxX 812.7
    // gives 812 + kExtentMargin. An empty drawing gets the margin alone.
    const double width = extent.empty() ? kExtentMargin : std::trunc(extent.maxX) + kExtentMargin;
    const double height = extent.empty() ? kExtentMargin : std::trunc(extent.maxY) + kExtentMargin;

    SvgExport result;
    std::string& out = result.svg;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" +
           number(height) + "\" viewBox=\"0 0 " + number(width) + " " + number(height) + "\">\n";
    out += "<title>" + xmlText(fullName(function)) + "</title>\n";
    out +=
        "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" "
        "markerWidth=\"8\" markerHeight=\"8\" orient=\"auto\" markerUnits=\"userSpaceOnUse\">"
        "<path d=\"M0,0 L10,5 L0,10 z\"/></marker></defs>\n";
    // The background is written before surface.paint, so every shape is drawn on top of it.
    out += "<rect width=\"100%\" height=\"100%\" fill=\"" + color(colors::kBackground) + "\"/>\n";
    SvgPainter painter(lib, out);
    // The surface calls the painter's group and draw methods as it walks its shapes, and each call
    // appends to `out`.
    surface.paint(painter);
    out += "</svg>\n";
    result.messages = std::move(host.messages);
    return result;
}

}  // namespace tarvo::editor
