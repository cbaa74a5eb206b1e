// The message dialog with details.
#include "message_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "tarvo/common/generator_strings.h"

namespace tarvo::ui {

namespace {
const char* const kShowDetails = "Show Details";
const char* const kHideDetails = "Hide Details";
}  // namespace

MessageDialog::MessageDialog(const QString& title, const QString& message, const QString& details,
                             DetailsButtons buttons, DetailsIcon icon, QWidget* parent)
    : QDialog(parent) {
    // Both texts must be non-empty and within their limits. If either fails, both the title and
    // the message fall back: for example, an empty title with a valid message shows both fallback
    // texts.
    bool loaded = !title.isEmpty() && !message.isEmpty() &&
                  static_cast<size_t>(title.size()) <= kMaxTitleLength &&
                  static_cast<size_t>(message.size()) <= kMaxMessageLength;
    setWindowTitle(loaded ? title : QString::fromUtf8(kDialogFallbackTitle));

    auto* iconLabel = new QLabel;
    // Only DetailsIcon::Question shows the question icon; every other value shows the warning
    // icon.
    QStyle::StandardPixmap pixmap = icon == DetailsIcon::Question ? QStyle::SP_MessageBoxQuestion
                                                                  : QStyle::SP_MessageBoxWarning;
    // The icon takes the style's own message-box size, so it matches the icons of standard message
    // boxes.
    int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(size, size));
    iconLabel->setAlignment(Qt::AlignTop);
    message_ = new QLabel(loaded ? message : QString::fromUtf8(kDialogFallbackMessage));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setMinimumWidth(320);

    // The details start hidden; only toggleDetails shows them.
    details_ = new QPlainTextEdit(details);
    details_->setReadOnly(true);
    details_->setMinimumHeight(140);
    details_->hide();

    auto* box = new QDialogButtonBox;
    // Only YesNo gives Yes/No buttons; every other value, OkOnly included, gives Ok and Cancel.
    if (buttons == DetailsButtons::YesNo) {
        acceptButton_ = box->addButton(QDialogButtonBox::Yes);
        rejectButton_ = box->addButton(QDialogButtonBox::No);
    } else {
        acceptButton_ = box->addButton(QDialogButtonBox::Ok);
        rejectButton_ = box->addButton(QDialogButtonBox::Cancel);
    }
    detailsButton_ =
        box->addButton(QString::fromLatin1(kShowDetails), QDialogButtonBox::ActionRole);
    // Accept and reject close the dialog with Accepted or Rejected. The details button only
    // toggles the details and leaves the dialog open.
    connect(acceptButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(rejectButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(detailsButton_, &QPushButton::clicked, this, &MessageDialog::toggleDetails);
    acceptButton_->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel);
    top->addWidget(message_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(details_, 1);
    layout->addWidget(box);
    // A fixed-size constraint makes the dialog grow and shrink to fit when the details are shown
    // or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool MessageDialog::detailsShown() const {
    // `isHidden` reflects only the explicit hide, so this answer is correct even before the dialog
    // itself is shown, when `isVisible` would still be false.
    return !details_->isHidden();
}
QString MessageDialog::messageText() const {
    return message_->text();
}
QString MessageDialog::detailsText() const {
    return details_->toPlainText();
}

void MessageDialog::toggleDetails() {
    // The button text always names the next action: "Hide Details" while the details are visible.
    bool show = details_->isHidden();
    details_->setVisible(show);
    detailsButton_->setText(QString::fromLatin1(show ? kHideDetails : kShowDetails));
}

}  // namespace tarvo::ui
