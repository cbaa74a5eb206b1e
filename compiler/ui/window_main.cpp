// Runs tarvocomp with its window.
#include <QApplication>
#include <QTimer>

#include "compiler_window.h"
#include "tarvo/common/display_probe.h"

namespace tarvo::compiler {

bool runCompilerWindow(int argc, char** argv, const std::string& path, bool listing,
                       int& exitCode) {
    // Qt would end the program if the display cannot be reached; the caller logs
    // to standard output instead.
    if (!tarvo::displayReachable()) return false;
    QApplication application(argc, argv);
    QApplication::setDesktopFileName("tarvocomp");
    CompilerWindow window;
    window.setListing(listing);
    window.show();
    if (!path.empty()) {
        window.setStartedFromCommandLine(true);
        QString script = QString::fromLocal8Bit(path.c_str());
        QTimer::singleShot(0, &window, [&window, script] { window.compile(script); });
    }
    int status = application.exec();
    exitCode = status != 0 ? status : window.exitStatus();
    return true;
}

}  // namespace tarvo::compiler
