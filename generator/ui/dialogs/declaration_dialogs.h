// The property dialogs of declarations: Field, File, Register and Template.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "property_dialog.h"
#include "tarvo/model/declarations.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvo::ui {

/// What the Field dialog shows and takes.
struct FieldValues {
    std::u16string name;
    FieldKind kind = FieldKind::Fixed;
    int length = 1;
    /// The typed delimiter: empty keeps the stored one.
    std::u16string delimiter;
};

class FieldDialog : public PropertyDialog {
    Q_OBJECT
  public:
    /// Edits `field`, or creates a new field when it is null.
    FieldDialog(DialogEnvironment& env, const CFieldDecl* field, QWidget* parent = nullptr);

    void showValues(const FieldValues& values);
    FieldValues values() const;

    QLineEdit* nameEdit() const { return name_; }
    QCheckBox* variableBox() const { return variable_; }
    QLineEdit* lengthEdit() const { return length_; }
    QLineEdit* delimiterEdit() const { return delimiter_; }

  protected:
    Refusal commit() override;

  private:
    void updateEnabling();

    const CFieldDecl* field_;
    QLineEdit* name_;
    QCheckBox* variable_;
    QLineEdit* length_;
    QLineEdit* delimiter_;
};

/// The File and Register dialogs: a name (and a register's fixed size).
class SimpleDeclarationDialog : public PropertyDialog {
    Q_OBJECT
  public:
    /// `type` is File or Register; `decl` null creates one.
    SimpleDeclarationDialog(DialogEnvironment& env, NodeType type, const CNodeBase* decl,
                            QWidget* parent = nullptr);
    QLineEdit* nameEdit() const { return name_; }

  protected:
    Refusal commit() override;

  private:
    NodeType type_;
    const CNodeBase* decl_;
    QLineEdit* name_;
};

struct TemplateValues {
    std::u16string name;
    std::vector<std::u16string> fields;
};

class TemplateDialog : public PropertyDialog {
    Q_OBJECT
  public:
    /// Edits `tmpl`, or creates a new template when it is null.
    TemplateDialog(DialogEnvironment& env, const CTemplateDecl* tmpl, QWidget* parent = nullptr);

    void showValues(const TemplateValues& values);
    TemplateValues values() const;

    QLineEdit* nameEdit() const { return name_; }
    QListWidget* availableList() const { return available_; }
    QListWidget* templateList() const { return chosen_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    QPushButton* newFieldButton() const { return newField_; }
    QPushButton* editFieldButton() const { return editField_; }

    /// Open the field dialog (modal) for a new field, or for the field
    /// selected in "Available Fields" (else in "Template Fields").
    void newField();
    void editField();

  protected:
    Refusal commit() override;

  private:
    void fillAvailable(const std::u16string& select = {});
    void addSelected();
    void removeSelected();
    void moveSelected(int step);
    void updateButtons();
    bool runFieldDialog(const CFieldDecl* field, std::u16string& name);

    const CTemplateDecl* tmpl_;
    bool locked_;
    QLineEdit* name_;
    QListWidget* available_;
    QListWidget* chosen_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* newField_;
    QPushButton* editField_;
};

}  // namespace tarvo::ui
