// tarvo --run: runs an application headless over a list of events and prints
// its transcript.
#pragma once

namespace tarvo::app {

/// The arguments after "--run"; answers the exit status.
int runCommand(int argc, char** argv);

}  // namespace tarvo::app
