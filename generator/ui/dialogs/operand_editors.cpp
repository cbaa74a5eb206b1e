// Operand editors: registers, fields of templates, files and records, constants.
#include "operand_editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "declaration_creation.h"
#include "declaration_dialogs.h"
#include "form_widgets.h"
#include "node_dialog.h"
#include "tarvo/common/vocabulary.h"
#include "tarvo/model/declarations.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/model/node_key.h"

namespace tarvo::ui {

namespace {

/// Fills `combo` with the words of `table`, the index of each its code.
void addWords(QComboBox* combo, WordTable table) {
    // The combo row of each word equals its position in the table, so callers cast currentIndex()
    // straight to the enum whose codes the table lists, as FileRefEditor and
    // DestinationOperandEditor do with their location, write type and kind.
    for (std::string_view w : table)
        combo->addItem(QString::fromUtf8(w.data(), qsizetype(w.size())));
}

QPushButton* sideButton(const QString& text) {
    auto* b = new QPushButton(text);
    // Turning off auto-default keeps a focused side button from becoming the dialog's default, so
    // Enter still reaches OK instead of opening a "New ..." dialog.
    b->setAutoDefault(false);
    return b;
}

/// A row of a control and the buttons beside it.
QWidget* withButtons(QWidget* control, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    // Zero margins and a stretch factor of 1 for the control let the row line up with plain form
    // rows, while the buttons keep their natural width.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control, 1);
    for (QPushButton* b : buttons) layout->addWidget(b);
    return row;
}

/// Runs the "Create ..." dialog of a declaration from inside a node dialog;
/// on OK every declaration list of that dialog shows the new one, and
/// `choice` selects it.
void createFromPage(DialogEnvironment& env, NodeType type, DeclarationChoice* choice) {
    // An empty name means the create dialog made nothing, and every list is left as it was.
    const std::u16string made = createDeclaration(env, type, choice->window());
    if (made.empty()) return;
    // All lists in the window are refilled before the selection, so `choice` already holds the new
    // name when select() looks for it; sibling editors on other pages see it too.
    refillDeclarationLists(choice->window(), env.doc);
    choice->select(made);
}

}  // namespace

void refillDeclarationLists(QWidget* dialog, const CDocContext& doc) {
    for (DeclarationChoice* choice : dialog->findChildren<DeclarationChoice*>()) {
        // Blocking signals during the refill keeps a template list's currentIndexChanged from
        // running fillFields({}), which would drop the chosen field.
        const QSignalBlocker block(choice);
        choice->refill(doc);
    }
    // Lists that depend on a declaration's contents follow (template fields).
    for (RegisterRefEditor* editor : dialog->findChildren<RegisterRefEditor*>())
        editor->setValue(editor->value());
}

// ---- RegisterRefEditor ------------------------------------------------------

RegisterRefEditor::RegisterRefEditor(DialogEnvironment& env, QWidget* parent)
    : QWidget(parent), env_(env) {
    register_ = new DeclarationChoice(NodeType::Register);
    newRegister_ = sideButton(tr("New Re&gister..."));
    isField_ = new QCheckBox(tr("Use a &field of the register"));
    template_ = new DeclarationChoice(NodeType::Template);
    newTemplate_ = sideButton(tr("New &Template..."));
    editTemplate_ = sideButton(tr("Edit Temp&late..."));
    field_ = new QComboBox;

    // The layout is kept in form_ so that addRow() can append rows that align with these.
    auto* form = form_ = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(buddyLabel(tr("&Register:"), register_), withButtons(register_, {newRegister_}));
    // An empty label puts the check box in the field column, under the controls.
    form->addRow(QString(), isField_);
    form->addRow(buddyLabel(tr("Te&mplate:"), template_),
                 withButtons(template_, {newTemplate_, editTemplate_}));
    form->addRow(buddyLabel(tr("F&ield:"), field_), field_);

    // Both lists start with no selection; the owning dialog is expected to call setValue() with
    // the operand it edits.
    register_->fill(env.doc, {});
    template_->fill(env.doc, {});
    // fieldToggled lets an owner react to the field choice; DestinationOperandEditor disables its
    // write type with it.
    connect(isField_, &QCheckBox::toggled, this, [this](bool on) {
        updateEnabling();
        emit fieldToggled(on);
    });
    // Picking another template clears the chosen field, since field names belong to one template.
    connect(template_, &QComboBox::currentIndexChanged, this, [this] { fillFields({}); });
    connect(newRegister_, &QPushButton::clicked, this,
            [this] { createFromPage(env_, NodeType::Register, register_); });
    connect(newTemplate_, &QPushButton::clicked, this,
            [this] { createFromPage(env_, NodeType::Template, template_); });
    connect(editTemplate_, &QPushButton::clicked, this, [this] {
        // No selected template gives a null declaration, and the button then does nothing.
        const auto* tmpl = static_cast<const CTemplateDecl*>(
            env_.doc.findDeclaration(NodeType::Template, template_->selectedName()));
        if (tmpl == nullptr) return;
        TemplateDialog dialog(env_, tmpl, window());
        if (dialog.exec() != QDialog::Accepted) return;
        // The field is captured before the refill, because the refill and the selection of the
        // possibly renamed template can rebuild the field list; fillFields(keep.fieldName) then
        // puts the old field back if the template still has it.
        const RegisterRef keep = value();
        refillDeclarationLists(window(), env_.doc);
        template_->select(dialog.resultName());
        fillFields(keep.fieldName);
    });
    // The check box starts unchecked, so this leaves the template and field controls disabled.
    updateEnabling();
}

void RegisterRefEditor::addRow(QWidget* label, QWidget* field) {
    form_->addRow(label, field);
}

void RegisterRefEditor::fillFields(const std::u16string& select) {
    // The list is rebuilt item by item; blocking signals keeps each intermediate current index
    // from being reported.
    const QSignalBlocker block(field_);
    field_->clear();
    // The first entry carries empty data, so choosing it makes value() return an empty field name.
    field_->addItem(toQString(noDeclarationText(NodeType::Field)), QString());
    const auto* tmpl = static_cast<const CTemplateDecl*>(
        env_.doc.findDeclaration(NodeType::Template, template_->selectedName()));
    if (tmpl != nullptr)
        for (const std::u16string& f : tmpl->fields)
            if (field_->findData(toQString(f)) < 0) field_->addItem(toQString(f), toQString(f));
    // A wanted field that the template no longer has is still added, so a stored name is kept
    // rather than silently replaced; for fields {A, B} and select "C" the list is [none, A, B, C]
    // with C current.
    if (!select.empty() && field_->findData(toQString(select)) < 0)
        field_->addItem(toQString(select), toQString(select));
    const int at = field_->findData(toQString(select));
    // A missing or empty selection falls back to row 0, the no-field entry.
    field_->setCurrentIndex(at < 0 ? 0 : at);
}

void RegisterRefEditor::updateEnabling() {
    const bool on = isField_->isChecked();
    // Template, its buttons and the field list matter only for a field of the register.
    for (QWidget* w :
         std::initializer_list<QWidget*>{template_, newTemplate_, editTemplate_, field_})
        w->setEnabled(on);
}

void RegisterRefEditor::setValue(const RegisterRef& ref) {
    register_->fill(env_.doc, ref.registerName);
    isField_->setChecked(ref.isField);
    {
        // Filling the template list must not run fillFields({}) through currentIndexChanged, or
        // the field passed in would be lost before the line below selects it.
        const QSignalBlocker block(template_);
        template_->fill(env_.doc, ref.templateName);
    }
    fillFields(ref.fieldName);
    // setChecked() emits toggled only when the state changes, so enabling is brought up to date
    // explicitly.
    updateEnabling();
}

RegisterRef RegisterRefEditor::value() const {
    RegisterRef ref;
    ref.registerName = register_->selectedName();
    ref.isField = isField_->isChecked();
    // Template and field are read only when the field box is checked; otherwise they stay empty in
    // the result.
    if (ref.isField) {
        ref.templateName = template_->selectedName();
        ref.fieldName = fromQString(field_->currentData().toString());
    }
    return ref;
}

// ---- FileRefEditor ----------------------------------------------------------

FileRefEditor::FileRefEditor(DialogEnvironment& env, bool withWriteType, QWidget* parent)
    : QWidget(parent), env_(env) {
    file_ = new DeclarationChoice(NodeType::File);
    newFile_ = sideButton(tr("New F&ile..."));
    isRecord_ = new QCheckBox(tr("A single &record"));
    location_ = new QComboBox;
    // Rows follow the record location codes, which updateEnabling() and value() rely on when they
    // cast the row.
    addWords(location_, words::recordLocations());
    indexRegister_ = new DeclarationChoice(NodeType::Register);
    number_ = new QSpinBox;
    number_->setRange(0, 99999);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(buddyLabel(tr("&File:"), file_), withButtons(file_, {newFile_}));
    form->addRow(QString(), isRecord_);
    form->addRow(buddyLabel(tr("Record &location:"), location_), location_);
    form->addRow(buddyLabel(tr("Inde&x register:"), indexRegister_), indexRegister_);
    form->addRow(buddyLabel(tr("Record n&umber:"), number_), number_);
    // Without a write type writeType_ stays null, and setValue() and value() skip it.
    if (withWriteType) {
        writeType_ = new QComboBox;
        addWords(writeType_, words::fileWriteNames());
        form->addRow(buddyLabel(tr("&Write type:"), writeType_), writeType_);
    }
    file_->fill(env.doc, {});
    indexRegister_->fill(env.doc, {});
    // Enabling depends on both the record box and the chosen location, so either change recomputes
    // it.
    connect(isRecord_, &QCheckBox::toggled, this, &FileRefEditor::updateEnabling);
    connect(location_, &QComboBox::currentIndexChanged, this, &FileRefEditor::updateEnabling);
    connect(newFile_, &QPushButton::clicked, this,
            [this] { createFromPage(env_, NodeType::File, file_); });
    updateEnabling();
}

void FileRefEditor::updateEnabling() {
    const bool record = isRecord_->isChecked();
    const int where = location_->currentIndex();
    // The index register matters only for the Index location and the record number only for
    // Number; other locations need neither.
    location_->setEnabled(record);
    indexRegister_->setEnabled(record && where == int(RecordLocation::Index));
    number_->setEnabled(record && where == int(RecordLocation::Number));
}

void FileRefEditor::setValue(const FileRef& ref) {
    // The operand is kept whole so value() can hand back parts this editor never shows.
    shown_ = ref;
    file_->fill(env_.doc, ref.fileName);
    isRecord_->setChecked(ref.isRecord);
    // The location code is used as the row, matching the order the table gave the list.
    location_->setCurrentIndex(int(ref.location));
    indexRegister_->fill(env_.doc, ref.indexRegister);
    number_->setValue(ref.recordNumber);
    if (writeType_ != nullptr) writeType_->setCurrentIndex(int(ref.writeType));
    updateEnabling();
}

FileRef FileRefEditor::value() const {
    // Parts this page does not show (the write type of a source) stay as shown.
    FileRef ref = shown_;
    ref.fileName = file_->selectedName();
    ref.isRecord = isRecord_->isChecked();
    ref.location = static_cast<RecordLocation>(location_->currentIndex());
    ref.indexRegister = indexRegister_->selectedName();
    ref.recordNumber = number_->value();
    if (writeType_ != nullptr)
        ref.writeType = static_cast<FileWriteType>(writeType_->currentIndex());
    return ref;
}

// ---- SourceOperandEditor ----------------------------------------------------

namespace {
/// Kind list entries, in list order, by form.
std::vector<std::pair<QString, int>> sourceKinds(SourceForm form) {
    // The second value: a SourceKind, or -1 for "[ No Constant ]".
    std::vector<std::pair<QString, int>> kinds;
    // Only the Math form offers the extra "[ No Constant ]" entry, placed first with code -1.
    if (form == SourceForm::WithNoConstant)
        kinds.push_back({QStringLiteral("[ No Constant ]"), -1});
    for (std::size_t i = 0; i < words::operandSources().size(); ++i) {
        // For Modify's data the Literal kind is left out, so rows no longer equal codes; the code
        // therefore travels as item data rather than as the row.
        if (form == SourceForm::NoLiteral && i == std::size_t(SourceKind::Literal)) continue;
        const std::string_view w = words::operandSources()[i];
        kinds.push_back({QString::fromUtf8(w.data(), qsizetype(w.size())), int(i)});
    }
    return kinds;
}
constexpr int kNoConstant = -1;
}  // namespace

SourceOperandEditor::SourceOperandEditor(DialogEnvironment& env, SourceForm form, QWidget* parent)
    : QWidget(parent), form_(form) {
    kind_ = new QComboBox;
    // Each item stores its SourceKind code (or -1) as data, read back through currentData().
    for (const auto& [text, code] : sourceKinds(form)) kind_->addItem(text, code);
    constant_ = new QLineEdit;
    register_ = new RegisterRefEditor(env);
    file_ = new FileRefEditor(env, false);

    auto* constantPage = new QWidget;
    auto* constantForm = new QFormLayout(constantPage);
    constantForm->setContentsMargins(0, 0, 0, 0);
    constantForm->addRow(buddyLabel(tr("&Value:"), constant_), constant_);
    auto* emptyPage = new QWidget;

    pages_ = new QStackedWidget;
    // The first three pages are ordered by SourceKind code, so a code can be used directly as a
    // page index; the empty page comes last at index 3.
    pages_->addWidget(constantPage);  // SourceKind::Literal
    pages_->addWidget(register_);     // SourceKind::Register
    pages_->addWidget(file_);         // SourceKind::File
    pages_->addWidget(emptyPage);     // [ No Constant ]

    auto* layout = new QVBoxLayout(this);
    auto* kindForm = new QFormLayout;
    kindForm->addRow(buddyLabel(tr("&Source:"), kind_), kind_);
    layout->addLayout(kindForm);
    layout->addWidget(pages_);
    layout->addStretch();
    // The empty page is passed in by capture, because -1 cannot be a page index.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this, emptyPage] {
        const int code = kind_->currentData().toInt();
        if (code == kNoConstant)
            pages_->setCurrentWidget(emptyPage);
        else
            pages_->setCurrentIndex(code);
        emit kindChanged();
    });
    // Starting from a default operand leaves every page filled and the right page shown.
    setValue(SourceOperand{});
}

void SourceOperandEditor::setValue(const SourceOperand& op) {
    shown_ = op;
    int code = int(op.kind);
    // In the Math form an empty constant is shown as "[ No Constant ]" rather than as an empty
    // Constant.
    if (form_ == SourceForm::WithNoConstant && op.kind == SourceKind::Literal && op.literal.empty())
        code = kNoConstant;
    int at = kind_->findData(code);
    // findData() fails for a literal in the NoLiteral form, which then shows row 0, the Register
    // kind.
    if (at < 0) at = 0;  // a literal where none may be: the first kind
    kind_->setCurrentIndex(at);
    constant_->setText(toQString(op.literal));
    register_->setValue(op.reg);
    file_->setValue(op.file);
    // Pages are set here because setCurrentIndex() on the kind list signals only when the row
    // changes; max(0, …) keeps -1 from reaching the stack, and the no-constant entry then gets the
    // empty page.
    pages_->setCurrentIndex(std::max(0, kind_->currentData().toInt()));
    if (kind_->currentData().toInt() == kNoConstant) pages_->setCurrentIndex(3);
}

SourceOperand SourceOperandEditor::value() const {
    // The parts of the kinds not chosen stay as they were.
    SourceOperand op = shown_;
    const int code = kind_->currentData().toInt();
    // "[ No Constant ]" comes back as a Literal with an empty text, the same form setValue() turns
    // into that entry.
    if (code == kNoConstant) {
        op.kind = SourceKind::Literal;
        op.literal.clear();
        return op;
    }
    op.kind = static_cast<SourceKind>(code);
    if (op.kind == SourceKind::Literal) op.literal = fromQString(constant_->text());
    // Only the chosen kind's part is read; the other parts keep what setValue() stored.
    if (op.kind == SourceKind::Register) op.reg = register_->value();
    if (op.kind == SourceKind::File) op.file = file_->value();
    return op;
}

Refusal SourceOperandEditor::check() const {
    // Only a constant that is actually chosen is checked; the no-constant code -1 and register or
    // file sources pass.
    if (kind_->currentData().toInt() == int(SourceKind::Literal) &&
        !isWesternText(fromQString(constant_->text())))
        return Refusal::message(msg::kNonWestern, constant_);
    return noRefusal();
}

// ---- DestinationOperandEditor -----------------------------------------------

DestinationOperandEditor::DestinationOperandEditor(DialogEnvironment& env, QWidget* parent)
    : QWidget(parent) {
    kind_ = new QComboBox;
    // Rows follow the DestinationKind codes, and the pages below are added in the same order.
    addWords(kind_, words::destinationKinds());
    register_ = new RegisterRefEditor(env);
    registerWrite_ = new QComboBox;
    // A whole register is written by Insert, Overwrite or Append; a field of
    // it always by Field, which the field choice sets.
    for (std::size_t i = 0; i < std::size_t(RegisterWriteType::Field); ++i) {
        const std::string_view w = words::registerWriteNames()[i];
        registerWrite_->addItem(QString::fromUtf8(w.data(), qsizetype(w.size())));
    }
    file_ = new FileRefEditor(env, true);

    // The write type joins the register editor's form so it lines up with the register rows.
    register_->addRow(buddyLabel(tr("Write t&ype:"), registerWrite_), registerWrite_);

    pages_ = new QStackedWidget;
    pages_->addWidget(register_);  // DestinationKind::Register
    pages_->addWidget(file_);      // DestinationKind::File

    auto* layout = new QVBoxLayout(this);
    auto* kindForm = new QFormLayout;
    kindForm->addRow(buddyLabel(tr("D&estination:"), kind_), kind_);
    layout->addLayout(kindForm);
    layout->addWidget(pages_);
    layout->addStretch();
    // The row is used as the page index, the two sharing the DestinationKind order.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this](int i) {
        pages_->setCurrentIndex(i);
        emit kindChanged();
    });
    connect(register_, &RegisterRefEditor::fieldToggled, registerWrite_,
            [this](bool isField) { registerWrite_->setEnabled(!isField); });
    setValue(DestinationOperand{});
}

void DestinationOperandEditor::setValue(const DestinationOperand& op) {
    shown_ = op;
    kind_->setCurrentIndex(int(op.kind));
    // The page is set as well, since the kind list does not signal when its row is unchanged.
    pages_->setCurrentIndex(int(op.kind));
    register_->setValue(op.reg);
    // Field has no row in the list; it shows as Overwrite, and value() writes Field back while the
    // field box stays checked.
    registerWrite_->setCurrentIndex(op.registerWrite == RegisterWriteType::Field
                                        ? int(RegisterWriteType::Overwrite)
                                        : int(op.registerWrite));
    // Set directly because fieldToggled fires only when the check box actually changes.
    registerWrite_->setEnabled(!op.reg.isField);
    file_->setValue(op.file);
}

DestinationOperand DestinationOperandEditor::value() const {
    DestinationOperand op = shown_;
    op.kind = static_cast<DestinationKind>(kind_->currentIndex());
    if (op.kind == DestinationKind::Register) {
        op.reg = register_->value();
        // Example: a register field gives Field whatever the list shows; a whole register with row
        // 2 selected gives the write type whose code is 2.
        op.registerWrite = op.reg.isField
                               ? RegisterWriteType::Field
                               : static_cast<RegisterWriteType>(registerWrite_->currentIndex());
    } else {
        // The register parts of a file destination keep their shown values, and the file parts of
        // a register destination likewise.
        op.file = file_->value();
    }
    return op;
}

}  // namespace tarvo::ui
