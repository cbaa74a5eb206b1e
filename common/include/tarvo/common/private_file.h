// Files the programs write where other users may have been first: the trace
// log, file-mode outputs in the working folder. A symbolic link planted at
// such a path must never make us write the file it names.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace tarvo {

/// The user's own folder for files that live only as long as a session: the
/// trace log. $XDG_RUNTIME_DIR when it is an absolute folder of this user that
/// nobody else may write to, else $XDG_STATE_HOME/tarvo (default
/// ~/.local/state/tarvo), created with mode 0700. Empty when neither can be had.
std::string userRuntimeDir();

/// Opens `path` for writing, emptied, created with `mode` (less the umask)
/// when missing. Never follows a symbolic link and refuses anything but a
/// regular file (a FIFO or a device cannot block or swallow the writes).
/// Answers the descriptor, or -1 with errno set (ELOOP for a link, EINVAL
/// for another kind of file).
int openForWritingNoFollow(const std::string& path, mode_t mode);

/// The same as a stream for writing; nullptr on failure (errno set).
std::FILE* openStreamForWritingNoFollow(const std::string& path, mode_t mode);

}  // namespace tarvo
