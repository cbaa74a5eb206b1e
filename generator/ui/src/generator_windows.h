// The entry of the generator's windows, for the tarvo program.
#pragma once

#include <string>
#include <vector>

namespace tarvo::ui {

/// Whether a window system can be reached: the platform Qt would use
/// connects. Probed in a child process, because Qt ends a process whose
/// display refuses the connection.
bool displayReachable();

/// Runs the generator's windows until the last one closes: one window per
/// script of `scripts`, or one window with a new application. Answers the
/// exit status.
int runGeneratorWindows(int argc, char** argv, const std::vector<std::string>& scripts);

}  // namespace tarvo::ui
