// Startup of the window: the command line's checks as message boxes, then the
// window, started at once when the command line named an image.
#include "transfer_window_main.h"
#include "ui_text.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "tarvo/xfer/driver/transfer_program.h"
#include "tarvo/xfer/image/image_path.h"
#include "transfer_window.h"

namespace tarvo::xfer {

// A refused start returns the check's own exit code after an error box with the usage; a usage
// request returns 0; otherwise the result is the code the window passes with exitRequested.
int runTransferWindowIn(const CommandLine& cl, TransferDialogs& dialogs, PortSettings store) {
    StartupCheck check = checkStartup(cl, currentDir());
    if (check.kind == StartupCheck::Refuse) {
        dialogs.showMessage(transferMessage(msg::kTitleError), check.message + "\n\n" + usageText(),
                            true);
        return check.exitCode;
    }
    if (check.kind == StartupCheck::ShowUsage) {
        dialogs.showMessage(transferMessage(msg::kTitleUsage), usageText(), false);
        return 0;
    }
    ProgramSettings settings = settingsFromCommandLine(cl, store.load(), currentDir());
    TransferWindow window(settings, dialogs, std::move(store));
    // The Qt dialogs hang under the window only while it runs and are detached again before the
    // window is destroyed, since the caller owns them.
    if (auto* qt = dynamic_cast<QtTransferDialogs*>(&dialogs)) qt->setParent(&window);
    QEventLoop loop;
    int code = 0;
    QObject::connect(&window, &TransferWindow::exitRequested, &loop, [&](int c) {
        code = c;
        loop.quit();
    });
    window.show();
    // A zero timer delays the start so that it runs from inside loop.exec, after the window is
    // shown.
    if (!cl.empty) QTimer::singleShot(0, &window, &TransferWindow::startFromCommandLine);
    loop.exec();
    if (auto* qt = dynamic_cast<QtTransferDialogs*>(&dialogs)) qt->setParent(nullptr);
    return code;
}

int runTransferWindow(int argc, char** argv, const CommandLine& cl) {
    QApplication application(argc, argv);
    // Closing the last window must not end the run; only exitRequested ends the loop.
    application.setQuitOnLastWindowClosed(false);
    QtTransferDialogs dialogs;
    return runTransferWindowIn(cl, dialogs, PortSettings());
}

}  // namespace tarvo::xfer
