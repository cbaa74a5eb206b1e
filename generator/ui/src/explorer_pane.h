// ExplorerPane: the dockable "Tarvo Explorer" tree of an application: its
// frame hierarchy, the subroutines and the four kinds of declarations. It
// asks for frames and subroutines to be shown and offers the tree menu; what
// the user asks for leaves as signals, which the window carries out.
#pragma once

#include <QDockWidget>
#include <functional>
#include <map>

#include "tarvo/editor/commands.h"
#include "tarvo/model/doc_context.h"
#include "tarvo/shell/generator_config.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvo::ui {

class ExplorerPane : public QDockWidget {
    Q_OBJECT
  public:
    /// The folders under the root, in the order they are made.
    static constexpr const char* kFolderNames[] = {"Subroutines", "Templates", "Files", "Fields",
                                                   "Registers"};

    /// The items show the node figures of `config`.
    explicit ExplorerPane(const shell::GeneratorConfig& config);

    /// Answers whether the clipboard holds nodes (the tree menu's Paste).
    std::function<bool()> clipboardHasNodes;

    /// Shows `doc` (none empties the tree).
    void setApplication(CDocContext* doc);
    /// Synchronises the tree with the model, keeping what is expanded and selected.
    void refresh();
    /// Selects and shows the item of `object` (a frame, subroutine or declaration).
    void selectObject(const CNodeBase* object);

    QTreeWidget* tree() const { return tree_; }
    /// The item of `object`, or none.
    QTreeWidgetItem* itemOf(const CNodeBase* object) const;
    /// The folder item `name`, or none.
    QTreeWidgetItem* folder(const QString& name) const;
    /// The model object of an item; none for folders.
    static CNodeBase* objectOf(const QTreeWidgetItem* item);
    editor::ExplorerItemKind kindOf(const QTreeWidgetItem* item) const;

    /// The tree menu, enabled for `item` (the item under the pointer).
    QMenu* menuFor(QTreeWidgetItem* item);
    /// The action of tree command `id` in the menu.
    QAction* menuAction(int id) const;

    /// Pointer input as the tree gets it (also for tests): a primary press,
    /// a double click, a secondary press (opens the menu unless `popup` is false).
    void primaryPress(QTreeWidgetItem* item);
    void doubleClick(QTreeWidgetItem* item);
    void secondaryPress(QTreeWidgetItem* item, const QPoint& globalPos, bool popup = true);

  signals:
    /// A frame or subroutine is to be shown in its view.
    void functionRequested(CContainerNode* function);
    /// Show: a frame or subroutine in its view, anything else in its property dialog.
    void objectRequested(CNodeBase* object);
    void propertiesRequested(CNodeBase* object);
    void copyRequested(CNodeBase* object);
    void pasteRequested(CNodeBase* object);
    void deleteRequested(CNodeBase* object);

  private:
    void build();
    QTreeWidgetItem* addObjectItem(QTreeWidgetItem* parent, CNodeBase* object,
                                   editor::ExplorerItemKind kind);
    void addFrameChildren(QTreeWidgetItem* item, CFrameNode& frame);
    void runCommand(int id);

    const shell::GeneratorConfig& config_;
    CDocContext* doc_ = nullptr;
    QTreeWidget* tree_;
    QMenu* menu_;
    QTreeWidgetItem* menuItem_ = nullptr;
    std::map<int, QAction*> menuActions_;
};

}  // namespace tarvo::ui
