// CShapeLib: showing a function, selection, moving figures and link editing.
#include "tarvo/editor/shape_lib.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "tarvo/editor/geometry.h"
#include "tarvo/model/link_targets.h"
#include "tarvo/model/model.h"

namespace tarvo::editor {
namespace {

/// One link a node shows on the canvas, and the flag that follows it.
struct DrawnLink {
    // flag tells a plain link from an Input channel or a Menu key, index is its place among the
    // channels or keys, and link points into the node itself.
    enum class Flag { None, Channel, Key } flag = Flag::None;
    std::size_t index = 0;
    NodeLink* link = nullptr;
};

/// The links drawn for a node, in drawing order, per node type.
class DrawnLinks : public NodeVisitor {
  public:
    // Each visit appends the node's links in drawing order: channels or keys first, then error,
    // then next.
    std::vector<DrawnLink> out;
    void visit(CEntryNode& n) override { plain(n.next); }
    void visit(CCallNode& n) override { plain(n.next); }
    void visit(CDisplayNode& n) override { plain(n.next); }
    void visit(CModifyNode& n) override { plain(n.next); }
    void visit(CCopyNode& n) override { errorThenNext(n); }
    void visit(CMathNode& n) override { errorThenNext(n); }
    void visit(COutputNode& n) override { errorThenNext(n); }
    void visit(CVerifyNode& n) override { errorThenNext(n); }
    void visit(CInputNode& n) override {
        for (std::size_t i = 0; i < n.channels.size(); ++i)
            out.push_back({DrawnLink::Flag::Channel, i, &n.channels[i].link});
        plain(n.error);
        plain(n.next);
    }
    void visit(CMenuNode& n) override {
        for (std::size_t i = 0; i < n.keys.size(); ++i)
            out.push_back({DrawnLink::Flag::Key, i, &n.keys[i].link});
        plain(n.next);
    }

  private:
    void plain(NodeLink& l) { out.push_back({DrawnLink::Flag::None, 0, &l}); }
    // Nodes with both exits list error before next.
    void errorThenNext(CNextErrorNode& n) {
        plain(n.error);
        plain(n.next);
    }
};

/// The Entry node's one link.
constexpr LinkIndex kEntryLink = 0;

}  // namespace

CShapeLib::CShapeLib(CDocContext& doc, ModelEdits& edits, DrawingSurface& surface,
                     const DisplaySettings& settings, DiagnosticSink& diagnostics, EditorHost& host)
    : doc_(&doc),
      edits_(&edits),
      surface_(&surface),
      settings_(settings),
      diagnostics_(&diagnostics),
      host_(&host) {}

CShapeLib::~CShapeLib() = default;

// Must run before anything is shown: it sets the world, the grid, the node layer and the font that
// every figure uses. A hidden grid is drawn in the background colour.
void CShapeLib::init(double worldWidth, double worldHeight) {
    surface_->setWorld(worldWidth, worldHeight);
    surface_->setGrid(true, doc_->settings.gridWidth, doc_->settings.gridHeight,
                      settings_.showGrid ? colors::kForeground : colors::kBackground);
    nodeLayer_ = surface_->createLayer(kNodeLayerName);
    font_ = surface_->registerFont(doc_->settings.fontFace, doc_->settings.fontSize);
    origin = {0.0, 0.0};
    ghost_ = kNoHandle;
    band_ = kNoHandle;
}

// ---- the shown function ---------------------------------------------------------

void CShapeLib::showFunction(CContainerNode& function) {
    // Any container that is not a Subroutine is taken to be a frame.
    if (function.type() == NodeType::Subroutine)
        showSubroutine(static_cast<CSubroutineNode&>(function));
    else
        showFrame(static_cast<CFrameNode&>(function));
}

void CShapeLib::showFrame(CFrameNode& frame) {
    // One function is drawn at a time: while one is drawn, or while another is current, this does
    // nothing. clear() resets both, which lets rebuild show the function again.
    if (drawn_ || (current_ && current_ != &frame)) return;
    current_ = &frame;
    // All figures come before any line, because connect finds a target only among the drawn
    // figures, by key.
    CShapeBase* start = drawNodeFigure(frame.entry(), NodeType::Entry, frame.name());
    for (auto& [key, child] : frame.childFrames())
        drawNodeFigure(*child, NodeType::Frame, child->name());
    for (const std::u16string& name : frame.ownedSubroutines)
        if (CSubroutineNode* sub = doc_->findSubroutine(name))
            drawNodeFigure(*sub, NodeType::Subroutine, sub->name());
    for (auto& [key, node] : frame.nodes()) drawNodeFigure(*node, node->type(), node->name());

    // The Entry's one link is drawn only when it is set.
    if (start && !frame.entry().next.isEmpty()) connect(*start, frame.entry(), kEntryLink);
    for (auto& [key, child] : frame.childFrames())
        if (CShapeBase* figure = figureByKey(NodeType::Frame, child->name()))
            drawLinksFrom(*figure);
    for (auto& [key, node] : frame.nodes()) {
        // Exit nodes get a figure but no outgoing line in this view.
        if (node->type() == NodeType::Exit) continue;
        if (CShapeBase* figure = figureByKey(node->type(), node->name())) drawLinksOf(*figure);
    }
    drawn_ = true;
}

void CShapeLib::showSubroutine(CSubroutineNode& sub) {
    if (drawn_ || (current_ && current_ != &sub)) return;
    current_ = &sub;
    CShapeBase* start = drawNodeFigure(sub.entry(), NodeType::Entry, sub.name());
    for (auto& [key, node] : sub.nodes()) drawNodeFigure(*node, node->type(), node->name());
    drawNodeFigure(sub.returnNode(), NodeType::Return, sub.name());
    if (start && !sub.entry().next.isEmpty()) connect(*start, sub.entry(), kEntryLink);
    for (auto& [key, node] : sub.nodes())
        if (CShapeBase* figure = figureByKey(node->type(), node->name())) drawLinksOf(*figure);
    drawn_ = true;
}

// The visitor sets the drawing order, but each index is the link's position in node.links(), found
// by pointer, because connect and the editor use that numbering. Empty links get no line.
void CShapeLib::drawLinksOf(CShapeBase& figure) {
    CNodeBase& node = figure.node();
    DrawnLinks drawn;
    node.accept(drawn);
    const std::vector<NodeLink*> all = node.links();
    for (const DrawnLink& d : drawn.out) {
        if (d.link->isEmpty()) continue;
        const auto at = std::find(all.begin(), all.end(), d.link);
        if (at == all.end()) continue;
        const auto index = static_cast<LinkIndex>(at - all.begin());
        connect(figure, node, index);
        // A channel or key follows its target: off when it points back.
        if (d.flag != DrawnLink::Flag::None) appEditor().settleDrawnLink(node, index, {});
    }
}

// A frame figure draws a line for each non-empty exit record. index also counts empty records, so
// it equals the record position that LinkBase::index computes.
void CShapeLib::drawLinksFrom(CShapeBase& figure) {
    if (figure.type() != NodeType::Frame) {
        drawLinksOf(figure);
        return;
    }
    auto& frame = static_cast<CFrameNode&>(figure.node());
    LinkIndex index = 0;
    for (auto& [key, record] : frame.exitRecords) {
        if (!record.link.isEmpty()) connect(figure, frame, index);
        ++index;
    }
}

// The function is saved first because clear() forgets it.
void CShapeLib::rebuild() {
    CContainerNode* function = current_;
    clear();
    ++rebuilds_;
    if (function) showFunction(*function);
}

// Drops every line, figure, selection, drag record and pending notice, and empties the surface,
// which is why the ghost and band handles are reset. Afterwards showFunction may run again.
void CShapeLib::clear() {
    links_.clear();
    byGroup_.clear();
    order_.clear();
    figures_.clear();
    selection_.clear();
    surface_->removeAll();
    ghost_ = kNoHandle;
    band_ = kNoHandle;
    current_ = nullptr;
    drawn_ = false;
    dragging_ = false;
    dragged_.clear();
    draggedLines_.clear();
    noticed_.clear();
    reconcileNoticed_ = redrawNoticed_ = false;
}

// The grid and font are compared with the document settings, and each figure with the new display
// settings. The settings are stored either way. The grid, the font and the figures are redrawn
// only when something differs, and the answer reports whether they were.
bool CShapeLib::applyDisplaySettings(const DisplaySettings& settings) {
    const Color gridColor = settings.showGrid ? colors::kForeground : colors::kBackground;
    const GridSpec& grid = surface_->grid();
    bool differs = grid.spacingX != doc_->settings.gridWidth ||
                   grid.spacingY != doc_->settings.gridHeight || grid.color != gridColor;
    const FontSpec* font = surface_->font(font_);
    differs = differs || !font || font->face != doc_->settings.fontFace ||
              font->size != doc_->settings.fontSize;
    for (const CShapeBase* f : order_) {
        const NodeDisplayRow row = displayRow(settings, f->type());
        differs = differs || row.shape != f->shape() || row.border != f->border() ||
                  row.fill != f->fill() || row.text != f->textColor() ||
                  f->width() != figureWidth(f->type()) || f->height() != figureHeight(f->type()) ||
                  f->lineWidth() != doc_->settings.borderSize;
    }
    settings_ = settings;
    if (!differs) return false;
    surface_->setGrid(true, doc_->settings.gridWidth, doc_->settings.gridHeight, gridColor);
    font_ = surface_->registerFont(doc_->settings.fontFace, doc_->settings.fontSize);
    rebuild();
    return true;
}

// ---- following the model ------------------------------------------------------------

void CShapeLib::applicationChanged(const ChangeNotice& notice) {
    // Only collects: a change to the shown function asks for a full redraw, a restructuring of it
    // asks for reconciled figures, and each noticed node waits for followChanges.
    if (!current_) return;
    const CNodeBase* shown = current_;
    // The shown function's own properties (its name, owned subroutines, exit
    // records) are in every figure and title: it is drawn afresh.
    if (std::find(notice.nodes.begin(), notice.nodes.end(), shown) != notice.nodes.end())
        redrawNoticed_ = true;
    if (std::find(notice.restructured.begin(), notice.restructured.end(), current_) !=
        notice.restructured.end())
        reconcileNoticed_ = true;
    noticed_.insert(notice.nodes.begin(), notice.nodes.end());
}

bool CShapeLib::followChanges() {
    // Pending work is taken and reset first, so it is consumed even when nothing is drawn.
    const bool redraw = std::exchange(redrawNoticed_, false);
    const bool reconcile = std::exchange(reconcileNoticed_, false);
    const std::set<const CNodeBase*> noticed = std::exchange(noticed_, {});
    if (!current_ || !drawn_) return false;
    if (redraw) {
        rebuild();
        return true;
    }
    if (reconcile) reconcileFigures();
    // Only compared: a noticed node may have left the application since.
    std::vector<CShapeBase*> touched;
    for (CShapeBase* f : order_)
        if (noticed.count(&f->node())) touched.push_back(f);
    // A renamed figure is redrawn under its new key. Entry and Return carry the function's name,
    // so, like the other touched figures, they only follow the model's position.
    for (CShapeBase* f : touched) {
        const NodeType type = f->type();
        const bool named = type != NodeType::Entry && type != NodeType::Return;
        if (named && f->name() != f->node().name().substr(0, kMaxNodeNameLength)) {
            if (!redrawFigure(*f)) {
                rebuild();  // two figures swapped names: no key is free to move to
                return true;
            }
        } else {
            f->followModel(*surface_);
        }
    }
    // Links that appeared, went or changed target are drawn again from their
    // source; the others only follow the figures and bend points.
    const std::vector<CShapeBase*> relinked = reconcile ? order_ : touched;
    // A figure whose lines match the model keeps them; otherwise the lines it starts are drawn
    // again. After a restructure, every figure is checked.
    for (CShapeBase* f : relinked) {
        if (linesMatchModel(*f)) continue;
        removeLinesFrom(*f);
        drawLinksFrom(*f);
    }
    // A line between two touched figures is updated once, and a line without a target is left
    // alone.
    std::set<Handle> updated;
    for (CShapeBase* f : touched)
        for (Handle line : f->links)
            if (LinkBase* link = linkByHandle(line);
                link && link->target && updated.insert(line).second)
                link->update();
    return reconcile || !touched.empty();
}

// The wanted list is what the function should show: its Entry, a frame's child frames and owned
// subroutines, its nodes, and a subroutine's Return. Figures are matched to it by node address,
// not by key, so a renamed node keeps its figure here.
void CShapeLib::reconcileFigures() {
    struct Wanted {
        CNodeBase* node;
        NodeType type;
    };
    std::vector<Wanted> wanted{{&current_->entry(), NodeType::Entry}};
    if (current_->type() == NodeType::Frame) {
        auto& frame = static_cast<CFrameNode&>(*current_);
        for (auto& [key, child] : frame.childFrames())
            wanted.push_back({child.get(), NodeType::Frame});
        for (const std::u16string& name : frame.ownedSubroutines)
            if (CSubroutineNode* sub = doc_->findSubroutine(name))
                wanted.push_back({sub, NodeType::Subroutine});
    }
    for (auto& [key, node] : current_->nodes()) wanted.push_back({node.get(), node->type()});
    if (current_->type() == NodeType::Subroutine)
        wanted.push_back(
            {&static_cast<CSubroutineNode&>(*current_).returnNode(), NodeType::Return});

    std::set<const CNodeBase*> live;
    for (const Wanted& w : wanted) live.insert(w.node);
    std::set<const CNodeBase*> shown;
    // A copy of order_ is walked because removeFigure erases from it. The figure's lines, incoming
    // ones too, go first, so none is left pointing at it.
    for (CShapeBase* f : std::vector<CShapeBase*>(order_)) {
        if (live.count(&f->node())) {
            shown.insert(&f->node());
            continue;
        }
        removeLinesOf(*f);
        removeFigure(*f);
    }
    for (const Wanted& w : wanted) {
        if (shown.count(w.node)) continue;
        const bool embedded = w.type == NodeType::Entry || w.type == NodeType::Return;
        drawNodeFigure(*w.node, w.type, embedded ? current_->name() : w.node->name());
    }
}

// Re-keys and redraws a figure whose node was renamed; its lines keep pointing at the same figure.
bool CShapeLib::redrawFigure(CShapeBase& figure) {
    std::u16string key = makeNodeKey(figure.type(), figure.node().name());
    // When another figure holds the new key, as when two nodes swapped names, false is answered
    // and nothing changes.
    if (figures_.count(key) != 0) return false;
    auto it = std::find_if(figures_.begin(), figures_.end(),
                           [&](const auto& entry) { return entry.second.get() == &figure; });
    if (it == figures_.end()) return false;
    // The owning pointer is moved out before the entry is erased, so the figure survives its
    // change of key.
    std::unique_ptr<CShapeBase> owned = std::move(it->second);
    figures_.erase(it);
    const Handle old = figure.group;
    const bool selected = isSelected(old);
    surface_->remove(old);
    byGroup_.erase(old);
    figure.takeName();
    const Handle group = figure.drawNode(*surface_, nodeLayer_);
    byGroup_[group] = &figure;
    figures_.emplace(std::move(key), std::move(owned));
    // The fresh group has a new handle and normal colours. The selection and drag lists are
    // pointed at it, and a selected figure is highlighted again.
    std::replace(selection_.begin(), selection_.end(), old, group);
    std::replace(dragged_.begin(), dragged_.end(), old, group);
    if (selected) figure.highlight(*surface_, true, colors::kForeground, colors::kBackground);
    return true;
}

// Lists, in the node's link numbering, the links that should have a line: those that are non-empty
// and have a drawn target. A frame figure's links are its exit records, by position.
std::vector<LinkIndex> CShapeLib::shownLinks(const CShapeBase& figure) const {
    std::vector<LinkIndex> out;
    CNodeBase& node = figure.node();
    if (figure.type() == NodeType::Frame) {
        LinkIndex index = 0;
        for (const auto& [key, record] : static_cast<const CFrameNode&>(node).exitRecords) {
            if (!record.link.isEmpty() &&
                figureByKey(record.link.targetType, record.link.targetName))
                out.push_back(index);
            ++index;
        }
        return out;
    }
    DrawnLinks drawn;
    node.accept(drawn);
    const std::vector<NodeLink*> all = node.links();
    const bool keysOrChannels = node.type() == NodeType::Menu || node.type() == NodeType::Input;
    for (const DrawnLink& d : drawn.out) {
        const NodeLink& link = *d.link;
        if (link.isEmpty() || !figureByKey(link.targetType, link.targetName)) continue;
        // connect skips the same links, so the two agree.
        if (keysOrChannels && link.bendPoints.empty() && link.names(node.type(), node.name()))
            continue;  // an unused key or channel has no line
        const auto at = std::find(all.begin(), all.end(), d.link);
        if (at != all.end()) out.push_back(static_cast<LinkIndex>(at - all.begin()));
    }
    return out;
}

// True when the bound lines this figure starts cover exactly the expected indices, and each still
// ends at its model target's figure. Incoming lines and unfinished new lines are not counted.
bool CShapeLib::linesMatchModel(const CShapeBase& figure) const {
    const std::vector<LinkIndex> expected = shownLinks(figure);
    std::size_t drawn = 0;
    for (Handle line : figure.links) {
        const LinkBase* link = linkByHandle(line);
        if (!link || &link->source() != &figure || !link->isBound()) continue;
        ++drawn;
        const std::optional<LinkIndex> index = link->index();
        if (!index || std::find(expected.begin(), expected.end(), *index) == expected.end())
            return false;
        if (link->isEditing()) continue;  // a gesture holds it; it lands by itself
        const NodeLink* model = link->modelLink();
        if (!model || link->target != figureByKey(model->targetType, model->targetName))
            return false;
    }
    return drawn == expected.size();
}

// Incoming lines and a line still being created stay. figure.links is copied because forgetLink
// erases from it.
void CShapeLib::removeLinesFrom(CShapeBase& figure) {
    for (Handle line : std::vector<Handle>(figure.links)) {
        LinkBase* link = linkByHandle(line);
        if (!link || &link->source() != &figure || !link->isBound()) continue;
        surface_->remove(line);
        forgetLink(*link);
    }
}

// Every line filed with the figure goes, incoming and outgoing, bound or not.
void CShapeLib::removeLinesOf(CShapeBase& figure) {
    for (Handle line : std::vector<Handle>(figure.links)) {
        if (LinkBase* link = linkByHandle(line)) {
            surface_->remove(line);
            forgetLink(*link);
        }
    }
}

// ---- figures ------------------------------------------------------------------------

int CShapeLib::figureWidth(NodeType type) const {
    // Container types use the frame size, and other types use the node size.
    return isContainerType(type) ? doc_->settings.frameWidth : doc_->settings.nodeWidth;
}

int CShapeLib::figureHeight(NodeType type) const {
    return isContainerType(type) ? doc_->settings.frameHeight : doc_->settings.nodeHeight;
}

// A second figure for the same type and name is refused with nullptr, so the first one keeps the
// key.
CShapeBase* CShapeLib::drawNodeFigure(CNodeBase& node, NodeType type, std::u16string_view name) {
    std::u16string key = makeNodeKey(type, name);
    if (figures_.count(key) != 0) return nullptr;  // a type and name name one figure
    auto figure = std::make_unique<CShapeBase>(node, displayRow(settings_, type), font_,
                                               doc_->settings.borderSize, figureWidth(type),
                                               figureHeight(type));
    // When the target's type has a shown name, an Exit's label reads "name (type)".
    if (current_ && type == NodeType::Exit) {
        const NodeLink& target = static_cast<CExitNode&>(node).target;
        const std::u16string_view typeShown = shownTypeName(target.targetType);
        if (!target.isEmpty() && !typeShown.empty())
            figure->exitLabel = node.name() + u" (" + std::u16string(typeShown) + u")";
    }
    const Handle group = figure->drawNode(*surface_, nodeLayer_);
    CShapeBase* raw = figure.get();
    // byGroup_ finds figures by surface handle, order_ keeps the drawing order and figures_ owns
    // them by key; the three change together.
    byGroup_[group] = raw;
    order_.push_back(raw);
    figures_.emplace(std::move(key), std::move(figure));
    return raw;
}

void CShapeLib::removeFigure(CShapeBase& figure) {
    const Handle group = figure.group;
    // The figure is forgotten even if the surface fails to remove its group, and its lines are
    // left to the caller.
    if (!surface_->remove(group)) reportFailure("CShapeLib:DeleteNode");
    std::erase(selection_, group);
    std::erase(order_, &figure);
    byGroup_.erase(group);
    // The entry is found by address, since the key may no longer match the node's name. Erasing it
    // destroys the figure.
    for (auto it = figures_.begin(); it != figures_.end(); ++it) {
        if (it->second.get() == &figure) {
            figures_.erase(it);
            return;
        }
    }
}

CShapeBase* CShapeLib::figureByGroup(Handle group) const {
    auto it = byGroup_.find(group);
    return it == byGroup_.end() ? nullptr : it->second;
}

CShapeBase* CShapeLib::figureByKey(NodeType type, std::u16string_view name) const {
    auto it = figures_.find(makeNodeKey(type, name));
    return it == figures_.end() ? nullptr : it->second.get();
}

CNodeBase* CShapeLib::modelNode(Handle group) const {
    CShapeBase* f = figureByGroup(group);
    return f ? &f->node() : nullptr;
}

// Answers -1 for a handle that is not a figure.
double CShapeLib::figureX(Handle group) const {
    CShapeBase* f = figureByGroup(group);
    return f ? f->centre().x : -1.0;
}

double CShapeLib::figureY(Handle group) const {
    CShapeBase* f = figureByGroup(group);
    return f ? f->centre().y : -1.0;
}

// Covers each figure's box, built from integer halves, and every line's bend points, edit copies
// included. It is empty when nothing is drawn.
Box CShapeLib::drawingExtent() const {
    Box box;
    for (const CShapeBase* f : order_) {
        const PointD c = f->centre();
        box.add(PointD{c.x + f->width() / 2, c.y + f->height() / 2});
        box.add(PointD{c.x - f->width() / 2, c.y - f->height() / 2});
    }
    for (const auto& [handle, link] : links_)
        for (const PointD& p : link->link().bendPoints) box.add(p);
    return box;
}

// ---- links ------------------------------------------------------------------------------

LinkBase* CShapeLib::linkByHandle(Handle line) const {
    // Answers nullptr for a handle that is not a line, such as a figure's group.
    auto it = links_.find(line);
    return it == links_.end() ? nullptr : it->second.get();
}

// The line is filed under its source and, unless it loops back, under its target, so no figure
// lists a line twice; links_ owns it.
void CShapeLib::fileLink(std::unique_ptr<LinkBase> link) {
    link->source().links.push_back(link->line);
    if (link->target && !link->isSelfLink()) link->target->links.push_back(link->line);
    const Handle line = link->line;
    links_[line] = std::move(link);
}

// The handle is read first because erasing the map entry destroys link.
void CShapeLib::forgetLink(LinkBase& link) {
    const Handle line = link.line;
    std::erase(link.source().links, line);
    if (link.target) std::erase(link.target->links, line);
    links_.erase(line);
}

// A link whose target has no figure is reported and gets no line, and the model keeps it.
LinkBase* CShapeLib::connect(CShapeBase& source, CNodeBase& sourceNode, LinkIndex index) {
    const std::vector<NodeLink*> all = sourceNode.links();
    if (index >= all.size()) return nullptr;
    const NodeLink& link = *all[index];
    CShapeBase* target = figureByKey(link.targetType, link.targetName);
    if (!target) {
        reportMissingTarget(sourceNode, index, link);
        return nullptr;
    }
    const bool self = target == &source;
    const NodeType type = sourceNode.type();
    if (self && link.bendPoints.empty() && (type == NodeType::Menu || type == NodeType::Input))
        return nullptr;  // unused keys and channels stay on their node without a line
    // For a self link without bend points, settleDrawnLink is given the self-loop points before
    // the line is drawn.
    if (self && link.bendPoints.empty())
        appEditor().settleDrawnLink(sourceNode, index, selfLoopPoints(source));
    auto drawn = std::make_unique<LinkBase>(*surface_, source, sourceNode);
    drawn->bind(index);
    drawn->target = target;
    // On failure, the unfiled link is destroyed along with drawn.
    if (drawn->draw(kLinkLayer) == kNoHandle) {
        reportFailure("CShapeLib:Connect");
        return nullptr;
    }
    LinkBase* raw = drawn.get();
    fileLink(std::move(drawn));
    return raw;
}

// A frame figure other than the shown frame is a child frame, and its links are exit records.
bool CShapeLib::isChildFrameLink(const LinkBase& link) const {
    return link.source().type() == NodeType::Frame && &link.sourceNode() != current_;
}

// The line is filed with no target, drawn to at, and shows the empty copy that edit() made.
LinkBase* CShapeLib::createLink(CShapeBase& source, PointD at) {
    CNodeBase& node = source.node();
    // A child frame's links go to its exits, as many as it needs; other nodes need a free link.
    const bool free =
        node.canStartLink() &&
        (source.type() == NodeType::Frame ? &node != current_ : node.linkForNewLink() != nullptr);
    if (!free) return nullptr;
    // The new link lives in the editor until it is finished on a target.
    auto link = std::make_unique<LinkBase>(*surface_, source, node);
    link->edit();
    if (link->draw(kLinkLayer, at) == kNoHandle) {
        reportFailure("CShapeLib:CreateLink");
        return nullptr;
    }
    LinkBase* raw = link.get();
    fileLink(std::move(link));
    return raw;
}

void CShapeLib::linkMouseFollow(LinkBase& link, PointD p) {
    // The free end snaps only when snapping is on.
    const PointD end = settings_.snapToGrid ? surface_->snap(p) : p;
    link.update(end);
}

// Bend points always snap and are then cut to whole units: (40.5, 20) becomes (40, 20).
void CShapeLib::linkAddPoint(LinkBase& link, PointD p) {
    const PointD snapped = surface_->snap(p);
    const PointD point{std::trunc(snapped.x), std::trunc(snapped.y)};
    link.edit().bendPoints.push_back(point);
    link.update(point);
}

// Only the canvas and the view lose the line; the model is not touched.
void CShapeLib::discardLink(LinkBase& link) {
    surface_->remove(link.line);
    forgetLink(link);
    deleteGhost();
}

// Subroutine and Entry figures are never targets: the line is deleted, which clears a bound model
// link, and Refused is answered. Otherwise, a child frame's link goes through its exit records, a
// bound link is replaced in place, and a new link is added at the index the editor fills.
FinishResult CShapeLib::finishLink(LinkBase& link, CShapeBase& target) {
    if (target.type() == NodeType::Subroutine || target.type() == NodeType::Entry) {
        deleteLink(link);
        return FinishResult::Refused;
    }
    CNodeBase& source = link.sourceNode();
    NodeLink drawn = link.link();
    drawn.setTarget(target.type(), target.name());
    if (&target == &link.source() && drawn.bendPoints.empty())
        drawn.bendPoints = selfLoopPoints(target);
    const std::optional<LinkIndex> retargeted = link.index();
    AppEditor& ed = appEditor();
    {
        // Re-targeting takes the old link away and files the new one: one step.
        EditGroup group(ed);
        if (isChildFrameLink(link)) {
            auto& frame = static_cast<CFrameNode&>(source);
            const NodeLink* before = link.modelLink();
            // When the model already names this target, nothing is written. Otherwise the old
            // record, if any, is cleared and a record for the target is added.
            if (!(before && before->names(target.type(), target.name()))) {
                if (retargeted) ed.clearLink(frame, *retargeted);
                const EditResult result =
                    ed.addLink(frame, target.type(), target.name(), drawn.bendPoints);
                if (!result.ok()) {
                    // A child frame links to a name once: the new link is dropped.
                    discardLink(link);
                    if (result.messageId == msg::kFrameLinksSameName)
                        diagnostics_->report(diagnostic(msg::kFrameLinksSameName, title::kError));
                    return FinishResult::Discarded;
                }
            }
            const auto& records = frame.exitRecords;
            auto it = records.find(makeNodeKey(target.type(), target.name()));
            // Binding uses the position among the ordered records, which bind turns into the
            // record's key.
            link.bind(static_cast<LinkIndex>(std::distance(records.begin(), it)));
        } else if (retargeted) {
            ed.setLink(source, *retargeted, drawn);
        } else {
            LinkIndex filled = 0;
            if (!ed.addLink(source, target.type(), target.name(), drawn.bendPoints, &filled).ok()) {
                discardLink(link);
                return FinishResult::Refused;
            }
            link.bind(filled);
        }
    }
    // Dropping the edit copy makes the line show the model again. The target is set before update
    // so the end is clipped at its outline.
    link.endEdit();
    link.target = &target;
    link.update();
    // The source has listed the line since fileLink, and a self link is not listed twice.
    if (!link.isSelfLink()) target.links.push_back(link.line);
    deleteGhost();
    return FinishResult::Connected;
}

// The line stays bound and filed under its source; only the target lets it go, and its free end
// follows p.
void CShapeLib::disconnect(LinkBase& link, PointD p) {
    if (link.target && !link.isSelfLink()) std::erase(link.target->links, link.line);
    // The model keeps the old target until the link is finished again.
    link.edit();
    link.target = nullptr;
    link.update(p);
}

// An unbound line that was never finished has no model link to clear.
void CShapeLib::deleteLink(LinkBase& link) {
    if (!surface_->remove(link.line)) reportFailure("CShapeLib:DeleteLink");
    CNodeBase& source = link.sourceNode();
    if (const std::optional<LinkIndex> index = link.index()) {
        // A child frame's link goes with its exit record and its Exit node.
        appEditor().clearLink(source, *index);
    }
    forgetLink(link);
    deleteGhost();
}

// The number is 1-based, so 0 means no bend point lies within kNearBendPoint on both axes; the
// first near one wins.
int CShapeLib::nearBendPoint(const LinkBase& link, PointD p) const {
    const auto& bends = link.link().bendPoints;
    for (std::size_t i = 0; i < bends.size(); ++i) {
        if (std::abs(bends[i].x - p.x) <= kNearBendPoint &&
            std::abs(bends[i].y - p.y) <= kNearBendPoint)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool CShapeLib::nearEndPoint(const LinkBase& link, PointD p) const {
    const PointD end = link.endPoint();
    return std::abs(end.x - p.x) <= kNearEndPoint && std::abs(end.y - p.y) <= kNearEndPoint;
}

// index is 1-based, and any other number leaves the bends as they were, though the edit copy is
// then open. The point always snaps, whatever the snapping setting.
void CShapeLib::moveBendPoint(LinkBase& link, int index, PointD p) {
    std::vector<PointD>& bends = link.edit().bendPoints;
    if (index < 1 || index > static_cast<int>(bends.size())) return;
    bends[static_cast<std::size_t>(index - 1)] = surface_->snap(p);
    link.update();
}

// The vertices start with the source end, so segment i lies just before bend i (0-based). Example:
// bends B1, B2 give S, B1, B2, T; a click nearest B1 to B2 (i = 1) inserts between them and
// answers 2.
int CShapeLib::insertBendPoint(LinkBase& link, PointD p) {
    const std::vector<PointD> v = link.vertices(link.endPoint());
    // The segment from vertex i to vertex i + 1 nearest to p gets the point
    // as bend point i + 1.
    std::size_t nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const double d = distanceToSegment(p, v[i], v[i + 1]);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    std::vector<PointD>& bends = link.edit().bendPoints;
    const std::size_t at = std::min(nearest, bends.size());
    bends.insert(bends.begin() + static_cast<std::ptrdiff_t>(at), surface_->snap(p));
    link.update();
    return static_cast<int>(at) + 1;
}

// Handles the bend at index (1-based) that was just dropped. On the source or target figure, it
// and every later bend go; on another bend, the loop between the two goes. Bends P, Q, R, Q with
// index 2 find same 4 and keep P, Q; P, Q, R, P with index 4 find same 1 and keep P. The result
// reaches the model in one setLink when the line is bound.
void CShapeLib::deleteSamePoints(LinkBase& link, int index) {
    std::vector<PointD> bends = link.link().bendPoints;
    const int n = static_cast<int>(bends.size());
    if (index >= 1 && index <= n) {
        const PointD dropped = bends[static_cast<std::size_t>(index - 1)];
        auto erase = [&](int from, int to) {  // 1-based, inclusive
            bends.erase(bends.begin() + (from - 1), bends.begin() + to);
        };
        const Handle hit = surface_->hitTest(dropped);
        const bool onEnd = hit != kNoHandle && (hit == link.source().group ||
                                                (link.target && hit == link.target->group));
        int same = 0;
        // same keeps the last match, and stays 0 on an end figure or when nothing matches.
        for (int j = 1; j <= n && !onEnd; ++j)
            if (j != index && bends[static_cast<std::size_t>(j - 1)] == dropped) same = j;
        if (onEnd)
            erase(index, n);
        else if (same > index)
            erase(index + 1, same);
        else if (same != 0)
            erase(same + 1, index);
    }
    // The drag and the cleaning are one change of the link.
    NodeLink changed = link.link();
    changed.bendPoints = std::move(bends);
    link.endEdit();
    if (const std::optional<LinkIndex> i = link.index())
        appEditor().setLink(link.sourceNode(), *i, changed);
    link.update();
}

// An unfinished new line has no model shape to return to.
void CShapeLib::cancelEdit(LinkBase& link) {
    if (!link.isEditing() || !link.isBound()) return;
    link.endEdit();
    link.update();
}

void CShapeLib::setLinkStyle(LinkBase& link, LineStyle style) {
    if (!surface_->setLineStyle(link.line, style)) reportFailure("CShapeLib:SetLinkStyle");
}

// Draws a highlighted copy of the line's vertices in front. The previous ghost goes first, so at
// most one exists, and a line with fewer than two vertices gets none.
void CShapeLib::drawGhost(const LinkBase& link) {
    deleteGhost();
    ghost_ = surface_->createPolyline(kLinkLayer);
    const int count = surface_->vertexCount(link.line);
    if (count < 2) {
        reportFailure("CShapeLib:DrawGhost");
        deleteGhost();
        return;
    }
    for (int i = 0; i < count; ++i) surface_->addVertex(ghost_, *surface_->vertex(link.line, i));
    surface_->setLineStyle(ghost_, LineStyle::Highlight);
    surface_->bringToFront(ghost_);
}

void CShapeLib::deleteGhost() {
    if (ghost_ != kNoHandle) surface_->remove(ghost_);
    ghost_ = kNoHandle;
}

// ---- selection --------------------------------------------------------------------------

bool CShapeLib::isSelected(Handle group) const {
    return std::find(selection_.begin(), selection_.end(), group) != selection_.end();
}

// An exclusive choice clears the rest, so the front of the selection is the new figure and the
// explorer shows its node. Otherwise the explorer shows the shown function.
void CShapeLib::selectNode(Handle group, bool exclusive) {
    CShapeBase* figure = figureByGroup(group);
    if (!figure) return;
    if (exclusive) deselectAll();
    if (!isSelected(group)) {
        if (!figure->highlight(*surface_, true, colors::kForeground, colors::kBackground))
            reportFailure("CShapeLib:SelectNode");
        selection_.push_back(group);
    }
    host_->explorerShow(exclusive ? &figureByGroup(selection_.front())->node() : current_);
}

void CShapeLib::deselectAll() {
    for (Handle group : selection_)
        if (CShapeBase* f = figureByGroup(group))
            f->highlight(*surface_, false, colors::kForeground, colors::kBackground);
    selection_.clear();
}

// Frame is also answered when nothing or several figures are selected.
NodeType CShapeLib::singleSelectedType() const {
    if (selection_.size() != 1) return NodeType::Frame;
    return figureByGroup(selection_.front())->type();
}

// Any earlier band goes, and the new one starts as an unfilled rectangle of zero size.
void CShapeLib::startBand(PointD p) {
    deselectAll();
    if (band_ != kNoHandle) surface_->remove(band_);
    bandStart_ = p;
    band_ = surface_->createRectangle(p, p, nodeLayer_);
    surface_->setLineStyle(band_, LineStyle::Highlight);
    surface_->setNoFill(band_);
}

// The rectangle is normalised whichever way the pointer went. On each move, the selection is
// rebuilt from every figure whose box overlaps the band, touching included.
void CShapeLib::updateBand(PointD p) {
    if (band_ == kNoHandle) return;
    surface_->setVertex(band_, 0, {std::min(bandStart_.x, p.x), std::min(bandStart_.y, p.y)});
    surface_->setVertex(band_, 1, {std::max(bandStart_.x, p.x), std::max(bandStart_.y, p.y)});
    deselectAll();
    const double x0 = std::min(bandStart_.x, p.x), x1 = std::max(bandStart_.x, p.x);
    const double y0 = std::min(bandStart_.y, p.y), y1 = std::max(bandStart_.y, p.y);
    for (CShapeBase* f : order_) {
        const PointD c = f->centre();
        const int halfW = f->width() / 2, halfH = f->height() / 2;
        if (x0 <= c.x + halfW && c.x - halfW <= x1 && y0 <= c.y + halfH && c.y - halfH <= y1) {
            f->highlight(*surface_, true, colors::kForeground, colors::kBackground);
            selection_.push_back(f->group);
        }
    }
}

void CShapeLib::endBand() {
    if (band_ != kNoHandle) surface_->remove(band_);
    band_ = kNoHandle;
}

// ---- moving ------------------------------------------------------------------------------

bool CShapeLib::moveFigure(CShapeBase& figure, double dx, double dy) {
    // With snapping on, a move that snaps back to the same centre is no move, and a negative
    // coordinate refuses the move. Each moved group is recorded once for endDrag.
    const PointD c = figure.centre();
    PointD to{c.x + dx, c.y + dy};
    if (settings_.snapToGrid) {
        to = surface_->snap(to);
        if (to == c) return false;
    }
    if (to.x < 0.0 || to.y < 0.0) return false;
    if (!figure.showAt(*surface_, to)) {
        reportFailure("CShapeLib:NodeMouseFollow");
        return false;
    }
    if (std::find(dragged_.begin(), dragged_.end(), figure.group) == dragged_.end())
        dragged_.push_back(figure.group);
    return true;
}

// Only the polylines of bound links move. A bend that would get a negative coordinate stays while
// the others move, and the line is recorded once for endDrag.
void CShapeLib::moveBendPoints(LinkBase& link, double dx, double dy) {
    if (surface_->kind(link.line) != ShapeKind::Polyline || !link.index()) return;
    for (PointD& p : link.edit().bendPoints) {
        PointD to{p.x + dx, p.y + dy};
        if (settings_.snapToGrid) to = surface_->snap(to);
        if (to.x < 0.0 || to.y < 0.0) continue;
        p = to;
    }
    if (std::find(draggedLines_.begin(), draggedLines_.end(), link.line) == draggedLines_.end())
        draggedLines_.push_back(link.line);
}

// The pressed figure moves first, then the other selected ones. Every line touching them updates
// once, and its bends move too unless keepBendPoints is set.
void CShapeLib::dragSelection(CShapeBase& pressed, double dx, double dy, bool keepBendPoints) {
    std::vector<CShapeBase*> moved{&pressed};
    for (Handle group : selection_) {
        CShapeBase* f = figureByGroup(group);
        if (f && f != &pressed) moved.push_back(f);
    }
    std::vector<Handle> touched;
    std::set<Handle> seen;
    // The model hears of the drag when it ends: until then it is a preview.
    for (CShapeBase* f : moved) {
        // A figure being dragged passes over the others, not under them.
        if (std::find(dragged_.begin(), dragged_.end(), f->group) == dragged_.end())
            surface_->bringToFront(f->group);
        moveFigure(*f, dx, dy);
        for (Handle line : f->links)
            if (seen.insert(line).second) touched.push_back(line);
    }
    for (Handle line : touched) {
        LinkBase* link = linkByHandle(line);
        if (!link) continue;
        if (!keepBendPoints) moveBendPoints(*link, dx, dy);
        link->update();
    }
}

void CShapeLib::beginDrag() {
    dragging_ = true;
}

// Without beginDrag, nothing is written. It collects the dragged figures still drawn and the bound
// lines with open edit copies, and closes those copies before the model is told.
void CShapeLib::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    std::vector<NodePlacement> nodes;
    std::vector<CShapeBase*> figures;
    for (Handle group : std::exchange(dragged_, {})) {
        if (CShapeBase* f = figureByGroup(group)) {
            nodes.push_back({&f->node(), f->centre()});
            figures.push_back(f);
        }
    }
    std::vector<BendPlacement> bends;
    std::vector<LinkBase*> lines;
    for (Handle line : std::exchange(draggedLines_, {})) {
        LinkBase* link = linkByHandle(line);
        if (!link || !link->isEditing()) continue;
        if (const std::optional<LinkIndex> index = link->index())
            bends.push_back({&link->sourceNode(), *index, link->link().bendPoints});
        link->endEdit();
        lines.push_back(link);
    }
    // One change however many steps the drag took; a drag that ends where it
    // began changes nothing.
    appEditor().moveNodes(nodes, bends);
    // What the model did not take is shown as the model has it.
    for (CShapeBase* f : figures) {
        // followModel answers true only when the model put the figure elsewhere, and only then do
        // its lines follow.
        if (!f->followModel(*surface_)) continue;
        for (Handle line : f->links)
            if (LinkBase* link = linkByHandle(line)) link->update();
    }
    for (LinkBase* link : lines) link->update();
}

// The whole text is the key in reportedMissing_, so another node or link missing the same target
// is still reported.
void CShapeLib::reportMissingTarget(const CNodeBase& node, LinkIndex index, const NodeLink& link) {
    std::string details;
    if (current_)
        details.append(toUtf8(typeName(current_->type())))
            .append(" ")
            .append(toUtf8(fullName(*current_)))
            .append(", ");
    details.append(toUtf8(typeName(node.type())))
        .append(" node ")
        .append(toUtf8(node.name()))
        .append(", link ")
        .append(toUtf8(linkRole(node, index)))
        .append(": ")
        .append(toUtf8(typeName(link.targetType)))
        .append(" \"")
        .append(toUtf8(link.targetName))
        .append("\" does not exist.");
    // Each dangling link is named once per view, not at every redraw.
    if (!reportedMissing_.insert(details).second) return;
    Diagnostic box = diagnostic(msg::kErrorConnecting, title::kError);
    box.details = details;
    diagnostics_->ask(box, Buttons::OkCancel);
}

// Every drawing failure raises the same error, with the operation name after a fixed prefix; the
// OK or Cancel answer is not used.
void CShapeLib::reportFailure(std::string_view operation) const {
    Diagnostic box = diagnostic(msg::kGraphicsError, title::kError);
    box.details.append(kDrawingErrorDetailsPrefix).append(operation);
    diagnostics_->ask(box, Buttons::OkCancel);
}

// ---- tooltip -------------------------------------------------------------------------------

ToolTip CShapeLib::nodeToolTip(PointD p) const {
    // An Exit tip names the target found from the shown frame's parent. It has no first line when
    // there is no parent, no target or no such node. Other figures show their name and shown type.
    // A description follows after a blank line, and the rectangle is the figure's box.
    ToolTip tip;
    const Handle hit = surface_->hitTest(p);
    CShapeBase* figure = figureByGroup(hit);
    if (!figure) return tip;
    const CNodeBase& node = figure->node();
    std::u16string text;
    if (figure->type() == NodeType::Exit) {
        const auto& exit = static_cast<const CExitNode&>(node);
        const CFrameNode* parent = current_ && current_->type() == NodeType::Frame
                                       ? static_cast<CFrameNode*>(current_)->parentFrame
                                       : nullptr;
        const CNodeBase* target =
            parent && !exit.target.isEmpty()
                ? doc_->findNode(*parent, exit.target.targetName, exit.target.targetType)
                : nullptr;
        if (target) text = node.name() + u" (Exit to \"" + fullName(*target) + u"\")";
    } else {
        text = figure->name() + u" (" + std::u16string(shownTypeName(figure->type())) + u")";
    }
    if (!node.description().empty()) {
        if (!text.empty()) text += u"\n\n";
        text += node.description();
    }
    tip.text = std::move(text);
    tip.rect = figure->box();
    return tip;
}

}  // namespace tarvo::editor
