// The transfer window's message box.
#include "message_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "dialog_fit.h"

namespace tarvo::xfer {

namespace {
// A text without line breaks of its own wraps at about this many average characters.
constexpr int kWrapColumns = 60;
}  // namespace

MessageDialog::MessageDialog(const QString& caption, const QString& text, bool error,
                             QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    auto* icon = new QLabel;
    int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()
            ->standardIcon(error ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation,
                           nullptr, this)
            .pixmap(extent, extent));
    text_ = new QLabel(text);
    text_->setTextFormat(Qt::PlainText);
    if (text.contains('\n')) {
        // Laid out as written, tabs expanded as the label draws them. (A
        // selectable label would draw through a text document, whose tab
        // stops are wider than the ones it measures, and cut lines off.)
        QSize asWritten = text_->fontMetrics()
                              .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                            Qt::AlignLeft | Qt::TextExpandTabs, text)
                              .size();
        text_->setMinimumSize(asWritten);
    } else {
        text_->setWordWrap(true);
        text_->setMinimumWidth(fontMetrics().averageCharWidth() *
                               std::min<int>(kWrapColumns, int(text.size())));
    }
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    row->addWidget(text_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    fitTitle(*this);
}

}  // namespace tarvo::xfer
