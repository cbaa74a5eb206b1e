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

QString word(WordTable table, std::size_t code) {
    const std::string_view w = wordAt(table, code);
    return QString::fromUtf8(w.data(), qsizetype(w.size()));
}

QString propertiesTitle(NodeType type) {
    return QStringLiteral("%1 Properties").arg(toQString(typeName(type)));
}

/// The first text of `edits` holding characters above code 255: message 331.
Refusal checkWestern(std::initializer_list<QLineEdit*> edits) {
    for (QLineEdit* edit : edits)
        if (edit->isEnabled() && !isWesternText(fromQString(edit->text())))
            return Refusal::message(kMessageNonWestern, edit);
    return noRefusal();
}

/// A short text for an operand in the Math dialog's Operation line.
QString describe(const SourceOperand& op) {
    switch (op.kind) {
        case SourceKind::Literal:
            return op.literal.empty() ? QStringLiteral("[ No Constant ]")
                                      : QStringLiteral("\"%1\"").arg(toQString(op.literal));
        case SourceKind::Register:
            return op.reg.isField ? QStringLiteral("%1.%2").arg(toQString(op.reg.registerName),
                                                                toQString(op.reg.fieldName))
                                  : toQString(op.reg.registerName);
        case SourceKind::File:
            return toQString(op.file.fileName);
    }
    return {};
}

QString describe(const DestinationOperand& op) {
    if (op.kind == DestinationKind::File) return toQString(op.file.fileName);
    return op.reg.isField ? QStringLiteral("%1.%2").arg(toQString(op.reg.registerName),
                                                        toQString(op.reg.fieldName))
                          : toQString(op.reg.registerName);
}

QLineEdit* valueEdit(std::size_t maxLength, const std::u16string& text) {
    auto* edit = new QLineEdit(toQString(text));
    edit->setMaxLength(int(maxLength));
    return edit;
}

}  // namespace

// ---- DataNodeDialog ---------------------------------------------------------

DataNodeDialog::DataNodeDialog(DialogEnvironment& env, CContainerNode& container, CNodeBase& node,
                               const QString& title, QWidget* parent)
    : NodeDialog(env, container, node, title, parent) {
    body()->addLayout(makeNameForm());
    tabs_ = new QTabWidget;
}

void DataNodeDialog::addNextTab(const QString& title, const NodeLink& next, const NodeLink* error) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    next_ = new NodeChoice;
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

void DataNodeDialog::storeNext(NodeLink& next, NodeLink* error) const {
    storeLink(next, *next_);
    if (error != nullptr && error_ != nullptr) storeLink(*error, *error_);
}

// ---- Copy -------------------------------------------------------------------

CopyDialog::CopyDialog(DialogEnvironment& env, CContainerNode& container, CCopyNode& node,
                       QWidget* parent)
    : DataNodeDialog(env, container, node, propertiesTitle(NodeType::Copy), parent), copy_(node) {
    from_ = new SourceOperandEditor(env, SourceForm::Any);
    from_->setValue(node.source);
    to_ = new DestinationOperandEditor(env);
    to_->setValue(node.destination);
    tabs_->addTab(from_, tr("Copy From"));
    tabs_->addTab(to_, tr("Copy To"));
    addNextTab(tr("Next Nodes"), node.next, &node.error);
}

Refusal CopyDialog::commit() {
    if (Refusal r = checkName(); r.refused()) return r;
    if (Refusal r = from_->check(); r.refused()) return r;
    // Whether the operands may be copied is the node's rule: ask a node holding them.
    CCopyNode trial(u"Trial");
    trial.source = from_->value();
    trial.destination = to_->value();
    switch (trial.checkOperands()) {
        case kMessageCopyMultipleToSingle:
            return Refusal::message(
                kMessageCopyMultipleToSingle,
                trial.source.kind == SourceKind::File && !trial.source.file.isRecord
                    ? static_cast<QWidget*>(to_->fileEditor()->recordBox())
                    : from_->fileEditor()->recordBox());
        case kMessageCopyFileToItself:
            return Refusal::message(kMessageCopyFileToItself, to_->fileEditor()->fileChoice());
        default:
            break;
    }
    if (Refusal r = commitNameAndDescription(); r.refused()) return r;
    copy_.source = trial.source;
    copy_.destination = trial.destination;
    storeNext(copy_.next, &copy_.error);
    env_.doc.references().enterNode(copy_);
    return noRefusal();
}

// ---- Math -------------------------------------------------------------------

MathDialog::MathDialog(DialogEnvironment& env, CContainerNode& container, CMathNode& node,
                       QWidget* parent)
    : DataNodeDialog(env, container, node, propertiesTitle(NodeType::Math), parent), math_(node) {
    operand1_ = new SourceOperandEditor(env, SourceForm::WithNoConstant);
    operand1_->setValue(node.operand1);
    operand2_ = new SourceOperandEditor(env, SourceForm::WithNoConstant);
    operand2_->setValue(node.operand2);
    result_ = new DestinationOperandEditor(env);
    result_->setValue(node.result);
    operation_ = new QComboBox;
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

    tabs_->addTab(operand1_, tr("Operand1"));
    tabs_->addTab(operand2_, tr("Operand2"));
    tabs_->addTab(result_, tr("Result"));
    addNextTab(tr("Next Nodes"), node.next, &node.error);
    updateOperationLine();
    // The line follows the pages whenever the user comes back to it.
    connect(tabs_, &QTabWidget::currentChanged, this, &MathDialog::updateOperationLine);
    for (SourceOperandEditor* e : {operand1_, operand2_})
        connect(e, &SourceOperandEditor::kindChanged, this, &MathDialog::updateOperationLine);
    connect(result_, &DestinationOperandEditor::kindChanged, this,
            &MathDialog::updateOperationLine);
}

void MathDialog::updateOperationLine() {
    operand1Text_->setText(describe(operand1_->value()));
    operand2Text_->setText(describe(operand2_->value()));
    resultText_->setText(describe(result_->value()));
}

QString MathDialog::operationLine() const {
    return QStringLiteral("%1 %2 %3 = %4")
        .arg(operand1Text_->text(), operation_->currentText(), operand2Text_->text(),
             resultText_->text());
}

Refusal MathDialog::commit() {
    if (Refusal r = checkName(); r.refused()) return r;
    if (Refusal r = operand1_->check(); r.refused()) return r;
    if (Refusal r = operand2_->check(); r.refused()) return r;
    if (Refusal r = commitNameAndDescription(); r.refused()) return r;
    math_.operand1 = operand1_->value();
    math_.operation = static_cast<MathOperation>(operation_->currentIndex());
    math_.operand2 = operand2_->value();
    math_.result = result_->value();
    storeNext(math_.next, &math_.error);
    env_.doc.references().enterNode(math_);
    return noRefusal();
}

// ---- Modify -----------------------------------------------------------------

ModifyDialog::ModifyDialog(DialogEnvironment& env, CContainerNode& container, CModifyNode& node,
                           QWidget* parent)
    : DataNodeDialog(env, container, node, propertiesTitle(NodeType::Modify), parent),
      modify_(node) {
    data_ = new SourceOperandEditor(env, SourceForm::NoLiteral);
    data_->setValue(node.data);
    tabs_->addTab(data_, tr("Data To Modify"));

    auto* typePage = new QWidget;
    auto* typeLayout = new QVBoxLayout(typePage);
    static const char* const kLabels[] = {"To &upper case", "To &lower case", "&Search/Replace",
                                          "Re&verse",       "D&elete",        "Clear &Bit 8"};
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < operations_.size(); ++i) {
        operations_[i] = new QRadioButton(tr(kLabels[i]));
        group->addButton(operations_[i], int(i));
        typeLayout->addWidget(operations_[i]);
        connect(operations_[i], &QRadioButton::toggled, this, &ModifyDialog::updateEnabling);
    }
    auto* replaceBox = new QGroupBox(tr("Search/Replace"));
    auto* replaceForm = new QFormLayout(replaceBox);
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
    to_ = new DestinationOperandEditor(env);
    to_->setValue(node.destination);
    tabs_->addTab(to_, tr("Store Result In"));
    addNextTab(tr("Next Node"), node.next, nullptr);
    operations_[std::size_t(node.operation)]->setChecked(true);
    updateEnabling();
}

void ModifyDialog::updateEnabling() {
    const bool replacing = operations_[std::size_t(ModifyOperation::SearchReplace)]->isChecked();
    search_->setEnabled(replacing);
    replace_->setEnabled(replacing);
    ignoreCase_->setEnabled(replacing);
}

Refusal ModifyDialog::commit() {
    if (Refusal r = checkName(); r.refused()) return r;
    if (Refusal r = checkWestern({search_, replace_}); r.refused()) return r;
    if (Refusal r = commitNameAndDescription(); r.refused()) return r;
    modify_.data = data_->value();
    for (std::size_t i = 0; i < operations_.size(); ++i)
        if (operations_[i]->isChecked()) modify_.operation = static_cast<ModifyOperation>(i);
    modify_.searchText = fromQString(search_->text());
    modify_.replaceText = fromQString(replace_->text());
    modify_.replaceIgnoresCase = ignoreCase_->isChecked();
    modify_.destination = to_->value();
    storeNext(modify_.next, nullptr);
    env_.doc.references().enterNode(modify_);
    return noRefusal();
}

// ---- Verify -----------------------------------------------------------------

VerifyDialog::VerifyDialog(DialogEnvironment& env, CContainerNode& container, CVerifyNode& node,
                           QWidget* parent)
    : DataNodeDialog(env, container, node, propertiesTitle(NodeType::Verify), parent),
      verify_(node) {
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
    for (std::size_t i = 0; i < words::dataTypes().size(); ++i)
        dataType_->addItem(word(words::dataTypes(), i));
    dataType_->setCurrentIndex(int(node.dataType));
    auto* infoForm = new QFormLayout;
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    infoForm->setContentsMargins(margin, 0, margin, margin);
    infoForm->addRow(QString(), sorted_);
    infoForm->addRow(buddyLabel(tr("Data t&ype:"), dataType_), dataType_);
    infoLayout->addLayout(infoForm);
    tabs_->addTab(infoPage, tr("Verify Information"));

    // "Verify Options": the comparison.
    auto* optionsPage = new QWidget;
    auto* grid = new QGridLayout(optionsPage);
    auto* group = new QButtonGroup(this);
    static const char* const kKinds[] = {"Non&e", "Cons&tant", "&Range", "Re&gister"};
    for (std::size_t i = 0; i < comparison_.size(); ++i) {
        comparison_[i] = new QRadioButton(tr(kKinds[i]));
        group->addButton(comparison_[i], int(i));
        connect(comparison_[i], &QRadioButton::toggled, this, &VerifyDialog::updateEnabling);
    }
    constant_ = valueEdit(kMaxVerifyValueLength, node.constant);
    constant_->setAccessibleName(tr("Constant value"));
    lowText_ = valueEdit(kMaxVerifyValueLength, node.low.text);
    lowText_->setAccessibleName(tr("Low value"));
    lowFromRegister_ = new QCheckBox(tr("Get From Register"));
    lowFromRegister_->setChecked(node.low.fromRegister);
    lowRegister_ = new DeclarationChoice(NodeType::Register);
    lowRegister_->fill(env.doc, node.low.registerName);
    highText_ = valueEdit(kMaxVerifyValueLength, node.high.text);
    highText_->setAccessibleName(tr("High value"));
    highFromRegister_ = new QCheckBox(tr("Get From Register"));
    highFromRegister_->setChecked(node.high.fromRegister);
    highRegister_ = new DeclarationChoice(NodeType::Register);
    highRegister_->fill(env.doc, node.high.registerName);
    comparisonRegister_ = new DeclarationChoice(NodeType::Register);
    comparisonRegister_->fill(env.doc, node.comparisonRegister);
    ignoreCase_ = new QCheckBox(tr("Ignore C&ase"));
    ignoreCase_->setChecked(node.ignoreCase);
    int row = 0;
    grid->addWidget(comparison_[0], row++, 0);
    grid->addWidget(comparison_[1], row, 0);
    grid->addWidget(constant_, row++, 1, 1, 2);
    grid->addWidget(comparison_[2], row, 0);
    grid->addWidget(buddyLabel(tr("Lo&w:"), lowText_), row, 1);
    grid->addWidget(lowText_, row++, 2);
    grid->addWidget(lowFromRegister_, row, 1);
    grid->addWidget(lowRegister_, row++, 2);
    grid->addWidget(buddyLabel(tr("&High:"), highText_), row, 1);
    grid->addWidget(highText_, row++, 2);
    grid->addWidget(highFromRegister_, row, 1);
    grid->addWidget(highRegister_, row++, 2);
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

    for (QCheckBox* box : {lowFromRegister_, highFromRegister_, storeIndex_})
        connect(box, &QCheckBox::toggled, this, &VerifyDialog::updateEnabling);
    connect(source_, &SourceOperandEditor::kindChanged, this, &VerifyDialog::updateEnabling);
    comparison_[std::size_t(node.comparison)]->setChecked(true);
    updateEnabling();
}

void VerifyDialog::updateEnabling() {
    const bool fileSource = source_->value().kind == SourceKind::File;
    sorted_->setEnabled(fileSource);
    storeIndex_->setEnabled(fileSource);
    indexRegister_->setEnabled(fileSource && storeIndex_->isChecked());
    const bool constant = comparison_[std::size_t(ComparisonKind::Constant)]->isChecked();
    const bool range = comparison_[std::size_t(ComparisonKind::Range)]->isChecked();
    const bool reg = comparison_[std::size_t(ComparisonKind::Register)]->isChecked();
    constant_->setEnabled(constant);
    lowFromRegister_->setEnabled(range);
    highFromRegister_->setEnabled(range);
    lowText_->setEnabled(range && !lowFromRegister_->isChecked());
    lowRegister_->setEnabled(range && lowFromRegister_->isChecked());
    highText_->setEnabled(range && !highFromRegister_->isChecked());
    highRegister_->setEnabled(range && highFromRegister_->isChecked());
    comparisonRegister_->setEnabled(reg);
}

Refusal VerifyDialog::commit() {
    if (Refusal r = checkName(); r.refused()) return r;
    if (Refusal r = source_->check(); r.refused()) return r;
    if (Refusal r = checkWestern({constant_, lowText_, highText_}); r.refused()) return r;
    if (Refusal r = commitNameAndDescription(); r.refused()) return r;
    verify_.source = source_->value();
    verify_.sorted = sorted_->isChecked();
    verify_.dataType = static_cast<VerifyDataType>(dataType_->currentIndex());
    for (std::size_t i = 0; i < comparison_.size(); ++i)
        if (comparison_[i]->isChecked()) verify_.comparison = static_cast<ComparisonKind>(i);
    verify_.constant = fromQString(constant_->text());
    verify_.low = {lowFromRegister_->isChecked(), fromQString(lowText_->text()),
                   lowRegister_->selectedName()};
    verify_.high = {highFromRegister_->isChecked(), fromQString(highText_->text()),
                    highRegister_->selectedName()};
    verify_.comparisonRegister = comparisonRegister_->selectedName();
    verify_.ignoreCase = ignoreCase_->isChecked();
    verify_.storeIndex = storeIndex_->isChecked();
    verify_.indexRegister = indexRegister_->selectedName();
    storeNext(verify_.next, &verify_.error);
    env_.doc.references().enterNode(verify_);
    return noRefusal();
}

}  // namespace tarvo::ui
