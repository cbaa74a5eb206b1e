// The virtual screen and the escape sequences an Output node's display text
// is built of.
#include "tarvo/run/screen.h"

#include <algorithm>

#include "tarvo/script/ansi_codec.h"

namespace tarvo::run {

namespace {

constexpr char kEscape = 27;
constexpr std::size_t kMaxEscapeLength = 16;
// Parameters beyond the screen are clamped anyway; this keeps them from overflowing.
constexpr int kMaxEscapeNumber = 9999;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void Screen::clear() {
    for (auto& row : cells_) row.fill(u' ');
    cursor_ = {};
}

void Screen::clearToEndOfLine() {
    auto& row = cells_[static_cast<std::size_t>(cursor_.row)];
    std::fill(row.begin() + cursor_.column, row.end(), u' ');
}

void Screen::clearCount(int count) {
    int row = cursor_.row;
    int column = cursor_.column;
    for (int i = 0; i < count && row < kVirtualRows; ++i) {
        cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = u' ';
        if (++column == kVirtualColumns) {
            column = 0;
            ++row;
        }
    }
}

void Screen::newLine() {
    cursor_.column = 0;
    if (cursor_.row + 1 < kVirtualRows) {
        ++cursor_.row;
        return;
    }
    std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
    cells_.back().fill(u' ');
}

void Screen::put(char16_t ch) {
    cells_[static_cast<std::size_t>(cursor_.row)][static_cast<std::size_t>(cursor_.column)] = ch;
    if (++cursor_.column == kVirtualColumns) newLine();
}

void Screen::moveTo(int row, int column) {
    cursor_.row = std::clamp(row, 0, kVirtualRows - 1);
    cursor_.column = std::clamp(column, 0, kVirtualColumns - 1);
}

void Screen::writeRow(int row, std::u16string_view text, int columns) {
    if (row < 0 || row >= kVirtualRows) return;
    const std::size_t n = std::min<std::size_t>(
        text.size(), static_cast<std::size_t>(std::clamp(columns, 0, kVirtualColumns)));
    std::copy_n(text.begin(), n, cells_[static_cast<std::size_t>(row)].begin());
}

std::u16string Screen::rowText(int row, int columns) const {
    const auto& cells = cells_[static_cast<std::size_t>(row)];
    return std::u16string(cells.begin(), cells.begin() + std::clamp(columns, 0, kVirtualColumns));
}

void Screen::print(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == kEscape) {
            i += escape(bytes, i);
        } else if (c == '\r') {
            cursor_.column = 0;
            ++i;
        } else if (c == '\n') {
            newLine();
            ++i;
        } else {
            put(script::ansiToWide(static_cast<unsigned char>(c)));
            ++i;
        }
    }
}

// ESC [ n ; m f and ESC [ n ; m H place the cursor (both are 0-based within
// the virtual screen here: the display is its top-left part); ESC [ K, ESC [
// 2J and ESC [ n A/B/C/D erase and move. A sequence that is none of these is
// printed as it stands, so nothing the application sends is lost silently.
std::size_t Screen::escape(std::string_view bytes, std::size_t at) {
    std::size_t i = at + 1;
    if (i >= bytes.size() || bytes[i] != '[') {
        put(script::ansiToWide(static_cast<unsigned char>(kEscape)));
        return 1;
    }
    ++i;
    // Up to two decimal parameters separated by ';' (more are skipped).
    int numbers[2] = {0, 0};
    std::size_t index = 0;
    for (; i < bytes.size() && i - at < kMaxEscapeLength; ++i) {
        const char c = bytes[i];
        if (isDigit(c)) {
            if (index < 2 && numbers[index] <= kMaxEscapeNumber)
                numbers[index] = numbers[index] * 10 + (c - '0');
        } else if (c == ';') {
            ++index;
        } else {
            break;
        }
    }
    if (i >= bytes.size() || i - at >= kMaxEscapeLength) {
        put(script::ansiToWide(static_cast<unsigned char>(kEscape)));
        return 1;
    }
    const int n = numbers[0];
    const int m = numbers[1];
    const int steps = std::max(n, 1);
    switch (bytes[i]) {
        case 'f':
        case 'H':
            moveTo(n, m);
            break;
        case 'K':
            clearToEndOfLine();
            break;
        case 'J':
            clear();
            break;
        case 'A':
            moveTo(cursor_.row - steps, cursor_.column);
            break;
        case 'B':
            moveTo(cursor_.row + steps, cursor_.column);
            break;
        case 'C':
            moveTo(cursor_.row, cursor_.column + steps);
            break;
        case 'D':
            moveTo(cursor_.row, cursor_.column - steps);
            break;
        default:
            put(script::ansiToWide(static_cast<unsigned char>(kEscape)));
            return 1;
    }
    return i - at + 1;
}

}  // namespace tarvo::run
