// The options of the tarvo command line. main() refuses any other argument
// that starts with "-"; the manual page and the completion list these.
#pragma once

#include "tarvo/common/command_options.h"

namespace tarvo::app {

inline constexpr CommandOption kTarvoOptions[] = {
    "--help",     "-h",    "--version", "--resave", "--check", "--export",
    "--function", "--run", "--events",  "--files",  "--clock", "--json",
};

}  // namespace tarvo::app
