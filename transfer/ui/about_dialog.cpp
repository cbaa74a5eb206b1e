// The About box.
#include "about_dialog.h"
#include "dialog_fit.h"
#include "ui_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvo::xfer {

// The icon is read from a Qt resource path, so it comes from the data compiled into the program
// rather than from a file on disk.
QIcon transferIcon() {
    return QIcon(":/tarvoxfer/tarvoxfer.png");
}

// The test includes all four edges: with kLeft 5 and kRight 28, a press at x 5 or x 28 both count.
// Coordinates are relative to the label, which is fixed at 32 by 32.
void AboutIcon::mousePressEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    if (p.x() >= kLeft && p.x() <= kRight && p.y() >= kTop && p.y() <= kBottom)
        emit hiddenAreaClicked();
    // The base handler runs after the check, so presses inside and outside the area are still
    // handled as usual by the label.
    QLabel::mousePressEvent(event);
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(uiText(msg::kTitleAbout));
    icon_ = new AboutIcon;
    icon_->setPixmap(transferIcon().pixmap(32, 32));
    icon_->setFixedSize(32, 32);
    icon_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* text = new QLabel(uiText(msg::kAboutText));
    auto* row = new QHBoxLayout;
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
    // The dialog forwards this signal and opens nothing itself, so its creator has to connect
    // overrideSettingsRequested.
    connect(icon_, &AboutIcon::hiddenAreaClicked, this, &AboutDialog::overrideSettingsRequested);
    // This must be the last step because fitTitle reads the minimum width of the finished layout.
    fitTitle(*this);
}

}  // namespace tarvo::xfer
