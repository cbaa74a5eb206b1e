// The options a program's command line accepts, one table per program. The
// parser refuses what its table does not hold, and the manual pages and the
// shell completions are checked against the same tables, so a new option
// cannot stay undocumented.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarvo {

/// An option as typed, without its value: "--batch", "-A".
using CommandOption = std::string_view;

constexpr bool acceptsOption(std::span<const CommandOption> table, std::string_view name) {
    for (CommandOption option : table)
        if (option == name) return true;
    return false;
}

/// The tool chain's version, as the project sets it.
std::string_view toolChainVersion();

/// "PROGRAM VERSION", the one line every program prints for --version.
std::string versionLine(std::string_view program);

}  // namespace tarvo
