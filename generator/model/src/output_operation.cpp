// OutputOperation: escape sequences of the display operations.
#include "tarvo/model/output_operation.h"

#include <string>

namespace tarvo {
namespace {

// Converts through std::to_string and widens each character, so 12 becomes u"12" and a negative
// value keeps its minus sign.
std::u16string number(int value) {
    std::u16string out;
    for (char c : std::to_string(value)) out.push_back(char16_t(c));
    return out;
}

// Every cursor and erase product starts with kEscape followed by '['.
std::u16string csi() {
    return std::u16string{kEscape, u'['};
}

// This is the visible text standing for kEscape in editable strings: a backslash, then x, 1 and B.
constexpr std::u16string_view kShownEscape = u"\\x1B";

}  // namespace

std::u16string OutputOperation::product() const {
    switch (code) {
        // Worked example: row 2 and column 10 give csi() + "2;10f".
        case OutputOperationCode::MoveInDisplay:
            return csi() + number(row) + u";" + number(column) + u"f";
        case OutputOperationCode::EraseToEndOfLine:
            return csi() + u"K";
        case OutputOperationCode::MoveInVirtualScreen:
            return csi() + number(row) + u";" + number(column) + u"H";
        case OutputOperationCode::EraseScreen:
            return csi() + u"2J";
        // The relative moves use one coordinate each: row for up and down, column for right and
        // left.
        case OutputOperationCode::MoveUp:
            return csi() + number(row) + u"A";
        case OutputOperationCode::MoveDown:
            return csi() + number(row) + u"B";
        case OutputOperationCode::MoveRight:
            return csi() + number(column) + u"C";
        case OutputOperationCode::MoveLeft:
            return csi() + number(column) + u"D";
        // Text is returned as stored, with no escaping.
        case OutputOperationCode::DisplayText:
            return text;
    }
    // Reached only for a code that none of the cases lists; it gives an empty product.
    return {};
}

std::u16string escapesToDisplayString(std::u16string_view literal) {
    std::u16string out;
    for (char16_t ch : literal) {
        // Each kEscape becomes the four-character marker, so the result is printable in an edit
        // field.
        if (ch == kEscape)
            out += kShownEscape;
        else
            out.push_back(ch);
    }
    return out;
}

std::u16string displayStringToEscapes(std::u16string_view shown) {
    std::u16string out;
    // Advances past a whole matched marker or one character, so each input character is consumed
    // once.
    for (std::size_t i = 0; i < shown.size();) {
        // substr clamps at the end, so a trailing partial marker compares unequal and is copied
        // character by character. Any full occurrence of the marker becomes kEscape, including one
        // typed by hand.
        if (shown.substr(i, kShownEscape.size()) == kShownEscape) {
            out.push_back(kEscape);
            i += kShownEscape.size();
        } else {
            out.push_back(shown[i++]);
        }
    }
    return out;
}

}  // namespace tarvo
