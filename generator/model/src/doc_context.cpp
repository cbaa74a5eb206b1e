// CDocContext: adding, finding, renaming and deleting the objects of one application.
#include "tarvo/model/doc_context.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "tarvo/model/call_node.h"
#include "tarvo/model/exit_node.h"
#include "tarvo/model/input_node.h"
#include "tarvo/model/menu_node.h"
#include "tarvo/model/node_key.h"

namespace tarvo {
// The root frame is built here, not through addNode, so it never enters the frame index;
// frameNameTaken and renameRootFrame therefore check its name separately.
CDocContext::CDocContext() : root_(std::make_unique<CFrameNode>(u"Frame1")) {
    root_->syncEmbeddedNames();
    root_->lastAddedName = root_->name();
}

CDocContext::~CDocContext() = default;

// Settings are copied before the default file, registers, fields and templates are filed.
std::unique_ptr<CDocContext> CDocContext::createNew(const AppSettings& settings) {
    auto doc = std::make_unique<CDocContext>();
    doc->settings = settings;
    doc->createDefaultDeclarations();
    return doc;
}

bool CDocContext::setPath(std::u16string_view path) {
    // A path longer than kMaxDocumentPathLength is refused and the stored path stays as it was.
    if (path.size() > kMaxDocumentPathLength) return false;
    path_ = path;
    return true;
}

// ---- nodes ------------------------------------------------------------------

CNodeBase* CDocContext::addNode(CContainerNode& container, std::unique_ptr<CNodeBase> node,
                                bool makeUnique, bool fileInFrameIndex) {
    // Null, a Frame or Exit aimed at a subroutine, any other non-operation type, or a key already
    // filed in the container gives nullptr; in the last case the node is destroyed along with
    // `node`.
    if (!node) return nullptr;
    const NodeType type = node->type();
    const bool inSubroutine = container.type() == NodeType::Subroutine;
    // A subroutine keeps no frame and no Exit; other kinds are added elsewhere.
    if (type == NodeType::Frame && inSubroutine) return nullptr;
    if (type == NodeType::Exit && inSubroutine) return nullptr;
    if (type != NodeType::Frame && type != NodeType::Exit && !isOperationType(type)) return nullptr;

    if (type == NodeType::Frame) {
        auto* frame = static_cast<CFrameNode*>(node.get());
        // Precondition: a container that is not a subroutine is a CFrameNode, since it is cast to
        // one here.
        frame->parentFrame = static_cast<CFrameNode*>(&container);
        if (makeUnique) {
            // Frame names are kept unique in the whole application so the
            // application's frame index never files two frames under one key.
            frame->setName(makeUniqueName(frame->name(), [&](std::u16string_view name) {
                // A candidate is taken when this container already has a child frame of that name,
                // or the root or any indexed frame bears it.
                return container.findChildFrame(name) != nullptr || frameNameTaken(name);
            }));
        }
        const std::u16string key = makeNodeKey(NodeType::Frame, frame->name());
        // Without makeUnique a clashing name is left as it is, so the add fails here.
        if (container.childFrames_.count(key) != 0) return nullptr;
        frame->lastAddedName = frame->name();
        frame->syncEmbeddedNames();
        // With fileInFrameIndex false the frame is owned by the container but is not seen by
        // frameNameTaken or by findNode's frame-index fallback.
        if (fileInFrameIndex) frames_.emplace(key, frame);
        container.childFrames_.emplace(
            key, std::unique_ptr<CFrameNode>(static_cast<CFrameNode*>(node.release())));
        return frame;
    }

    node->setOwner(&container);
    // Operation nodes need only be unique within their own container, by type and name.
    if (makeUnique) {
        node->takeName(makeUniqueName(node->name(), [&](std::u16string_view name) {
            return container.findInNodes(type, name) != nullptr;
        }));
    }
    const std::u16string key = makeNodeKey(type, node->name());
    if (container.nodes_.count(key) != 0) return nullptr;
    CNodeBase* added = node.get();
    container.nodes_.emplace(key, std::move(node));
    // Only non-frame nodes are entered in the reference registry, and only once they are filed.
    references_.enterNode(*added);
    return added;
}

CSubroutineNode* CDocContext::addSubroutine(CFrameNode& frame,
                                            std::unique_ptr<CSubroutineNode> sub) {
    // All subroutines share one map, so the name is made unique application-wide every time.
    // `frame` is only recorded as owningFrame; nothing is filed in it.
    if (!sub) return nullptr;
    sub->setName(makeUniqueName(
        sub->name(), [&](std::u16string_view name) { return findSubroutine(name) != nullptr; }));
    sub->lastAddedName = sub->name();
    sub->syncEmbeddedNames();
    sub->owningFrame = &frame;
    CSubroutineNode* added = sub.get();
    subroutines_.emplace(makeNodeKey(NodeType::Subroutine, added->name()), std::move(sub));
    return added;
}

bool CDocContext::frameNameTaken(std::u16string_view name) const {
    // The root is checked by name because it is not in the frame index.
    return root_->name() == name || frames_.count(makeNodeKey(NodeType::Frame, name)) != 0;
}

CSubroutineNode* CDocContext::findSubroutine(std::u16string_view name) const {
    auto it = subroutines_.find(makeNodeKey(NodeType::Subroutine, name));
    return it == subroutines_.end() ? nullptr : it->second.get();
}

namespace {

// One lookup for both constnesses: `Container` is CContainerNode or const
// CContainerNode, and the answer is as const as the container.
template <class Container>
auto* findNodeIn(const CDocContext& doc, Container& container, std::u16string_view name,
                 NodeType type) {
    using Node = std::conditional_t<std::is_const_v<Container>, const CNodeBase, CNodeBase>;
    using Sub =
        std::conditional_t<std::is_const_v<Container>, const CSubroutineNode, CSubroutineNode>;
    // A typed null, so every return path of this auto-returning function has the same pointer
    // type.
    Node* none = nullptr;
    switch (type) {
        case NodeType::Frame: {
            // The container's own child frames are searched first, then the whole application
            // through the frame index.
            if (Node* child = container.findChildFrame(name)) return child;
            auto it = doc.frames().find(makeNodeKey(NodeType::Frame, name));
            return it == doc.frames().end() ? none : it->second;
        }
        case NodeType::Subroutine:
            // Subroutines are found application-wide; the container plays no part.
            return static_cast<Node*>(doc.findSubroutine(name));
        case NodeType::Entry:
            // Entry and Return are not in the node map: each is the container's single built-in
            // node, matched by name alone.
            return container.entry().name() == name ? static_cast<Node*>(&container.entry()) : none;
        case NodeType::Return: {
            // Only a subroutine has a Return node; any other container gives null.
            if (container.type() != NodeType::Subroutine) return none;
            auto& sub = static_cast<Sub&>(container);
            return sub.returnNode().name() == name ? static_cast<Node*>(&sub.returnNode()) : none;
        }
        default:
            // Every other type is looked up in the container's own node map by type and name.
            return static_cast<Node*>(container.findInNodes(type, name));
    }
}

}  // namespace

CNodeBase* CDocContext::findNode(CContainerNode& container, std::u16string_view name,
                                 NodeType type) {
    return findNodeIn(*this, container, name, type);
}

const CNodeBase* CDocContext::findNode(const CContainerNode& container, std::u16string_view name,
                                       NodeType type) const {
    return findNodeIn(*this, container, name, type);
}

bool CDocContext::renameRootFrame(std::u16string_view name) {
    // The root is in no map, so a valid name within kMaxNodeNameLength that no indexed frame uses
    // is simply set; nothing is refiled.
    if (!isValidName(name) || name.size() > kMaxNodeNameLength) return false;
    if (frames_.count(makeNodeKey(NodeType::Frame, name)) != 0) return false;
    root_->setName(name);
    root_->syncEmbeddedNames();
    return true;
}

namespace {

// One walk for both constnesses: `Frame` is CFrameNode or const CFrameNode.
template <class Frame, class Visit>
void walkFrames(Frame& frame, const Visit& visit) {
    // Pre-order: each frame is visited before its child frames.
    visit(frame);
    for (const auto& [key, child] : frame.childFrames()) walkFrames<Frame>(*child, visit);
}

}  // namespace

void CDocContext::forEachContainer(const std::function<void(CContainerNode&)>& visit) {
    // The frame tree from the root comes first, then each subroutine, which is reached only
    // through the document's map.
    walkFrames<CFrameNode>(*root_, visit);
    for (auto& [key, sub] : subroutines_) visit(*sub);
}

void CDocContext::forEachContainer(const std::function<void(const CContainerNode&)>& visit) const {
    walkFrames<const CFrameNode>(*root_, visit);
    for (const auto& [key, sub] : subroutines_) visit(*sub);
}

std::vector<const CCallNode*> CDocContext::callersOf(std::u16string_view name) const {
    std::vector<const CCallNode*> callers;
    // A Call is collected when its subroutine reference names `name` as a Subroutine.
    forEachContainer([&](const CContainerNode& container) {
        for (const auto& [key, node] : container.nodes()) {
            if (node->type() != NodeType::Call) continue;
            const auto* call = static_cast<const CCallNode*>(node.get());
            if (call->subroutine.names(NodeType::Subroutine, name)) callers.push_back(call);
        }
    });
    return callers;
}

// ---- declarations -------------------------------------------------------------

namespace {

template <class Decl>
Decl* fileDeclaration(std::map<std::u16string, std::unique_ptr<Decl>>& map,
                      std::unique_ptr<Decl> decl, ReferenceRegistry& references) {
    // Declarations are keyed by their plain name, not a node key. A null declaration, an empty
    // name or a name already filed gives nullptr and registers nothing.
    if (!decl || decl->name().empty()) return nullptr;
    if (map.count(decl->name()) != 0) return nullptr;
    Decl* added = decl.get();
    references.enterDeclaration(added->type(), added->name());
    map.emplace(added->name(), std::move(decl));
    return added;
}

template <class Decl>
Decl* findIn(const std::map<std::u16string, std::unique_ptr<Decl>>& map, std::u16string_view name) {
    // The map's default comparison needs a std::u16string key, so the view is copied. get() on the
    // const unique_ptr still yields a non-const pointer, which lets findDeclaration be const yet
    // return CNodeBase*.
    auto it = map.find(std::u16string(name));
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

CFileDecl* CDocContext::addFile(std::unique_ptr<CFileDecl> decl) {
    return fileDeclaration(files_, std::move(decl), references_);
}
CRegisterDecl* CDocContext::addRegister(std::unique_ptr<CRegisterDecl> decl) {
    return fileDeclaration(registers_, std::move(decl), references_);
}
CFieldDecl* CDocContext::addField(std::unique_ptr<CFieldDecl> decl) {
    return fileDeclaration(fields_, std::move(decl), references_);
}
CTemplateDecl* CDocContext::addTemplate(std::unique_ptr<CTemplateDecl> decl) {
    return fileDeclaration(templates_, std::move(decl), references_);
}

CNodeBase* CDocContext::findDeclaration(NodeType type, std::u16string_view name) const {
    switch (type) {
        case NodeType::File:
            return findIn(files_, name);
        case NodeType::Register:
            return findIn(registers_, name);
        case NodeType::Field:
            return findIn(fields_, name);
        case NodeType::Template:
            return findIn(templates_, name);
        default:
            return nullptr;
    }
}

namespace {
constexpr std::u16string_view kDefaultFile = u"Default File";
constexpr std::u16string_view kDefaultRegisters[] = {u"Default Register", u"[ No Register ]",
                                                     u"Input Size Register", u"System Date",
                                                     u"System Time"};
constexpr std::u16string_view kSystemDateTemplate = u"System Date Template";
constexpr std::u16string_view kSystemTimeTemplate = u"System Time Template";
}  // namespace

void CDocContext::createDefaultDeclarations() {
    addFile(std::make_unique<CFileDecl>(std::u16string(kDefaultFile), true));
    for (std::u16string_view name : kDefaultRegisters)
        addRegister(std::make_unique<CRegisterDecl>(std::u16string(name), true));
    // Fields are filed before the two templates that name them in order, e.g. Month, Separator,
    // Day, Separator, Year for the date.
    addField(std::make_unique<CFieldDecl>(u"Separator", 1));
    for (const char16_t* name : {u"Year", u"Month", u"Day", u"Seconds", u"Minutes", u"Hours"})
        addField(std::make_unique<CFieldDecl>(name, 2));
    auto date = std::make_unique<CTemplateDecl>(std::u16string(kSystemDateTemplate), true);
    date->fields = {u"Month", u"Separator", u"Day", u"Separator", u"Year"};
    addTemplate(std::move(date));
    auto time = std::make_unique<CTemplateDecl>(std::u16string(kSystemTimeTemplate), true);
    time->fields = {u"Hours", u"Separator", u"Minutes", u"Separator", u"Seconds"};
    addTemplate(std::move(time));
}

// Checks the name alone against the constants createDefaultDeclarations files; no object is looked
// up.
bool CDocContext::isDefaultDeclarationName(NodeType type, std::u16string_view name) {
    switch (type) {
        case NodeType::File:
            return name == kDefaultFile;
        case NodeType::Register:
            return std::find(std::begin(kDefaultRegisters), std::end(kDefaultRegisters), name) !=
                   std::end(kDefaultRegisters);
        case NodeType::Template:
            return name == kSystemDateTemplate || name == kSystemTimeTemplate;
        default:
            return false;  // the default fields carry no mark
    }
}

// ---- names --------------------------------------------------------------------

std::u16string fullName(const CNodeBase& node) {
    // Frames take their prefix from the parent-frame chain, other nodes from their owner's full
    // name; subroutines and declarations stand alone. E.g. node Menu1 in frame Child under root
    // Frame1 gives Frame1, kFullNameSeparator, Child, kFullNameSeparator, Menu1.
    std::u16string prefix;
    if (node.type() == NodeType::Frame) {
        const auto& frame = static_cast<const CFrameNode&>(node);
        if (frame.parentFrame) prefix = fullName(*frame.parentFrame);
    } else if (node.type() != NodeType::Subroutine && !isDeclarationType(node.type()) &&
               node.owner()) {
        prefix = fullName(*node.owner());
    }
    // An empty prefix, as for the root frame or a node without owner, gives the plain name with no
    // separator.
    if (prefix.empty()) return node.name();
    return prefix + kFullNameSeparator + node.name();
}

}  // namespace tarvo
