// The Input dialog. Its calls into the model sit in commit().
#include "input_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "declaration_creation.h"
#include "form_widgets.h"
#include "operand_editors.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/model/doc_context.h"

namespace tarvo::ui {

namespace {
/// Largest values the number fields take; the OK check judges them.
constexpr int kMaxTimeoutSeconds = 65535;
// Row and column share this bound; limits that depend on the screen come back as an EchoPosition
// refusal, which controlFor maps.
constexpr int kMaxTypedPosition = 255;
constexpr int kMaxTypedCount = 999;

// The range starts at 0, and QSpinBox::setValue clamps any value outside it into range.
QSpinBox* numberBox(int max) {
    auto* box = new QSpinBox;
    box->setRange(0, max);
    return box;
}
}  // namespace

// Builds four tabs from the node's fields. updateEnabling then keeps each dependent control in
// step with its check box or radio button. fillContents later reads every control back into the
// edited clone.
InputDialog::InputDialog(DialogEnvironment& env, const CContainerNode& container,
                         const CInputNode& node, QWidget* parent)
    : NodeDialog(env, container, node, tr("Input Properties"), parent) {
    body()->addLayout(makeNameForm());
    tabs_ = new QTabWidget;
    body()->addWidget(tabs_);

    // "Input From": the channels, each with its next node, and On Error.
    static const char* const kChannelLabels[] = {"&Scanner", "Data &Key", "&Function Key",
                                                 "Se&rial", "&Timeout"};
    auto* from = new QWidget;
    auto* grid = new QGridLayout(from);
    grid->addWidget(new QLabel(tr("Input channel")), 0, 0);
    grid->addWidget(new QLabel(tr("Next Node")), 0, 1);
    // kChannelLabels, node.channels, channelOn_ and channelNext_ share one index per channel, so
    // the label array must hold kInputChannelCount entries.
    for (std::size_t c = 0; c < kInputChannelCount; ++c) {
        auto* box = new QCheckBox(tr(kChannelLabels[c]));
        box->setChecked(node.channels[c].on);
        auto* next = new NodeChoice;
        // A channel that points at the node itself leads nowhere: shown blank.
        const NodeLink& link = node.channels[c].link;
        // An empty link makes fill select the blank entry.
        next->fill(container, link.names(NodeType::Input, node.name()) ? NodeLink{} : link);
        grid->addWidget(box, int(c) + 1, 0);
        grid->addWidget(next, int(c) + 1, 1);
        channelOn_[c] = box;
        channelNext_[c] = next;
        // Toggling a channel turns its Next Node list on or off through updateEnabling.
        connect(box, &QCheckBox::toggled, this, &InputDialog::updateEnabling);
    }
    timeout_ = numberBox(kMaxTimeoutSeconds);
    // A stored value above 65535 is clamped to the box maximum.
    timeout_->setValue(node.timeoutSeconds);
    timeout_->setSuffix(tr(" s"));
    auto* timeoutRow = new QHBoxLayout;
    timeoutRow->addWidget(buddyLabel(tr("Seconds:"), timeout_));
    timeoutRow->addWidget(timeout_);
    timeoutRow->addStretch();
    // The seconds row sits in the Next Node column, one row below the last channel.
    grid->addLayout(timeoutRow, int(kInputChannelCount) + 1, 1);
    error_ = new NodeChoice;
    error_->fill(container,
                 node.error.names(NodeType::Input, node.name()) ? NodeLink{} : node.error);
    grid->addWidget(buddyLabel(tr("On &Error:"), error_), int(kInputChannelCount) + 2, 0);
    grid->addWidget(error_, int(kInputChannelCount) + 2, 1);
    // The stretch row below On Error keeps the rows packed at the top of the tab.
    grid->setRowStretch(int(kInputChannelCount) + 3, 1);
    tabs_->addTab(from, tr("Input From"));

    // "Track Size": the register that receives the input's length.
    auto* size = new QWidget;
    auto* sizeForm = new QFormLayout(size);
    sizeOn_ = new QCheckBox(tr("Si&ze to Register"));
    sizeOn_->setChecked(node.sizeToRegister);
    sizeRegister_ = new DeclarationChoice(NodeType::Register);
    // Selects the stored register, or the none entry when the name is empty.
    sizeRegister_->fill(env.doc, node.sizeRegister.reg.registerName);
    auto* newRegister = new QPushButton(tr("New Re&gister..."));
    // Not auto-default, so this button does not take Enter as the default button when it has
    // focus.
    newRegister->setAutoDefault(false);
    auto* registerRow = new QHBoxLayout;
    registerRow->addWidget(sizeRegister_, 1);
    registerRow->addWidget(newRegister);
    sizeForm->addRow(sizeOn_);
    sizeForm->addRow(buddyLabel(tr("&Register:"), sizeRegister_), registerRow);
    connect(sizeOn_, &QCheckBox::toggled, this, &InputDialog::updateEnabling);
    connect(newRegister, &QPushButton::clicked, this, [this] {
        // An empty result means no register was made. Otherwise the lists are refilled first, so
        // the new register is listed when select looks for it.
        const std::u16string made = createDeclaration(env_, NodeType::Register, this);
        if (made.empty()) return;
        refillDeclarationLists(this, env_.doc);
        sizeRegister_->select(made);
    });
    tabs_->addTab(size, tr("Track Size"));

    // "Display": echo position and clearing.
    auto* display = new QWidget;
    auto* displayLayout = new QVBoxLayout(display);
    echoOn_ = new QCheckBox(tr("Ec&ho to Display"));
    echoOn_->setChecked(node.echoToDisplay);
    displayLayout->addWidget(echoOn_);
    auto* position = new QGroupBox(tr("Position"));
    auto* positionGrid = new QGridLayout(position);
    atCursor_ = new QRadioButton(tr("C&urrent Cursor Location"));
    // In each group, one radio button starts checked, chosen by the node's flag.
    atPosition_ = new QRadioButton(tr("S&pecify Position"));
    (node.echoAtCursor ? atCursor_ : atPosition_)->setChecked(true);
    row_ = numberBox(kMaxTypedPosition);
    // A row equal to the cursor-position marker is shown as 0 instead of the marker.
    row_->setValue(node.echoRow == kCurrentCursorPosition ? 0 : node.echoRow);
    column_ = numberBox(kMaxTypedPosition);
    column_->setValue(node.echoColumn == kCurrentCursorPosition ? 0 : node.echoColumn);
    positionGrid->addWidget(atCursor_, 0, 0, 1, 4);
    positionGrid->addWidget(atPosition_, 1, 0, 1, 4);
    positionGrid->addWidget(buddyLabel(tr("Ro&w:"), row_), 2, 0);
    positionGrid->addWidget(row_, 2, 1);
    positionGrid->addWidget(buddyLabel(tr("Co&lumn:"), column_), 2, 2);
    positionGrid->addWidget(column_, 2, 3);
    displayLayout->addWidget(position);
    auto* clearing = new QGroupBox(tr("Clearing"));
    auto* clearGrid = new QGridLayout(clearing);
    clearOn_ = new QCheckBox(tr("Clear Displa&y:"));
    clearOn_->setChecked(node.clearDisplay);
    toEndOfLine_ = new QRadioButton(tr("To end-of-l&ine"));
    byCount_ = new QRadioButton(tr("Coun&t"));
    (node.clearToEndOfLine ? toEndOfLine_ : byCount_)->setChecked(true);
    count_ = numberBox(kMaxTypedCount);
    // A count equal to the end-of-line marker is shown as 0 in the same way.
    count_->setValue(node.clearCount == kClearToEndOfLine ? 0 : node.clearCount);
    count_->setAccessibleName(tr("Count"));
    clearGrid->addWidget(clearOn_, 0, 0, 1, 3);
    clearGrid->addWidget(toEndOfLine_, 1, 0, 1, 3);
    clearGrid->addWidget(byCount_, 2, 0);
    clearGrid->addWidget(count_, 2, 1);
    clearGrid->setColumnStretch(2, 1);
    displayLayout->addWidget(clearing);
    displayLayout->addStretch();
    // All six buttons drive updateEnabling; each radio toggle changes which number box is live.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             echoOn_, atCursor_, atPosition_, clearOn_, toEndOfLine_, byCount_})
        connect(b, &QAbstractButton::toggled, this, &InputDialog::updateEnabling);
    tabs_->addTab(display, tr("Display"));

    // "Store Info": where the input goes.
    store_ = new DestinationOperandEditor(env);
    store_->setValue(node.destination);
    tabs_->addTab(store_, tr("Store Info"));

    // Runs once, so the starting enabled states match the node's flags.
    updateEnabling();
}

void InputDialog::updateEnabling() {
    for (std::size_t c = 0; c < kInputChannelCount; ++c)
        channelNext_[c]->setEnabled(channelOn_[c]->isChecked());
    // The seconds box follows only the Timeout channel.
    timeout_->setEnabled(channelOn_[std::size_t(InputChannel::Timeout)]->isChecked());
    sizeRegister_->setEnabled(sizeOn_->isChecked());
    const bool echo = echoOn_->isChecked();
    atCursor_->setEnabled(echo);
    atPosition_->setEnabled(echo);
    // Row and column are live only while echo is on and Specify Position is chosen.
    row_->setEnabled(echo && atPosition_->isChecked());
    column_->setEnabled(echo && atPosition_->isChecked());
    const bool clear = clearOn_->isChecked();
    toEndOfLine_->setEnabled(clear);
    byCount_->setEnabled(clear);
    count_->setEnabled(clear && byCount_->isChecked());
}

Refusal InputDialog::fillContents(CNodeBase& edited) {
    auto& input = static_cast<CInputNode&>(edited);
    // Links to the node itself carry its present name; a rename follows them.
    const std::u16string& self = node_.name();
    auto isSelf = [&](const NodeChoice& choice) {
        return choice.targetType() == NodeType::Input && choice.targetName() == self;
    };
    for (std::size_t c = 0; c < kInputChannelCount; ++c) {
        CInputNode::Channel& channel = input.channels[c];
        // For example, a channel turned off with Next set to node B is still rewritten as a link
        // to the node itself, so B is dropped.
        channel.on = channelOn_[c]->isChecked();
        // A channel that is off points at the node itself; one that is on
        // and leads nowhere stays empty, for the build check to report.
        if (!channel.on || isSelf(*channelNext_[c]))
            channel.link.setTarget(NodeType::Input, self);
        else
            storeLink(channel.link, *channelNext_[c]);
    }
    input.timeoutSeconds = timeout_->value();
    // Unlike a channel, a blank On Error also becomes a self link.
    if (error_->targetType() == NodeType::None || isSelf(*error_))
        input.error.setTarget(NodeType::Input, self);
    else
        storeLink(input.error, *error_);

    input.sizeToRegister = sizeOn_->isChecked();
    // The size destination is always an overwrite of a register; only the register's name comes
    // from the list.
    input.sizeRegister.kind = DestinationKind::Register;
    input.sizeRegister.reg.registerName = sizeRegister_->selectedName();
    input.sizeRegister.registerWrite = RegisterWriteType::Overwrite;
    input.echoToDisplay = echoOn_->isChecked();
    input.echoAtCursor = atCursor_->isChecked();
    // Row, column and count are stored even when their boxes are disabled.
    input.echoRow = row_->value();
    input.echoColumn = column_->value();
    input.clearDisplay = clearOn_->isChecked();
    input.clearToEndOfLine = toEndOfLine_->isChecked();
    input.clearCount = count_->value();
    input.destination = store_->value();
    // Nothing is refused here; range problems return from the editing API, and controlFor places
    // them.
    return noRefusal();
}

// Chooses the control to focus for a refusal returned by the editing API.
QWidget* InputDialog::controlFor(const EditResult& refusal, const CNodeBase& edited) const {
    switch (refusal.field) {
        case EditField::EchoPosition: {
            const ScreenGeometry screen =
                screenGeometry(env_.doc.settings.promptLanguage, env_.doc.settings.model);
            // For example, on a 4-row screen echoRow 4 exceeds 3, so row_ is blamed; otherwise the
            // column must be the value out of range.
            const bool rowWrong = static_cast<const CInputNode&>(edited).echoRow > screen.rows - 1;
            return rowWrong ? row_ : column_;
        }
        case EditField::ClearCount:
            return count_;
        default:
            // Name and Description refusals fall through to the base mapping.
            return NodeDialog::controlFor(refusal, edited);
    }
}

}  // namespace tarvo::ui
