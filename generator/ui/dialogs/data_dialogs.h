// The dialogs of the nodes that work on data: Copy, Math, Modify and Verify.
#pragma once

#include <array>

#include "node_dialog.h"
#include "operand_editors.h"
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
class NodeChoice;

/// One end of a Verify range: a text, or a register ("Get From Register").
class RangeValueEditor : public QWidget {
    Q_OBJECT
  public:
    RangeValueEditor(DialogEnvironment& env, const QString& label, const RangeValue& value,
                     QWidget* parent = nullptr);
    /// The range value shown; the text is taken only while it is in use, so
    /// a text left in a greyed field keeps the stored one.
    RangeValue value(const RangeValue& stored) const;
    /// Greys the whole end (when the comparison is not a range).
    void setInUse(bool inUse);

    QLineEdit* textEdit() const { return text_; }
    QCheckBox* fromRegisterBox() const { return fromRegister_; }
    DeclarationChoice* registerChoice() const { return register_; }

  private:
    void updateEnabling();

    QLineEdit* text_;
    QCheckBox* fromRegister_;
    DeclarationChoice* register_;
    bool inUse_ = true;
};

/// The part the four share: tabs below the name, the operand pages, and the
/// next-node choices.
class DataNodeDialog : public NodeDialog {
    Q_OBJECT
  public:
    QTabWidget* tabs() const { return tabs_; }
    NodeChoice* nextChoice() const { return next_; }
    /// None for Modify, which has no error path.
    NodeChoice* errorChoice() const { return error_; }

  protected:
    DataNodeDialog(DialogEnvironment& env, const CContainerNode& container, const CNodeBase& node,
                   const QString& title, QWidget* parent);
    /// Adds a page editing a source operand, showing `value`.
    SourceOperandEditor* addSourceTab(const QString& title, SourceForm form,
                                      const SourceOperand& value);
    /// Adds a page editing a destination operand, showing `value`.
    DestinationOperandEditor* addDestinationTab(const QString& title,
                                                const DestinationOperand& value);
    /// Adds the next-node tab: "Next Node" alone (`error` null) or with "On Error".
    void addNextTab(const QString& title, const NodeLink& next, const NodeLink* error);
    /// Stores the next-node choices into the edited copy's links.
    void storeNext(NodeLink& next, NodeLink* error) const;

    QTabWidget* tabs_;
    NodeChoice* next_ = nullptr;
    NodeChoice* error_ = nullptr;
};

class CopyDialog : public DataNodeDialog {
    Q_OBJECT
  public:
    CopyDialog(DialogEnvironment& env, const CContainerNode& container, const CCopyNode& node,
               QWidget* parent = nullptr);
    SourceOperandEditor* sourceEditor() const { return from_; }
    DestinationOperandEditor* destinationEditor() const { return to_; }

  protected:
    Refusal fillContents(CNodeBase& edited) override;
    QWidget* controlFor(const EditResult& refusal, const CNodeBase& edited) const override;

  private:
    SourceOperandEditor* from_ = nullptr;
    DestinationOperandEditor* to_ = nullptr;
};

class MathDialog : public DataNodeDialog {
    Q_OBJECT
  public:
    MathDialog(DialogEnvironment& env, const CContainerNode& container, const CMathNode& node,
               QWidget* parent = nullptr);
    SourceOperandEditor* operand1Editor() const { return operand1_; }
    SourceOperandEditor* operand2Editor() const { return operand2_; }
    DestinationOperandEditor* resultEditor() const { return result_; }
    QComboBox* operationChoice() const { return operation_; }
    /// The Operation line: first operand, operator, second operand, "=", result.
    QString operationLine() const;

  protected:
    Refusal fillContents(CNodeBase& edited) override;
    QWidget* controlFor(const EditResult& refusal, const CNodeBase& edited) const override;

  private:
    void updateOperationLine();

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
    ModifyDialog(DialogEnvironment& env, const CContainerNode& container, const CModifyNode& node,
                 QWidget* parent = nullptr);
    SourceOperandEditor* dataEditor() const { return data_; }
    DestinationOperandEditor* destinationEditor() const { return to_; }
    QRadioButton* operationButton(ModifyOperation op) const { return operations_[std::size_t(op)]; }
    QLineEdit* searchEdit() const { return search_; }
    QLineEdit* replaceEdit() const { return replace_; }
    QCheckBox* ignoreCaseBox() const { return ignoreCase_; }

  protected:
    Refusal fillContents(CNodeBase& edited) override;
    QWidget* controlFor(const EditResult& refusal, const CNodeBase& edited) const override;

  private:
    void updateEnabling();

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
    VerifyDialog(DialogEnvironment& env, const CContainerNode& container, const CVerifyNode& node,
                 QWidget* parent = nullptr);
    SourceOperandEditor* sourceEditor() const { return source_; }
    QCheckBox* sortedBox() const { return sorted_; }
    QComboBox* dataTypeChoice() const { return dataType_; }
    QRadioButton* comparisonButton(ComparisonKind k) const { return comparison_[std::size_t(k)]; }
    QLineEdit* constantEdit() const { return constant_; }
    RangeValueEditor* lowEditor() const { return low_; }
    RangeValueEditor* highEditor() const { return high_; }
    QLineEdit* lowEdit() const { return low_->textEdit(); }
    QCheckBox* lowFromRegisterBox() const { return low_->fromRegisterBox(); }
    DeclarationChoice* lowRegisterChoice() const { return low_->registerChoice(); }
    QLineEdit* highEdit() const { return high_->textEdit(); }
    QCheckBox* highFromRegisterBox() const { return high_->fromRegisterBox(); }
    DeclarationChoice* highRegisterChoice() const { return high_->registerChoice(); }
    DeclarationChoice* comparisonRegisterChoice() const { return comparisonRegister_; }
    QCheckBox* ignoreCaseBox() const { return ignoreCase_; }
    QCheckBox* storeIndexBox() const { return storeIndex_; }
    DeclarationChoice* indexRegisterChoice() const { return indexRegister_; }

  protected:
    Refusal fillContents(CNodeBase& edited) override;
    QWidget* controlFor(const EditResult& refusal, const CNodeBase& edited) const override;

  private:
    void updateEnabling();

    SourceOperandEditor* source_ = nullptr;
    QCheckBox* sorted_ = nullptr;
    QComboBox* dataType_ = nullptr;
    std::array<QRadioButton*, 4> comparison_{};
    QLineEdit* constant_ = nullptr;
    RangeValueEditor* low_ = nullptr;
    RangeValueEditor* high_ = nullptr;
    DeclarationChoice* comparisonRegister_ = nullptr;
    QCheckBox* ignoreCase_ = nullptr;
    QCheckBox* storeIndex_ = nullptr;
    DeclarationChoice* indexRegister_ = nullptr;
};

}  // namespace tarvo::ui
