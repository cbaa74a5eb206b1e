// Form pieces shared by the property dialogs.
#include "form_widgets.h"

#include <map>

#include "tarvo/model/container_node.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/model/frame_node.h"
#include "tarvo/model/node_key.h"
#include "tarvo/model/subroutine_node.h"

namespace tarvo::ui {

namespace {
// addItem stores its user data in Qt::UserRole, which is also the default role of currentData and
// findData, so the node type lives there; the target name gets the next role.
constexpr int kTypeRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;

/// Characters the description takes when stored: each line break is CR LF.
qsizetype storedLength(const QString& shown) {
    // For example, "ab\ncd" shows 5 characters and stores 6, as "ab\r\ncd".
    return shown.size() + shown.count(u'\n');
}
}  // namespace

QString toQString(std::u16string_view text) {
    // A string view need not end in a null character, so the length is passed explicitly.
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::u16string fromQString(const QString& text) {
    return text.toStdU16String();
}

QLineEdit* makeNameEdit(NodeType type) {
    auto* edit = new QLineEdit;
    // QLineEdit cuts any longer text given to setText down to this length.
    edit->setMaxLength(int(maxNameLength(type)));
    // Room for a name of full length in most fonts.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * int(maxNameLength(type) + 2));
    return edit;
}

// ---- DescriptionEdit --------------------------------------------------------

DescriptionEdit::DescriptionEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves to the next field instead of inserting a tab character into the description.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, &DescriptionEdit::keepWithinLimit);
}

QSize DescriptionEdit::sizeHint() const {
    const QFontMetrics fm(font());
    // About 40 average characters wide and four lines tall, plus the frame and a small margin.
    return {fm.averageCharWidth() * 40, fm.lineSpacing() * 4 + 2 * frameWidth() + 8};
}

void DescriptionEdit::setStoredText(std::u16string_view stored) {
    QString shown = toQString(stored);
    // Each stored CR LF becomes a single line break, so the edit counts one character per break.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Set before setPlainText, whose textChanged runs keepWithinLimit. A stored text already over
    // the limit is therefore "reverted" to itself and stays as loaded.
    lastAccepted_ = shown;
    setPlainText(shown);
}

std::u16string DescriptionEdit::storedText() const {
    QString text = toPlainText();
    // Each line break becomes CR LF, the reverse of setStoredText.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return fromQString(text);
}

void DescriptionEdit::keepWithinLimit() {
    const QString now = toPlainText();
    // Measured as stored, so each line break costs two characters against kMaxDescriptionLength.
    if (storedLength(now) <= qsizetype(kMaxDescriptionLength)) {
        lastAccepted_ = now;
        return;
    }
    // Typing or pasting past the limit is undone as a whole.
    const int cursor = textCursor().position();
    // over is the number of stored characters the rejected change added, and the cursor moves back
    // by that much. For example, pasting 10 characters at position 50 leaves the cursor at 60,
    // which becomes 50 after the revert.
    const qsizetype over = storedLength(now) - storedLength(lastAccepted_);
    // Blocks textChanged so restoring the accepted text does not re-enter this slot.
    const QSignalBlocker block(this);
    setPlainText(lastAccepted_);
    QTextCursor c = textCursor();
    c.setPosition(int(std::clamp<qsizetype>(cursor - over, 0, lastAccepted_.size())));
    setTextCursor(c);
}

// ---- NodeChoice -------------------------------------------------------------

NodeChoice::NodeChoice(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(20);
}

void NodeChoice::fill(const CContainerNode& container, const NodeLink& current) {
    clear();
    // Index 0 is always the blank entry; targetType and targetName treat index 0 or below as no
    // target.
    addItem(QString(), int(NodeType::None));
    setItemData(0, QString(), kNameRole);

    // Nodes, child frames and a subroutine's Return, all in node-key order.
    std::map<std::u16string, std::pair<NodeType, std::u16string>> targets;
    // The map sorts entries by node key and merges duplicate keys; a child frame whose key equals
    // a node's replaces that entry.
    for (const auto& [key, node] : container.nodes()) targets[key] = {node->type(), node->name()};
    for (const auto& [key, frame] : container.childFrames())
        targets[key] = {NodeType::Frame, frame->name()};
    if (container.type() == NodeType::Subroutine) {
        // The type check above makes this downcast valid.
        const auto& sub = static_cast<const CSubroutineNode&>(container);
        targets[makeNodeKey(NodeType::Return, sub.returnNode().name())] = {NodeType::Return,
                                                                           sub.returnNode().name()};
    }
    // try_emplace adds the current target only if no listed entry already has its key, so a target
    // missing from the container is still offered.
    if (!current.isEmpty())
        targets.try_emplace(makeNodeKey(current.targetType, current.targetName), current.targetType,
                            current.targetName);

    for (const auto& [key, target] : targets) {
        // Each label is the target's name followed by its type name in parentheses.
        const QString label = QStringLiteral("%1 (%2)").arg(toQString(target.second),
                                                            toQString(typeName(target.first)));
        addItem(label, int(target.first));
        // count() - 1 is the item just added.
        setItemData(count() - 1, toQString(target.second), kNameRole);
    }
    // Falls back to the blank entry when there is no current target or it could not be found.
    if (current.isEmpty() || !select(current.targetType, current.targetName)) setCurrentIndex(0);
}

NodeType NodeChoice::targetType() const {
    // An index of -1, as in an empty list, also answers None.
    return currentIndex() <= 0 ? NodeType::None
                               : static_cast<NodeType>(currentData(kTypeRole).toInt());
}

std::u16string NodeChoice::targetName() const {
    return currentIndex() <= 0 ? std::u16string() : fromQString(currentData(kNameRole).toString());
}

bool NodeChoice::select(NodeType type, std::u16string_view name) {
    // Starts at 1, so the blank entry never matches, even for type None.
    for (int i = 1; i < count(); ++i) {
        if (itemData(i, kTypeRole).toInt() == int(type) &&
            itemData(i, kNameRole).toString() == toQString(name)) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void storeLink(NodeLink& link, const NodeChoice& choice) {
    if (choice.targetType() == NodeType::None) {
        link.clear();
    } else if (!link.names(choice.targetType(), choice.targetName())) {
        link.setTarget(choice.targetType(), choice.targetName());
        link.bendPoints.clear();
    }
}

// ---- DeclarationChoice ------------------------------------------------------

DeclarationChoice::DeclarationChoice(NodeType declarationType, QWidget* parent)
    : QComboBox(parent), type_(declarationType) {
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(18);
}

void DeclarationChoice::fill(const CDocContext& doc, std::u16string_view current) {
    clear();
    const std::u16string_view none = noDeclarationText(type_);
    // The "none" entry stands for the default declaration of its name when
    // the application has one ("[ No Register ]"), else for no name; an
    // operand that names nothing keeps naming nothing.
    const bool noneIsDeclared = doc.findDeclaration(type_, none) != nullptr;
    // The none entry's data is the none text only when that name is declared and the operand named
    // something. Otherwise the data is empty, so selectedName answers an empty string for it.
    addItem(toQString(none), noneIsDeclared && !current.empty() ? toQString(none) : QString());

    auto add = [&](const std::u16string& name) {
        // Skips a declaration named like the none text, since the first entry already stands for
        // it.
        if (name == none) return;
        addItem(toQString(name), toQString(name));
    };
    switch (type_) {
        case NodeType::File:
            for (const auto& [name, d] : doc.files()) add(name);
            break;
        case NodeType::Register:
            for (const auto& [name, d] : doc.registers()) add(name);
            break;
        case NodeType::Field:
            for (const auto& [name, d] : doc.fields()) add(name);
            break;
        case NodeType::Template:
            for (const auto& [name, d] : doc.templates()) add(name);
            break;
        // Other declaration types list only the none entry, plus an unknown current name.
        default:
            break;
    }
    // A name that no declaration has is still listed, so opening the dialog and pressing OK keeps
    // it.
    if (!current.empty() && findData(toQString(current)) < 0)
        addItem(toQString(current), toQString(current));
    // An empty or unlisted name ends on index 0, the none entry.
    select(current);
}

void DeclarationChoice::refill(const CDocContext& doc) {
    // Copied before fill clears the list.
    const std::u16string keep = selectedName();
    fill(doc, keep);
}

std::u16string DeclarationChoice::selectedName() const {
    return fromQString(currentData().toString());
}

bool DeclarationChoice::select(std::u16string_view name) {
    const int i = findData(toQString(name));
    // An unlisted name selects the none entry and answers false.
    setCurrentIndex(i < 0 ? 0 : i);
    return i >= 0;
}

}  // namespace tarvo::ui
