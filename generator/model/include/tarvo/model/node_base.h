// CNodeBase: the fields and operations every node, container and declaration shares.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tarvo/model/app_settings.h"
#include "tarvo/model/display_text.h"
#include "tarvo/model/edit_result.h"
#include "tarvo/model/node_link.h"
#include "tarvo/model/node_type.h"
#include "tarvo/model/node_visitor.h"
#include "tarvo/model/operands.h"

namespace tarvo {

class CContainerNode;

class CNodeBase {
  public:
    /// `name` is a built-in default name; one over the type's limit leaves
    /// the name empty (text from outside goes through setName).
    CNodeBase(NodeType type, std::u16string name);
    virtual ~CNodeBase() = default;

    /// A deep copy: the node's own properties and links; a container's copy
    /// holds copies of its nodes and child frames. The copy belongs to no
    /// container (owner none; a copied frame has no parent frame).
    virtual std::unique_ptr<CNodeBase> clone() const = 0;
    /// Takes over the properties of `other`, an object of the same type:
    /// everything but the owner, and for containers everything but their
    /// nodes, child frames and the links into the application (parent and
    /// owning frame).
    virtual void assignFrom(const CNodeBase& other) = 0;
    /// Whether `other` holds the properties assignFrom() would take over from
    /// it, so that taking them over changes nothing. Containers answer false.
    virtual bool sameProperties(const CNodeBase& other) const;
    /// The properties every object has: type, name, description and position
    /// (the owner says where the object is, not what it holds). The node types
    /// compare their own properties on top of these.
    bool operator==(const CNodeBase& other) const;

    NodeType type() const { return type_; }

    const std::u16string& name() const { return name_; }
    /// Stores `name` when it fits the type's limit (32, or 22 for
    /// declarations); a longer name is refused and the old one kept. The
    /// naming rules are the caller's check (isValidName), since a loaded
    /// script may carry names the dialogs would refuse.
    bool setName(std::u16string_view name);

    /// Renames a node (not a container) as setName does, and the links that
    /// lead back to the node itself follow (an Input's off channels, a Menu's
    /// disabled keys).
    bool takeName(std::u16string_view name);

    /// Free text, line breaks stored as CR LF.
    const std::u16string& description() const { return description_; }
    /// Refuses (and keeps the old text) a description over 256 characters.
    bool setDescription(std::u16string_view text);

    /// Centre of the node's figure; (0, 0) for declarations.
    PointD position;

    /// The container the node belongs to; none while not inserted, and none
    /// for frames (they have a parent frame instead), subroutines, Entry,
    /// Return and declarations. Never owns.
    CContainerNode* owner() const { return owner_; }
    void setOwner(CContainerNode* owner) { owner_ = owner; }

    /// The operand the node reads, or none for types without one.
    virtual SourceOperand* sourceOperand() { return nullptr; }
    const SourceOperand* sourceOperand() const {
        return const_cast<CNodeBase*>(this)->sourceOperand();
    }
    /// The operand the node writes, or none for types without one.
    virtual DestinationOperand* destinationOperand() { return nullptr; }
    const DestinationOperand* destinationOperand() const {
        return const_cast<CNodeBase*>(this)->destinationOperand();
    }

    /// Every outgoing link of the node, in a fixed order per type.
    virtual std::vector<NodeLink*> links() { return {}; }
    std::vector<const NodeLink*> links() const;

    /// The declarations the node's operands name (for the reference registry).
    virtual std::vector<DeclarationUse> declarationUses() const { return {}; }
    /// The roles in which the node uses `declaration`, as a declaration's
    /// reference listing names them (" Source\n", " Destination\n" ...), in
    /// the listing's order; none when the node does not use it.
    virtual std::vector<std::u16string_view> referenceRoles(
        const DeclarationUse& /*declaration*/) const {
        return {};
    }

    /// Forgets a node being deleted: empties every link naming (type, name).
    virtual void forgetReferences(NodeType type, std::u16string_view name);
    /// Renames references to the object (type, oldName): links to a node of
    /// that type, or operand uses of a declaration of that type. Answers
    /// whether anything changed.
    virtual bool renameReferences(std::u16string_view oldName, std::u16string_view newName,
                                  NodeType type);
    /// Whether the links the build check requires are set.
    virtual bool requiredLinksSet() const { return true; }
    /// Whether a link may be drawn from this node: operation nodes and Start
    /// have links of their own; subroutines, Exit and Return have none.
    virtual bool canStartLink() const;
    /// The link that a new link drawn from this node fills, or none.
    virtual NodeLink* linkForNewLink() { return nullptr; }
    /// Draws a new link to (type, name): fills linkForNewLink() and whatever
    /// else the node type ties to it. Answers the link filled, or none.
    virtual NodeLink* fillNewLink(NodeType type, std::u16string_view name,
                                  const std::vector<PointD>& bendPoints);
    /// Clears link `index` of links() as deleting a drawn link does: empties
    /// it (types whose unused links point at the node itself point it back).
    virtual void clearLink(std::size_t index);

    /// Link `index` of links() was set: an Input channel is on, a Menu key
    /// enabled, exactly when its link leads away from the node.
    virtual void settleLink(std::size_t /*index*/) {}
    /// Brings edited contents in line before they are stored: an Input's off
    /// channel and a Menu's disabled key point back at the node itself.
    virtual void settleContents() {}
    /// The default mark of a file, register or template (the ones every new
    /// application starts with may not be renamed, changed or deleted), or
    /// none for objects that carry no such mark.
    virtual bool* defaultMark() { return nullptr; }
    const bool* defaultMark() const { return const_cast<CNodeBase*>(this)->defaultMark(); }
    /// Whether the object carries the default mark.
    bool isMarkedDefault() const {
        const bool* mark = defaultMark();
        return mark != nullptr && *mark;
    }
    /// Whether `edited` keeps what a default declaration may not change: its
    /// name and its data (a register's size, a template's fields).
    virtual bool keepsDefaultData(const CNodeBase& edited) const { return name() == edited.name(); }

    /// The screen text of a Display or Menu node, or none.
    virtual DisplayText* displayText() { return nullptr; }
    const DisplayText* displayText() const { return const_cast<CNodeBase*>(this)->displayText(); }

    /// The property dialog's checks of the node's contents: answers the
    /// refusal (331, 325, 326, 324, 314 ...) or done. Names are checked by
    /// the rename rules, not here.
    virtual EditResult checkContents(const AppSettings& settings) const;

    virtual void accept(NodeVisitor& visitor) = 0;
    virtual void accept(ConstNodeVisitor& visitor) const = 0;

  protected:
    // Copies for clone() and assignFrom() only.
    CNodeBase(const CNodeBase&) = default;
    CNodeBase& operator=(const CNodeBase&) = default;

    /// The first link of `candidates` whose target name is empty.
    static NodeLink* firstEmpty(std::initializer_list<NodeLink*> candidates);
    /// The first link of `candidates` that is empty or names this node itself
    /// (Input channels and Menu keys point at their own node when unused).
    NodeLink* firstFreeOrSelf(std::initializer_list<NodeLink*> candidates);

  private:
    NodeType type_;
    std::u16string name_;
    std::u16string description_;
    CContainerNode* owner_ = nullptr;
};

/// A description as a script's comment carries it: each CR LF written as the
/// two characters "\n", an empty description as one blank.
std::u16string writtenDescription(std::u16string_view description);

/// Stamps the visitor plumbing into a concrete class.
#define TARVO_VISITABLE                                     \
    void accept(NodeVisitor& visitor) override {            \
        visitor.visit(*this);                               \
    }                                                       \
    void accept(ConstNodeVisitor& visitor) const override { \
        visitor.visit(*this);                               \
    }

/// Stamps the visitor plumbing, the copy operations and the comparison into
/// `Class`, a concrete class whose members are all values (every node but the
/// containers).
#define TARVO_VALUE_NODE(Class)                                                     \
    TARVO_VISITABLE                                                                 \
    std::unique_ptr<CNodeBase> clone() const override {                             \
        auto copy = std::make_unique<Class>(*this);                                 \
        copy->setOwner(nullptr);                                                    \
        return copy;                                                                \
    }                                                                               \
    void assignFrom(const CNodeBase& other) override {                              \
        CContainerNode* keptOwner = owner();                                        \
        *this = static_cast<const Class&>(other);                                   \
        setOwner(keptOwner);                                                        \
    }                                                                               \
    bool operator==(const Class&) const = default;                                  \
    bool sameProperties(const CNodeBase& other) const override {                    \
        return other.type() == type() && *this == static_cast<const Class&>(other); \
    }

}  // namespace tarvo
