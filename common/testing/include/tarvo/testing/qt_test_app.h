// The Qt side of the window tests: one offscreen application per test process
// and a wait for a condition while the event loop runs.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <functional>

namespace tarvo::testing {

/// One application object per test process, on the offscreen platform. It is
/// never destroyed: Qt's devices must not outlive it at process exit.
inline QApplication& offscreenApplication() {
    static int argc = 1;
    static char name[] = "tarvo_window_tests";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

/// Runs the event loop until `done` holds or `limitMs` passed; answers
/// `done()`. The limit only keeps a broken test from hanging.
inline bool runUntil(const std::function<bool()>& done, int limitMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

}  // namespace tarvo::testing
