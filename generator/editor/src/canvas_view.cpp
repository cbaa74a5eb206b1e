// CanvasView: the interaction table, scrolling, tooltips and context menus.
#include "tarvo/editor/canvas_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tarvo/editor/act_target.h"

namespace tarvo::editor {
namespace {

// Both straight and bent link lines count; every caller also checks linkByHandle, so a line shape
// that is not a link is never taken for one.
bool isLinkKind(ShapeKind kind) {
    return kind == ShapeKind::Line || kind == ShapeKind::Polyline;
}

}  // namespace

// Only the addresses of the shape library and the host are kept, so both must outlive the view.
CanvasView::CanvasView(CShapeLib& lib, EditorHost& host) : lib_(&lib), host_(&host) {}

// The handle is looked up again on each call instead of a pointer being kept; every caller tests
// the result for null before using it.
LinkBase* CanvasView::currentLink() const {
    return lib_->linkByHandle(currentLink_);
}

// The current link counts as selected only in LinkSelected; while it is drawn or bent it exists
// but is not reported here.
LinkBase* CanvasView::selectedLink() const {
    return state_ == InteractionState::LinkSelected ? currentLink() : nullptr;
}

// Only the style goes back to solid; currentLink_ stays set, so callers clear the handle or change
// state themselves.
void CanvasView::unselectLink() {
    if (LinkBase* link = currentLink()) lib_->setLinkStyle(*link, LineStyle::Solid);
}

// A press on a line or on empty canvas maps to no figure and gives null.
CShapeBase* CanvasView::figureAt(PointD p) const {
    return lib_->figureByGroup(lib_->surface().hitTest(p));
}

// Clears every per-press field but leaves state_, fromProbe_, moved_ and last_ alone; callers set
// the state afterwards.
void CanvasView::forgetPressed() {
    pressedNode_ = kNoHandle;
    pressedLink_ = kNoHandle;
    currentLink_ = kNoHandle;
    bendIndex_ = 0;
    grabbedEnd_ = false;
    grabbedMiddle_ = false;
    retargeting_ = false;
}

// The ghost goes too, so nothing of the abandoned edit stays drawn, and the pressed handles are
// dropped, since they may name the deleted link.
void CanvasView::deleteCurrentLink() {
    if (LinkBase* link = currentLink()) lib_->deleteLink(*link);
    lib_->deleteGhost();
    forgetPressed();
}

// ---- events ------------------------------------------------------------------------------

void CanvasView::press(MouseButton button, KeyState keys, PointD p) {
    // Only primary presses are hit-tested here, and shapePressed runs first so the handles it
    // records are there for mouseDown's state handlers. The kind is taken as present for any
    // handle the hit test returns.
    if (button == MouseButton::Primary) {
        const Handle hit = lib_->surface().hitTest(p);
        if (hit != kNoHandle) shapePressed(*lib_->surface().kind(hit), hit);
    }
    // Runs for every button, including a primary press on empty canvas, which shapePressed never
    // saw.
    mouseDown(button, keys, p);
}

// Only Ready and LinkSelected react to the shape under the press.
void CanvasView::shapePressed(ShapeKind kind, Handle handle) {
    switch (state_) {
        case InteractionState::Ready:
            readyShapePressed(kind, handle);
            break;
        case InteractionState::LinkSelected:
            // A press on the selected link or on another link only records it;
            // linkSelectedMouseDown then makes it current.
            if (isLinkKind(kind) && lib_->linkByHandle(handle)) {
                pressedLink_ = handle;
            } else {
                // A press off the selected link leaves it and acts as in Ready.
                unselectLink();
                currentLink_ = kNoHandle;
                state_ = InteractionState::Ready;
                readyShapePressed(kind, handle);
            }
            break;
        default:
            break;  // the other states hit-test their presses themselves
    }
}

// A link press goes straight to LinkSelected, with the handle in both pressedLink_ and
// pressedNode_; a figure press goes to NodePressed, which mouseDown turns into NodeDrag at once.
void CanvasView::readyShapePressed(ShapeKind kind, Handle handle) {
    if (isLinkKind(kind) && lib_->linkByHandle(handle)) {
        pressedLink_ = handle;
        pressedNode_ = handle;
        state_ = InteractionState::LinkSelected;
    } else if (kind == ShapeKind::Group && lib_->figureByGroup(handle)) {
        pressedNode_ = handle;
        state_ = InteractionState::NodePressed;
    } else {
        // Any other shape leaves the state Ready, so mouseDown starts a band, and a later double
        // click finds no node.
        pressedNode_ = kNoHandle;
    }
}

void CanvasView::mouseDown(MouseButton button, KeyState keys, PointD p) {
    // Other buttons drop the pressed handles, so a later release or double click cannot act on a
    // shape pressed before.
    if (button != MouseButton::Primary) {
        pressedNode_ = kNoHandle;
        pressedLink_ = kNoHandle;
        if (button == MouseButton::Secondary) rightButtonDown(p);
        return;
    }
    // Any primary press hides the tooltip until the next move.
    tooltipShown_ = false;
    switch (state_) {
        case InteractionState::Ready:
            readyMouseDown(keys, p);
            break;
        case InteractionState::NodePressed:
            nodePressedMouseDown(keys, p);
            break;
        // Probe follows an opened context menu; shapePressed ignores it, so the press is
        // hit-tested here.
        case InteractionState::Probe: {
            const Handle hit = lib_->surface().hitTest(p);
            const std::optional<ShapeKind> kind = lib_->surface().kind(hit);
            if (kind && isLinkKind(*kind) && lib_->linkByHandle(hit)) {
                // fromProbe_ makes the coming release return to Ready instead of keeping a
                // selection (see mouseUp).
                fromProbe_ = true;  // no link becomes current
                currentLink_ = kNoHandle;
                state_ = InteractionState::LinkSelected;
            } else if (lib_->figureByGroup(hit)) {
                pressedNode_ = hit;
                nodePressedMouseDown(keys, p);
            } else {
                pressedNode_ = kNoHandle;
                lib_->deselectAll();
                state_ = InteractionState::Ready;
            }
            break;
        }
        case InteractionState::LinkPending:
            linkPendingPress(p);
            break;
        case InteractionState::LinkDrawing:
            linkDrawingPress(p);
            break;
        case InteractionState::LinkSelected:
            // pressedLink_ is still unset only when the press hit nothing, since shapePressed
            // otherwise records a link or leaves this state; the selection is dropped and the
            // press starts a band as in Ready.
            if (pressedLink_ == kNoHandle) {
                unselectLink();
                currentLink_ = kNoHandle;
                state_ = InteractionState::Ready;
                readyMouseDown(keys, p);
            } else {
                linkSelectedMouseDown(p);
            }
            break;
        default:
            break;
    }
    // Cleared after every primary press so it only ever describes the press in progress, which the
    // LinkSelected test above relies on.
    pressedLink_ = kNoHandle;
}

void CanvasView::readyMouseDown(KeyState, PointD p) {
    // A press on empty canvas leaves no node for a double click to open.
    pressedNode_ = kNoHandle;
    // The band starts at the press; mouseMove grows it and mouseUp ends it.
    lib_->deselectAll();
    lib_->startBand(p);
    state_ = InteractionState::BandSelect;
}

void CanvasView::nodePressedMouseDown(KeyState keys, PointD p) {
    // last_ is the reference the first drag step is measured from.
    last_ = p;
    // added is true for an already selected node pressed before any drag, or with Shift;
    // selectNode then gets false, so the rest of the selection stays to be dragged with it. A
    // click without movement later calls selectNode with true in mouseUp.
    const bool added = (!moved_ && lib_->isSelected(pressedNode_)) || keys.shift;
    lib_->selectNode(pressedNode_, !added);
    lib_->beginDrag();
    state_ = InteractionState::NodeDrag;
}

void CanvasView::linkSelectedMouseDown(PointD p) {
    // Pressing a different link first returns the previous one to its solid style.
    if (pressedLink_ != currentLink_) unselectLink();
    currentLink_ = pressedLink_;
    bendIndex_ = 0;
    grabbedEnd_ = false;
    grabbedMiddle_ = false;
    LinkBase* link = currentLink();
    if (!link) return;
    // A near bend point wins over a near end; an index of 0 means no bend point was near, as every
    // test of bendIndex_ below assumes.
    bendIndex_ = lib_->nearBendPoint(*link, p);
    grabbedEnd_ = bendIndex_ == 0 && lib_->nearEndPoint(*link, p);
    // A straight link taken anywhere else bends there; a bent one is
    // reshaped by its points only.
    grabbedMiddle_ = bendIndex_ == 0 && !grabbedEnd_ && link->link().bendPoints.empty();
    grabbedAt_ = p;
    // Only a grabbed bend point or end is highlighted now; a grab between points waits until the
    // pointer has moved kBendDragStart.
    if (bendIndex_ != 0 || grabbedEnd_) {
        lib_->setLinkStyle(*link, LineStyle::Highlight);
        lib_->surface().sendToBack(link->line);
    }
}

void CanvasView::linkPendingPress(PointD p) {
    // The press picks the source; on empty canvas it is null and startLink falls back to Ready,
    // and the cursor is restored either way.
    CShapeBase* source = figureAt(p);
    host_->setCursor(CursorKind::Arrow);
    startLink(source, p);
}

void CanvasView::startLink(CShapeBase* source, PointD p) {
    // createLink may also refuse and give null, which leads to Ready as well.
    LinkBase* link = source ? lib_->createLink(*source, p) : nullptr;
    if (!link) {
        state_ = InteractionState::Ready;
        return;
    }
    currentLink_ = link->line;
    // A new link is not retargeting, so only a later press on a figure, not a release, completes
    // it.
    retargeting_ = false;
    state_ = InteractionState::LinkDrawing;
}

void CanvasView::linkDrawingPress(PointD p) {
    LinkBase* link = currentLink();
    if (!link) {
        state_ = InteractionState::Ready;
        return;
    }
    // A press on a figure ends the link there; a press anywhere else adds a vertex at that point
    // and drawing goes on.
    if (CShapeBase* target = figureAt(p)) {
        lib_->finishLink(*link, *target);
        forgetPressed();
        state_ = InteractionState::Ready;
    } else {
        lib_->linkAddPoint(*link, p);
    }
}

void CanvasView::mouseMove(KeyState keys, PointD p) {
    // pointer_ is kept in window coordinates (world minus origin) for newNodePosition.
    pointer_ = {p.x - lib_->origin.x, p.y - lib_->origin.y};
    tooltip_ = lib_->nodeToolTip(p);
    tooltipShown_ = !tooltip_.text.empty();
    switch (state_) {
        case InteractionState::NodeDrag: {
            CShapeBase* pressed = lib_->figureByGroup(pressedNode_);
            // A negative last_.x marks no drag reference, as set after each release.
            if (!pressed || last_.x < 0.0) break;
            const double dx = p.x - last_.x, dy = p.y - last_.y;
            lib_->dragSelection(*pressed, dx, dy, keys.shift && keys.ctrl);
            // From the second move on, the offset is measured from the pressed figure's centre,
            // not from the pointer. Example: centre (90,95), press at (100,100), move to (110,100)
            // gives dx 10; if the figure moves by exactly that, its centre is (100,95); a move to
            // (120,100) then gives dx 20, dy 5, pulling the centre onto the pointer.
            last_ = pressed->centre();
            moved_ = true;
            break;
        }
        case InteractionState::BandSelect:
            lib_->updateBand(p);
            break;
        case InteractionState::LinkDrawing:
            if (LinkBase* link = currentLink()) lib_->linkMouseFollow(*link, p);
            break;
        case InteractionState::BendDrag:
            if (LinkBase* link = currentLink()) lib_->moveBendPoint(*link, bendIndex_, p);
            break;
        case InteractionState::LinkSelected: {
            LinkBase* link = currentLink();
            if (!link) break;
            // Moves under kBendDragStart on both axes are ignored so a click does not bend; beyond
            // that a bend point is inserted at the grab spot and moved to the pointer at once.
            if (grabbedMiddle_) {
                // Dragged between its points: the link bends where it was taken.
                if (std::abs(p.x - grabbedAt_.x) < kBendDragStart &&
                    std::abs(p.y - grabbedAt_.y) < kBendDragStart)
                    break;
                grabbedMiddle_ = false;
                lib_->setLinkStyle(*link, LineStyle::Solid);
                lib_->drawGhost(*link);
                bendIndex_ = lib_->insertBendPoint(*link, grabbedAt_);
                state_ = InteractionState::BendDrag;
                lib_->moveBendPoint(*link, bendIndex_, p);
                break;
            }
            // With nothing grabbed, moving leaves the selected link as it is.
            if (bendIndex_ == 0 && !grabbedEnd_) break;
            lib_->setLinkStyle(*link, LineStyle::Solid);
            lib_->drawGhost(*link);
            // A grabbed bend point is dragged in BendDrag; a grabbed end is disconnected and drawn
            // again as in LinkDrawing, with retargeting_ set so that a release on a figure
            // reattaches it.
            if (bendIndex_ != 0) {
                state_ = InteractionState::BendDrag;
                lib_->moveBendPoint(*link, bendIndex_, p);
            } else {
                lib_->surface().bringToFront(link->line);
                lib_->disconnect(*link, p);
                retargeting_ = true;
                state_ = InteractionState::LinkDrawing;
                lib_->linkMouseFollow(*link, p);
            }
            break;
        }
        default:
            break;
    }
}

void CanvasView::mouseUp(MouseButton button, KeyState keys, PointD p) {
    if (button != MouseButton::Primary) return;
    switch (state_) {
        case InteractionState::NodeDrag:
            lib_->endDrag();
            // A click without movement or Shift ends with selectNode(…, true); moved_ and last_
            // are reset so the next drag starts fresh.
            if (!moved_ && !keys.shift) lib_->selectNode(pressedNode_, true);
            moved_ = false;
            last_ = {-1.0, -1.0};
            state_ = InteractionState::Ready;
            break;
        case InteractionState::BandSelect:
            lib_->endBand();
            state_ = InteractionState::Ready;
            break;
        case InteractionState::BendDrag:
            if (LinkBase* link = currentLink()) {
                // deleteSamePoints gets the moved bend's index; then the ghost and the handle go,
                // so no link is current in Ready.
                lib_->deleteSamePoints(*link, bendIndex_);
                lib_->setLinkStyle(*link, LineStyle::Solid);
            }
            lib_->deleteGhost();
            bendIndex_ = 0;
            currentLink_ = kNoHandle;
            state_ = InteractionState::Ready;
            break;
        case InteractionState::LinkSelected:
            // The link stays selected, and shows it in front of any line
            // over it, until a press elsewhere.
            if (LinkBase* link = currentLink()) {
                lib_->setLinkStyle(*link, LineStyle::Selected);
                lib_->surface().bringToFront(link->line);
                lastReleased_ = link->line;
            }
            bendIndex_ = 0;
            grabbedEnd_ = false;
            grabbedMiddle_ = false;
            // After a press from Probe there is no current link, and the release returns to Ready.
            if (fromProbe_) {
                fromProbe_ = false;
                state_ = InteractionState::Ready;
            }
            break;
        case InteractionState::LinkDrawing:
            // A dragged end dropped on a figure lands there.
            if (retargeting_) {
                LinkBase* link = currentLink();
                CShapeBase* target = figureAt(p);
                if (link && target) {
                    lib_->finishLink(*link, *target);
                    forgetPressed();
                    state_ = InteractionState::Ready;
                }
            }
            break;
        default:
            break;
    }
}

void CanvasView::doubleClick() {
    if (state_ != InteractionState::Ready) return;
    // pressedNode_ comes from the preceding press; a press on empty canvas has cleared it.
    CShapeBase* figure = lib_->figureByGroup(pressedNode_);
    if (!figure) return;
    // For an Exit or Return of the root frame target.object is null, and it is handed to actOn as
    // it is; pressedNode_ is cleared so a further click does not act again.
    const ActTarget target = actTarget(*lib_, *figure, ActMode::Show);
    lib_->selectNode(pressedNode_, true);
    pressedNode_ = kNoHandle;
    host_->actOn(target.object, target.mode);
}

void CanvasView::pressCancelled() {
    // Only a NodePressed state is undone; later states are left to their own events.
    if (state_ == InteractionState::NodePressed) state_ = InteractionState::Ready;
}

void CanvasView::keyReleased(Key key) {
    // Any other key release cancels the gesture in progress and always ends in Ready. In
    // LinkSelected this deletes the selected link; in BendDrag cancelEdit undoes the bend.
    if (key == Key::Other) return;
    switch (state_) {
        case InteractionState::NodeDrag:
            lib_->endDrag();
            moved_ = false;
            last_ = {-1.0, -1.0};
            break;
        case InteractionState::BendDrag:
            if (LinkBase* link = currentLink()) {
                lib_->cancelEdit(*link);
                lib_->setLinkStyle(*link, LineStyle::Solid);
            }
            lib_->deleteGhost();
            bendIndex_ = 0;
            break;
        case InteractionState::LinkPending:
            host_->setCursor(CursorKind::Arrow);
            break;
        case InteractionState::LinkDrawing:
        case InteractionState::LinkSelected:
            deleteCurrentLink();
            break;
        default:
            break;
    }
    state_ = InteractionState::Ready;
}

void CanvasView::pointerLeft() {
    // A negative pointer_ makes newNodePosition place new nodes around the view centre; a link
    // being drawn is discarded.
    pointer_ = {-1.0, -1.0};
    tooltipShown_ = false;
    if (state_ != InteractionState::LinkDrawing) return;
    deleteCurrentLink();
    state_ = InteractionState::Ready;
}

void CanvasView::rightButtonDown(PointD p) {
    // Recorded on every secondary press; newNodePosition uses it once and resets it, and
    // createLinkFromMenu starts from it.
    rightClick_ = p;  // the next new node goes here
    switch (state_) {
        case InteractionState::Ready:
        case InteractionState::Probe:
            openContextMenu(p);
            break;
        case InteractionState::LinkPending:
            host_->setCursor(CursorKind::Arrow);
            state_ = InteractionState::Ready;
            break;
        case InteractionState::LinkDrawing:
            deleteCurrentLink();
            state_ = InteractionState::Ready;
            break;
        default:
            break;
    }
}

void CanvasView::openContextMenu(PointD p) {
    ContextMenu menu;
    menu.at = p;
    // Without a commandEnabled callback every item is enabled.
    auto enabled = [&](int id) { return commandEnabled ? commandEnabled(id) : true; };
    const Handle hit = lib_->surface().hitTest(p);
    if (CShapeBase* figure = lib_->figureByGroup(hit)) {
        rightClickedNode_ = hit;
        // Right-clicking an unselected node selects it by passing true; a node already selected
        // keeps the current selection.
        if (!lib_->isSelected(hit)) lib_->selectNode(hit, true);
        menu.kind = ContextMenu::Kind::Node;
        for (int id : nodeMenuCommands()) {
            // Create Link starts at the right-clicked node, which must have a link to draw.
            const bool on = id == command::kCreateLinkHere
                                ? lib_->selection().size() == 1 && figure->node().canStartLink()
                                : enabled(id);
            // Every id in both menu lists has an entry in the command table, so findCommand does
            // not return null here.
            menu.items.push_back({id, std::string(findCommand(id)->plainText), on});
        }
    } else {
        rightClickedNode_ = kNoHandle;
        menu.kind = ContextMenu::Kind::Create;
        for (int id : canvasMenuCommands())
            menu.items.push_back({id, std::string(findCommand(id)->plainText), enabled(id)});
    }
    // The next primary press is handled by the Probe case of mouseDown.
    state_ = InteractionState::Probe;
    host_->showContextMenu(menu);
}

// ---- commands ------------------------------------------------------------------------------

void CanvasView::leaveLinkSelection() {
    // Does nothing outside LinkSelected.
    if (state_ != InteractionState::LinkSelected) return;
    unselectLink();
    forgetPressed();
    fromProbe_ = false;
    state_ = InteractionState::Ready;
}

// The next primary press picks the source in linkPendingPress; a right click or key release
// cancels.
void CanvasView::startLinkPending() {
    forgetPressed();
    state_ = InteractionState::LinkPending;
    host_->setCursor(CursorKind::Link);
}

void CanvasView::createLinkFromMenu() {
    // A right click off any figure leaves no node, and startLink returns to Ready; rightClick_ is
    // not reset here.
    startLink(lib_->figureByGroup(rightClickedNode_), rightClick_);
}

// ---- scrolling and positions ------------------------------------------------------------------

void CanvasView::setViewSize(int width, int height) {
    // Negative sizes are taken as 0.
    viewWidth_ = std::max(width, 0);
    viewHeight_ = std::max(height, 0);
}

ScrollInfo CanvasView::scrollInfo(Axis axis) const {
    const Box extent = lib_->drawingExtent();
    const bool horizontal = axis == Axis::Horizontal;
    // The range is the drawing's far edge plus kExtentMargin, or 0 for an empty drawing. Example:
    // range 1000, origin 400, view 800 gives k = 400 − 1000 + 800 = 200, so the range grows to
    // 1200 and position 400 with page 800 still fits. At origin 0 the range never grows.
    double range = extent.empty() ? 0.0 : (horizontal ? extent.maxX : extent.maxY) + kExtentMargin;
    const double origin = horizontal ? lib_->origin.x : lib_->origin.y;
    const int view = horizontal ? viewWidth_ : viewHeight_;
    // Scrolled beyond the drawing: the range grows so the position stays reachable.
    const double k = std::trunc(origin) - std::trunc(range) + view;
    if (k >= 0.0 && origin > 0.0) range = k + range;
    ScrollInfo info;
    info.maximum = static_cast<int>(std::trunc(range));
    info.page = view;
    info.position = static_cast<int>(std::trunc(origin));
    // The bar is enabled only when the range holds at least one page and is above zero.
    info.enabled = info.maximum >= info.page && info.maximum > 0;
    return info;
}

void CanvasView::scroll(Axis axis, ScrollAction action, int trackPosition) {
    const ScrollInfo info = scrollInfo(axis);
    int position = info.position;
    switch (action) {
        case ScrollAction::LineBack:
            position -= kScrollLine;
            break;
        case ScrollAction::LineForward:
            position += kScrollLine;
            break;
        case ScrollAction::PageBack:
            position -= info.page;
            break;
        case ScrollAction::PageForward:
            position += info.page;
            break;
        case ScrollAction::Track:
            position = trackPosition;
            break;
        case ScrollAction::EndScroll:
            // EndScroll changes nothing.
            return;
    }
    // The scroll bar keeps the position within its range.
    const int highest = std::max(info.maximum - std::max(info.page, 1) + 1, 0);
    position = std::clamp(position, info.minimum, std::max(highest, info.position));
    const int change = position - info.position;
    if (change == 0) return;
    double& origin = axis == Axis::Horizontal ? lib_->origin.x : lib_->origin.y;
    // The origin moves by the change and keeps its fractional part, but never goes below 0.
    origin = std::max(origin + change, 0.0);
}

PointD CanvasView::worldPoint(PointD windowPoint) const {
    // There is no scale: a window point is shifted by the origin only.
    return {windowPoint.x + lib_->origin.x, windowPoint.y + lib_->origin.y};
}

PointD CanvasView::newNodePosition(NodeType type) {
    const PointD origin = lib_->origin;
    const double w = lib_->figureWidth(type), h = lib_->figureHeight(type);
    const bool overView = pointer_.x >= 0.0 && pointer_.y >= 0.0 && pointer_.x <= viewWidth_ &&
                          pointer_.y <= viewHeight_;
    // viewWidth_ and viewHeight_ are ints, so the halves are integer divisions: a view 801 wide
    // gives 400.
    PointD anchor = overView ? PointD{pointer_.x + origin.x, pointer_.y + origin.y}
                             : PointD{viewWidth_ / 2 + origin.x, viewHeight_ / 2 + origin.y};
    // The last right click is where the user asked for the node, once; it
    // may lie on a figure, so it goes through the same search for room.
    if (rightClick_.x >= 0.0 && rightClick_.y >= 0.0) {
        anchor = rightClick_;
        rightClick_ = {-1.0, -1.0};
    }
    // Near an edge the node moves in far enough to be seen whole.
    if (viewWidth_ > w)
        anchor.x = std::clamp(anchor.x, origin.x + w / 2, origin.x + viewWidth_ - w / 2);
    if (viewHeight_ > h)
        anchor.y = std::clamp(anchor.y, origin.y + h / 2, origin.y + viewHeight_ - h / 2);
    const bool snapping = lib_->settings().snapToGrid;
    auto place = [&](PointD p) { return snapping ? lib_->surface().snap(p) : p; };

    // The spots a node's size plus the gap apart, around the anchor, over
    // the visible area; the nearest free one wins. Only the nearest are
    // tried, so a crowded view costs no more than a few hundred looks.
    const Box visible{origin.x, origin.y, origin.x + viewWidth_, origin.y + viewHeight_};
    const double stepX = w + kNewNodeGap, stepY = h + kNewNodeGap;
    // Example: if a node's width plus the gap is 150 in a view 800 wide, 800/150 + 1 gives 6
    // columns, so i runs from −6 to 6, 13 spots a row; kNewNodeSearchSpan caps the counts.
    const int columns = std::min(static_cast<int>(viewWidth_ / stepX) + 1, kNewNodeSearchSpan);
    const int rows = std::min(static_cast<int>(viewHeight_ / stepY) + 1, kNewNodeSearchSpan);
    std::vector<PointD> spots;
    for (int j = -rows; j <= rows; ++j)
        for (int i = -columns; i <= columns; ++i)
            spots.push_back(place({anchor.x + i * stepX, anchor.y + j * stepY}));
    auto distance = [&](PointD c) {
        return (c.x - anchor.x) * (c.x - anchor.x) + (c.y - anchor.y) * (c.y - anchor.y);
    };
    // Of equally near spots, below comes before above and right before left.
    std::sort(spots.begin(), spots.end(), [&](PointD a, PointD b) {
        const double da = distance(a), db = distance(b);
        if (da != db) return da < db;
        // The ties fall to the larger y, then the larger x.
        return a.y != b.y ? a.y > b.y : a.x > b.x;
    });
    std::vector<Box> taken;
    for (const CShapeBase* f : lib_->figures()) {
        // What comes closer to a figure than the gap is taken.
        const Box box = f->box().grown(kNewNodeGap - 1.0);
        if (box.intersects(visible)) taken.push_back(box);
    }
    auto fits = [&](PointD c) {
        const Box box{c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
        if (box.minX < visible.minX || box.minY < visible.minY || box.maxX > visible.maxX ||
            box.maxY > visible.maxY)
            return false;
        return std::none_of(taken.begin(), taken.end(),
                            [&](const Box& t) { return t.intersects(box); });
    };
    if (auto best = std::find_if(spots.begin(), spots.end(), fits); best != spots.end())
        return *best;

    // A full view: the node goes on the anchor, clear of an equal centre.
    PointD p = place(anchor);
    auto occupied = [&] {
        for (const CShapeBase* f : lib_->figures())
            if (f->centre() == p) return true;
        return false;
    };
    while (occupied()) {
        p.x += kNewNodeStep;
        p.y += kNewNodeStep;
    }
    return p;
}

}  // namespace tarvo::editor
