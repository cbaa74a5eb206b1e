// The rules of the generator's main windows that need no window: document
// titles, which window receives a new or opened application, and how many
// main windows may exist.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::shell {

/// At most this many main windows exist at one time; each holds one application.
inline constexpr int kMaxMainWindows = 63;
/// Shown when one more main window is asked for while kMaxMainWindows exist.
inline constexpr std::string_view kTooManyWindowsText = "ERROR: Cannot create ANY MORE threads!!!";

/// What a main window knows of the application it holds.
struct DocumentState {
    bool holdsApplication = false;
    bool modified = false;
    /// The application was never saved (it has no path).
    bool neverSaved = false;
    /// Read from a script of a model the table lacks (the older VK7100): it
    /// must be saved once before it can be downloaded.
    bool convertedModel = false;
    /// The script path; empty for a never-saved application.
    std::string path;
};

/// The title of a document: "New Application" without a path, else the file
/// name without folder and extension.
std::string documentTitle(std::string_view path);

/// Which window takes an application the user asks for.
enum class Receiver { ThisWindow, NewWindow };

/// New: this window when it holds no application.
Receiver receiverForNew(const DocumentState& state);
/// Open (and the recent-file entries): this window when it holds no
/// application, or a never-saved one without changes, which is replaced.
Receiver receiverForOpen(const DocumentState& state);

}  // namespace tarvo::shell
