// The options of the tarvocomp command line. They lead the command line; the
// first argument the table does not hold starts the script's path.
#pragma once

#include "tarvo/common/command_options.h"

namespace tarvo::compiler {

inline constexpr CommandOption kTarvocompOptions[] = {
    "--batch",
    "--list",
    "--help",
    "--version",
};

}  // namespace tarvo::compiler
