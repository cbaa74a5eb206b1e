// DisplayText: row changes that keep the display character set counted.
#include "tarvo/model/display_text.h"

#include "tarvo/model/display_charset.h"

namespace tarvo {

int DisplayText::storedRowsForModel(std::uint8_t model) {
    switch (model) {
        case 0:
            return 6;
        case 1:
            return 8;
        default:
            return 4;
    }
}

// The text is cut to kMaxDisplayColumns characters and its line breaks become spaces. With a
// charset, the old row's characters are released before the new ones are counted, so the count
// follows the row. The row is stored even when addText fails; the result only reports whether the
// charset took the text.
bool DisplayText::setRow(std::size_t row, std::u16string_view text, DisplayCharset* charset) {
    if (row >= kMaxDisplayRows) return false;
    std::u16string clean(text.substr(0, kMaxDisplayColumns));
    for (char16_t& ch : clean) {
        if (ch == u'\n' || ch == u'\r') ch = u' ';
    }
    bool fitted = true;
    if (charset) {
        charset->removeText(rows[row]);
        fitted = charset->addText(clean);
    }
    rows[row] = std::move(clean);
    return fitted;
}

bool DisplayText::countIn(DisplayCharset& charset) const {
    bool fitted = true;
    // addText is called before the && so every row is counted even after an earlier row failed.
    for (const std::u16string& row : rows) fitted = charset.addText(row) && fitted;
    return fitted;
}

void DisplayText::releaseFrom(DisplayCharset& charset) const {
    for (const std::u16string& row : rows) charset.removeText(row);
}

}  // namespace tarvo
