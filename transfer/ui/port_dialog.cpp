// The port dialog: one drop-down list, the current port selected.
#include "port_dialog.h"
#include "dialog_fit.h"
#include "ui_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace tarvo::xfer {

namespace {
// Builds a combo box whose items run parallel to choices_. The list holds one item for each listed
// port, chosen by number only, then the current port if it is not listed, and the virtual terminal
// last. selected() maps the combo's current index back into choices_. samePort compares by device
// name when the first choice has one; otherwise both must lack a device and have equal numbers.
bool samePort(const PortChoice& a, const PortChoice& b) {
    return a.device.empty() ? b.device.empty() && a.number == b.number : a.device == b.device;
}
}  // namespace

PortDialog::PortDialog(const std::vector<PortEntry>& ports, const PortChoice& current,
                       QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(uiText(msg::kTitleSelectPort));
    list_ = new QComboBox;
    for (const PortEntry& entry : ports) {
        PortChoice choice;
        choice.number = entry.number;
        choices_.push_back(choice);
        list_->addItem(uiText(msg::kPortEntry, {entry.name, std::to_string(entry.number)}));
    }
    // A port remembered or typed that this machine does not list stays choosable.
    bool listed = false;
    for (const PortChoice& c : choices_) listed = listed || samePort(c, current);
    // The virtual port is left out here because it is appended below in any case; without this
    // check it would appear twice.
    if (!listed && current.device != kVirtualPortName) {
        choices_.push_back(current);
        list_->addItem(current.device.empty()
                           ? uiText(msg::kPortNumber, {std::to_string(current.number)})
                           : QString::fromStdString(current.device));
    }
    PortChoice virtualPort;
    virtualPort.device = kVirtualPortName;
    choices_.push_back(virtualPort);
    list_->addItem(uiText(msg::kVirtualTerminalChoice));
    // The loop does not stop at the first match, so with equal entries the last one wins; with no
    // match the combo keeps its first item selected.
    for (std::size_t i = 0; i < choices_.size(); ++i)
        if (samePort(choices_[i], current)) list_->setCurrentIndex(int(i));

    auto* layout = new QFormLayout(this);
    layout->addRow(uiText(msg::kLabelSerialPort), list_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(box);
    fitTitle(*this);
}

PortChoice PortDialog::selected() const {
    int i = list_->currentIndex();
    // An index out of range, such as -1 when nothing is selected, yields a default PortChoice.
    return i >= 0 && std::size_t(i) < choices_.size() ? choices_[std::size_t(i)] : PortChoice{};
}

}  // namespace tarvo::xfer
