// Copy, Math, Modify and Verify dialogs. Each one's calls into the model sit
// in its commit().
#include "data_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "form_widgets.h"
#include "operand_editors.h"
#include "tarvo/common/vocabulary.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/model/node_key.h"

namespace tarvo::ui {

namespace {

// Reads the vocabulary entry `code` of `table` as UTF-8, passing the length explicitly so the view
// needs no terminating zero.
QString word(WordTable table, std::size_t code) {
    const std::string_view w = wordAt(table, code);
    return QString::fromUtf8(w.data(), qsizetype(w.size()));
}

// The window title of a data node's dialog: the node type's name followed by " Properties".
QString propertiesTitle(NodeType type) {
    return QStringLiteral("%1 Properties").arg(toQString(typeName(type)));
}

// A field reference reads "register.field" (register "R1" with field "F" gives "R1.F"); otherwise
// the register name stands alone.
QString describe(const RegisterRef& ref) {
    return ref.isField
               ? QStringLiteral("%1.%2").arg(toQString(ref.registerName), toQString(ref.fieldName))
               : toQString(ref.registerName);
}

/// A short text for an operand in the Math dialog's Operation line.
QString describe(const SourceOperand& op) {
    // An empty literal shows the "[ No Constant ]" placeholder, and any other literal is shown in
    // double quotes so it can't be mistaken for a register or file name; the empty string after
    // the switch covers a kind outside the three enumerators.
    switch (op.kind) {
        case SourceKind::Literal:
            return op.literal.empty() ? QStringLiteral("[ No Constant ]")
                                      : QStringLiteral("\"%1\"").arg(toQString(op.literal));
        case SourceKind::Register:
            return describe(op.reg);
        case SourceKind::File:
            return toQString(op.file.fileName);
    }
    return {};
}

// Any kind other than File is described as a register reference.
QString describe(const DestinationOperand& op) {
    return op.kind == DestinationKind::File ? toQString(op.file.fileName) : describe(op.reg);
}

/// The typed text while `edit` is in use; a greyed field keeps `stored`.
std::u16string textInUse(const QLineEdit* edit, const std::u16string& stored) {
    // Only the enabled state is tested; whatever a disabled field still displays is ignored.
    return edit->isEnabled() ? fromQString(edit->text()) : stored;
}

// The length cap is set after the text, so a preset text longer than `maxLength` is cut to the
// limit by QLineEdit.
QLineEdit* valueEdit(std::size_t maxLength, const std::u16string& text) {
    auto* edit = new QLineEdit(toQString(text));
    edit->setMaxLength(int(maxLength));
    return edit;
}

}  // namespace

// ---- DataNodeDialog ---------------------------------------------------------

RangeValueEditor::RangeValueEditor(DialogEnvironment& env, const QString& label,
                                   const RangeValue& value, QWidget* parent)
    : QWidget(parent) {
    text_ = valueEdit(kMaxVerifyValueLength, value.text);
    // The accessible name drops the mnemonic and colon from the label, so "Lo&w:" becomes "Low
    // value".
    text_->setAccessibleName(QString(label).remove(u'&').remove(u':') + tr(" value"));
    fromRegister_ = new QCheckBox(tr("Get From Register"));
    fromRegister_->setChecked(value.fromRegister);
    register_ = new DeclarationChoice(NodeType::Register);
    // The register list is built from the document's declarations, with the stored register name
    // passed in.
    register_->fill(env.doc, value.registerName);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(buddyLabel(label, text_), 0, 0);
    grid->addWidget(text_, 0, 1);
    grid->addWidget(fromRegister_, 1, 0);
    grid->addWidget(register_, 1, 1);
    grid->setColumnStretch(1, 1);
    // Ticking "Get From Register" swaps which of the text and the register choice is active; the
    // direct call sets the starting state, with `inUse_` still true.
    connect(fromRegister_, &QCheckBox::toggled, this, &RangeValueEditor::updateEnabling);
    updateEnabling();
}

// Called by the Verify dialog whenever its comparison kind changes; the flag is kept so later
// checkbox toggles still respect it.
void RangeValueEditor::setInUse(bool inUse) {
    inUse_ = inUse;
    updateEnabling();
}

// Not in use greys all three controls; in use with the box ticked enables only the register
// choice, and unticked only the text.
void RangeValueEditor::updateEnabling() {
    fromRegister_->setEnabled(inUse_);
    text_->setEnabled(inUse_ && !fromRegister_->isChecked());
    register_->setEnabled(inUse_ && fromRegister_->isChecked());
}

// The flag and register name are always read from the controls; only the text falls back to
// `stored` while greyed.
RangeValue RangeValueEditor::value(const RangeValue& stored) const {
    return {fromRegister_->isChecked(), textInUse(text_, stored.text), register_->selectedName()};
}

DataNodeDialog::DataNodeDialog(DialogEnvironment& env, const CContainerNode& container,
                               const CNodeBase& node, const QString& title, QWidget* parent)
    : NodeDialog(env, container, node, title, parent) {
    // The name form goes first. The tab widget is created here but reaches the body only in
    // addNextTab, so anything a subclass adds to the body before that call appears above the tabs.
    body()->addLayout(makeNameForm());
    tabs_ = new QTabWidget;
}

SourceOperandEditor* DataNodeDialog::addSourceTab(const QString& title, SourceForm form,
                                                  const SourceOperand& value) {
    // The page is filled from `value` before it is added, so it opens showing the node's operand.
    auto* editor = new SourceOperandEditor(env_, form);
    editor->setValue(value);
    tabs_->addTab(editor, title);
    return editor;
}

DestinationOperandEditor* DataNodeDialog::addDestinationTab(const QString& title,
                                                            const DestinationOperand& value) {
    auto* editor = new DestinationOperandEditor(env_);
    editor->setValue(value);
    tabs_->addTab(editor, title);
    return editor;
}

// Adds the tab widget to the body, so it must be called once, after every other page has been
// added. With a null `error`, `error_` stays null.
void DataNodeDialog::addNextTab(const QString& title, const NodeLink& next, const NodeLink* error) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    next_ = new NodeChoice;
    // The choices list the nodes of `container_`, with the node's current link passed in.
    next_->fill(container_, next);
    form->addRow(buddyLabel(tr("Nex&t Node:"), next_), next_);
    if (error != nullptr) {
        error_ = new NodeChoice;
        error_->fill(container_, *error);
        form->addRow(buddyLabel(tr("On &Error:"), error_), error_);
    }
    tabs_->addTab(page, title);
    body()->addWidget(tabs_);
}

// The error link is written only when the caller passes one and the dialog built an error choice;
// a null `error_` leaves `*error` untouched.
void DataNodeDialog::storeNext(NodeLink& next, NodeLink* error) const {
    storeLink(next, *next_);
    if (error != nullptr && error_ != nullptr) storeLink(*error, *error_);
}

// ---- Copy -------------------------------------------------------------------

CopyDialog::CopyDialog(DialogEnvironment& env, const CContainerNode& container,
                       const CCopyNode& node, QWidget* parent)
    : DataNodeDialog(env, container, node, propertiesTitle(NodeType::Copy), parent) {
    // The Copy source accepts the Any form, unlike Math's operands and Modify's data.
    from_ = addSourceTab(tr("Copy From"), SourceForm::Any, node.source);
    to_ = addDestinationTab(tr("Copy To"), node.destination);
    addNextTab(tr("Next Nodes"), node.next, &node.error);
}

// Writes every page into the edited copy without checking anything here, so it always answers no
// refusal.
Refusal CopyDialog::fillContents(CNodeBase& edited) {
    auto& copy = static_cast<CCopyNode&>(edited);
    copy.source = from_->value();
    copy.destination = to_->value();
    storeNext(copy.next, &copy.error);
    return noRefusal();
}

// Maps a refusal message to the control that gets the focus; unhandled messages go to the base
// dialog.
QWidget* CopyDialog::controlFor(const EditResult& refusal, const CNodeBase& edited) const {
    switch (refusal.messageId) {
        case msg::kNonWestern:
            return from_->constantEdit();
        case msg::kCopyMultipleToSingle:
            // The source is a whole file: one record of it may be copied.
            return from_->fileEditor()->recordBox();
        case msg::kCopyFileToItself:
            // A file copied onto itself is blamed on the destination's file choice rather than the
            // source.
            return to_->fileEditor()->fileChoice();
        default:
            return DataNodeDialog::controlFor(refusal, edited);
    }
}

// ---- Math -------------------------------------------------------------------

MathDialog::MathDialog(DialogEnvironment& env, const CContainerNode& container,
                       const CMathNode& node, QWidget* parent)
    : DataNodeDialog(env, container, node, propertiesTitle(NodeType::Math), parent) {
    // Both operands use the WithNoConstant form, whose empty literal is the "[ No Constant ]" case
    // in describe().
    operand1_ = addSourceTab(tr("Operand1"), SourceForm::WithNoConstant, node.operand1);
    operand2_ = addSourceTab(tr("Operand2"), SourceForm::WithNoConstant, node.operand2);
    result_ = addDestinationTab(tr("Result"), node.result);
    operation_ = new QComboBox;
    // Items are added in vocabulary order, so a combo index equals the MathOperation value; the
    // current index set below and the cast in fillContents both rely on this.
    for (std::size_t i = 0; i < words::mathOperationSymbols().size(); ++i)
        operation_->addItem(word(words::mathOperationSymbols(), i));
    operation_->setCurrentIndex(int(node.operation));

    // The Operation line: operand, operator, operand, "=", result.
    auto* line = new QGroupBox(tr("Operation"));
    auto* lineLayout = new QHBoxLayout(line);
    operand1Text_ = new QLabel;
    operand2Text_ = new QLabel;
    resultText_ = new QLabel;
    lineLayout->addWidget(operand1Text_);
    lineLayout->addWidget(operation_);
    lineLayout->addWidget(operand2Text_);
    lineLayout->addWidget(new QLabel(QStringLiteral("=")));
    lineLayout->addWidget(resultText_);
    lineLayout->addStretch();
    operation_->setAccessibleName(tr("Operator"));
    body()->addWidget(line);

    // Added after the Operation group, so the group sits above the tabs.
    addNextTab(tr("Next Nodes"), node.next, &node.error);
    updateOperationLine();
    // The line follows the pages whenever the user comes back to it.
    connect(tabs_, &QTabWidget::currentChanged, this, &MathDialog::updateOperationLine);
    for (SourceOperandEditor* e : {operand1_, operand2_})
        connect(e, &SourceOperandEditor::kindChanged, this, &MathDialog::updateOperationLine);
    connect(result_, &DestinationOperandEditor::kindChanged, this,
            &MathDialog::updateOperationLine);
}

// Each label is rebuilt from the editors' present values, not from the node.
void MathDialog::updateOperationLine() {
    operand1Text_->setText(describe(operand1_->value()));
    operand2Text_->setText(describe(operand2_->value()));
    resultText_->setText(describe(result_->value()));
}

// Joins the labels and the current operator with single spaces, e.g. operand "5", register R1 and
// register R2 give "\"5\" <operator> R1 = R2".
QString MathDialog::operationLine() const {
    return QStringLiteral("%1 %2 %3 = %4")
        .arg(operand1Text_->text(), operation_->currentText(), operand2Text_->text(),
             resultText_->text());
}

Refusal MathDialog::fillContents(CNodeBase& edited) {
    auto& math = static_cast<CMathNode&>(edited);
    math.operand1 = operand1_->value();
    // Reverses the index-to-enum correspondence set up when the combo was filled.
    math.operation = static_cast<MathOperation>(operation_->currentIndex());
    math.operand2 = operand2_->value();
    math.result = result_->value();
    storeNext(math.next, &math.error);
    return noRefusal();
}

QWidget* MathDialog::controlFor(const EditResult& refusal, const CNodeBase& edited) const {
    // Only a Source refusal is resolved here, from the edited copy that fillContents has just
    // written.
    if (refusal.field != EditField::Source) return DataNodeDialog::controlFor(refusal, edited);
    const auto& math = static_cast<const CMathNode&>(edited);
    // The first operand is blamed only if it is a literal with non-Western text; in every other
    // case the second is. Example: operand1 a register and operand2 a non-Western literal blames
    // operand2.
    const bool first =
        math.operand1.kind == SourceKind::Literal && !isWesternText(math.operand1.literal);
    return (first ? operand1_ : operand2_)->constantEdit();
}

// ---- Modify -----------------------------------------------------------------

ModifyDialog::ModifyDialog(DialogEnvironment& env, const CContainerNode& container,
                           const CModifyNode& node, QWidget* parent)
    : DataNodeDialog(env, container, node, propertiesTitle(NodeType::Modify), parent) {
    // The data to modify can't be a literal: NoLiteral form.
    data_ = addSourceTab(tr("Data To Modify"), SourceForm::NoLiteral, node.data);

    auto* typePage = new QWidget;
    auto* typeLayout = new QVBoxLayout(typePage);
    // Six labels in ModifyOperation order, one per element of `operations_`; the loop index
    // becomes both the button id and the enum value.
    static const char* const kLabels[] = {"To &upper case", "To &lower case", "&Search/Replace",
                                          "Re&verse",       "D&elete",        "Clear &Bit 8"};
    // The group makes the six buttons exclusive; the dialog owns it as parent.
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < operations_.size(); ++i) {
        operations_[i] = new QRadioButton(tr(kLabels[i]));
        group->addButton(operations_[i], int(i));
        typeLayout->addWidget(operations_[i]);
        connect(operations_[i], &QRadioButton::toggled, this, &ModifyDialog::updateEnabling);
    }
    auto* replaceBox = new QGroupBox(tr("Search/Replace"));
    auto* replaceForm = new QFormLayout(replaceBox);
    // Search and replace texts share the Modify length limit.
    search_ = valueEdit(kMaxModifyTextLength, node.searchText);
    replace_ = valueEdit(kMaxModifyTextLength, node.replaceText);
    ignoreCase_ = new QCheckBox(tr("I&gnore case"));
    ignoreCase_->setChecked(node.replaceIgnoresCase);
    replaceForm->addRow(buddyLabel(tr("Search &For:"), search_), search_);
    replaceForm->addRow(buddyLabel(tr("Replace &With:"), replace_), replace_);
    replaceForm->addRow(QString(), ignoreCase_);
    typeLayout->addWidget(replaceBox);
    typeLayout->addStretch();
    tabs_->addTab(typePage, tr("Modification Type"));
    // Where the modified text goes: a page of its own keeps the dialog narrow.
    to_ = addDestinationTab(tr("Store Result In"), node.destination);
    // Modify has no error path, so `error_` stays null.
    addNextTab(tr("Next Node"), node.next, nullptr);
    // Checking the stored operation's button emits `toggled`; the explicit updateEnabling then
    // sets the greying for this starting state.
    operations_[std::size_t(node.operation)]->setChecked(true);
    updateEnabling();
}

void ModifyDialog::updateEnabling() {
    // Only Search/Replace enables the search text, replace text and case option.
    const bool replacing = operations_[std::size_t(ModifyOperation::SearchReplace)]->isChecked();
    search_->setEnabled(replacing);
    replace_->setEnabled(replacing);
    ignoreCase_->setEnabled(replacing);
}

Refusal ModifyDialog::fillContents(CNodeBase& edited) {
    auto& modify = static_cast<CModifyNode&>(edited);
    modify.data = data_->value();
    // The button group makes at most one button checked; if none is, the copy keeps its previous
    // operation.
    for (std::size_t i = 0; i < operations_.size(); ++i)
        if (operations_[i]->isChecked()) modify.operation = static_cast<ModifyOperation>(i);
    // Greyed search and replace fields keep the stored texts, so switching away from
    // Search/Replace doesn't erase them.
    modify.searchText = textInUse(search_, modify.searchText);
    modify.replaceText = textInUse(replace_, modify.replaceText);
    // The case option is read even while greyed.
    modify.replaceIgnoresCase = ignoreCase_->isChecked();
    modify.destination = to_->value();
    storeNext(modify.next, nullptr);
    return noRefusal();
}

QWidget* ModifyDialog::controlFor(const EditResult& refusal, const CNodeBase& edited) const {
    if (refusal.field != EditField::Text) return DataNodeDialog::controlFor(refusal, edited);
    // The search text is blamed when it is the non-Western one; otherwise the replace text is.
    return isWesternText(static_cast<const CModifyNode&>(edited).searchText) ? replace_ : search_;
}

// ---- Verify -----------------------------------------------------------------

VerifyDialog::VerifyDialog(DialogEnvironment& env, const CContainerNode& container,
                           const CVerifyNode& node, QWidget* parent)
    : DataNodeDialog(env, container, node, propertiesTitle(NodeType::Verify), parent) {
    // "Verify Information": what is verified, and as which data type.
    auto* infoPage = new QWidget;
    auto* infoLayout = new QVBoxLayout(infoPage);
    // The source editor brings its own margins.
    infoLayout->setContentsMargins(0, 0, 0, 0);
    source_ = new SourceOperandEditor(env, SourceForm::Any);
    source_->setValue(node.source);
    infoLayout->addWidget(source_);
    sorted_ = new QCheckBox(tr("Sor&ted file"));
    sorted_->setChecked(node.sorted);
    dataType_ = new QComboBox;
    // Data types are listed in vocabulary order, so the index equals the VerifyDataType value cast
    // back in fillContents.
    for (std::size_t i = 0; i < words::dataTypes().size(); ++i)
        dataType_->addItem(word(words::dataTypes(), i));
    dataType_->setCurrentIndex(int(node.dataType));
    auto* infoForm = new QFormLayout;
    // The style's left margin on the left, right and bottom, with no top margin, lines the options
    // up under the source editor.
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    infoForm->setContentsMargins(margin, 0, margin, margin);
    infoForm->addRow(QString(), sorted_);
    infoForm->addRow(buddyLabel(tr("Data t&ype:"), dataType_), dataType_);
    infoLayout->addLayout(infoForm);
    // Spare height goes below the options, not between the source and them.
    infoLayout->addStretch(1);
    tabs_->addTab(infoPage, tr("Verify Information"));

    // "Verify Options": the comparison.
    auto* optionsPage = new QWidget;
    auto* grid = new QGridLayout(optionsPage);
    auto* group = new QButtonGroup(this);
    // Four kinds in ComparisonKind order, matching the size of `comparison_`; each index becomes a
    // button id and the enum value.
    static const char* const kKinds[] = {"Non&e", "Cons&tant", "&Range", "Re&gister"};
    for (std::size_t i = 0; i < comparison_.size(); ++i) {
        comparison_[i] = new QRadioButton(tr(kKinds[i]));
        group->addButton(comparison_[i], int(i));
        connect(comparison_[i], &QRadioButton::toggled, this, &VerifyDialog::updateEnabling);
    }
    constant_ = valueEdit(kMaxVerifyValueLength, node.constant);
    constant_->setAccessibleName(tr("Constant value"));
    low_ = new RangeValueEditor(env, tr("Lo&w:"), node.low);
    high_ = new RangeValueEditor(env, tr("&High:"), node.high);
    comparisonRegister_ = new DeclarationChoice(NodeType::Register);
    comparisonRegister_->fill(env.doc, node.comparisonRegister);
    ignoreCase_ = new QCheckBox(tr("Ignore C&ase"));
    ignoreCase_->setChecked(node.ignoreCase);
    // Rows: None; Constant with its edit; Range with Low; High; Register with its choice; Ignore
    // Case across all three columns. The row after the last takes the spare height.
    int row = 0;
    grid->addWidget(comparison_[0], row++, 0);
    grid->addWidget(comparison_[1], row, 0);
    grid->addWidget(constant_, row++, 1, 1, 2);
    grid->addWidget(comparison_[2], row, 0);
    grid->addWidget(low_, row++, 1, 1, 2);
    grid->addWidget(high_, row++, 1, 1, 2);
    grid->addWidget(comparison_[3], row, 0);
    grid->addWidget(comparisonRegister_, row++, 1, 1, 2);
    grid->addWidget(ignoreCase_, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    tabs_->addTab(optionsPage, tr("Verify Options"));

    // "Store Index": for a file source, where the found record's number goes.
    auto* indexPage = new QWidget;
    auto* indexForm = new QFormLayout(indexPage);
    storeIndex_ = new QCheckBox(tr("&Store Index in Register"));
    storeIndex_->setChecked(node.storeIndex);
    indexRegister_ = new DeclarationChoice(NodeType::Register);
    indexRegister_->fill(env.doc, node.indexRegister);
    indexForm->addRow(storeIndex_);
    indexForm->addRow(buddyLabel(tr("Re&gister:"), indexRegister_), indexRegister_);
    tabs_->addTab(indexPage, tr("Store Index"));
    addNextTab(tr("Next Nodes"), node.next, &node.error);

    // Both the index box and the source's kind affect greying, since the file-only options depend
    // on the source kind.
    connect(storeIndex_, &QCheckBox::toggled, this, &VerifyDialog::updateEnabling);
    connect(source_, &SourceOperandEditor::kindChanged, this, &VerifyDialog::updateEnabling);
    // Checking the stored kind emits `toggled`, which also runs updateEnabling.
    comparison_[std::size_t(node.comparison)]->setChecked(true);
    updateEnabling();
}

void VerifyDialog::updateEnabling() {
    // Sorted and Store Index apply only to a file source, and the index register needs Store Index
    // ticked as well.
    const bool fileSource = source_->value().kind == SourceKind::File;
    sorted_->setEnabled(fileSource);
    storeIndex_->setEnabled(fileSource);
    indexRegister_->setEnabled(fileSource && storeIndex_->isChecked());
    // Each comparison kind enables only its own controls; None enables none of them, and Ignore
    // Case stays enabled whatever the kind.
    const bool constant = comparison_[std::size_t(ComparisonKind::Constant)]->isChecked();
    const bool range = comparison_[std::size_t(ComparisonKind::Range)]->isChecked();
    const bool reg = comparison_[std::size_t(ComparisonKind::Register)]->isChecked();
    constant_->setEnabled(constant);
    low_->setInUse(range);
    high_->setInUse(range);
    comparisonRegister_->setEnabled(reg);
}

Refusal VerifyDialog::fillContents(CNodeBase& edited) {
    auto& verify = static_cast<CVerifyNode&>(edited);
    verify.source = source_->value();
    verify.sorted = sorted_->isChecked();
    verify.dataType = static_cast<VerifyDataType>(dataType_->currentIndex());
    for (std::size_t i = 0; i < comparison_.size(); ++i)
        if (comparison_[i]->isChecked()) verify.comparison = static_cast<ComparisonKind>(i);
    // A greyed constant keeps the stored text, and each range end falls back to its stored text in
    // the same way.
    verify.constant = textInUse(constant_, verify.constant);
    verify.low = low_->value(verify.low);
    verify.high = high_->value(verify.high);
    // The register choices are read whatever the comparison kind or index option, so their
    // selections are kept while greyed.
    verify.comparisonRegister = comparisonRegister_->selectedName();
    verify.ignoreCase = ignoreCase_->isChecked();
    verify.storeIndex = storeIndex_->isChecked();
    verify.indexRegister = indexRegister_->selectedName();
    storeNext(verify.next, &verify.error);
    return noRefusal();
}

QWidget* VerifyDialog::controlFor(const EditResult& refusal, const CNodeBase& edited) const {
    const auto& verify = static_cast<const CVerifyNode&>(edited);
    switch (refusal.field) {
        case EditField::Source:
            return source_->constantEdit();
        case EditField::Text:
            // A Text refusal blames the constant first if it isn't Western text, then the low end,
            // and otherwise the high end. Example: a Western constant and a non-Western low text
            // blame the low edit.
            if (!isWesternText(verify.constant)) return constant_;
            return isWesternText(verify.low.text) ? highEdit() : lowEdit();
        default:
            return DataNodeDialog::controlFor(refusal, edited);
    }
}

}  // namespace tarvo::ui
