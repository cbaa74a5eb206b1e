// NodeVisitor: one call per concrete object type, for writers and tools outside the model.
#pragma once

namespace tarvo {

// Forward declarations are enough here because every visit overload takes a reference, so this
// header needs none of the concrete node headers.
class CFrameNode;
class CSubroutineNode;
class CEntryNode;
class CReturnNode;
class CExitNode;
class CCallNode;
class CCopyNode;
class CDisplayNode;
class CInputNode;
class CMathNode;
class CMenuNode;
class CModifyNode;
class COutputNode;
class CVerifyNode;
class CFileDecl;
class CRegisterDecl;
class CFieldDecl;
class CTemplateDecl;

// A node's accept(), stamped by TARVO_VISITABLE, calls visit(*this) from inside its concrete
// class, so overload resolution picks the member for that exact type. Every body is empty, so a
// visitor overrides only the types it handles and the others pass unnoticed.
class NodeVisitor {
  public:
    // Virtual so that a visitor can be destroyed through a pointer to this base.
    virtual ~NodeVisitor() = default;
    virtual void visit(CFrameNode&) {}
    virtual void visit(CSubroutineNode&) {}
    virtual void visit(CEntryNode&) {}
    virtual void visit(CReturnNode&) {}
    virtual void visit(CExitNode&) {}
    virtual void visit(CCallNode&) {}
    virtual void visit(CCopyNode&) {}
    virtual void visit(CDisplayNode&) {}
    virtual void visit(CInputNode&) {}
    virtual void visit(CMathNode&) {}
    virtual void visit(CMenuNode&) {}
    virtual void visit(CModifyNode&) {}
    virtual void visit(COutputNode&) {}
    virtual void visit(CVerifyNode&) {}
    virtual void visit(CFileDecl&) {}
    virtual void visit(CRegisterDecl&) {}
    virtual void visit(CFieldDecl&) {}
    virtual void visit(CTemplateDecl&) {}
};

// The same overload set for accept() on a const object; a new concrete type needs a member in both
// classes to keep them in step.
class ConstNodeVisitor {
  public:
    virtual ~ConstNodeVisitor() = default;
    virtual void visit(const CFrameNode&) {}
    virtual void visit(const CSubroutineNode&) {}
    virtual void visit(const CEntryNode&) {}
    virtual void visit(const CReturnNode&) {}
    virtual void visit(const CExitNode&) {}
    virtual void visit(const CCallNode&) {}
    virtual void visit(const CCopyNode&) {}
    virtual void visit(const CDisplayNode&) {}
    virtual void visit(const CInputNode&) {}
    virtual void visit(const CMathNode&) {}
    virtual void visit(const CMenuNode&) {}
    virtual void visit(const CModifyNode&) {}
    virtual void visit(const COutputNode&) {}
    virtual void visit(const CVerifyNode&) {}
    virtual void visit(const CFileDecl&) {}
    virtual void visit(const CRegisterDecl&) {}
    virtual void visit(const CFieldDecl&) {}
    virtual void visit(const CTemplateDecl&) {}
};

}  // namespace tarvo
