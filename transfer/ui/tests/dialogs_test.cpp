// The dialogs of the transfer window: what OK and Cancel leave behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "about_dialog.h"
#include "dialog_fit.h"
#include "message_dialog.h"
#include "tarvo/xfer/driver/command_line.h"
#include "application_number_dialog.h"
#include "download_options_dialog.h"
#include "override_settings_dialog.h"
#include "port_dialog.h"
#include "transfer_dialogs.h"
#include "tarvo/xfer/protocol/step_table.h"
#include "tarvo/xfer/protocol/transfer_session.h"
#include "qt_test_support.h"

namespace tarvo::xfer {
namespace {

using namespace testing;

TEST(OverrideSettingsDialog, OkTakesTheBoxesAndCancelDropsTheOverride) {
    application();
    struct Case {
        const char* what;
        OverrideState opening;
        bool clickSystem, clickToFile, clickTrace;
        int rate;  // radio clicked, -1 none
        bool ok;
        OverrideState expected;
    };
    const Case cases[] = {
        {"opening alone asks for the application",
         {0, false, 0, kMaxBaud38400},
         false,
         false,
         false,
         -1,
         true,
         {kOverrideSendApp, false, 0, kMaxBaud38400}},
        {"system, file, trace, 19200",
         {0, false, 0, kMaxBaud38400},
         true,
         true,
         true,
         kMaxBaud19200,
         true,
         {kOverrideSendApp | kOverrideSendOs, true, 1, kMaxBaud19200}},
        {"system unticked",
         {kOverrideSendOs | kOverrideSendApp, false, 0, kMaxBaud9600},
         true,
         false,
         false,
         -1,
         true,
         {kOverrideSendApp, false, 0, kMaxBaud9600}},
        {"the trace file level stays while Trace stays on",
         {0, false, 2, kMaxBaud38400},
         false,
         false,
         false,
         -1,
         true,
         {kOverrideSendApp, false, 2, kMaxBaud38400}},
        {"the emulator setting shows as 9600",
         {0, false, 0, kMaxBaudEmulator},
         false,
         false,
         false,
         -1,
         true,
         {kOverrideSendApp, false, 0, kMaxBaud9600}},
        {"cancel clears the override, keeps file and trace",
         {kOverrideSendOs, true, 1, kMaxBaud19200},
         true,
         true,
         true,
         kMaxBaud9600,
         false,
         {0, true, 1, kMaxBaud19200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OverrideSettingsDialog dialog(c.opening);
        dialog.show();
        if (c.clickSystem) dialog.systemBox()->click();
        if (c.clickToFile) dialog.toFileBox()->click();
        if (c.clickTrace) dialog.traceBox()->click();
        if (c.rate >= 0) dialog.rateButton(c.rate)->click();
        OverrideState got = c.ok ? dialog.accepted() : dialog.cancelled();
        EXPECT_EQ(got.overrideFlags, c.expected.overrideFlags);
        EXPECT_EQ(got.fileMode, c.expected.fileMode);
        EXPECT_EQ(got.traceLevel, c.expected.traceLevel);
        EXPECT_EQ(got.maxBaud, c.expected.maxBaud);
    }
}

TEST(PortDialog, ListsThePortsAndSelectsTheCurrentOne) {
    application();
    const std::vector<PortEntry> ports = {
        {"ttyS0", "/dev/ttyS0", 1}, {"ttyS1", "/dev/ttyS1", 2}, {"ttyUSB0", "/dev/ttyUSB0", 3}};
    PortChoice second;
    second.number = 2;
    PortDialog byNumber(ports, second);
    EXPECT_EQ(byNumber.portList()->count(), 4) << "three ports and the virtual terminal";
    EXPECT_EQ(byNumber.portList()->currentIndex(), 1);
    byNumber.portList()->setCurrentIndex(2);
    EXPECT_EQ(byNumber.selected().number, 3);
    EXPECT_TRUE(byNumber.selected().device.empty());
    byNumber.portList()->setCurrentIndex(3);
    EXPECT_EQ(byNumber.selected().device, "virtual");

    // A device that is not listed (unplugged, or a pseudo-terminal) stays choosable.
    PortChoice typed;
    typed.device = "/dev/pts/7";
    PortDialog byDevice(ports, typed);
    EXPECT_EQ(byDevice.portList()->count(), 5);
    EXPECT_EQ(byDevice.selected().device, "/dev/pts/7");

    // Without any serial port the virtual terminal is still offered.
    PortDialog none({}, PortChoice{});
    EXPECT_EQ(none.portList()->count(), 2);
    none.portList()->setCurrentIndex(1);
    EXPECT_EQ(none.selected().device, "virtual");
}

TEST(ApplicationNumberDialog, ShowsTheStoredNamesAndAnswersTheSlot) {
    application();
    ApplicationNumberDialog dialog({"Orders", "Stock", "", "Count"});
    dialog.show();
    EXPECT_EQ(dialog.slotButton(0)->text(), "Application 1: Orders");
    EXPECT_EQ(dialog.slotButton(3)->text(), "Application 4: Count");
    EXPECT_TRUE(dialog.slotButton(0)->isChecked());
    EXPECT_EQ(dialog.slot(), 0);
    dialog.slotButton(2)->click();
    EXPECT_EQ(dialog.slot(), 2);
}

TEST(DownloadOptionsDialog, EachButtonGivesItsChoice) {
    application();
    using Choice = DownloadOptionsDialog::Choice;
    for (Choice c : {Choice::OsAndApplication, Choice::ApplicationOnly, Choice::CancelDownload}) {
        DownloadOptionsDialog dialog;
        dialog.button(c)->click();
        EXPECT_EQ(dialog.result(), int(c));
    }
    EXPECT_EQ(DownloadOptionsDialog().button(Choice::OsAndApplication)->text(),
              "Download OS and Application");
}

TEST(AboutDialog, OnlyTheHiddenAreaOfTheIconAsksForTheOverrideSettings) {
    application();
    AboutDialog dialog;
    dialog.show();
    QSignalSpy spy(&dialog, &AboutDialog::overrideSettingsRequested);
    QTest::mouseClick(dialog.icon(), Qt::LeftButton, {}, QPoint(2, 1));
    QTest::mouseClick(dialog.icon(), Qt::LeftButton, {}, QPoint(29, 6));
    QTest::mouseClick(dialog.icon(), Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(spy.count(), 0);
    QTest::mouseClick(dialog.icon(), Qt::LeftButton, {}, QPoint(AboutIcon::kLeft, AboutIcon::kTop));
    QTest::mouseClick(dialog.icon(), Qt::LeftButton, {},
                      QPoint(AboutIcon::kRight, AboutIcon::kBottom));
    EXPECT_EQ(spy.count(), 2);
}

// A title bar shortens a title the dialog is too narrow for ("Overri... ttings"):
// every dialog and message box is at least as wide as its whole title needs.
TEST(DialogTitles, EveryDialogIsWideEnoughForItsTitle) {
    application();
    OverrideState state{0, false, 0, kMaxBaud38400};
    const std::vector<std::function<std::unique_ptr<QDialog>()>> makers = {
        [] { return std::make_unique<AboutDialog>(); },
        [] { return std::make_unique<ApplicationNumberDialog>(StoredNames{}); },
        [] { return std::make_unique<DownloadOptionsDialog>(); },
        [&] { return std::make_unique<OverrideSettingsDialog>(state); },
        [] { return std::make_unique<PortDialog>(std::vector<PortEntry>{}, PortChoice{}); },
        [] { return std::make_unique<MessageDialog>("TarvoXfer Error", "User aborted", true); },
        [] { return std::make_unique<MessageDialog>("Select Communications Port", "x", false); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        QApplication::processEvents();
        EXPECT_GE(dialog->width(), titleBarWidth(dialog->windowTitle(), dialog->font()))
            << dialog->windowTitle().toStdString();
    }
}

// The window has its own icon, not Qt's generic one.
TEST(TransferIcon, IsTheProgramsOwn) {
    application();
    QImage own = transferIcon().pixmap(32, 32).toImage();
    EXPECT_FALSE(own.isNull());
    QImage generic =
        QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32).toImage();
    EXPECT_NE(own, generic);
}

// The usage text is laid out as written: no line of it is wrapped again, so
// "hexfile." never stands alone on a line of its own.
TEST(MessageDialog, TextWithLineBreaksIsNotWrappedAgain) {
    application();
    const QString usage = QString::fromStdString(usageText());
    MessageDialog box("TarvoXfer", usage, false);
    box.show();
    QApplication::processEvents();
    QLabel* label = box.textLabel();
    QFontMetrics metrics(label->font());
    int asWritten =
        metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::TextExpandTabs, usage)
            .height();
    EXPECT_LT(label->height(), asWritten + metrics.lineSpacing()) << "a line was wrapped";
    int widest =
        metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::TextExpandTabs, usage)
            .width();
    EXPECT_GE(label->width(), widest) << "the text is cut off on the right";
}

// In the "Program File" dialog a name typed without its extension is the
// image of that name: "app" opens "app.hex"; a name that is not there is
// refused by the dialog rather than handed to the download.
TEST(ProgramFileDialog, ATypedNameWithoutExtensionOpensTheImage) {
    application();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile image(folder.filePath("app.hex"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.close();
    // Qt decides whether a typed name is a folder (and so gets no extension)
    // against the process's working folder, not the dialog's; the test runs
    // where a folder "app" may stand, so it works from the image's folder.
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    struct Case {
        QString typed;
        bool accepted;
    };
    for (const Case& c : {Case{"app", true}, Case{"app.hex", true}, Case{"other", false}}) {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(folder.path());
        setUpImageFileDialog(dialog);
        dialog.show();
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(c.typed);
        QTimer::singleShot(0, [] {
            // A refused name brings up Qt's own "not found" box: close it.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        // The dialog's own accept (what its Open button calls) is not public.
        QMetaObject::invokeMethod(&dialog, "accept");
        QApplication::processEvents();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed.toStdString();
        if (c.accepted) {
            ASSERT_FALSE(dialog.selectedFiles().isEmpty());
            EXPECT_EQ(dialog.selectedFiles().front(), folder.filePath("app.hex"))
                << c.typed.toStdString();
        }
    }
    QDir::setCurrent(workingFolder);
}

}  // namespace
}  // namespace tarvo::xfer
