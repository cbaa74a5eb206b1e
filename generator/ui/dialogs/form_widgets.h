// Form pieces the property dialogs share: name and description edits, the
// Next Node lists and the declaration lists.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>

#include "tarvo/model/node_link.h"
#include "tarvo/model/node_type.h"

namespace tarvo {
class CContainerNode;
class CDocContext;
}  // namespace tarvo

namespace tarvo::ui {

QString toQString(std::u16string_view text);
std::u16string fromQString(const QString& text);

/// A name field that takes at most the type's name length (32, or 22 for
/// declarations).
QLineEdit* makeNameEdit(NodeType type);

/// The description: line breaks shown as such and stored as CR LF; at most
/// kMaxDescriptionLength characters counted as stored, so nothing typed is
/// cut off later.
class DescriptionEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit DescriptionEdit(QWidget* parent = nullptr);
    void setStoredText(std::u16string_view stored);
    std::u16string storedText() const;
    QSize sizeHint() const override;

  private:
    void keepWithinLimit();
    QString lastAccepted_;
};

/// A list of link targets: a blank entry for "no next node", then the nodes
/// of a container in key order (child frames and a subroutine's Return
/// among them).
class NodeChoice : public QComboBox {
    Q_OBJECT
  public:
    explicit NodeChoice(QWidget* parent = nullptr);
    /// Fills the list from `container` and selects `current`. A target the
    /// container does not hold stays listed, so OK never loses it.
    void fill(const CContainerNode& container, const NodeLink& current);
    /// The selected target type and name (None and empty for the blank entry).
    NodeType targetType() const;
    std::u16string targetName() const;
    /// Selects (type, name) when listed; answers whether it was.
    bool select(NodeType type, std::u16string_view name);
};

/// Stores the target chosen in `choice` into `link`; a link whose target
/// stays the same keeps its bend points, a new target starts without any.
void storeLink(NodeLink& link, const NodeChoice& choice);

/// A list of declarations of one kind: the "[ No ... ]" entry first, then the
/// declarations in name order.
class DeclarationChoice : public QComboBox {
    Q_OBJECT
  public:
    explicit DeclarationChoice(NodeType declarationType, QWidget* parent = nullptr);
    NodeType declarationType() const { return type_; }
    /// Fills the list from `doc` and selects `current` (the "none" entry
    /// for an empty name). An unknown name stays listed.
    void fill(const CDocContext& doc, std::u16string_view current);
    /// Refills, keeping the selection (after a declaration was created).
    void refill(const CDocContext& doc);
    /// The selected declaration's name. The "none" entry answers the name it
    /// stands for: empty when the list was filled with no name, else the
    /// default declaration of that name where one exists ("[ No Register ]").
    std::u16string selectedName() const;
    bool select(std::u16string_view name);

  private:
    NodeType type_;
};

}  // namespace tarvo::ui
