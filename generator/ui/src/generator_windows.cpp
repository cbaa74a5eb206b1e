// Starting the generator's windows.
#include "generator_windows.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "main_window.h"
#include "main_window_manager.h"
#include "type_icons.h"

namespace tarvo::ui {

bool displayReachable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::string_view chosen = platform ? platform : "";
    // Platforms that need no window system are always there.
    if (chosen.starts_with("offscreen") || chosen.starts_with("minimal") ||
        chosen.starts_with("vnc"))
        return true;
    if (chosen.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    pid_t child = ::fork();
    if (child < 0) return true;  // cannot probe: let Qt try and report
    if (child == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, STDERR_FILENO);
        int argc = 1;
        char name[] = "tarvo";
        char* argv[] = {name, nullptr};
        QGuiApplication probe(argc, argv);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int runGeneratorWindows(int argc, char** argv, const std::vector<std::string>& scripts) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tarvo");
    QApplication::setWindowIcon(programIcon());
    QApplication::setDesktopFileName("tarvo");
    MainWindowManager manager(std::make_unique<shell::ConfigStore>());
    if (scripts.empty()) {
        if (MainWindow* window = manager.createWindow()) window->newApplication();
    }
    for (const std::string& script : scripts) {
        // The first script goes to the first window; each further one to a
        // window of its own, as Open would route it.
        if (manager.windows().empty() && !manager.createWindow()) break;
        manager.windows().back()->openPath(QFile::decodeName(script.c_str()));
    }
    if (manager.windows().empty()) return 1;
    return application.exec();
}

}  // namespace tarvo::ui
