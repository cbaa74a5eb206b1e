// File > Export and Print of the active view.
#include <QImage>
#include <QPrinter>

#include "tarvo/editor/commands.h"
#include "flowchart_view.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "view_export.h"
#include "window_test_support.h"

namespace tarvo::ui {
namespace {

using namespace testing;

// Each test starts from a new application. Command states are refreshed after newApplication so
// that Export and Print act on the new view.
class ExportAndPrint : public OneWindowTest {
  protected:
    void SetUp() override {
        OneWindowTest::SetUp();
        window->newApplication();
        window->updateCommandStates();
    }
};

TEST_F(ExportAndPrint, PngHoldsTheDrawingAtOnePixelPerUnit) {
    // The queued name is what the save dialog returns, and its extension picks the format.
    dialogs.files = {folder.file("view.png")};
    window->action(command::kExport)->trigger();
    QImage image(QString::fromStdString(folder.file("view.png")));
    ASSERT_FALSE(image.isNull());
    QRectF world = drawingRect(window->activeView()->lib());
    // The image is exactly as large as the drawing rectangle, so one pixel stands for one world
    // unit.
    EXPECT_EQ(image.size(), world.size().toSize());
    // The Start figure's outline is drawn where the model puts it.
    const CEntryNode& entry = window->application()->rootFrame().entry();
    int darker = 0;
    for (int x = 0; x < image.width(); ++x) {
        QColor c = image.pixelColor(x, static_cast<int>(entry.position.y));
        // This counts pixels in the Start figure's row that are strongly blue and weakly red.
        if (c.blue() > 200 && c.red() < 100) ++darker;  // the blue Start outline
    }
    EXPECT_GT(darker, 0);
}

TEST_F(ExportAndPrint, SvgHoldsEveryFigureOfTheViewInWorldUnits) {
    // The added node gets the name Display1, which the SVG must tag.
    window->action(command::kCreateFrame + 4)->trigger();  // a Display node
    dialogs.files = {folder.file("view.svg")};
    window->action(command::kExport)->trigger();
    EXPECT_TRUE(dialogs.shown.empty());
    std::string svg = readFile(folder.file("view.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    const std::string root =
        QString::fromStdU16String(window->application()->rootFrame().name()).toStdString();
    // Figures are tagged by type and name, with the Start figure named after the root frame.
    EXPECT_NE(svg.find("data-node=\"Start/" + root + "\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("data-node=\"Display/Display1\""), std::string::npos) << svg;
}

TEST_F(ExportAndPrint, PdfAndPrintWriteDocumentsAndOtherNamesAreRefused) {
    dialogs.files = {folder.file("view.pdf")};
    window->action(command::kExport)->trigger();
    EXPECT_EQ(readFile(folder.file("view.pdf")).substr(0, 5), "%PDF-");

    dialogs.files = {folder.file("view.txt")};
    window->action(command::kExport)->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // An unknown extension shows a message whose text begins with "Export|", and nothing is
    // written.
    EXPECT_EQ(dialogs.shown[0].substr(0, 7), "Export|");
    EXPECT_TRUE(readFile(folder.file("view.txt")).empty());

    window->printer().setOutputFormat(QPrinter::PdfFormat);
    window->printer().setOutputFileName(QString::fromStdString(folder.file("printed.pdf")));
    // done() closes the dialog without taking its fields over the printer.
    manager->dialogDriver = [](QDialog& d) { d.done(QDialog::Accepted); };
    window->action(command::kPrint)->trigger();
    EXPECT_EQ(readFile(folder.file("printed.pdf")).substr(0, 5), "%PDF-");
    // A cancelled print dialog prints nothing.
    window->printer().setOutputFileName(QString::fromStdString(folder.file("cancelled.pdf")));
    manager->dialogDriver = [](QDialog& d) { d.reject(); };
    window->action(command::kPrint)->trigger();
    // Rejecting the dialog leaves the file unwritten.
    EXPECT_TRUE(readFile(folder.file("cancelled.pdf")).empty());
}

}  // namespace
}  // namespace tarvo::ui
