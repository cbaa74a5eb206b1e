// The window module of tarvocomp: runs the program with its window.
#include <QApplication>
#include <QTimer>

#include "compiler_window.h"
#include "tarvo/common/display_probe.h"

// Entry point looked up by tarvocomp (see main.cpp). Answers the program's exit
// status, or -1 without showing anything when no display can be reached: Qt
// would end the program then, and the caller logs to standard output instead.
extern "C" __attribute__((visibility("default"))) int tarvocomp_run_window(int argc, char** argv,
                                                                           const char* path,
                                                                           int listing) {
    using tarvo::compiler::CompilerWindow;
    if (!tarvo::displayReachable()) return -1;
    QApplication application(argc, argv);
    QApplication::setDesktopFileName("tarvocomp");
    CompilerWindow window;
    window.setListing(listing != 0);
    window.show();
    QString script = QString::fromLocal8Bit(path);
    if (!script.isEmpty()) {
        window.setStartedFromCommandLine(true);
        QTimer::singleShot(0, &window, [&window, script] { window.compile(script); });
    }
    int status = application.exec();
    return status != 0 ? status : window.exitStatus();
}
