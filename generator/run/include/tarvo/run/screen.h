// Screen: the terminal's virtual screen of 25 rows by 80 columns with its
// cursor; the application's geometry is the visible top-left part.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo::run {

inline constexpr int kVirtualRows = 25;
inline constexpr int kVirtualColumns = 80;

struct Cursor {
    int row = 0;
    int column = 0;
    bool operator==(const Cursor&) const = default;
};

class Screen {
  public:
    Screen() { clear(); }

    void clear();
    /// Blanks from the cursor to the end of its row.
    void clearToEndOfLine();
    /// Blanks `count` cells from the cursor on, wrapping to following rows.
    void clearCount(int count);

    /// Writes one character at the cursor and moves right; past column 79
    /// the cursor wraps to the next row, past the last row the screen
    /// scrolls up by one row.
    void put(char16_t ch);
    /// Writes 8-bit terminal text (Windows-1252): carriage return and line
    /// feed move the cursor, escape sequences are interpreted, other bytes
    /// are printed.
    void print(std::string_view bytes);
    /// Writes a row of text at (row, 0) without moving the cursor; the text
    /// is cut to `columns`.
    void writeRow(int row, std::u16string_view text, int columns);

    /// Moves the cursor, clamped to the virtual screen.
    void moveTo(int row, int column);
    const Cursor& cursor() const { return cursor_; }

    char16_t at(int row, int column) const {
        return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    /// The first `columns` cells of `row`.
    std::u16string rowText(int row, int columns) const;

    bool operator==(const Screen&) const = default;

  private:
    /// Interprets the escape sequence starting at `bytes[at]` (the ESC);
    /// answers how many bytes it took.
    std::size_t escape(std::string_view bytes, std::size_t at);
    void newLine();

    std::array<std::array<char16_t, kVirtualColumns>, kVirtualRows> cells_{};
    Cursor cursor_;
};

}  // namespace tarvo::run
