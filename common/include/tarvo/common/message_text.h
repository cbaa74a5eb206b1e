// Filling in the placeholders of a message text, shared by the programs'
// message tables.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

/// Appends `text` to `out` with its placeholders filled in order from `args`:
/// "%s" and "%d" take the next argument as it is, "%2d" (a digit 1 to 9 before
/// the letter) right-aligns it in that many places. A placeholder without an
/// argument is left out (all but its padding). Answers how many arguments were
/// used.
std::size_t fillPlaceholders(std::string& out, std::string_view text,
                             std::span<const std::string_view> args);

/// `text` with its placeholders filled as fillPlaceholders does. Arguments
/// that fill no placeholder are appended after a colon, one after another.
std::string fillMessage(std::string_view text, const std::vector<std::string>& args);

/// `value` in decimal with a comma between groups of three digits ("65,535"),
/// as messages show sizes.
std::string groupedDigits(unsigned long long value);

}  // namespace tarvo
