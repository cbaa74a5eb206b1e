// CDocContext: one application — its frames, subroutines, declarations and settings.
#pragma once

#include <climits>

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tarvo/model/app_settings.h"
#include "tarvo/model/declarations.h"
#include "tarvo/model/display_charset.h"
#include "tarvo/model/frame_node.h"
#include "tarvo/model/reference_registry.h"
#include "tarvo/model/subroutine_node.h"

namespace tarvo {

class CCallNode;

/// Longest document path the application keeps: the system's own limit
/// (PATH_MAX counts the terminating zero), so any file the system can open
/// keeps its path.
inline constexpr std::size_t kMaxDocumentPathLength = PATH_MAX - 1;

class CDocContext {
  public:
    /// Subroutines keyed by node key; owns them.
    using SubroutineMap = std::map<std::u16string, std::unique_ptr<CSubroutineNode>>;
    /// Every frame but the root, keyed by node key; the parents own them.
    using FrameIndex = std::map<std::u16string, CFrameNode*>;
    template <class Decl>
    using DeclarationMap = std::map<std::u16string, std::unique_ptr<Decl>>;

    /// An application with only its root frame "Frame1" and default settings:
    /// what the script reader fills.
    CDocContext();
    ~CDocContext();
    CDocContext(const CDocContext&) = delete;
    CDocContext& operator=(const CDocContext&) = delete;

    /// A new application: root frame "Frame1", the given settings and the
    /// default declarations.
    static std::unique_ptr<CDocContext> createNew(const AppSettings& settings = {});

    CFrameNode& rootFrame() { return *root_; }
    const CFrameNode& rootFrame() const { return *root_; }
    const SubroutineMap& subroutines() const { return subroutines_; }
    const FrameIndex& frames() const { return frames_; }
    /// Whether a frame named `name` exists: frame names are unique in the
    /// whole application, the root frame's too.
    bool frameNameTaken(std::u16string_view name) const;
    const DeclarationMap<CFileDecl>& files() const { return files_; }
    const DeclarationMap<CRegisterDecl>& registers() const { return registers_; }
    const DeclarationMap<CFieldDecl>& fields() const { return fields_; }
    const DeclarationMap<CTemplateDecl>& templates() const { return templates_; }

    AppSettings settings;
    DisplayCharset& charset() { return charset_; }
    const DisplayCharset& charset() const { return charset_; }
    ReferenceRegistry& references() { return references_; }
    const ReferenceRegistry& references() const { return references_; }

    /// The stream a running save writes to; none otherwise. Never owns.
    std::ostream* output = nullptr;

    const std::u16string& path() const { return path_; }
    /// Refuses a path longer than kMaxDocumentPathLength.
    bool setPath(std::u16string_view path);

    // ---- nodes --------------------------------------------------------------

    /// Adds `node` to `container` as the model's add operation does: a frame
    /// added to a subroutine is discarded (answers none); with `makeUnique`
    /// the name is made unique in the container; with `fileInFrameIndex` a
    /// frame is also filed in the application's frame index. A node whose
    /// (type, name) is already taken in the container is refused (none).
    /// Subroutines, Entry, Return and declarations are refused here.
    CNodeBase* addNode(CContainerNode& container, std::unique_ptr<CNodeBase> node, bool makeUnique,
                       bool fileInFrameIndex = true);
    /// Adds a subroutine created in `frame`: its name is made unique in the
    /// whole application.
    CSubroutineNode* addSubroutine(CFrameNode& frame, std::unique_ptr<CSubroutineNode> sub);

    /// Type 0 searches the container's child frames, then the frame index;
    /// type 1 the subroutine map; Entry and Return compare with the embedded
    /// nodes; other types the container's node map.
    CNodeBase* findNode(CContainerNode& container, std::u16string_view name, NodeType type);
    const CNodeBase* findNode(const CContainerNode& container, std::u16string_view name,
                              NodeType type) const;
    CSubroutineNode* findSubroutine(std::u16string_view name) const;

    /// Gives the root frame a new name (saving under a new file name): refused
    /// for an invalid name and for the name of another frame. Not undoable;
    /// editing renames go through AppEditor.
    bool renameRootFrame(std::u16string_view name);

    /// The Call nodes whose subroutine link names the subroutine `name`, in
    /// the order of forEachContainer and node keys.
    std::vector<const CCallNode*> callersOf(std::u16string_view name) const;

    /// Calls `visit` for the root frame, every frame below it (depth first,
    /// in key order) and then every subroutine.
    void forEachContainer(const std::function<void(CContainerNode&)>& visit);
    void forEachContainer(const std::function<void(const CContainerNode&)>& visit) const;

    // ---- declarations -------------------------------------------------------

    /// Files a declaration under its name; refuses a taken or invalid name.
    CFileDecl* addFile(std::unique_ptr<CFileDecl> decl);
    CRegisterDecl* addRegister(std::unique_ptr<CRegisterDecl> decl);
    CFieldDecl* addField(std::unique_ptr<CFieldDecl> decl);
    CTemplateDecl* addTemplate(std::unique_ptr<CTemplateDecl> decl);
    CNodeBase* findDeclaration(NodeType type, std::u16string_view name) const;
    /// Creates the default declarations of a new application.
    void createDefaultDeclarations();
    /// Whether (type, name) is one of the declarations a new application
    /// creates with the default mark. Scripts carry no mark: a loaded
    /// declaration of such a name gets it back.
    static bool isDefaultDeclarationName(NodeType type, std::u16string_view name);

  private:
    friend struct ModelAccess;
    void fileFrameTree(CFrameNode& frame);

    std::unique_ptr<CFrameNode> root_;
    SubroutineMap subroutines_;
    FrameIndex frames_;
    DeclarationMap<CFileDecl> files_;
    DeclarationMap<CRegisterDecl> registers_;
    DeclarationMap<CFieldDecl> fields_;
    DeclarationMap<CTemplateDecl> templates_;
    DisplayCharset charset_;
    ReferenceRegistry references_;
    std::u16string path_;
};

/// The dotted name by which the script and messages refer to an object.
std::u16string fullName(const CNodeBase& node);

}  // namespace tarvo
