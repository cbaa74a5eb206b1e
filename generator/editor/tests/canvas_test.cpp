// The canvas: showing a function, selection, band selection, dragging,
// scrolling, new-node positions, tooltips and the interaction table.
#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"

namespace tarvo::editor {
namespace {

using testing::EditorFixture;

class CanvasTest : public EditorFixture {};

TEST_F(CanvasTest, ShowingAFrameDrawsItsFiguresAndLinks) {
    auto* orders = static_cast<CFrameNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
    orders->position = {300, 40};
    auto* sub = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
    sub->position = {500, 40};
    // The subroutine is both added and listed among the root frame's owned subroutines, and the
    // figure count below includes it.
    doc->rootFrame().ownedSubroutines.push_back(sub->name());
    auto* show = add<CDisplayNode>(u"Show", {100, 200});
    auto* scan = add<CInputNode>(u"Scan", {300, 200});
    doc->rootFrame().entry().next.setTarget(NodeType::Display, u"Show");
    show->next.setTarget(NodeType::Input, u"Scan");
    scan->channel(InputChannel::Scanner).link.setTarget(NodeType::Display, u"Show");
    scan->channel(InputChannel::DataKeys).on = true;  // points at itself: turned off
    open();

    EXPECT_EQ(lib->figures().size(), 5u);  // Start, Orders, Check, Show, Scan
    EXPECT_EQ(figure(NodeType::Entry, u"Frame1").centre(), (PointD{50, 30}));
    // Check is shown as a figure in this frame, at its own width of 100.
    EXPECT_EQ(figure(NodeType::Subroutine, u"Check").width(), 100);
    EXPECT_EQ(figure(NodeType::Display, u"Show").height(), 38);
    EXPECT_EQ(lib->links().size(), 3u);  // Start->Show, Show->Scan, Scan scanner->Show
    EXPECT_TRUE(scan->channel(InputChannel::Scanner).on);
    EXPECT_FALSE(scan->channel(InputChannel::DataKeys).on);
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_TRUE(sink.asked.empty());
    // Show is touched by three links: Start->Show, Show->Scan and Scan's scanner->Show. Each is
    // counted once in the figure's list.
    EXPECT_EQ(figure(NodeType::Display, u"Show").links.size(), 3u);
}

TEST_F(CanvasTest, AMissingTargetShowsMessage315AndDrawsNothing) {
    auto* show = add<CDisplayNode>(u"Show", {100, 200});
    // Gone names no node, so the link cannot be drawn.
    show->next.setTarget(NodeType::Display, u"Gone");
    open();
    // Exactly one question is asked, the connecting error, and no plain message is shown.
    EXPECT_EQ(sink.askedIds(), std::vector<MessageId>{msg::kErrorConnecting});
    EXPECT_EQ(sink.asked[0].title, title::kError);
    EXPECT_TRUE(lib->links().empty());
    EXPECT_EQ(show->next.targetName, u"Gone");  // the model keeps it
}

TEST_F(CanvasTest, ASelfLinkWithoutBendPointsGetsItsLoop) {
    auto* show = add<CDisplayNode>(u"Show", {100, 200});
    show->next.setTarget(NodeType::Display, u"Show");
    auto* menu = add<CMenuNode>(u"Pick", {300, 200});  // keys point at the menu itself
    open();
    // Showing the function writes the loop's bend points into the model. They are not merely
    // drawn.
    EXPECT_EQ(show->next.bendPoints, (std::vector<PointD>{{140, 257}, {120, 267}}));
    EXPECT_EQ(lib->links().size(), 1u);
    // Menu keys that point at their own menu are turned off when the function is shown.
    for (const auto& key : menu->keys) EXPECT_FALSE(key.enabled);
    EXPECT_EQ(figure(NodeType::Display, u"Show").links.size(), 1u);  // once for a self-link
}

TEST_F(CanvasTest, ShowingASubroutineDrawsItsReturn) {
    auto* sub = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
    // The verify node links to the subroutine's Return, which is drawn as a figure of its own.
    add<CVerifyNode>(u"Test", {200, 100}, sub)->next.setTarget(NodeType::Return, u"Check");
    sub->entry().next.setTarget(NodeType::Verify, u"Test");
    open(sub);
    EXPECT_EQ(lib->figures().size(), 3u);
    // The Return figure is placed at (500, 100), apart from the entry and the verify node.
    EXPECT_EQ(figure(NodeType::Return, u"Check").centre(), (PointD{500, 100}));
    EXPECT_EQ(lib->links().size(), 2u);
}

TEST_F(CanvasTest, ShiftAddsAndAPlainClickOnASelectedNodeLeavesOnlyIt) {
    add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {300, 100});
    open();
    const Handle a = figure(NodeType::Display, u"A").group;
    const Handle b = figure(NodeType::Display, u"B").group;
    // A plain click on an unselected node selects only that node.
    click({100, 100});
    EXPECT_EQ(lib->selection(), std::vector<Handle>{a});
    click({300, 100}, {.shift = true});
    EXPECT_EQ(lib->selection(), (std::vector<Handle>{a, b}));
    // Selected figures are highlighted: outline filled with the border colour.
    EXPECT_EQ(surface->shape(figure(NodeType::Display, u"A").outline)->fillColor,
              figure(NodeType::Display, u"A").border());
    // A plain click on B, which is already selected, drops A but keeps B.
    click({300, 100});
    EXPECT_EQ(lib->selection(), std::vector<Handle>{b});
    EXPECT_EQ(surface->shape(figure(NodeType::Display, u"A").outline)->fillColor,
              figure(NodeType::Display, u"A").fill());
    EXPECT_EQ(view->state(), InteractionState::Ready);
}

TEST_F(CanvasTest, BandSelectsTheSameNodesInBothDirectionsAndTouchingCounts) {
    add<CDisplayNode>(u"A", {200, 200});  // box 160..240 x 181..219
    add<CDisplayNode>(u"B", {400, 200});
    add<CDisplayNode>(u"C", {200, 400});
    open();
    // A is 80 wide and 38 tall around (200, 200). So a band ending at (240, 219) touches its
    // corner and selects it, while one from (241, 220) misses it by one unit on each axis.
    struct Case {
        PointD from, to;
        std::size_t selected;
    } cases[] = {
        {{150, 150}, {450, 250}, 2},  // left to right
        {{450, 250}, {150, 150}, 2},  // right to left
        {{110, 110}, {240, 219}, 1},  // touching A's corner
        {{250, 230}, {241, 220}, 0},  // just beyond it
        {{0, 0}, {1000, 1000}, 4},    // with the Start figure
    };
    for (const Case& c : cases) {
        // Each case starts a fresh band from Ready. Releasing the button keeps the selection but
        // removes the band's rectangle.
        view->press(MouseButton::Primary, {}, c.from);
        EXPECT_EQ(view->state(), InteractionState::BandSelect);
        view->mouseMove({}, c.to);
        EXPECT_EQ(lib->selection().size(), c.selected) << c.from.x << "," << c.from.y;
        view->mouseUp(MouseButton::Primary, {}, c.to);
        EXPECT_EQ(lib->selection().size(), c.selected);
        EXPECT_EQ(lib->selectionRectangle(), kNoHandle);
    }
}

TEST_F(CanvasTest, DraggingMovesSelectedNodesAndStopsAtTheEdge) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    auto* b = add<CDisplayNode>(u"B", {300, 100});
    a->next.setTarget(NodeType::Display, u"B");
    a->next.bendPoints = {{200, 50}};
    open();
    click({100, 100});
    click({300, 100}, {.shift = true});
    // Both selected nodes move by (30, 20), and so does A's bend point: (200, 50) becomes (230,
    // 70).
    drag({300, 100}, {330, 120});
    EXPECT_EQ(a->position, (PointD{130, 120}));
    EXPECT_EQ(b->position, (PointD{330, 120}));
    EXPECT_EQ(a->next.bendPoints, (std::vector<PointD>{{230, 70}}));
    EXPECT_EQ(lib->selection().size(), 2u);      // a drag keeps the selection
    EXPECT_EQ(edits->editor().undoCount(), 1u);  // the whole drag is one step

    // A step that would take a node below zero is not applied to it.
    drag({330, 120}, {190, 120});
    EXPECT_EQ(a->position, (PointD{130, 120}));
    EXPECT_EQ(b->position, (PointD{190, 120}));
    EXPECT_EQ(a->next.bendPoints, (std::vector<PointD>{{90, 70}}));

    // Shift and Ctrl together leave the bend points where they are.
    drag({190, 120}, {200, 130}, {.shift = true, .ctrl = true});
    EXPECT_EQ(a->next.bendPoints, (std::vector<PointD>{{90, 70}}));
    EXPECT_EQ(b->position, (PointD{200, 130}));
}

TEST_F(CanvasTest, ADraggedNodePassesOverItsNeighbours) {
    add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {200, 100});  // drawn after A: in front of it
    open();
    const PointD overlap{200, 100};
    // A is pressed, so the drag below moves A over B.
    view->press(MouseButton::Primary, {}, {100, 100});
    view->mouseMove({}, {170, 100});
    // At (200, 100), A's dragged box and B's box overlap, and A is the one hit.
    EXPECT_EQ(surface->hitTest(overlap), figure(NodeType::Display, u"A").group) << "while dragged";
    view->mouseUp(MouseButton::Primary, {}, {170, 100});
    idle();
    EXPECT_EQ(surface->hitTest(overlap), figure(NodeType::Display, u"A").group) << "where dropped";
}

TEST_F(CanvasTest, TheLinkLineFollowsAMovedNode) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {300, 100});
    a->next.setTarget(NodeType::Display, u"B");
    open();
    const Handle line = lib->links().begin()->first;
    // The line starts on A's right edge: 100 + 40 = 140.
    EXPECT_EQ(surface->vertex(line, 0), (PointD{140, 100}));
    drag({300, 100}, {300, 200});
    // B's box after the move is 260..340 wide and 181..219 tall, so the end lies on y = 181.
    EXPECT_EQ(surface->vertex(line, 1), (PointD{262, 181}));  // on B's new top edge
}

TEST_F(CanvasTest, SnappingMovesOnlyWhenTheSnappedTargetDiffers) {
    settings.snapToGrid = true;
    auto* a = add<CDisplayNode>(u"A", {10, 50});
    open();
    // Each case moves on from where the previous one left the figure, so the moves build on one
    // another within a single drag.
    struct Case {
        double dx, dy;
        PointD after;
        bool moved;
    } cases[] = {
        {8, 0, {20, 50}, true},    // 18 snaps to 20
        {3, 4, {20, 50}, false},   // (23, 54) snaps onto its own centre
        {-14, 0, {10, 50}, true},  // 6 snaps to 10
        {-6, 0, {0, 50}, true},    // 4 snaps to 0
        {-6, 0, {0, 50}, false},   // -6 snaps to -10: below zero
    };
    // Between beginDrag and endDrag only the figure moves. The model is written once, at endDrag,
    // as one undo step.
    lib->beginDrag();
    for (const Case& c : cases) {
        EXPECT_EQ(lib->moveFigure(figure(NodeType::Display, u"A"), c.dx, c.dy), c.moved) << c.dx;
        EXPECT_EQ(figure(NodeType::Display, u"A").centre(), c.after) << c.dx;
    }
    // The figure showed the moves; the model takes the last at the drag's end.
    EXPECT_EQ(a->position, (PointD{10, 50}));
    lib->endDrag();
    EXPECT_EQ(a->position, (PointD{0, 50}));
    EXPECT_EQ(edits->editor().undoCount(), 1u);
}

TEST_F(CanvasTest, ScrollingMovesTheOriginByLinesAndStopsAtZero) {
    add<CDisplayNode>(u"Far", {3000, 2000});
    open();
    ScrollInfo h = view->scrollInfo(Axis::Horizontal);
    // The scroll range is the content's extent, and the page is the view's width of 800.
    EXPECT_EQ(h, (ScrollInfo{0, 3050, 800, 0, true}));
    view->scroll(Axis::Horizontal, ScrollAction::LineBack);
    // LineBack at origin 0 stays at 0; the origin never goes negative.
    EXPECT_EQ(lib->origin.x, 0.0);
    view->scroll(Axis::Horizontal, ScrollAction::LineForward);
    // One line is 10 units.
    EXPECT_EQ(lib->origin.x, 10.0);
    view->scroll(Axis::Vertical, ScrollAction::PageForward);
    // One page down moves by the view's height, 600.
    EXPECT_EQ(lib->origin.y, 600.0);
    view->scroll(Axis::Vertical, ScrollAction::Track, 1200);
    EXPECT_EQ(lib->origin.y, 1200.0);
    view->scroll(Axis::Vertical, ScrollAction::EndScroll);
    EXPECT_EQ(lib->origin.y, 1200.0);
    // A view point is shifted by the origin: (5 + 10, 5 + 1200) = (15, 1205).
    EXPECT_EQ(view->worldPoint({5, 5}), (PointD{15, 1205}));
    // Nothing to scroll: the bar is disabled.
    lib->clear();
    // With the figures cleared and the origin reset, there is nothing to scroll.
    lib->origin = {0, 0};
    EXPECT_FALSE(view->scrollInfo(Axis::Horizontal).enabled);
}

// A new node goes where the user looks: under the pointer, else in the
// middle of the view, on the nearest spot inside the view that keeps clear
// of the figures there.
TEST_F(CanvasTest, NewNodesGoWhereTheUserLooksOnAFreeSpotOrToTheRightClick) {
    // The canvas starts empty, so the first position is the view's middle with nothing to avoid.
    open();
    const double w = lib->figureWidth(NodeType::Display), h = lib->figureHeight(NodeType::Display);
    const PointD first = view->newNodePosition(NodeType::Display);
    EXPECT_EQ(first, (PointD{400, 300}));  // the middle of the 800 x 600 view
    add<CDisplayNode>(u"Here", first);
    lib->rebuild();
    // Taken: the next one goes just below, clear of it by the gap.
    const PointD second = view->newNodePosition(NodeType::Display);
    // The middle is taken, so the next spot is one figure height plus the gap further down.
    EXPECT_EQ(second, (PointD{400, 300 + h + kNewNodeGap}));
    add<CDisplayNode>(u"There", second);
    lib->rebuild();
    const Box a = figure(NodeType::Display, u"Here").box();
    const Box b = figure(NodeType::Display, u"There").box();
    // Growing A by one less than the gap still misses B, which shows the two are at least the gap
    // apart.
    EXPECT_FALSE(a.grown(kNewNodeGap - 1).intersects(b));

    // Under the pointer while it is over the view; near an edge moved in
    // far enough to be seen whole.
    view->mouseMove({}, {150, 400});
    EXPECT_EQ(view->newNodePosition(NodeType::Display), (PointD{150, 400}));
    view->mouseMove({}, {799, 599});
    // (799, 599) would push the figure past the view's edge, so it is moved in by half its size on
    // each axis.
    EXPECT_EQ(view->newNodePosition(NodeType::Display), (PointD{800 - w / 2, 600 - h / 2}));
    view->pointerLeft();
    // The pointer has left the view, so the middle is used again. The middle and the spot below it
    // are both taken, so the node goes above.
    EXPECT_EQ(view->newNodePosition(NodeType::Display), (PointD{400, 300 - h - kNewNodeGap}));

    // The right click wins, once.
    view->press(MouseButton::Secondary, {}, {77, 88});
    EXPECT_EQ(view->newNodePosition(NodeType::Display), (PointD{77, 88}));
    // The right-click spot is used once; the next call falls back to the middle.
    EXPECT_EQ(view->newNodePosition(NodeType::Display), (PointD{400, 300 - h - kNewNodeGap}));
    // A right click on a figure (as before Create Link) gives the nearest
    // free spot, not the figure's own place.
    view->press(MouseButton::Secondary, {}, first);
    view->keyReleased(Key::Escape);  // the node menu closed
    // The press lands on Here's figure, so the spot chosen is the free one above and not Here's
    // own place.
    EXPECT_EQ(view->newNodePosition(NodeType::Display), (PointD{400, 300 - h - kNewNodeGap}));

    // Scrolled: in the part of the world the view shows.
    lib->origin = {1000, 1200};
    // The view's middle shifted by the origin: (1000 + 400, 1200 + 300).
    EXPECT_EQ(view->newNodePosition(NodeType::Frame), (PointD{1400, 1500}));
    lib->origin = {0, 0};
}

TEST_F(CanvasTest, ANewNodeInAViewWithoutRoomStepsOnFromAnOccupiedCentre) {
    open();
    // The view is smaller than a node, so there is no free spot inside it to move to.
    view->setViewSize(50, 30);  // smaller than a node
    const PointD middle{25, 15};
    EXPECT_EQ(view->newNodePosition(NodeType::Display), middle);
    add<CDisplayNode>(u"Here", middle);
    lib->rebuild();
    // The middle is taken, so the node moves one kNewNodeStep down and to the right.
    EXPECT_EQ(view->newNodePosition(NodeType::Display),
              (PointD{25 + kNewNodeStep, 15 + kNewNodeStep}));
}

TEST_F(CanvasTest, NewNodesSnapToTheGridWhenSnappingIsOn) {
    settings.snapToGrid = true;
    open();
    view->mouseMove({}, {153, 397});
    // (153, 397) snaps to the nearest grid point, (150, 400).
    EXPECT_EQ(view->newNodePosition(NodeType::Display), (PointD{150, 400}));
}

TEST_F(CanvasTest, TooltipsNameTheNodeAndItsDescription) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    a->setDescription(u"Greets.");
    auto* inner = static_cast<CFrameNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Inner"), false));
    // This Exit node is named A and points at the root frame's Display A.
    auto* exit = add<CExitNode>(u"A", {100, 100}, inner);
    exit->target.setTarget(NodeType::Display, u"A");
    open();
    view->mouseMove({}, {110, 105});
    EXPECT_TRUE(view->tooltipShown());
    // The text is the name, the type in brackets, a blank line and then the description.
    EXPECT_EQ(view->tooltip().text, u"A (Display)\n\nGreets.");
    // The tooltip's rectangle is the figure's box: 80 by 38 around (100, 100).
    EXPECT_EQ(view->tooltip().rect, (Box{60, 81, 140, 119}));
    view->mouseMove({}, {500, 500});
    EXPECT_FALSE(view->tooltipShown());

    lib->clear();
    lib->showFunction(*inner);
    // The Exit's tooltip gives its target's name qualified by the frame it is in.
    EXPECT_EQ(lib->nodeToolTip({100, 100}).text, u"A (Exit to \"Frame1.A\")");
    EXPECT_EQ(figure(NodeType::Exit, u"A").exitLabel, u"A (Display)");
    // Eleven characters of 7 units are more than an 80-unit figure holds inside its border.
    EXPECT_EQ(surface->shape(figure(NodeType::Exit, u"A").lowerLabel)->text, u"A (Disp...");
}

TEST_F(CanvasTest, ContextMenusAsData) {
    add<CDisplayNode>(u"A", {100, 100});
    add<CExitNode>(u"X", {300, 100});
    open();
    // A right press on a node shows the node menu and also selects the node.
    view->press(MouseButton::Secondary, {}, {100, 100});
    EXPECT_EQ(view->state(), InteractionState::Probe);
    ASSERT_EQ(host.menus.size(), 1u);
    const ContextMenu& nodeMenu = host.menus.back();
    EXPECT_EQ(nodeMenu.kind, ContextMenu::Kind::Node);
    // The node menu has eight items, with Create Link first.
    ASSERT_EQ(nodeMenu.items.size(), 8u);
    EXPECT_EQ(nodeMenu.items[0], (MenuItem{702, "Create Link", true}));
    EXPECT_EQ(lib->selection(), std::vector<Handle>{figure(NodeType::Display, u"A").group});

    view->press(MouseButton::Secondary, {}, {300, 100});  // an Exit: no Create Link
    EXPECT_FALSE(host.menus.back().items[0].enabled);

    // A right press on empty canvas shows the create menu.
    view->press(MouseButton::Secondary, {}, {600, 600});
    const ContextMenu& createMenu = host.menus.back();
    EXPECT_EQ(createMenu.kind, ContextMenu::Kind::Create);
    ASSERT_EQ(createMenu.items.size(), 15u);
    EXPECT_EQ(createMenu.items[4].text, "Create Frame");
    EXPECT_EQ(createMenu.items[14].command, command::kCreateCall);
}

/// The interaction table, one row per transition: the state reached from
/// Ready by `setup`, the input, and the state after it.
TEST_F(CanvasTest, InteractionTable) {
    // These nodes only give open() something to show here. Each row below builds its own document.
    add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {300, 100});
    auto* c = add<CDisplayNode>(u"C", {100, 300});
    c->next.setTarget(NodeType::Display, u"B");  // a line from (119, 281) to (281, 119)
    open();
    // `line` is the midpoint of C's line from (119, 281) to (281, 119), which is (200, 200).
    const PointD node{100, 100}, empty{600, 500}, line{200, 200};
    using S = InteractionState;
    struct Row {
        const char* what;
        std::function<void()> setup;
        std::function<void()> input;
        S after;
    };
    auto none = [] {};
    const Row rows[] = {
        {"Ready: press on a node", none,
         [&] { view->shapePressed(ShapeKind::Group, figure(NodeType::Display, u"A").group); },
         S::NodePressed},
        {"NodePressed: cancelled",
         [&] { view->shapePressed(ShapeKind::Group, figure(NodeType::Display, u"A").group); },
         [&] { view->pressCancelled(); }, S::Ready},
        {"NodePressed: mouse down", none, [&] { view->press(MouseButton::Primary, {}, node); },
         S::NodeDrag},
        {"NodeDrag: move", [&] { view->press(MouseButton::Primary, {}, node); },
         [&] {
             view->mouseMove({}, {110, 110});
         },
         S::NodeDrag},
        {"NodeDrag: up", [&] { view->press(MouseButton::Primary, {}, node); },
         [&] { view->mouseUp(MouseButton::Primary, {}, node); }, S::Ready},
        {"Ready: press on nothing", none, [&] { view->press(MouseButton::Primary, {}, empty); },
         S::BandSelect},
        {"BandSelect: up", [&] { view->press(MouseButton::Primary, {}, empty); },
         [&] { view->mouseUp(MouseButton::Primary, {}, empty); }, S::Ready},
        {"Ready: press on a line", none, [&] { view->press(MouseButton::Primary, {}, line); },
         S::LinkSelected},
        {"LinkSelected: Escape deletes the link", [&] { click(line); },
         [&] { view->keyReleased(Key::Escape); }, S::Ready},
        {"Ready: right button", none, [&] { view->press(MouseButton::Secondary, {}, empty); },
         S::Probe},
        {"Probe: press on nothing", [&] { view->press(MouseButton::Secondary, {}, empty); },
         [&] { view->press(MouseButton::Primary, {}, empty); }, S::Ready},
        {"Probe: press on a node", [&] { view->press(MouseButton::Secondary, {}, empty); },
         [&] { view->press(MouseButton::Primary, {}, node); }, S::NodeDrag},
        {"Probe: press on a link", [&] { view->press(MouseButton::Secondary, {}, empty); },
         [&] { view->press(MouseButton::Primary, {}, line); }, S::LinkSelected},
        {"Probe: link, then up",
         [&] {
             view->press(MouseButton::Secondary, {}, empty);
             view->press(MouseButton::Primary, {}, line);
         },
         [&] { view->mouseUp(MouseButton::Primary, {}, line); }, S::Ready},
        {"Probe: right button again", [&] { view->press(MouseButton::Secondary, {}, empty); },
         [&] { view->press(MouseButton::Secondary, {}, node); }, S::Probe},
        {"Link command", none, [&] { view->startLinkPending(); }, S::LinkPending},
        {"LinkPending: right button", [&] { view->startLinkPending(); },
         [&] { view->press(MouseButton::Secondary, {}, empty); }, S::Ready},
        {"LinkPending: Escape", [&] { view->startLinkPending(); },
         [&] { view->keyReleased(Key::Escape); }, S::Ready},
        {"LinkPending: press on nothing", [&] { view->startLinkPending(); },
         [&] { view->press(MouseButton::Primary, {}, empty); }, S::Ready},
        {"LinkPending: press on a node", [&] { view->startLinkPending(); },
         [&] { view->press(MouseButton::Primary, {}, node); }, S::LinkDrawing},
        {"LinkDrawing: press on nothing bends",
         [&] {
             view->startLinkPending();
             view->press(MouseButton::Primary, {}, node);
         },
         [&] { view->press(MouseButton::Primary, {}, empty); }, S::LinkDrawing},
        {"LinkDrawing: right button deletes",
         [&] {
             view->startLinkPending();
             view->press(MouseButton::Primary, {}, node);
         },
         [&] { view->press(MouseButton::Secondary, {}, empty); }, S::Ready},
        {"LinkDrawing: pointer leaves",
         [&] {
             view->startLinkPending();
             view->press(MouseButton::Primary, {}, node);
         },
         [&] { view->pointerLeft(); }, S::Ready},
        {"NodeDrag: right button does nothing",
         [&] { view->press(MouseButton::Primary, {}, node); },
         [&] { view->press(MouseButton::Secondary, {}, empty); }, S::NodeDrag},
        {"BandSelect: Delete returns to Ready",
         [&] { view->press(MouseButton::Primary, {}, empty); },
         [&] { view->keyReleased(Key::Delete); }, S::Ready},
    };
    for (const Row& row : rows) {
        // A new document and a new canvas for each row, so no state or selection carries over from
        // the previous row.
        doc = CDocContext::createNew();
        add<CDisplayNode>(u"A", {100, 100});
        add<CDisplayNode>(u"B", {300, 100});
        add<CDisplayNode>(u"C", {100, 300})->next.setTarget(NodeType::Display, u"B");
        open();
        row.setup();
        row.input();
        EXPECT_EQ(view->state(), row.after) << row.what;
    }
}

TEST_F(CanvasTest, DoubleClickShowsTheNodeAndAStartFigureItsFunctionAbove) {
    auto* inner = static_cast<CFrameNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Inner"), false));
    inner->position = {300, 100};
    open();
    // A press on empty canvas forgets the node pressed before it.
    click({300, 100});
    // A press on empty canvas comes between, so the double click that follows acts on no node.
    click({600, 400});
    view->doubleClick();
    EXPECT_TRUE(host.acted.empty());
    click({300, 100});
    view->doubleClick();
    ASSERT_EQ(host.acted.size(), 1u);
    // Double-clicking a frame figure asks the host to show that frame.
    EXPECT_EQ(host.acted[0].first, inner);
    EXPECT_EQ(host.acted[0].second, ActMode::Show);
    // The root frame's Start opens itself.
    click({50, 30});
    view->doubleClick();
    // The root frame's Start asks the host to open its own entry node.
    EXPECT_EQ(host.acted[1].first, &doc->rootFrame().entry());
    EXPECT_EQ(host.acted[1].second, ActMode::Open);
    // A child frame's Start shows the parent.
    lib->clear();
    lib->showFunction(*inner);
    click({50, 30});
    view->doubleClick();
    // Inside Inner, Start leads to the root frame, Inner's parent.
    EXPECT_EQ(host.acted[2].first, &doc->rootFrame());
}

TEST_F(CanvasTest, NewDisplaySettingsRedrawOnlyWhenSomethingDrawnDiffers) {
    add<CDisplayNode>(u"A", {100, 100});
    open();
    const Handle before = figure(NodeType::Display, u"A").group;
    DisplaySettings same = settings;
    same.snapToGrid = !same.snapToGrid;  // not drawn
    // Snapping is not drawn, so the function reports that nothing was redrawn.
    EXPECT_FALSE(lib->applyDisplaySettings(same));
    DisplaySettings circles = settings;
    circles.appearances[4].shape = NodeShape::Circle;
    EXPECT_TRUE(lib->applyDisplaySettings(circles));
    // A drawn change rebuilds the figure, so it gets a new group handle.
    EXPECT_NE(figure(NodeType::Display, u"A").group, before);
    EXPECT_EQ(surface->shape(figure(NodeType::Display, u"A").outline)->kind, ShapeKind::Circle);
}

TEST_F(CanvasTest, AFailedDrawingCallReportsMessage313AndTheEditorCarriesOn) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {400, 100});
    a->next.setTarget(NodeType::Display, u"B");
    struct Case {
        const char* operation;
        std::function<void()> act;
    };
    // Each works on shapes that vanished from the surface behind the
    // editor's back.
    const std::vector<Case> cases = {
        {"CShapeLib:NodeMouseFollow",
         [&] {
             EXPECT_FALSE(lib->moveFigure(figure(NodeType::Display, u"A"), 10, 0));
             EXPECT_EQ(a->position, (PointD{100, 100}));  // nothing moved
         }},
        {"CShapeLib:SelectNode",
         [&] {
             lib->selectNode(figure(NodeType::Display, u"A").group, true);
             EXPECT_EQ(lib->selection().size(), 1u);
         }},
        {"CShapeLib:DeleteNode",
         [&] {
             lib->removeFigure(figure(NodeType::Display, u"A"));
             EXPECT_EQ(lib->figureByKey(NodeType::Display, u"A"), nullptr);
         }},
        {"CShapeLib:SetLinkStyle",
         [&] { lib->setLinkStyle(*lib->links().begin()->second, LineStyle::Highlight); }},
        {"CShapeLib:DrawGhost",
         [&] {
             lib->drawGhost(*lib->links().begin()->second);
             EXPECT_EQ(lib->ghost(), kNoHandle);
         }},
        {"CShapeLib:DeleteLink",
         [&] {
             lib->deleteLink(*lib->links().begin()->second);
             EXPECT_TRUE(a->next.isEmpty());  // the model's part went ahead
             EXPECT_TRUE(lib->links().empty());
         }},
    };
    for (const Case& c : cases) {
        open();
        // A's group and the link's line are taken off the surface, so every operation below finds
        // its shapes gone.
        surface->remove(figure(NodeType::Display, u"A").group);
        surface->remove(lib->links().begin()->first);
        // The questions asked by open() are cleared, so only the one from this case's act is
        // counted.
        sink.asked.clear();
        c.act();
        // Each failure asks one graphics-error question, and its details name the operation.
        ASSERT_EQ(sink.askedIds(), std::vector<MessageId>{msg::kGraphicsError}) << c.operation;
        EXPECT_EQ(sink.asked[0].title, title::kError);
        EXPECT_EQ(sink.asked[0].details, std::string("An error occured in:\n") + c.operation);
    }
}

// ---- the drawing follows the change notices in place ----------------------------

class FollowingTest : public EditorFixture {
  protected:
    void SetUp() override {
        // Every test here starts with A linked to B and the canvas already open.
        a = add<CDisplayNode>(u"A", {100, 100});
        b = add<CDisplayNode>(u"B", {300, 100});
        a->next.setTarget(NodeType::Display, u"B");
        open();
    }
    AppEditor& editor() { return edits->editor(); }
    /// The figure's group is hit at `at`, and only there.
    void expectShownAt(const CShapeBase& f, PointD at, PointD notAt) {
        // The figure is hit at `at` but not at `notAt`, which tells us the surface moved its
        // shapes and did not leave a copy behind.
        EXPECT_EQ(f.centre(), at);
        EXPECT_EQ(surface->hitTest(at), f.group);
        EXPECT_NE(surface->hitTest(notAt), f.group);
    }

    CDisplayNode* a = nullptr;
    CDisplayNode* b = nullptr;
};

TEST_F(FollowingTest, ADragPreviewsAndLandsAsOneStepThatUndoAndRedoShowInPlace) {
    CShapeBase& fb = figure(NodeType::Display, u"B");
    const Handle line = lineOf(a->next);
    view->press(MouseButton::Primary, {}, {300, 100});
    view->mouseMove({}, {320, 100});
    view->mouseMove({}, {340, 150});
    // While the drag goes on, the model is untouched and nobody hears of it.
    EXPECT_EQ(b->position, (PointD{300, 100}));
    EXPECT_TRUE(notices.notices.empty());
    expectShownAt(fb, {340, 150}, {300, 100});
    view->mouseUp(MouseButton::Primary, {}, {340, 150});
    // Releasing the button writes the position once: one undo step and one notice.
    EXPECT_EQ(b->position, (PointD{340, 150}));
    EXPECT_EQ(editor().undoCount(), 1u);
    EXPECT_EQ(notices.notices.size(), 1u);
    idle();

    // The line's end as it was after the drag, for comparing after Redo.
    const PointD draggedEnd = *surface->vertex(line, 1);
    ASSERT_TRUE(editor().undo());
    idle();
    expectShownAt(fb, {300, 100}, {340, 150});
    // B is back at (300, 100), so the line ends on its left edge: 300 - 40 = 260.
    EXPECT_EQ(surface->vertex(line, 1), (PointD{260, 100}));  // on B's left edge again
    ASSERT_TRUE(editor().redo());
    idle();
    expectShownAt(fb, {340, 150}, {300, 100});
    EXPECT_EQ(surface->vertex(line, 1), draggedEnd);
    // Undo and Redo moved the figure in place; the whole canvas was never rebuilt.
    EXPECT_EQ(lib->rebuildCount(), 0u);
    EXPECT_EQ(lib->selection(), std::vector<Handle>{fb.group});
}

TEST_F(FollowingTest, ADragThatEndsWhereItBeganChangesNothing) {
    // This is checked both with and without snapping. open() is called again for each pass.
    for (bool snapped : {false, true}) {
        settings.snapToGrid = snapped;
        open();
        const Handle group = figure(NodeType::Display, u"A").group;
        view->press(MouseButton::Primary, {}, {100, 100});
        view->mouseMove({}, {102, 101});
        view->mouseMove({}, {100, 100});
        view->mouseUp(MouseButton::Primary, {}, {100, 100});
        // The drag ends at its start, so there is no undo step, no modification and no notice.
        EXPECT_FALSE(editor().canUndo()) << snapped;
        EXPECT_FALSE(editor().isModified()) << snapped;
        EXPECT_TRUE(notices.notices.empty()) << snapped;
        EXPECT_EQ(surface->hitTest({100, 100}), group) << snapped;
    }
}

TEST_F(FollowingTest, RenamedRelinkedRemovedAndRestoredNodesAreFollowedWithoutARebuild) {
    CShapeBase& fb = figure(NodeType::Display, u"B");
    // A rename: the same figure under its new key, its link still drawn to it.
    ASSERT_TRUE(editor().renameNode(*b, u"Bee").ok());
    idle();
    EXPECT_EQ(lib->figureByKey(NodeType::Display, u"B"), nullptr);
    EXPECT_EQ(lib->figureByKey(NodeType::Display, u"Bee"), &fb);
    EXPECT_EQ(fb.name(), u"Bee");
    ASSERT_EQ(lib->links().size(), 1u);
    EXPECT_EQ(lib->links().begin()->second->target, &fb);

    // A link emptied and given back by Undo.
    ASSERT_TRUE(editor().clearLink(*a, 0).ok());
    // Clearing the link removes its line, and Undo brings a line back to the same figure.
    idle();
    EXPECT_TRUE(lib->links().empty());
    ASSERT_TRUE(editor().undo());
    idle();
    ASSERT_EQ(lib->links().size(), 1u);
    EXPECT_EQ(lib->links().begin()->second->target, &fb);

    // A node deleted and brought back: its figure and the link to it return.
    ASSERT_TRUE(editor().deleteNodes({b}).ok());
    idle();
    EXPECT_EQ(lib->figureByKey(NodeType::Display, u"Bee"), nullptr);
    EXPECT_TRUE(lib->links().empty());
    ASSERT_TRUE(editor().undo());
    idle();
    CShapeBase* back = lib->figureByKey(NodeType::Display, u"Bee");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(surface->hitTest({300, 100}), back->group);
    ASSERT_EQ(lib->links().size(), 1u);
    EXPECT_EQ(lib->links().begin()->second->target, back);
    EXPECT_EQ(lib->rebuildCount(), 0u);
}

}  // namespace
}  // namespace tarvo::editor
