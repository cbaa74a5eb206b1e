// Whether a window can be shown: Qt ends the program when it cannot reach the
// display it is told to use, so the programs ask first and fall back to their
// headless form.
#pragma once

namespace tarvo {

/// True when the display Qt would use answers: an X server (DISPLAY, the xcb
/// platform), a Wayland compositor (QT_QPA_PLATFORM=wayland), or a platform
/// that needs none (QT_QPA_PLATFORM=offscreen and the like).
bool displayReachable();

}  // namespace tarvo
