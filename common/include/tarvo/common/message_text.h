// Filling in the placeholders of a message text, shared by the programs'
// message tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

/// `text` with its placeholders ("%s", "%d") filled in order from `args`.
/// Arguments that fill no placeholder are appended after a colon, one after
/// another; placeholders without an argument are left out.
std::string fillMessage(std::string_view text, const std::vector<std::string>& args);

}  // namespace tarvo
