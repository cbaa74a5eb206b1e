// The editor's two ways out: a DiagnosticSink takes its messages and
// questions (tests answer them), EditorHost carries out what opens dialogs or
// views, menus and the pointer (the Qt flowchart view implements it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tarvo/common/diagnostic_sink.h"
#include "tarvo/editor/commands.h"
#include "tarvo/model/container_node.h"
#include "tarvo/model/node_link.h"

namespace tarvo::editor {

// Texts without an id.
inline constexpr std::string_view kTextNoFramesOpen = "No frames open";
inline constexpr std::string_view kTextNotFound = "Not Found";

/// Asks message 312 with `details` (what else the deletion takes along) in
/// the box's details, Yes and No. True for Yes.
bool confirmDeletion(DiagnosticSink& diagnostics, std::u16string_view details);

/// How the host is asked to act on a model object.
enum class ActMode { Open, Show };

enum class CursorKind { Arrow, Link };

struct MenuItem {
    int command = 0;
    std::string text;
    bool enabled = true;
    bool operator==(const MenuItem&) const = default;
};

/// A context menu as data: the Qt layer shows it at `at` and sends the
/// chosen command to the main window.
struct ContextMenu {
    enum class Kind { Node, Create } kind = Kind::Create;
    std::vector<MenuItem> items;
    PointD at;
};

/// What the editor asks of the view it works in: dialogs, views, menus
/// and the pointer. Changes of the application never pass here: the host
/// and every view learn of them from AppEditor's change notices.
class EditorHost {
  public:
    virtual ~EditorHost() = default;
    /// Opens `object`'s properties (Open) or shows its contents (Show);
    /// none only renews the views.
    virtual void actOn(CNodeBase* object, ActMode mode) = 0;
    virtual void showContextMenu(const ContextMenu& menu) = 0;
    /// The explorer shows `object` (the selected node or the shown function).
    virtual void explorerShow(CNodeBase* object) = 0;
    /// Views showing `function` close (it is being deleted).
    virtual void closeViewsOf(CContainerNode& function) = 0;
    virtual void setCursor(CursorKind cursor) = 0;
    /// Opens the dialog of a new declaration of `type` (File, Register,
    /// Field, Template); the declaration is kept when the dialog is accepted.
    virtual void createDeclaration(NodeType type) = 0;
};

}  // namespace tarvo::editor
