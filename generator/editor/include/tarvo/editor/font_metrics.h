// Font metrics without a display: every character equally wide.
#pragma once

#include "tarvo/editor/drawing_surface.h"

namespace tarvo::editor {

/// Every character `charWidth` wide and every line `lineHeight` high,
/// whatever the font: what tests measure with.
class FixedWidthMetrics : public FontMetrics {
  public:
    FixedWidthMetrics(double charWidth, double lineHeight)
        : charWidth_(charWidth), lineHeight_(lineHeight) {}
    TextSize measure(const FontSpec&, std::u16string_view text) const override {
        return {charWidth_ * static_cast<double>(text.size()), lineHeight_};
    }

  private:
    double charWidth_;
    double lineHeight_;
};

/// An average sans-serif face at the font's point size on a 96-dpi screen:
/// what the SVG export measures with, where no real font is at hand.
class ApproximateFontMetrics : public FontMetrics {
  public:
    TextSize measure(const FontSpec& font, std::u16string_view text) const override {
        const double pixels = font.size * 96.0 / 72.0;
        return {kAverageCharWidth * pixels * static_cast<double>(text.size()),
                kLineSpacing * pixels};
    }

  private:
    static constexpr double kAverageCharWidth = 0.55;  // of the pixel size
    static constexpr double kLineSpacing = 1.2;
};

}  // namespace tarvo::editor
