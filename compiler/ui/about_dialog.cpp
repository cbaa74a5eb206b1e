// About box and the hidden Hex Listing dialog.
#include "about_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvo::compiler {

// Each call builds a new QIcon from the same Qt resource path.
QIcon compilerIcon() {
    return QIcon(":/tarvocomp/tarvocomp.png");
}

void fitWidthToTitle(QWidget* dialog) {
    // Title bars use a bolder font than the dialog and add an icon and buttons.
    QFont bold = dialog->font();
    bold.setBold(true);
    int title = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle());
    // The minimum width is the bold title width plus eight average characters plus 120 pixels. For
    // example, a 150-pixel title with 7-pixel characters needs 150 + 56 + 120 = 326.
    dialog->setMinimumWidth(title + 8 * dialog->fontMetrics().averageCharWidth() + 120);
}

AboutDialog::AboutDialog(bool listing, QWidget* parent) : QDialog(parent), listing_(listing) {
    setWindowTitle("About Qor Portable Compiler");
    setWindowIcon(compilerIcon());
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(compilerIcon().pixmap(48, 48));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel("Qor Portable Compiler"));
    texts->addWidget(new QLabel("Version 5.70"));
    top->addLayout(texts, 1);
    layout->addLayout(top);
    auto* ok = new QPushButton("&OK");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Called after setWindowTitle, since the width is measured from the window title.
    fitWidthToTitle(this);
}

void AboutDialog::mousePressEvent(QMouseEvent* event) {
    QPoint at = event->position().toPoint();
    // Both coordinates must be under kHiddenCorner, so only the top-left 10 by 10 pixels respond.
    // The answer replaces listing_, which the caller reads after exec.
    if (event->button() == Qt::RightButton && at.x() < kHiddenCorner && at.y() < kHiddenCorner)
        listing_ = askListingOption(listing_, this);
    // Every press, hidden corner or not, still goes on to QDialog.
    QDialog::mousePressEvent(event);
}

bool askListingOption(bool current, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("hexListing");
    dialog.setWindowTitle("Hex Listing");
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QCheckBox("&List");
    box->setChecked(current);
    layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    fitWidthToTitle(&dialog);
    // The dialog lives on the stack and owns its layout and widgets. OK returns the box's state,
    // and any other way out returns current unchanged.
    return dialog.exec() == QDialog::Accepted ? box->isChecked() : current;
}

}  // namespace tarvo::compiler
