// The dialogs of the nodes that work on data: Copy, Math, Modify and Verify.
#pragma once

#include <array>

#include "node_dialog.h"
#include "tarvo/model/copy_node.h"
#include "tarvo/model/math_node.h"
#include "tarvo/model/modify_node.h"
#include "tarvo/model/verify_node.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace tarvo::ui {

class DeclarationChoice;
class DestinationOperandEditor;
class NodeChoice;
class SourceOperandEditor;

/// The part the four share: tabs below the name, and the next-node choices.
class DataNodeDialog : public NodeDialog {
    Q_OBJECT
  public:
    QTabWidget* tabs() const { return tabs_; }
    NodeChoice* nextChoice() const { return next_; }
    /// None for Modify, which has no error path.
    NodeChoice* errorChoice() const { return error_; }

  protected:
    DataNodeDialog(DialogEnvironment& env, CContainerNode& container, CNodeBase& node,
                   const QString& title, QWidget* parent);
    /// Adds the next-node tab: "Next Node" alone (`error` null) or with "On Error".
    void addNextTab(const QString& title, const NodeLink& next, const NodeLink* error);
    /// Stores the next-node choices into the node's links.
    void storeNext(NodeLink& next, NodeLink* error) const;

    QTabWidget* tabs_;
    NodeChoice* next_ = nullptr;
    NodeChoice* error_ = nullptr;
};

class CopyDialog : public DataNodeDialog {
    Q_OBJECT
  public:
    CopyDialog(DialogEnvironment& env, CContainerNode& container, CCopyNode& node,
               QWidget* parent = nullptr);
    SourceOperandEditor* sourceEditor() const { return from_; }
    DestinationOperandEditor* destinationEditor() const { return to_; }

  protected:
    Refusal commit() override;

  private:
    CCopyNode& copy_;
    SourceOperandEditor* from_ = nullptr;
    DestinationOperandEditor* to_ = nullptr;
};

class MathDialog : public DataNodeDialog {
    Q_OBJECT
  public:
    MathDialog(DialogEnvironment& env, CContainerNode& container, CMathNode& node,
               QWidget* parent = nullptr);
    SourceOperandEditor* operand1Editor() const { return operand1_; }
    SourceOperandEditor* operand2Editor() const { return operand2_; }
    DestinationOperandEditor* resultEditor() const { return result_; }
    QComboBox* operationChoice() const { return operation_; }
    /// The Operation line: first operand, operator, second operand, "=", result.
    QString operationLine() const;

  protected:
    Refusal commit() override;

  private:
    void updateOperationLine();

    CMathNode& math_;
    SourceOperandEditor* operand1_ = nullptr;
    SourceOperandEditor* operand2_ = nullptr;
    DestinationOperandEditor* result_ = nullptr;
    QComboBox* operation_ = nullptr;
    QLabel* operand1Text_ = nullptr;
    QLabel* operand2Text_ = nullptr;
    QLabel* resultText_ = nullptr;
};

class ModifyDialog : public DataNodeDialog {
    Q_OBJECT
  public:
    ModifyDialog(DialogEnvironment& env, CContainerNode& container, CModifyNode& node,
                 QWidget* parent = nullptr);
    SourceOperandEditor* dataEditor() const { return data_; }
    DestinationOperandEditor* destinationEditor() const { return to_; }
    QRadioButton* operationButton(ModifyOperation op) const { return operations_[std::size_t(op)]; }
    QLineEdit* searchEdit() const { return search_; }
    QLineEdit* replaceEdit() const { return replace_; }
    QCheckBox* ignoreCaseBox() const { return ignoreCase_; }

  protected:
    Refusal commit() override;

  private:
    void updateEnabling();

    CModifyNode& modify_;
    SourceOperandEditor* data_ = nullptr;
    DestinationOperandEditor* to_ = nullptr;
    std::array<QRadioButton*, 6> operations_{};
    QLineEdit* search_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QCheckBox* ignoreCase_ = nullptr;
};

class VerifyDialog : public DataNodeDialog {
    Q_OBJECT
  public:
    VerifyDialog(DialogEnvironment& env, CContainerNode& container, CVerifyNode& node,
                 QWidget* parent = nullptr);
    SourceOperandEditor* sourceEditor() const { return source_; }
    QCheckBox* sortedBox() const { return sorted_; }
    QComboBox* dataTypeChoice() const { return dataType_; }
    QRadioButton* comparisonButton(ComparisonKind k) const { return comparison_[std::size_t(k)]; }
    QLineEdit* constantEdit() const { return constant_; }
    QLineEdit* lowEdit() const { return lowText_; }
    QCheckBox* lowFromRegisterBox() const { return lowFromRegister_; }
    DeclarationChoice* lowRegisterChoice() const { return lowRegister_; }
    QLineEdit* highEdit() const { return highText_; }
    QCheckBox* highFromRegisterBox() const { return highFromRegister_; }
    DeclarationChoice* highRegisterChoice() const { return highRegister_; }
    DeclarationChoice* comparisonRegisterChoice() const { return comparisonRegister_; }
    QCheckBox* ignoreCaseBox() const { return ignoreCase_; }
    QCheckBox* storeIndexBox() const { return storeIndex_; }
    DeclarationChoice* indexRegisterChoice() const { return indexRegister_; }

  protected:
    Refusal commit() override;

  private:
    void updateEnabling();

    CVerifyNode& verify_;
    SourceOperandEditor* source_ = nullptr;
    QCheckBox* sorted_ = nullptr;
    QComboBox* dataType_ = nullptr;
    std::array<QRadioButton*, 4> comparison_{};
    QLineEdit* constant_ = nullptr;
    QLineEdit* lowText_ = nullptr;
    QCheckBox* lowFromRegister_ = nullptr;
    DeclarationChoice* lowRegister_ = nullptr;
    QLineEdit* highText_ = nullptr;
    QCheckBox* highFromRegister_ = nullptr;
    DeclarationChoice* highRegister_ = nullptr;
    DeclarationChoice* comparisonRegister_ = nullptr;
    QCheckBox* ignoreCase_ = nullptr;
    QCheckBox* storeIndex_ = nullptr;
    DeclarationChoice* indexRegister_ = nullptr;
};

}  // namespace tarvo::ui
