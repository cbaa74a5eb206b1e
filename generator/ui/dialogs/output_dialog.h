// The Output dialog ("Output To:", "Information to Output" with the display
// operations and the Display String, Next Nodes) and the "Add Output
// Operation" / "Edit Output Operation" dialog.
#pragma once

#include <vector>

#include "node_dialog.h"
#include "tarvo/model/output_node.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace tarvo::ui {

class FileRefEditor;
class NodeChoice;
class RegisterRefEditor;

class OutputOperationDialog : public PropertyDialog {
    Q_OBJECT
  public:
    /// Adds an operation after `others` (editing: `others` without the one
    /// edited, which `editing` shows), so the length check counts the rest.
    OutputOperationDialog(DialogEnvironment& env, std::vector<OutputOperation> others,
                          const OutputOperation* editing, QWidget* parent = nullptr);
    OutputOperation value() const;

    QListWidget* operationList() const { return operation_; }
    QLineEdit* textEdit() const { return text_; }
    QSpinBox* rowBox() const { return row_; }
    QSpinBox* columnBox() const { return column_; }

  protected:
    Refusal commit() override;

  private:
    void updateEnabling();

    std::vector<OutputOperation> others_;
    QListWidget* operation_;
    QLineEdit* text_;
    QSpinBox* row_;
    QSpinBox* column_;
};

class OutputDialog : public NodeDialog {
    Q_OBJECT
  public:
    OutputDialog(DialogEnvironment& env, const CContainerNode& container, const COutputNode& node,
                 QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QComboBox* deviceChoice() const { return device_; }
    QComboBox* kindChoice() const { return kind_; }
    QListWidget* operationList() const { return operations_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    QLineEdit* displayStringEdit() const { return displayString_; }
    RegisterRefEditor* registerEditor() const { return register_; }
    FileRefEditor* fileEditor() const { return file_; }
    NodeChoice* nextChoice() const { return next_; }
    NodeChoice* errorChoice() const { return error_; }

    /// Open the operation dialog (modal) to add an operation after the
    /// selected one, or to edit the selected one.
    void addOperation();
    void editOperation();

  protected:
    Refusal fillContents(CNodeBase& edited) override;
    QWidget* controlFor(const EditResult& refusal, const CNodeBase& edited) const override;

  private:
    void showOperations(int select);
    void takeHandEditedString();
    void updateButtons();

    std::vector<OutputOperation> ops_;
    QTabWidget* tabs_;
    QComboBox* device_;
    QComboBox* kind_;
    QStackedWidget* pages_;
    QListWidget* operations_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
    QLineEdit* displayString_;
    RegisterRefEditor* register_;
    FileRefEditor* file_;
    NodeChoice* next_;
    NodeChoice* error_;
};

}  // namespace tarvo::ui
