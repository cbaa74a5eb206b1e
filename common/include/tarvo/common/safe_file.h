// Safe file replacement: write to a temporary file in the target's folder,
// flush it to disk (unless asked not to), then rename it over the target. A failed write (full
// disk, no permission) leaves the previous file untouched.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

/// What kept readWholeFile from reading a file, for callers that answer each
/// case with a message of their own.
enum class ReadProblem { None, CannotOpen, NotRegularFile, TooLarge, CannotRead };

struct FileResult {
    bool ok = false;
    std::string error;                        // the system's reason when !ok
    ReadProblem problem = ReadProblem::None;  // set by readWholeFile
};

/// Largest file readWholeFile reads unless the caller names another limit.
inline constexpr std::size_t kMaxReadFileBytes = std::size_t{256} << 20;
/// Symbolic links followed to the file they name before giving up.
inline constexpr int kMaxSymbolicLinkHops = 40;

/// How far a replacement goes before it counts as done. Flushed waits until
/// the new contents are on the disk, so they survive a power cut; Cached leaves
/// that to the system, for files that are made again from their sources (a
/// compiler's outputs). Either way the file is replaced whole or not at all.
enum class Durability { Flushed, Cached };

/// What a symbolic link at the target path means. Follow: the user's own link
/// to the file they work on. Replace: the path is the program's output beside
/// an input in a folder others may share; a link planted there is replaced by
/// the new file and the file it names is never written.
enum class Links { Follow, Replace };

/// Replaces `path` with `data`, or leaves it as it was and reports why not.
/// A symbolic link is followed (the file it names is replaced and the link
/// stays) unless `links` says Replace. The replaced file keeps its owner, group and mode. When the
/// folder refuses new files, or the owner cannot be kept through a new file, the file is rewritten
/// in place instead: its old contents are kept in memory until the new ones are written and read
/// back, and written back on failure. Anything but a regular file (a folder, a device) is refused.
FileResult writeFileSafely(const std::string& path, std::string_view data,
                           Durability durability = Durability::Flushed,
                           Links links = Links::Follow);

/// Reads a whole regular file of at most `maxBytes` bytes. Fails with the
/// system's reason, or says the file is no regular file or too large; devices
/// and pipes are refused before a byte is read, so they can neither block nor
/// fill memory. `spare` bytes of room are kept after the contents for a caller
/// that appends, so the text need not be copied then.
FileResult readWholeFile(const std::string& path, std::string& data,
                         std::size_t maxBytes = kMaxReadFileBytes, std::size_t spare = 0);

}  // namespace tarvo
