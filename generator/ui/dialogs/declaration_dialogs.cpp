// The declaration dialogs. Each one's calls into the model sit in its commit().
#include "declaration_dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "form_widgets.h"
#include "node_dialog.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/model/model_texts.h"
#include "tarvo/model/node_key.h"

namespace tarvo::ui {

namespace {

/// Digits the length field takes: enough for any length a record holds,
/// few enough that the number always fits.
constexpr int kMaxLengthDigits = 9;

// A null declaration counts as not default, which lets the "Create ..." path go through the same
// checks.
bool isDefault(const CNodeBase* decl) {
    return decl != nullptr && decl->isMarkedDefault();
}

}  // namespace

// ---- Field ------------------------------------------------------------------

FieldDialog::FieldDialog(DialogEnvironment& env, const CFieldDecl* field, QWidget* parent)
    : PropertyDialog(env, toQString(declarationDialogTitle(NodeType::Field, field)), parent),
      field_(field) {
    name_ = makeNameEdit(NodeType::Field);
    variable_ = new QCheckBox(tr("&Variable Length"));
    length_ = new QLineEdit;
    length_->setMaxLength(kMaxLengthDigits);
    // Only digits are accepted, but an empty text is allowed, and toInt turns it into length 0.
    length_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), length_));
    delimiter_ = new QLineEdit;
    delimiter_->setMaxLength(1);
    // Both fields are sized for ten digits plus 16 pixels, whatever their own limits.
    const int narrow = fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16;
    length_->setMaximumWidth(narrow);
    delimiter_->setMaximumWidth(narrow);

    auto* form = new QFormLayout;
    form->addRow(buddyLabel(tr("&Name:"), name_), name_);
    form->addRow(QString(), variable_);
    form->addRow(buddyLabel(tr("&Length:"), length_), length_);
    form->addRow(buddyLabel(tr("&Delimiter:"), delimiter_), delimiter_);
    body()->addLayout(form);
    connect(variable_, &QCheckBox::toggled, this, &FieldDialog::updateEnabling);

    // A new field shows an empty name, the kind and length defaulted in FieldValues, and a comma
    // as delimiter.
    FieldValues shown;
    shown.name = field != nullptr ? field->name() : std::u16string();
    if (field != nullptr) {
        shown.kind = field->kind;
        shown.length = field->length;
        shown.delimiter = std::u16string(1, field->delimiter);
    } else {
        shown.delimiter = std::u16string(1, u',');
    }
    showValues(shown);
}

void FieldDialog::showValues(const FieldValues& v) {
    name_->setText(toQString(v.name));
    variable_->setChecked(v.kind == FieldKind::Variable);
    length_->setText(QString::number(v.length));
    delimiter_->setText(toQString(v.delimiter));
    // The enabling is recomputed because setChecked emits `toggled` only when the state actually
    // changes.
    updateEnabling();
}

FieldValues FieldDialog::values() const {
    FieldValues v;
    v.name = fromQString(name_->text());
    // The checkbox alone picks the kind; an unticked box is always Fixed.
    v.kind = variable_->isChecked() ? FieldKind::Variable : FieldKind::Fixed;
    v.length = length_->text().toInt();
    v.delimiter = fromQString(delimiter_->text());
    return v;
}

void FieldDialog::updateEnabling() {
    // A fixed field uses only the length and a variable one only the delimiter; the other stays
    // greyed, but values() still reads both.
    length_->setEnabled(!variable_->isChecked());
    delimiter_->setEnabled(variable_->isChecked());
}

Refusal FieldDialog::commit() {
    const FieldValues v = values();
    // A non-Western delimiter is refused before the model is touched, and the focus goes to the
    // delimiter.
    if (!isWesternText(v.delimiter)) return Refusal::message(msg::kNonWestern, delimiter_);

    std::unique_ptr<CNodeBase> contents =
        field_ != nullptr ? field_->clone() : std::make_unique<CFieldDecl>(v.name);
    auto& field = static_cast<CFieldDecl&>(*contents);
    field.setName(v.name);
    field.length = v.length;
    // Only a one-character delimiter is stored; an empty one leaves the clone's or the new field's
    // own delimiter.
    if (v.delimiter.size() == 1) field.setDelimiter(v.delimiter[0]);
    field.kind = v.kind;
    // `field` refers into `contents`, and is used only before `contents` is moved into
    // addDeclaration.
    const EditResult result = field_ != nullptr ? env_.editor.editDeclaration(*field_, field)
                                                : env_.editor.addDeclaration(std::move(contents));
    if (!result.ok())
        return Refusal::fromEdit(result, result.field == EditField::Delimiter ? delimiter_ : name_);
    // The name is recorded only after the model accepts the edit; callers read it through
    // resultName().
    resultName_ = v.name;
    return noRefusal();
}

// ---- File and Register ------------------------------------------------------

SimpleDeclarationDialog::SimpleDeclarationDialog(DialogEnvironment& env, NodeType type,
                                                 const CNodeBase* decl, QWidget* parent)
    : PropertyDialog(env, toQString(declarationDialogTitle(type, decl)), parent),
      type_(type),
      decl_(decl) {
    name_ = makeNameEdit(type);
    // About 28 average characters wide, so long names fit.
    name_->setMinimumWidth(fontMetrics().averageCharWidth() * 28);
    auto* nameLabel = buddyLabel(tr("&Name:"), name_);
    auto* form = new QFormLayout;
    form->addRow(nameLabel, name_);
    if (type == NodeType::Register) {
        // A register's size is shown but not editable: the declaration's own size, or
        // kRegisterSize for a new register.
        const int size =
            decl != nullptr ? static_cast<const CRegisterDecl*>(decl)->size : kRegisterSize;
        form->addRow(tr("Size:"), new QLabel(QString::number(size)));
    }
    body()->addLayout(form);
    if (decl != nullptr) name_->setText(toQString(decl->name()));
    // A default declaration can't be renamed or cancelled; its dialog can only be confirmed.
    if (isDefault(decl)) {
        nameLabel->setEnabled(false);
        name_->setEnabled(false);
        setCancelAllowed(false);
    }
}

Refusal SimpleDeclarationDialog::commit() {
    // A default declaration is never edited; commit just reports its name.
    if (isDefault(decl_)) {
        resultName_ = decl_->name();
        return noRefusal();
    }
    const std::u16string name = fromQString(name_->text());
    EditResult result;
    if (decl_ == nullptr) {
        std::unique_ptr<CNodeBase> made;
        // Creation builds a File or a Register from `type_`; any other type passed to this dialog
        // becomes a Register.
        if (type_ == NodeType::File)
            made = std::make_unique<CFileDecl>(name);
        else
            made = std::make_unique<CRegisterDecl>(name);
        result = env_.editor.addDeclaration(std::move(made));
    } else {
        // Renaming goes through a clone, so the model compares old and new contents itself.
        std::unique_ptr<CNodeBase> contents = decl_->clone();
        contents->setName(name);
        result = env_.editor.editDeclaration(*decl_, *contents);
    }
    if (!result.ok()) return Refusal::fromEdit(result, name_);
    resultName_ = name;
    return noRefusal();
}

// ---- Template ---------------------------------------------------------------

TemplateDialog::TemplateDialog(DialogEnvironment& env, const CTemplateDecl* tmpl, QWidget* parent)
    : PropertyDialog(env, toQString(declarationDialogTitle(NodeType::Template, tmpl)), parent),
      tmpl_(tmpl),
      locked_(isDefault(tmpl)) {
    name_ = makeNameEdit(NodeType::Template);
    auto* nameLabel = buddyLabel(tr("&Name:"), name_);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    body()->addLayout(nameRow);

    available_ = new QListWidget;
    chosen_ = new QListWidget;
    for (QListWidget* list : {available_, chosen_}) {
        list->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
        list->setMinimumHeight(fontMetrics().lineSpacing() * 9);
    }
    add_ = new QPushButton(tr("&Add >>"));
    remove_ = new QPushButton(tr("<< &Remove"));
    up_ = new QPushButton(tr("&Up"));
    down_ = new QPushButton(tr("Do&wn"));
    newField_ = new QPushButton(tr("New &Field..."));
    editField_ = new QPushButton(tr("&Edit Field..."));
    // These buttons are kept from becoming the dialog's default, so Enter doesn't press one of
    // them.
    for (QPushButton* b : {add_, remove_, up_, down_, newField_, editField_})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(buddyLabel(tr("A&vailable Fields:"), available_), 0, 0);
    grid->addWidget(buddyLabel(tr("&Template Fields:"), chosen_), 0, 2);
    grid->addWidget(available_, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addSpacing(12);
    middle->addWidget(up_);
    middle->addWidget(down_);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addWidget(chosen_, 1, 2);
    auto* fieldButtons = new QHBoxLayout;
    fieldButtons->addWidget(newField_);
    fieldButtons->addWidget(editField_);
    fieldButtons->addStretch();
    grid->addLayout(fieldButtons, 2, 0);
    body()->addLayout(grid);

    connect(add_, &QPushButton::clicked, this, &TemplateDialog::addSelected);
    connect(available_, &QListWidget::itemDoubleClicked, this, &TemplateDialog::addSelected);
    connect(remove_, &QPushButton::clicked, this, &TemplateDialog::removeSelected);
    connect(up_, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveSelected(+1); });
    connect(newField_, &QPushButton::clicked, this, &TemplateDialog::newField);
    connect(editField_, &QPushButton::clicked, this, &TemplateDialog::editField);
    connect(available_, &QListWidget::currentRowChanged, this, &TemplateDialog::updateButtons);
    connect(chosen_, &QListWidget::currentRowChanged, this, &TemplateDialog::updateButtons);

    // The available list is filled before showValues, whose updateButtons reads its current item.
    fillAvailable();
    TemplateValues shown;
    // A new template starts with an empty name and no fields.
    if (tmpl != nullptr) shown = {tmpl->name(), tmpl->fields};
    showValues(shown);

    if (locked_) {
        nameLabel->setEnabled(false);
        name_->setEnabled(false);
        setCancelAllowed(false);
        // A default template's dialog is read-only: every list and button is disabled, and the
        // edit slots return early.
        for (QWidget* w : std::initializer_list<QWidget*>{available_, chosen_, add_, remove_, up_,
                                                          down_, newField_, editField_})
            w->setEnabled(false);
    }
}

void TemplateDialog::showValues(const TemplateValues& v) {
    name_->setText(toQString(v.name));
    chosen_->clear();
    for (const std::u16string& f : v.fields) chosen_->addItem(toQString(f));
    updateButtons();
}

TemplateValues TemplateDialog::values() const {
    TemplateValues v;
    v.name = fromQString(name_->text());
    for (int i = 0; i < chosen_->count(); ++i)
        v.fields.push_back(fromQString(chosen_->item(i)->text()));
    return v;
}

void TemplateDialog::fillAvailable(const std::u16string& select) {
    // With no name given, the current selection is kept by its text; the list is rebuilt from the
    // document's fields and selects the match, or row 0 when there is none (no current item if the
    // list is empty).
    const QString keep = select.empty() && available_->currentItem() != nullptr
                             ? available_->currentItem()->text()
                             : toQString(select);
    available_->clear();
    for (const auto& [name, field] : env_.doc.fields()) available_->addItem(toQString(name));
    const auto found = available_->findItems(keep, Qt::MatchExactly);
    available_->setCurrentRow(found.isEmpty() ? 0 : available_->row(found.front()));
}

void TemplateDialog::updateButtons() {
    if (locked_) return;
    const int row = chosen_->currentRow();
    // Edit Field needs a current item in either list, since editField looks in both.
    add_->setEnabled(available_->currentItem() != nullptr);
    editField_->setEnabled(available_->currentItem() != nullptr ||
                           chosen_->currentItem() != nullptr);
    remove_->setEnabled(row >= 0);
    // Up needs a row above and Down a row below: with three fields and row 2 current, Up is
    // enabled and Down is not.
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row + 1 < chosen_->count());
}

void TemplateDialog::addSelected() {
    if (locked_ || available_->currentItem() == nullptr) return;
    // A field may stand in a template more than once ("Separator").
    const int at = chosen_->currentRow() + 1;
    chosen_->insertItem(at, available_->currentItem()->text());
    chosen_->setCurrentRow(at);
    updateButtons();
}

void TemplateDialog::removeSelected() {
    const int row = chosen_->currentRow();
    if (locked_ || row < 0) return;
    delete chosen_->takeItem(row);
    // The selection stays on the same row, or moves to the new last row; an emptied list gives row
    // -1 and no selection.
    chosen_->setCurrentRow(std::min(row, chosen_->count() - 1));
    updateButtons();
}

void TemplateDialog::moveSelected(int step) {
    const int row = chosen_->currentRow();
    const int to = row + step;
    // A move past either end is ignored, e.g. row 0 with step -1 gives -1 and changes nothing.
    if (locked_ || row < 0 || to < 0 || to >= chosen_->count()) return;
    QListWidgetItem* item = chosen_->takeItem(row);
    chosen_->insertItem(to, item);
    chosen_->setCurrentRow(to);
    updateButtons();
}

// A nested modal FieldDialog; `name` is set only when the user accepts, and then holds the name
// that dialog committed.
bool TemplateDialog::runFieldDialog(const CFieldDecl* field, std::u16string& name) {
    FieldDialog dialog(env_, field, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.resultName();
    return true;
}

void TemplateDialog::newField() {
    if (locked_) return;
    std::u16string created;
    // The refreshed list selects the new field; after a cancel the list is left as it was.
    if (runFieldDialog(nullptr, created)) fillAvailable(created);
    updateButtons();
}

void TemplateDialog::editField() {
    if (locked_) return;
    // The available list's current item is preferred over the template list's.
    QListWidgetItem* item = available_->currentItem();
    if (item == nullptr) item = chosen_->currentItem();
    if (item == nullptr) return;
    const std::u16string oldName = fromQString(item->text());
    const auto* field =
        static_cast<const CFieldDecl*>(env_.doc.findDeclaration(NodeType::Field, oldName));
    // A name no longer found among the document's fields is silently skipped.
    if (field == nullptr) return;
    std::u16string newName;
    if (!runFieldDialog(field, newName)) return;
    // A renamed field keeps its places in the list being edited.
    for (int i = 0; i < chosen_->count(); ++i)
        if (chosen_->item(i)->text() == toQString(oldName))
            chosen_->item(i)->setText(toQString(newName));
    // The available list is rebuilt so it shows the new name, with that field selected.
    fillAvailable(newName);
    updateButtons();
}

Refusal TemplateDialog::commit() {
    if (locked_) {
        // A locked template is never edited; commit only reports its name.
        resultName_ = tmpl_->name();
        return noRefusal();
    }
    const TemplateValues v = values();
    std::unique_ptr<CNodeBase> contents =
        tmpl_ != nullptr ? tmpl_->clone() : std::make_unique<CTemplateDecl>(v.name);
    auto& tmpl = static_cast<CTemplateDecl&>(*contents);
    tmpl.setName(v.name);
    // Fields are stored in list order, duplicates included.
    tmpl.fields = v.fields;
    const EditResult result = tmpl_ != nullptr ? env_.editor.editDeclaration(*tmpl_, tmpl)
                                               : env_.editor.addDeclaration(std::move(contents));
    if (!result.ok())
        return Refusal::fromEdit(
            result, result.field == EditField::Fields ? static_cast<QWidget*>(chosen_) : name_);
    resultName_ = v.name;
    return noRefusal();
}

}  // namespace tarvo::ui
