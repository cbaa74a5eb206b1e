// "Select Application Number": which of the terminal's four slots receives the
// application, shown with the names the terminal reported.
#pragma once
#include <QDialog>
#include <array>
#include <string>

#include "tarvo/xfer/protocol/session_host.h"

class QRadioButton;

namespace tarvo::xfer {

class ApplicationNumberDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ApplicationNumberDialog(const StoredNames& storedNames, QWidget* parent = nullptr);
    /// The slot chosen, 0..3.
    int slot() const;
    QRadioButton* slotButton(int slot) const { return buttons_[std::size_t(slot)]; }

  private:
    std::array<QRadioButton*, kLoadSlots> buttons_{};
};

}  // namespace tarvo::xfer
