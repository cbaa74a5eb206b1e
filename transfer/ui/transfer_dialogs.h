// TransferDialogs: the questions and boxes of the transfer window. The window
// asks through this interface, so tests answer with scripted replies.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tarvo/xfer/driver/port_settings.h"
#include "tarvo/xfer/image/image_path.h"
#include "tarvo/xfer/protocol/session_host.h"
#include "tarvo/xfer/serial/port_list.h"

class QFileDialog;
class QWidget;

namespace tarvo::xfer {

class TransferDialogs {
  public:
    virtual ~TransferDialogs() = default;
    /// "Select Application Number": 0..3, or -1 for Cancel.
    virtual int chooseLoadSlot(const StoredNames& storedNames) = 0;
    /// "Select Download Options": 1 OS and application, 2 application only, 0 cancel.
    virtual int chooseDownloadOptions() = 0;
    /// The Open dialog for an image; empty when cancelled.
    virtual std::optional<std::string> chooseImageFile(const std::string& startDir) = 0;
    /// A message box with an OK button.
    virtual void showMessage(const std::string& caption, const std::string& text, bool error) = 0;
    /// A question with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& caption, const std::string& text) = 0;
    /// "Select Communications Port"; empty when cancelled.
    virtual std::optional<PortChoice> choosePort(const std::vector<PortEntry>& ports,
                                                 const PortChoice& current) = 0;
    /// Opens the help page in the desktop's browser; false when none started.
    virtual bool openInBrowser(const std::string& page) = 0;
    /// Shows the help page in the program's own viewer.
    virtual void showHelpPage(const std::string& page) = 0;
};

/// Makes `dialog` the "Program File" dialog: its title, filter and default extension.
void setUpImageFileDialog(QFileDialog& dialog);

/// The real dialogs, parented to `parent`.
class QtTransferDialogs : public TransferDialogs {
  public:
    explicit QtTransferDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    int chooseLoadSlot(const StoredNames& storedNames) override;
    int chooseDownloadOptions() override;
    std::optional<std::string> chooseImageFile(const std::string& startDir) override;
    void showMessage(const std::string& caption, const std::string& text, bool error) override;
    bool askYesNo(const std::string& caption, const std::string& text) override;
    std::optional<PortChoice> choosePort(const std::vector<PortEntry>& ports,
                                         const PortChoice& current) override;
    bool openInBrowser(const std::string& page) override;
    void showHelpPage(const std::string& page) override;

  private:
    QWidget* parent_;
};

}  // namespace tarvo::xfer
