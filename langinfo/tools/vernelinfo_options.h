// The options of the vernelinfo command line; main() refuses any other
// argument that starts with "-".
#pragma once

#include "tarvo/common/command_options.h"

namespace tarvo::langinfo {

inline constexpr CommandOption kVernelinfoOptions[] = {
    "-l",
    "--help",
    "-h",
    "--version",
};

}  // namespace tarvo::langinfo
