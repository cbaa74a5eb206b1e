// Editors of the operands that Input, Output, Copy, Math, Modify and Verify
// read and write: a register (or one field of it as split by a template), a
// file (or one record of it), a constant.
#pragma once

#include <QWidget>

#include "dialog_environment.h"
#include "refusal.h"
#include "tarvo/model/operands.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace tarvo::ui {

class DeclarationChoice;

/// Refills every declaration list of `dialog`, keeping each selection; after
/// a declaration was created or renamed from one of its pages.
void refillDeclarationLists(QWidget* dialog, const CDocContext& doc);

/// A register, or one field of it: "Register:" with "New Register", "Field
/// of template", "Template:" with "New Template" and "Edit Template", "Field:".
class RegisterRefEditor : public QWidget {
    Q_OBJECT
  public:
    explicit RegisterRefEditor(DialogEnvironment& env, QWidget* parent = nullptr);
    void setValue(const RegisterRef& ref);
    RegisterRef value() const;

    DeclarationChoice* registerChoice() const { return register_; }
    QCheckBox* fieldBox() const { return isField_; }
    DeclarationChoice* templateChoice() const { return template_; }
    QComboBox* fieldChoice() const { return field_; }
    QPushButton* newRegisterButton() const { return newRegister_; }
    QPushButton* newTemplateButton() const { return newTemplate_; }
    QPushButton* editTemplateButton() const { return editTemplate_; }
    /// Adds a row below the editor's own, aligned with them.
    void addRow(QWidget* label, QWidget* field);

  signals:
    void fieldToggled(bool isField);

  private:
    void fillFields(const std::u16string& select);
    void updateEnabling();

    DialogEnvironment& env_;
    DeclarationChoice* register_;
    QPushButton* newRegister_;
    QCheckBox* isField_;
    DeclarationChoice* template_;
    QPushButton* newTemplate_;
    QPushButton* editTemplate_;
    QComboBox* field_;
    QFormLayout* form_;
};

/// A file, or one record of it ("First", "Last", "Index" in a register,
/// "Number"); with `withWriteType`, how data is written into it.
class FileRefEditor : public QWidget {
    Q_OBJECT
  public:
    FileRefEditor(DialogEnvironment& env, bool withWriteType, QWidget* parent = nullptr);
    void setValue(const FileRef& ref);
    FileRef value() const;

    DeclarationChoice* fileChoice() const { return file_; }
    QCheckBox* recordBox() const { return isRecord_; }
    QComboBox* locationChoice() const { return location_; }
    DeclarationChoice* indexRegisterChoice() const { return indexRegister_; }
    QSpinBox* recordNumberBox() const { return number_; }
    QComboBox* writeTypeChoice() const { return writeType_; }
    QPushButton* newFileButton() const { return newFile_; }

  private:
    void updateEnabling();

    DialogEnvironment& env_;
    DeclarationChoice* file_;
    QPushButton* newFile_;
    QCheckBox* isRecord_;
    QComboBox* location_;
    DeclarationChoice* indexRegister_;
    QSpinBox* number_;
    QComboBox* writeType_ = nullptr;
    FileRef shown_;
};

/// What a source operand may be in a given dialog.
enum class SourceForm {
    Any,             // "Constant", "Register", "File"
    WithNoConstant,  // Math: "[ No Constant ]" first, for an empty constant
    NoLiteral,       // Modify's data: "Register", "File"
};

class SourceOperandEditor : public QWidget {
    Q_OBJECT
  public:
    SourceOperandEditor(DialogEnvironment& env, SourceForm form, QWidget* parent = nullptr);
    void setValue(const SourceOperand& op);
    SourceOperand value() const;
    /// A constant holding characters above code 255: message 331.
    Refusal check() const;

    QComboBox* kindChoice() const { return kind_; }
    QLineEdit* constantEdit() const { return constant_; }
    RegisterRefEditor* registerEditor() const { return register_; }
    FileRefEditor* fileEditor() const { return file_; }

  signals:
    void kindChanged();

  private:
    SourceForm form_;
    QComboBox* kind_;
    QStackedWidget* pages_;
    QLineEdit* constant_;
    RegisterRefEditor* register_;
    FileRefEditor* file_;
    SourceOperand shown_;
};

class DestinationOperandEditor : public QWidget {
    Q_OBJECT
  public:
    explicit DestinationOperandEditor(DialogEnvironment& env, QWidget* parent = nullptr);
    void setValue(const DestinationOperand& op);
    DestinationOperand value() const;

    QComboBox* kindChoice() const { return kind_; }
    RegisterRefEditor* registerEditor() const { return register_; }
    QComboBox* registerWriteChoice() const { return registerWrite_; }
    FileRefEditor* fileEditor() const { return file_; }

  signals:
    void kindChanged();

  private:
    QComboBox* kind_;
    QStackedWidget* pages_;
    RegisterRefEditor* register_;
    QComboBox* registerWrite_;
    FileRefEditor* file_;
    DestinationOperand shown_;
};

}  // namespace tarvo::ui
