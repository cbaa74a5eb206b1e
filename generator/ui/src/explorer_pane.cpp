// The explorer tree.
#include "explorer_pane.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>

#include "qt_text.h"
#include "tarvo/editor/commands.h"
#include "type_icons.h"

namespace tarvo::ui {

namespace {

// kObjectRole holds the object's address as a quintptr. Folder items never set it, so reading it
// gives 0 there. kKindRole holds the ExplorerItemKind.
constexpr int kObjectRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;

using Kind = editor::ExplorerItemKind;

QString nameOf(const CNodeBase& object) {
    return QString::fromStdU16String(object.name());
}

// The tree sends a press before the click: the explorer acts on presses, as
// the user expects a frame to open when its item is pressed.
class ExplorerTree : public QTreeWidget {
  public:
    explicit ExplorerTree(ExplorerPane& pane) : pane_(pane) {}

  protected:
    // The base handler runs first so the selection follows the press. A right press reaches the
    // pane even over empty space, with a null item, so the menu still opens there.
    void mousePressEvent(QMouseEvent* event) override {
        QTreeWidget::mousePressEvent(event);
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && item) pane_.primaryPress(item);
        if (event->button() == Qt::RightButton)
            pane_.secondaryPress(item, event->globalPosition().toPoint());
    }
    // A left double-click on an item goes only to the pane; every other double-click keeps the
    // tree's default handling.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && item)
            pane_.doubleClick(item);
        else
            QTreeWidget::mouseDoubleClickEvent(event);
    }

  private:
    ExplorerPane& pane_;
};

}  // namespace

// PreventContextMenu leaves the right-press path as the only way to open the menu. The menu is
// built once from treeMenuCommands, with separators before Cut and Properties. Each action stores
// its id and is kept in menuActions_, so menuFor can enable it and runCommand can act on the item
// menuFor recorded.
ExplorerPane::ExplorerPane(const shell::GeneratorConfig& config)
    : QDockWidget("Tarvo Explorer"), config_(config) {
    setObjectName("TarvoExplorer");
    tree_ = new ExplorerTree(*this);
    tree_->setHeaderHidden(true);
    tree_->setExpandsOnDoubleClick(false);
    tree_->setContextMenuPolicy(Qt::PreventContextMenu);
    setWidget(tree_);
    setMinimumWidth(160);

    menu_ = new QMenu(this);
    for (int id : editor::treeMenuCommands()) {
        if (id == command::kTreeCut || id == command::kTreeProperties) menu_->addSeparator();
        const std::string_view text = editor::findCommand(id)->menuText;
        QAction* a = menu_->addAction(fromView(text));
        a->setData(id);
        menuActions_[id] = a;
        connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
}

// A null document leaves an empty tree. Otherwise the root item is expanded so its folders show.
void ExplorerPane::setApplication(CDocContext* doc) {
    doc_ = doc;
    build();
    if (doc_) tree_->topLevelItem(0)->setExpanded(true);
}

// ---- building ---------------------------------------------------------------------

QTreeWidgetItem* ExplorerPane::addObjectItem(QTreeWidgetItem* parent, CNodeBase* object,
                                             Kind kind) {
    // The item stores the object's raw address, so it is valid only while the document keeps that
    // object. A type with an entry in the configured appearances uses that node icon; a type past
    // the end of the table uses the declaration icon.
    auto* item = new QTreeWidgetItem(parent, {nameOf(*object)});
    item->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    item->setData(0, kKindRole, static_cast<int>(kind));
    int type = static_cast<int>(object->type());
    const auto& appearances = config_.appearances;
    item->setIcon(0, type < static_cast<int>(appearances.size()) ? nodeTypeIcon(appearances[type])
                                                                 : declarationIcon(object->type()));
    return item;
}

// Depth-first: each child frame becomes a Frame item under its parent, followed at once by its own
// child frames, in childFrames order.
void ExplorerPane::addFrameChildren(QTreeWidgetItem* item, CFrameNode& frame) {
    for (const auto& [key, child] : frame.childFrames())
        addFrameChildren(addObjectItem(item, child.get(), Kind::Frame), *child);
}

// Rebuilds everything from the document. The root comes first, then one folder per kFolderNames
// entry in that order, then each kind of declaration filed into its folder by name.
void ExplorerPane::build() {
    tree_->clear();
    if (!doc_) return;
    auto* root = new QTreeWidgetItem(tree_, {nameOf(doc_->rootFrame())});
    root->setData(0, kObjectRole,
                  QVariant::fromValue(reinterpret_cast<quintptr>(&doc_->rootFrame())));
    root->setData(0, kKindRole, static_cast<int>(Kind::RootFrame));
    root->setIcon(0, nodeTypeIcon(config_.appearances[0]));

    // Views draw the On pixmap for an expanded item, so a folder shows open or closed to match.
    QIcon folderIcon;
    folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal,
                         QIcon::Off);
    folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
    std::map<QString, QTreeWidgetItem*> folders;
    for (const char* name : kFolderNames) {
        auto* f = new QTreeWidgetItem(root, {name});
        f->setData(0, kKindRole, static_cast<int>(Kind::Folder));
        f->setIcon(0, folderIcon);
        folders[name] = f;
    }
    for (const auto& [key, sub] : doc_->subroutines())
        addObjectItem(folders["Subroutines"], sub.get(), Kind::Subroutine);
    for (const auto& [key, d] : doc_->templates())
        addObjectItem(folders["Templates"], d.get(), Kind::Template);
    for (const auto& [key, d] : doc_->files()) addObjectItem(folders["Files"], d.get(), Kind::File);
    for (const auto& [key, d] : doc_->fields())
        addObjectItem(folders["Fields"], d.get(), Kind::Field);
    for (const auto& [key, d] : doc_->registers())
        addObjectItem(folders["Registers"], d.get(), Kind::Register);
    // Sub-frames follow the folders under the root.
    addFrameChildren(root, doc_->rootFrame());
}

// build() destroys every item, so expansion and selection are first recorded by object address, or
// by text for folders, and then reapplied to the new items with the same address or text. If
// several items are selected, the last one in tree order wins.
void ExplorerPane::refresh() {
    // Remember what is open and selected by the objects (and folder names).
    QSet<quintptr> expanded;
    QSet<QString> expandedFolders;
    quintptr selected = 0;
    QString selectedFolder;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        quintptr object = (*it)->data(0, kObjectRole).value<quintptr>();
        bool isFolder = kindOf(*it) == Kind::Folder;
        if ((*it)->isExpanded()) {
            if (isFolder)
                expandedFolders.insert((*it)->text(0));
            else
                expanded.insert(object);
        }
        if ((*it)->isSelected()) {
            selected = object;
            if (isFolder) selectedFolder = (*it)->text(0);
        }
    }
    build();
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        quintptr object = (*it)->data(0, kObjectRole).value<quintptr>();
        bool isFolder = kindOf(*it) == Kind::Folder;
        if (isFolder ? expandedFolders.contains((*it)->text(0)) : expanded.contains(object))
            (*it)->setExpanded(true);
        // Checking for 0 keeps a state with no object selected from matching any item.
        if (isFolder ? (*it)->text(0) == selectedFolder : (object && object == selected))
            tree_->setCurrentItem(*it);
    }
    // When no object item was expanded, for example on the first refresh after an empty tree, the
    // root is opened so the folders show.
    if (QTreeWidgetItem* root = tree_->topLevelItem(0); root && expanded.isEmpty())
        root->setExpanded(true);
}

// ---- items ---------------------------------------------------------------------------

CNodeBase* ExplorerPane::objectOf(const QTreeWidgetItem* item) {
    if (!item) return nullptr;
    // Folders and null items give null.
    return reinterpret_cast<CNodeBase*>(item->data(0, kObjectRole).value<quintptr>());
}

Kind ExplorerPane::kindOf(const QTreeWidgetItem* item) const {
    if (!item) return Kind::None;
    return static_cast<Kind>(item->data(0, kKindRole).toInt());
}

// Linear search over every item in tree order; the first match wins.
QTreeWidgetItem* ExplorerPane::itemOf(const CNodeBase* object) const {
    if (!object) return nullptr;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if (objectOf(*it) == object) return *it;
    return nullptr;
}

// Looks only among the root's direct children, where build() puts the folders.
QTreeWidgetItem* ExplorerPane::folder(const QString& name) const {
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (kindOf(root->child(i)) == Kind::Folder && root->child(i)->text(0) == name)
            return root->child(i);
    return nullptr;
}

// An object with no item in the tree changes nothing.
void ExplorerPane::selectObject(const CNodeBase* object) {
    if (QTreeWidgetItem* item = itemOf(object)) {
        tree_->setCurrentItem(item);
        tree_->scrollToItem(item);
    }
}

// ---- pointer input -------------------------------------------------------------------

void ExplorerPane::primaryPress(QTreeWidgetItem* item) {
    // Only the root frame, frames and subroutines open a function view, and they do it on the
    // press itself; other kinds are just selected.
    tree_->setCurrentItem(item);
    Kind kind = kindOf(item);
    if (kind == Kind::RootFrame || kind == Kind::Frame || kind == Kind::Subroutine)
        emit functionRequested(static_cast<CContainerNode*>(objectOf(item)));
}

// A folder has no object, so a double-click toggles it, since the tree's own toggling is turned
// off. For an object, refresh() runs after the handlers and rebuilds the tree while keeping what
// was open and selected.
void ExplorerPane::doubleClick(QTreeWidgetItem* item) {
    CNodeBase* object = objectOf(item);
    if (!object) {
        item->setExpanded(!item->isExpanded());
        return;
    }
    emit objectRequested(object);
    refresh();
}

// Records the item for runCommand and enables each action from the item's kind, its default mark
// and the clipboard. When no clipboardHasNodes callback is set, the clipboard counts as empty.
QMenu* ExplorerPane::menuFor(QTreeWidgetItem* item) {
    menuItem_ = item;
    CNodeBase* object = objectOf(item);
    editor::CommandState state;
    state.treeItem = kindOf(item);
    state.treeItemIsDefault = object && object->isMarkedDefault();
    state.clipboardHasNodes = clipboardHasNodes && clipboardHasNodes();
    for (auto& [id, action] : menuActions_) action->setEnabled(editor::isCommandEnabled(id, state));
    return menu_;
}

QAction* ExplorerPane::menuAction(int id) const {
    auto it = menuActions_.find(id);
    return it == menuActions_.end() ? nullptr : it->second;
}

// Over empty space the selection stays as it was. With `popup` false the menu's enabled state is
// set but the menu is not shown.
void ExplorerPane::secondaryPress(QTreeWidgetItem* item, const QPoint& globalPos, bool popup) {
    if (item) tree_->setCurrentItem(item);
    QMenu* menu = menuFor(item);
    if (popup) menu->popup(globalPos);
}

// ---- tree commands -------------------------------------------------------------------

void ExplorerPane::runCommand(int id) {
    // Acts on the item recorded by the last menuFor, not on the current selection. A folder or
    // empty space has no object, so every command stops here.
    QTreeWidgetItem* item = menuItem_;
    CNodeBase* object = objectOf(item);
    if (!object) return;
    switch (id) {
        // A subroutine's caller is its owning frame, and nothing happens when it has none. For
        // other items the parent item's object is used: a sub-frame opens its parent frame, while
        // an item under a folder has no parent object and so nothing happens.
        case command::kTreeShowCallingFunction:
            if (kindOf(item) == Kind::Subroutine) {
                if (auto* owner = static_cast<CSubroutineNode*>(object)->owningFrame)
                    emit functionRequested(owner);
            } else if (CNodeBase* parent = objectOf(item->parent())) {
                emit functionRequested(static_cast<CContainerNode*>(parent));
            }
            break;
        case command::kTreeShowNodes:
            emit objectRequested(object);
            break;
        case command::kTreeProperties:
            // The views follow a changed name or contents.
            emit propertiesRequested(object);
            refresh();
            break;
        case command::kTreeCopy:
            emit copyRequested(object);
            break;
        // The tree is rebuilt after the paste handlers run so that pasted objects appear.
        case command::kTreePaste:
            emit pasteRequested(object);
            refresh();
            break;
        case command::kTreeDelete:
            emit deleteRequested(object);
            break;
        default:  // Cut has no action in the tree.
            break;
    }
}

}  // namespace tarvo::ui
