// The Output dialog and its operation dialog. The calls into the model sit in
// the commit() functions.
#include "output_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "form_widgets.h"
#include "operand_editors.h"
#include "tarvo/common/vocabulary.h"
#include "tarvo/model/doc_context.h"

namespace tarvo::ui {

namespace {

QString word(WordTable table, std::size_t code) {
    // The code is looked up through wordAt() rather than by indexing the table directly.
    const std::string_view w = wordAt(table, code);
    return QString::fromUtf8(w.data(), qsizetype(w.size()));
}

/// Typed values past the limits stay possible, so the check can name them.
constexpr int kMaxTypedRowColumn = 999;

bool usesRow(OutputOperationCode c) {
    using enum OutputOperationCode;
    // MoveInDisplay and MoveInVirtualScreen take both numbers, MoveUp and MoveDown only a row,
    // MoveRight and MoveLeft only a column.
    return c == MoveInDisplay || c == MoveInVirtualScreen || c == MoveUp || c == MoveDown;
}
bool usesColumn(OutputOperationCode c) {
    using enum OutputOperationCode;
    return c == MoveInDisplay || c == MoveInVirtualScreen || c == MoveRight || c == MoveLeft;
}

/// One line of the operation list: the operation's name and what it takes.
QString describe(const OutputOperation& op) {
    QString text = word(words::displayOperations(), std::size_t(op.code));
    // Example: MoveInDisplay with row 3 and column 5 reads as its name followed by " (3, 5)"; text
    // is shown in quotes in its display form.
    if (op.code == OutputOperationCode::DisplayText)
        text += QStringLiteral(": \"%1\"").arg(toQString(escapesToDisplayString(op.text)));
    else if (usesRow(op.code) && usesColumn(op.code))
        text += QStringLiteral(" (%1, %2)").arg(op.row).arg(op.column);
    else if (usesRow(op.code))
        text += QStringLiteral(" (%1)").arg(op.row);
    else if (usesColumn(op.code))
        text += QStringLiteral(" (%1)").arg(op.column);
    return text;
}

QPushButton* listButton(const QString& text) {
    auto* b = new QPushButton(text);
    // Not auto-default, so Enter in the Output dialog still means OK rather than the focused list
    // button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// ---- OutputOperationDialog --------------------------------------------------

OutputOperationDialog::OutputOperationDialog(DialogEnvironment& env,
                                             std::vector<OutputOperation> others,
                                             const OutputOperation* editing, QWidget* parent)
    : PropertyDialog(env, editing ? tr("Edit Output Operation") : tr("Add Output Operation"),
                     parent),
      others_(std::move(others)) {
    operation_ = new QListWidget;
    // List rows follow the OutputOperationCode order, so the current row is the code.
    for (std::size_t i = 0; i < words::displayOperations().size(); ++i)
        operation_->addItem(word(words::displayOperations(), i));
    // The list is sized from its own rows so every operation shows without scrolling.
    operation_->setMinimumWidth(operation_->sizeHintForColumn(0) + 24);
    operation_->setMinimumHeight(operation_->sizeHintForRow(0) * operation_->count() + 8);
    text_ = new QLineEdit;
    row_ = new QSpinBox;
    // Both boxes accept up to 999, beyond the output limits, so out-of-range numbers reach
    // commit() and are refused there with a message.
    row_->setRange(0, kMaxTypedRowColumn);
    column_ = new QSpinBox;
    column_->setRange(0, kMaxTypedRowColumn);

    auto* listLabel = buddyLabel(tr("Select &Operation:"), operation_);
    body()->addWidget(listLabel);
    body()->addWidget(operation_);
    auto* form = new QFormLayout;
    form->addRow(buddyLabel(tr("&Text:"), text_), text_);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(row_);
    numbers->addWidget(buddyLabel(tr("&Column:"), column_));
    numbers->addWidget(column_);
    numbers->addStretch();
    form->addRow(buddyLabel(tr("&Row:"), row_), numbers);
    body()->addLayout(form);

    // A new operation starts from the default operation; an edited one shows its own values.
    const OutputOperation shown = editing ? *editing : OutputOperation{};
    operation_->setCurrentRow(int(shown.code));
    text_->setText(toQString(shown.text));
    row_->setValue(shown.row);
    column_->setValue(shown.column);
    connect(operation_, &QListWidget::currentRowChanged, this,
            &OutputOperationDialog::updateEnabling);
    connect(operation_, &QListWidget::itemDoubleClicked, this, &OutputOperationDialog::accept);
    updateEnabling();
}

void OutputOperationDialog::updateEnabling() {
    // With no row selected currentRow() is -1, which is treated as code 0.
    const auto code = static_cast<OutputOperationCode>(std::max(0, operation_->currentRow()));
    text_->setEnabled(code == OutputOperationCode::DisplayText);
    row_->setEnabled(usesRow(code));
    column_->setEnabled(usesColumn(code));
}

OutputOperation OutputOperationDialog::value() const {
    OutputOperation op;
    op.code = static_cast<OutputOperationCode>(std::max(0, operation_->currentRow()));
    // Only what the operation uses is kept.
    if (text_->isEnabled()) op.text = fromQString(text_->text());
    if (row_->isEnabled()) op.row = row_->value();
    if (column_->isEnabled()) op.column = column_->value();
    return op;
}

Refusal OutputOperationDialog::commit() {
    const OutputOperation op = value();
    // The operation is tried on a scratch node already holding the other operations, so the node's
    // own rules judge it in context, including the total length.
    COutputNode trial(u"Trial");
    trial.operations = others_;
    switch (trial.addOperation(op)) {
        // A default MessageId means the node took the operation.
        case MessageId{}:
            return noRefusal();
        case msg::kNonWestern:
            return Refusal::message(msg::kNonWestern, text_);
        case msg::kOutputRowColumnRange:
            // The range refusal focuses the row box when the row is past kMaxOutputRow, otherwise
            // the column box.
            return Refusal::message(msg::kOutputRowColumnRange,
                                    op.row > kMaxOutputRow ? row_ : column_);
        default:
            // Any other message is treated as the output growing too long, with focus on the
            // operation list.
            return Refusal::message(msg::kOutputTooLong, operation_);
    }
}

// ---- OutputDialog -----------------------------------------------------------

OutputDialog::OutputDialog(DialogEnvironment& env, const CContainerNode& container,
                           const COutputNode& node, QWidget* parent)
    : NodeDialog(env, container, node, tr("Output Properties"), parent), ops_(node.operations) {
    body()->addLayout(makeNameForm());
    tabs_ = new QTabWidget;
    body()->addWidget(tabs_);

    auto* devicePage = new QWidget;
    auto* deviceForm = new QFormLayout(devicePage);
    device_ = new QComboBox;
    for (std::size_t i = 0; i < words::outputDevices().size(); ++i)
        device_->addItem(word(words::outputDevices(), i));
    // Device rows follow the OutputDevice codes, which fillContents() casts back.
    device_->setCurrentIndex(int(node.device));
    deviceForm->addRow(buddyLabel(tr("Output &To:"), device_), device_);
    tabs_->addTab(devicePage, tr("Output To"));

    // "Information to Output": a constant built from display operations, a
    // register or a file.
    auto* infoPage = new QWidget;
    auto* infoLayout = new QVBoxLayout(infoPage);
    kind_ = new QComboBox;
    // Kind rows are in SourceKind order, matching the page order of constant, register and file
    // below.
    for (std::size_t i = 0; i < words::operandSources().size(); ++i)
        kind_->addItem(word(words::operandSources(), i));
    auto* kindForm = new QFormLayout;
    kindForm->addRow(buddyLabel(tr("&Source:"), kind_), kind_);
    infoLayout->addLayout(kindForm);

    auto* constantPage = new QWidget;
    auto* grid = new QGridLayout(constantPage);
    grid->setContentsMargins(0, 0, 0, 0);
    operations_ = new QListWidget;
    operations_->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    add_ = listButton(tr("&Add..."));
    edit_ = listButton(tr("&Edit..."));
    remove_ = listButton(tr("Re&move"));
    up_ = listButton(tr("&Up"));
    down_ = listButton(tr("Do&wn"));
    grid->addWidget(buddyLabel(tr("O&perations:"), operations_), 0, 0);
    grid->addWidget(operations_, 1, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add_, edit_, remove_, up_, down_}) buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    displayString_ = new QLineEdit;
    grid->addWidget(buddyLabel(tr("Displa&y String:"), displayString_), 2, 0, 1, 2);
    grid->addWidget(displayString_, 3, 0, 1, 2);

    register_ = new RegisterRefEditor(env);
    // Register and file pages are filled from the node whatever its kind, so switching kind shows
    // the stored reference.
    register_->setValue(node.source.reg);
    file_ = new FileRefEditor(env, false);
    file_->setValue(node.source.file);
    pages_ = new QStackedWidget;
    pages_->addWidget(constantPage);
    pages_->addWidget(register_);
    pages_->addWidget(file_);
    infoLayout->addWidget(pages_);
    tabs_->addTab(infoPage, tr("Information to Output"));
    // The page is also set directly, because the kind list does not signal when the row it is set
    // to is already current.
    connect(kind_, &QComboBox::currentIndexChanged, pages_, &QStackedWidget::setCurrentIndex);
    kind_->setCurrentIndex(int(node.source.kind));
    pages_->setCurrentIndex(int(node.source.kind));

    auto* nextPage = new QWidget;
    auto* nextForm = new QFormLayout(nextPage);
    next_ = new NodeChoice;
    next_->fill(container, node.next);
    error_ = new NodeChoice;
    error_->fill(container, node.error);
    nextForm->addRow(buddyLabel(tr("Nex&t Node:"), next_), next_);
    nextForm->addRow(buddyLabel(tr("On &Error:"), error_), error_);
    tabs_->addTab(nextPage, tr("Next Nodes"));

    // A literal that the operations do not build (read from a script, where
    // only the literal travels) becomes one text operation, so the list and
    // the string agree and nothing of it is lost.
    const std::u16string built = [&] {
        std::u16string s;
        for (const OutputOperation& op : ops_) s += op.product();
        return s;
    }();
    if (node.source.kind == SourceKind::Literal && node.source.literal != built) {
        ops_.clear();
        if (!node.source.literal.empty())
            ops_.push_back({OutputOperationCode::DisplayText, node.source.literal, 0, 0});
    }
    // Selecting row 0 fills the list and the display string from the operations and enables the
    // buttons to match.
    showOperations(0);

    connect(add_, &QPushButton::clicked, this, &OutputDialog::addOperation);
    connect(edit_, &QPushButton::clicked, this, &OutputDialog::editOperation);
    connect(operations_, &QListWidget::itemDoubleClicked, this, &OutputDialog::editOperation);
    connect(remove_, &QPushButton::clicked, this, [this] {
        const int row = operations_->currentRow();
        if (row < 0) return;
        ops_.erase(ops_.begin() + row);
        // The selection stays at the same place, or moves to the new last row; removing the only
        // operation leaves -1, no selection.
        showOperations(std::min(row, int(ops_.size()) - 1));
    });
    connect(up_, &QPushButton::clicked, this, [this] {
        const int row = operations_->currentRow();
        if (row <= 0) return;
        // The moved operation stays selected at its new place, for Up and Down alike.
        std::swap(ops_[std::size_t(row)], ops_[std::size_t(row - 1)]);
        showOperations(row - 1);
    });
    connect(down_, &QPushButton::clicked, this, [this] {
        const int row = operations_->currentRow();
        if (row < 0 || row + 1 >= int(ops_.size())) return;
        std::swap(ops_[std::size_t(row)], ops_[std::size_t(row + 1)]);
        showOperations(row + 1);
    });
    connect(operations_, &QListWidget::currentRowChanged, this, &OutputDialog::updateButtons);
    // textEdited fires only for typing, not for setText() in showOperations(), so the two never
    // feed each other.
    connect(displayString_, &QLineEdit::textEdited, this, &OutputDialog::takeHandEditedString);
}

// The list and the display string are both rebuilt from ops_, so they always show the same
// operations.
void OutputDialog::showOperations(int select) {
    operations_->clear();
    std::u16string literal;
    for (const OutputOperation& op : ops_) {
        operations_->addItem(describe(op));
        literal += op.product();
    }
    operations_->setCurrentRow(select);
    // The concatenated products of all operations, turned into display form, make the display
    // string.
    displayString_->setText(toQString(escapesToDisplayString(literal)));
    updateButtons();
}

void OutputDialog::takeHandEditedString() {
    // The string typed by hand is the output now: one text operation.
    ops_.clear();
    const std::u16string literal = displayStringToEscapes(fromQString(displayString_->text()));
    if (!literal.empty()) ops_.push_back({OutputOperationCode::DisplayText, literal, 0, 0});
    // The list is rebuilt without showOperations(), since that would set the line edit's text and
    // move the caret while the user types.
    operations_->clear();
    for (const OutputOperation& op : ops_) operations_->addItem(describe(op));
    updateButtons();
}

void OutputDialog::updateButtons() {
    // Edit and Remove need a selection, Up a row above it, Down a row below it.
    const int row = operations_->currentRow();
    edit_->setEnabled(row >= 0);
    remove_->setEnabled(row >= 0);
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row + 1 < int(ops_.size()));
}

void OutputDialog::addOperation() {
    // All current operations go in as others, since the new one is added on top of them.
    OutputOperationDialog dialog(env_, ops_, nullptr, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The operation is inserted after the selected row; with nothing selected the row is -1 and it
    // goes first.
    const int at = operations_->currentRow() + 1;
    ops_.insert(ops_.begin() + at, dialog.value());
    showOperations(at);
}

void OutputDialog::editOperation() {
    const int row = operations_->currentRow();
    if (row < 0) return;
    // The edited operation is left out of others so that the trial in its dialog does not count it
    // twice.
    std::vector<OutputOperation> others = ops_;
    others.erase(others.begin() + row);
    OutputOperationDialog dialog(env_, others, &ops_[std::size_t(row)], this);
    if (dialog.exec() != QDialog::Accepted) return;
    ops_[std::size_t(row)] = dialog.value();
    showOperations(row);
}

Refusal OutputDialog::fillContents(CNodeBase& edited) {
    // The cast relies on `edited` being a copy of the Output node this dialog was opened on.
    auto& output = static_cast<COutputNode&>(edited);
    output.device = static_cast<OutputDevice>(device_->currentIndex());
    output.source.kind = static_cast<SourceKind>(kind_->currentIndex());
    // The string as shown is what goes out; the node judges it.
    if (output.source.kind == SourceKind::Literal) {
        output.operations = ops_;
        // The literal is taken from the display string, which every list change and every hand
        // edit keep in step with ops_.
        output.source.literal = displayStringToEscapes(fromQString(displayString_->text()));
    }
    // Only the chosen kind's part is written; the other parts of the copy keep the node's values.
    if (output.source.kind == SourceKind::Register) output.source.reg = register_->value();
    if (output.source.kind == SourceKind::File) output.source.file = file_->value();
    storeLink(output.next, *next_);
    storeLink(output.error, *error_);
    // The form itself refuses nothing; refusals come from the editing API when the copy is stored.
    return noRefusal();
}

QWidget* OutputDialog::controlFor(const EditResult& refusal, const CNodeBase& edited) const {
    // Refusals about the operations focus the display string, where the whole output is visible at
    // once.
    if (refusal.field == EditField::Operations) return displayString_;
    return NodeDialog::controlFor(refusal, edited);
}

}  // namespace tarvo::ui
