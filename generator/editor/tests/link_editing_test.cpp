// Links drawn, bent, re-targeted and deleted with the pointer, then saved:
// the saved script carries exactly the expected targets and bend points.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace tarvo::editor {
namespace {

using testing::EditorFixture;
using Points = std::vector<PointD>;

class LinkEditingTest : public EditorFixture {
  protected:
    // Looks `name` up in the reloaded root frame and returns the link that follows it: for a Call
    // node the second entry of links(), for every other type the first.
    const NodeLink& savedNext(CDocContext& saved, NodeType type, std::u16string_view name) {
        CNodeBase* node = saved.findNode(saved.rootFrame(), name, type);
        EXPECT_NE(node, nullptr);
        return *node->links().at(type == NodeType::Call ? 1 : 0);
    }
};

TEST_F(LinkEditingTest, DrawBendAndSave) {
    add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {400, 100});
    open();
    // One bend at (253, 307); finishing on B returns the view to Ready, records a single undo step
    // and draws the link as a polyline.
    drawLink({100, 100}, {{253, 307}}, {400, 100});
    EXPECT_EQ(view->state(), InteractionState::Ready);
    EXPECT_EQ(edits->editor().undoCount(), 1u);
    ASSERT_EQ(lib->links().size(), 1u);
    EXPECT_EQ(surface->kind(lib->links().begin()->first), ShapeKind::Polyline);

    // The reload checks the model, not the canvas: the bend drawn at (253, 307) is stored as (250,
    // 310), each coordinate rounded to a multiple of 10.
    auto saved = saveAndReload();
    const NodeLink& next = savedNext(*saved, NodeType::Display, u"A");
    EXPECT_EQ(next.targetName, u"B");
    EXPECT_EQ(next.targetType, NodeType::Display);
    EXPECT_EQ(next.bendPoints, (Points{{250, 310}}));  // snapped to the grid
}

TEST_F(LinkEditingTest, PressNearTheEndRetargetsAndNearABendPointDoesNothing) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {400, 100});
    add<CDisplayNode>(u"C", {600, 400});
    a->next.setTarget(NodeType::Display, u"B");
    a->next.bendPoints = {{250, 300}};
    open();

    // 15 units from the bend point along the line: more than 10 in y.
    const PointD nearBend = alongLine(a->next, 1, 2, 15);
    // A drag that starts near a bend point leaves the model unchanged and draws no ghost line.
    drag(nearBend, {500, 500});
    EXPECT_EQ(a->next.bendPoints, (Points{{250, 300}}));
    EXPECT_EQ(a->next.targetName, u"B");
    EXPECT_EQ(lib->ghost(), kNoHandle);

    // 15 units from the end point: the end is taken and dropped on C.
    const PointD nearEnd = alongLine(a->next, 2, 1, 15);
    // The press only selects the line; it is the move with the button down that takes the end off
    // B, so the state turns to LinkDrawing and a ghost appears.
    view->press(MouseButton::Primary, {}, nearEnd);
    EXPECT_EQ(view->state(), InteractionState::LinkSelected);
    view->mouseMove({}, {550, 350});
    EXPECT_EQ(view->state(), InteractionState::LinkDrawing);
    EXPECT_NE(lib->ghost(), kNoHandle);
    // On the canvas B loses the line as soon as the end is lifted, while the model keeps its
    // target until release.
    EXPECT_TRUE(figure(NodeType::Display, u"B").links.empty());
    EXPECT_EQ(a->next.targetName, u"B");  // until the link is finished
    // Releasing over C retargets the link; the bend point stays, as the reloaded script shows.
    view->mouseUp(MouseButton::Primary, {}, {600, 400});
    EXPECT_EQ(view->state(), InteractionState::Ready);
    EXPECT_EQ(lib->ghost(), kNoHandle);
    EXPECT_EQ(figure(NodeType::Display, u"C").links.size(), 1u);

    auto saved = saveAndReload();
    const NodeLink& next = savedNext(*saved, NodeType::Display, u"A");
    EXPECT_EQ(next.targetName, u"C");
    EXPECT_EQ(next.bendPoints, (Points{{250, 300}}));
}

TEST_F(LinkEditingTest, DroppingBendPointTwoOnFiveRemovesThreeToFive) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {600, 100});
    a->next.setTarget(NodeType::Display, u"B");
    // Five bend points make line vertices 1 to 5; vertex 0 is the source end.
    a->next.bendPoints = {{150, 300}, {200, 300}, {250, 300}, {300, 300}, {350, 300}};
    open();
    // The press lands exactly on bend point 2, line vertex 2.
    view->press(MouseButton::Primary, {}, {200, 300});
    view->mouseMove({}, {280, 320});
    EXPECT_EQ(view->state(), InteractionState::BendDrag);
    const Handle line = lib->links().begin()->first;
    // The drawn line follows the pointer at once, while the model value below is left alone until
    // the drop.
    EXPECT_EQ(surface->vertex(line, 2), (PointD{280, 320}));
    // The model hears of the bend point when it is dropped.
    EXPECT_EQ(a->next.bendPoints[1], (PointD{200, 300}));
    ASSERT_NE(lib->ghost(), kNoHandle);
    // The ghost keeps the old position of the point, drawn highlighted, as a guide while dragging.
    EXPECT_EQ(surface->vertex(lib->ghost(), 2), (PointD{200, 300}));  // where the point was
    EXPECT_EQ(surface->shape(lib->ghost())->style, LineStyle::Highlight);
    view->mouseMove({}, {352, 298});  // snaps onto bend point 5
    view->mouseUp(MouseButton::Primary, {}, {352, 298});
    EXPECT_EQ(view->state(), InteractionState::Ready);
    EXPECT_EQ(lib->ghost(), kNoHandle);
    // Point 2 takes point 5's place, (352, 298) becoming (350, 300), and points 3 to 5 go: two
    // bends plus two ends make 4 vertices.
    EXPECT_EQ(surface->vertexCount(lineOf(a->next)), 4);

    auto saved = saveAndReload();
    EXPECT_EQ(savedNext(*saved, NodeType::Display, u"A").bendPoints,
              (Points{{150, 300}, {350, 300}}));
}

TEST_F(LinkEditingTest, DroppingABendPointOnAnEndFigureRemovesItAndTheLaterOnes) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {600, 100});
    a->next.setTarget(NodeType::Display, u"B");
    a->next.bendPoints = {{100, 300}, {300, 300}, {600, 300}};
    open();
    drag({300, 300}, {100, 100});  // bend point 2 onto the source
    // Point 2 dropped on the source removes it and point 3 after it, leaving only point 1.
    EXPECT_EQ(a->next.bendPoints, (Points{{100, 300}}));
    drag({100, 300}, {600, 100});  // bend point 1 onto the target
    // Point 1 dropped on the target removes it; with no bends left the line has just its two end
    // vertices.
    EXPECT_TRUE(a->next.bendPoints.empty());
    EXPECT_EQ(surface->vertexCount(lineOf(a->next)), 2);
    EXPECT_EQ(
        saveAndReload()->rootFrame().findInNodes(NodeType::Display, u"A")->links()[0]->targetName,
        u"B");
}

TEST_F(LinkEditingTest, ASelfLinkDrawnWithThePointerGetsItsLoop) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    open();
    // Start and end on A with no bends drawn; the editor adds two bend points of its own so the
    // loop shows, and A's figure gains one link.
    drawLink({100, 100}, {}, {100, 100});
    EXPECT_EQ(a->next.targetName, u"A");
    EXPECT_EQ(a->next.bendPoints, (Points{{140, 157}, {120, 167}}));
    EXPECT_EQ(figure(NodeType::Display, u"A").links.size(), 1u);
}

TEST_F(LinkEditingTest, EscapeDeletesTheSelectedLinkAndEmptiesIt) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {400, 100});
    a->next.setTarget(NodeType::Display, u"B");
    open();
    // A click midway between A and B selects the straight link.
    click({250, 100});
    EXPECT_EQ(view->state(), InteractionState::LinkSelected);
    EXPECT_EQ(view->lastReleasedLink(), lineOf(a->next));
    view->keyReleased(Key::Delete);
    // Deleting empties the link entirely: no target name, target type None, no drawn line, no link
    // on B's figure, and one undo step.
    EXPECT_TRUE(a->next.isEmpty());
    EXPECT_EQ(a->next.targetType, NodeType::None);
    EXPECT_TRUE(lib->links().empty());
    EXPECT_TRUE(figure(NodeType::Display, u"B").links.empty());
    EXPECT_EQ(edits->editor().undoCount(), 1u);
}

TEST_F(LinkEditingTest, AClickedLinkShowsItIsSelectedUntilAPressElsewhere) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    auto* b = add<CDisplayNode>(u"B", {400, 100});
    a->next.setTarget(NodeType::Display, u"B");
    b->next.setTarget(NodeType::Display, u"A");
    b->next.bendPoints = {{250, 300}};
    open();
    // Reads the style a link's line has right now.
    auto style = [&](const NodeLink& link) { return surface->shape(lineOf(link))->style; };
    // Each step presses somewhere and names the link expected to be selected afterwards.
    struct Step {
        const char* what;
        PointD press;
        const NodeLink* selected;  // none: no link is selected afterwards
    } steps[] = {
        {"a straight link", {250, 100}, &a->next},
        {"another link", alongLine(b->next, 1, 2, 60), &b->next},
        {"empty canvas", {600, 500}, nullptr},
        {"the first again", {250, 100}, &a->next},
        {"a node", {400, 100}, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        click(s.press);
        // No selection counts as nullptr, so the steps on empty canvas and on a node compare
        // equal.
        EXPECT_EQ(view->selectedLink() ? view->selectedLink()->modelLink() : nullptr, s.selected);
        for (const NodeLink* link : {&a->next, &b->next})
            EXPECT_EQ(style(*link), link == s.selected ? LineStyle::Selected : LineStyle::Solid);
    }
    // Selection changes only how lines are drawn, so no undo step is recorded.
    EXPECT_EQ(edits->editor().undoCount(), 0u);
}

TEST_F(LinkEditingTest, TheSelectedLinkIsDrawnInFrontOfALineOverIt) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    auto* b = add<CDisplayNode>(u"B", {400, 100});
    a->next.setTarget(NodeType::Display, u"B");
    b->next.setTarget(NodeType::Display, u"A");  // the same line back
    open();
    click({250, 100});
    ASSERT_NE(view->selectedLink(), nullptr);
    // Both lines cover (250, 100); the hit test returning the selected one shows it was raised
    // above the other.
    EXPECT_EQ(surface->hitTest({250, 100}), view->selectedLink()->line);
}

TEST_F(LinkEditingTest, DraggingAStraightLinkBendsItWhereItWasTakenInOneStep) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    auto* b = add<CDisplayNode>(u"B", {400, 100});
    add<CDisplayNode>(u"C", {400, 400});
    a->next.setTarget(NodeType::Display, u"B");
    b->next.setTarget(NodeType::Display, u"C");
    open();
    struct Case {
        const char* what;
        NodeLink* link;
        PointD from, to;
        Points bends;
    } cases[] = {
        {"across", &a->next, {250, 100}, {252, 237}, {{250, 240}}},
        {"down", &b->next, {400, 250}, {553, 246}, {{550, 250}}},
        // Now bent: taken between its points it keeps its shape.
        {"bent", &a->next, {175, 170}, {100, 400}, {{250, 240}}},
    };
    std::size_t steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a link with no bend points is bent by dragging; one already bent keeps its shape,
        // which decides the expected state and undo count.
        const bool bends = c.link->bendPoints.empty();
        view->press(MouseButton::Primary, {}, c.from);
        EXPECT_EQ(view->state(), InteractionState::LinkSelected);
        view->mouseMove({}, {c.from.x + 1, c.from.y + 1});  // a shaking hand bends nothing
        EXPECT_EQ(view->state(), InteractionState::LinkSelected);
        // The move to c.to places the bend: (252, 237) is kept as (250, 240), (553, 246) as (550,
        // 250).
        view->mouseMove({}, c.to);
        EXPECT_EQ(view->state(),
                  bends ? InteractionState::BendDrag : InteractionState::LinkSelected);
        view->mouseUp(MouseButton::Primary, {}, c.to);
        EXPECT_EQ(c.link->bendPoints, c.bends);
        EXPECT_EQ(lib->ghost(), kNoHandle);
        // Only the cases that bend add an undo step.
        if (bends) ++steps;
        EXPECT_EQ(edits->editor().undoCount(), steps);
    }
    EXPECT_EQ(a->next.targetName, u"B");
    EXPECT_EQ(b->next.targetName, u"C");
    // One undo reverts only the last bending, that of b's link, so each drag was its own step.
    edits->editor().undo();
    EXPECT_TRUE(b->next.bendPoints.empty());
    EXPECT_EQ(a->next.bendPoints, (Points{{250, 240}}));
}

TEST_F(LinkEditingTest, ASubroutineTargetDeletesTheLink) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    auto* sub = doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Check"));
    sub->position = {400, 100};
    doc->rootFrame().ownedSubroutines.push_back(u"Check");
    open();
    // Ending on a subroutine refuses the link: A's link stays empty, the drawn bend is dropped, no
    // line remains and the view is Ready again.
    drawLink({100, 100}, {{250, 300}}, {400, 100});
    EXPECT_TRUE(a->next.isEmpty());
    EXPECT_TRUE(a->next.bendPoints.empty());
    EXPECT_TRUE(lib->links().empty());
    EXPECT_EQ(view->state(), InteractionState::Ready);
    drawLink({100, 100}, {}, {50, 30});  // nor may a link end on the Start figure
    EXPECT_TRUE(a->next.isEmpty());
}

TEST_F(LinkEditingTest, TheFirstVerifyLinkFillsNextAndErrorThenNoMoreStart) {
    auto* v = add<CVerifyNode>(u"V", {100, 100});
    add<CDisplayNode>(u"B", {400, 100});
    open();
    // A Verify node's first link sets both next and error to B; the bend point is expected on
    // error.
    drawLink({100, 100}, {{250, 250}}, {400, 100});
    EXPECT_EQ(v->next.targetName, u"B");
    EXPECT_EQ(v->error.targetName, u"B");
    EXPECT_EQ(v->error.bendPoints, (Points{{250, 250}}));
    view->startLinkPending();
    // With both links set a new start from V is refused, and the view stays Ready.
    view->press(MouseButton::Primary, {}, {100, 100});
    EXPECT_EQ(view->state(), InteractionState::Ready);
    // Until the idle rebuild the canvas still shows only the line that was drawn.
    EXPECT_EQ(lib->links().size(), 1u);
    idle();  // the rebuild shows both links
    EXPECT_EQ(lib->links().size(), 2u);
}

TEST_F(LinkEditingTest, InputFillsScannerThenDataKeysAndADeletedChannelPointsBack) {
    auto* input = add<CInputNode>(u"In", {100, 100});
    add<CDisplayNode>(u"A", {400, 100});
    add<CDisplayNode>(u"B", {400, 300});
    open();
    drawLink({100, 100}, {}, {400, 100});
    // The first link fills the scanner channel and the second the data keys; function keys, never
    // drawn, still points back at In.
    drawLink({100, 100}, {{200, 300}}, {400, 300});
    EXPECT_EQ(input->channel(InputChannel::Scanner).link.targetName, u"A");
    EXPECT_EQ(input->channel(InputChannel::DataKeys).link.targetName, u"B");
    EXPECT_EQ(input->channel(InputChannel::FunctionKeys).link.targetName, u"In");
    // After the idle rebuild both drawn channels are on.
    idle();
    EXPECT_TRUE(input->channel(InputChannel::Scanner).on);
    EXPECT_TRUE(input->channel(InputChannel::DataKeys).on);

    click({250, 100});  // the scanner line
    // Deleting a channel's line does not empty it: the link points back at In and the channel is
    // switched off, and the reload keeps both.
    view->keyReleased(Key::Delete);
    const NodeLink& scanner = input->channel(InputChannel::Scanner).link;
    EXPECT_EQ(scanner.targetType, NodeType::Input);
    EXPECT_EQ(scanner.targetName, u"In");
    EXPECT_FALSE(input->channel(InputChannel::Scanner).on);

    auto saved = saveAndReload();
    auto* back = static_cast<CInputNode*>(saved->rootFrame().findInNodes(NodeType::Input, u"In"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->channel(InputChannel::DataKeys).link.targetName, u"B");
    EXPECT_EQ(back->channel(InputChannel::DataKeys).link.bendPoints, (Points{{200, 300}}));
    EXPECT_FALSE(back->channel(InputChannel::Scanner).on);
}

TEST_F(LinkEditingTest, CreateLinkOnACallWithItsNextSetStartsNothing) {
    add<CCallNode>(u"Go", {100, 100})->next.setTarget(NodeType::Display, u"A");
    add<CDisplayNode>(u"A", {400, 100});
    open();
    // A secondary press on the Call opens the context menu; its first item is enabled even though
    // next is set.
    view->press(MouseButton::Secondary, {}, {100, 100});
    ASSERT_TRUE(host.menus.back().items[0].enabled);
    // Choosing it starts nothing because the Call's next is already set; only the existing line
    // stays drawn.
    view->createLinkFromMenu();
    EXPECT_EQ(view->state(), InteractionState::Ready);
    EXPECT_EQ(lib->links().size(), 1u);
}

TEST_F(LinkEditingTest, CreateLinkFromTheNodeMenuStartsAtTheClick) {
    auto* a = add<CDisplayNode>(u"A", {100, 100});
    add<CDisplayNode>(u"B", {400, 100});
    open();
    view->press(MouseButton::Secondary, {}, {100, 100});
    // The link starts from the node under the secondary press, so one primary press on B completes
    // it.
    view->createLinkFromMenu();
    EXPECT_EQ(view->state(), InteractionState::LinkDrawing);
    view->press(MouseButton::Primary, {}, {400, 100});
    EXPECT_EQ(a->next.targetName, u"B");
}

class ChildFrameLinkTest : public LinkEditingTest {
  protected:
    // A frame Orders at (100, 400) and two root nodes both named D: a Display at (400, 400) and a
    // Menu at (400, 100).
    void SetUp() override {
        orders = static_cast<CFrameNode*>(
            doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Orders"), false));
        orders->position = {100, 400};
        add<CDisplayNode>(u"D", {400, 400});
        add<CMenuNode>(u"D", {400, 100});
        open();
    }
    CFrameNode* orders = nullptr;
};

TEST_F(ChildFrameLinkTest, ALinkFromAChildFrameMakesAnExitAndTheRulesRefuseDoubles) {
    // A link from the frame's figure to a root node becomes an exit record keyed by target type
    // and name, plus an Exit node in Orders placed at the target's position.
    drawLink({100, 400}, {{250, 500}}, {400, 400});
    ASSERT_EQ(orders->exitRecords.size(), 1u);
    const ExitRecord& record = orders->exitRecords.begin()->second;
    EXPECT_EQ(orders->exitRecords.begin()->first, makeNodeKey(NodeType::Display, u"D"));
    EXPECT_EQ(record.exitName, u"D");
    EXPECT_EQ(record.link.bendPoints, (Points{{250, 500}}));
    auto* exit = static_cast<CExitNode*>(orders->findInNodes(NodeType::Exit, u"D"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->target.names(NodeType::Display, u"D"));
    EXPECT_EQ(exit->position, (PointD{400, 400}));
    // Views of Orders hear that it gained a node.
    EXPECT_TRUE(notices.restructured(orders));

    // The same node again: dropped without a word.
    drawLink({100, 400}, {}, {400, 400});
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_TRUE(sink.asked.empty());
    EXPECT_EQ(orders->exitRecords.size(), 1u);
    // Another node of the same name: message 332, and still one link.
    drawLink({100, 400}, {}, {400, 100});
    EXPECT_EQ(sink.shownIds(), std::vector<MessageId>{msg::kFrameLinksSameName});
    EXPECT_EQ(orders->exitRecords.size(), 1u);
    // Orders still holds only its Exit node: the refused links added no node and no line.
    EXPECT_EQ(lib->links().size(), 1u);
    EXPECT_EQ(orders->nodes().size(), 1u);

    // After the idle rebuild the record's bend point survives the save and reload.
    idle();
    auto saved = saveAndReload();
    CFrameNode* back = saved->rootFrame().findChildFrame(u"Orders");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->exitRecords.size(), 1u);
    EXPECT_EQ(back->exitRecords.begin()->second.link.bendPoints, (Points{{250, 500}}));

    // Deleting the line takes the Exit node and the record along.
    click({250, 500});
    // Escape removes the selected line here as Delete does, and takes the record and the Exit node
    // with it.
    view->keyReleased(Key::Escape);
    EXPECT_TRUE(orders->exitRecords.empty());
    EXPECT_EQ(orders->findInNodes(NodeType::Exit, u"D"), nullptr);
}

TEST_F(ChildFrameLinkTest, RetargetingAChildFrameLinkMovesItsExit) {
    drawLink({100, 400}, {}, {400, 400});
    idle();
    // With no bends, vertex 1 is the end at D; the press lies 15 units from it toward the frame.
    const PointD nearEnd = alongLine(orders->exitRecords.begin()->second.link, 1, 0, 15);
    view->press(MouseButton::Primary, {}, nearEnd);
    view->mouseMove({}, {300, 200});
    // Detached on the canvas; the model keeps record and Exit until the end lands.
    EXPECT_TRUE(figure(NodeType::Display, u"D").links.empty());
    EXPECT_NE(orders->findInNodes(NodeType::Exit, u"D"), nullptr);
    EXPECT_EQ(orders->exitRecords.begin()->first, makeNodeKey(NodeType::Display, u"D"));
    // Landing on the Menu named D rekeys the record, and the Exit node of the same name now
    // targets the Menu.
    view->mouseUp(MouseButton::Primary, {}, {400, 100});
    ASSERT_EQ(orders->exitRecords.size(), 1u);
    EXPECT_EQ(orders->exitRecords.begin()->first, makeNodeKey(NodeType::Menu, u"D"));
    auto* exit = static_cast<CExitNode*>(orders->findInNodes(NodeType::Exit, u"D"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->target.names(NodeType::Menu, u"D"));
}

// A link to a node that is not there is named once, with its frame, node,
// link and the missing name, however often the view draws it again.
TEST_F(LinkEditingTest, ALinkToAMissingNodeIsNamedOncePerLink) {
    // D1 leads to a missing Display Gone and M1's error link to a missing Copy Lost; only M1's
    // next, to D1, resolves.
    auto* d = add<CDisplayNode>(u"D1", {100, 100});
    auto* m = add<CMathNode>(u"M1", {300, 100});
    d->next.setTarget(NodeType::Display, u"Gone");
    m->next.setTarget(NodeType::Display, u"D1");
    m->error.setTarget(NodeType::Copy, u"Lost");
    open();
    // The drags, idle calls and forced rebuild redraw the links several times; each broken link is
    // still reported only once.
    drag({100, 100}, {150, 180});
    idle();
    lib->rebuild();
    drag({300, 100}, {320, 200});
    idle();

    std::vector<std::string> named;
    // Every report is a question with kErrorConnecting whose details name the frame, node, link
    // and missing target.
    for (const Diagnostic& asked : sink.asked) {
        EXPECT_EQ(asked.message, msg::kErrorConnecting);
        named.push_back(asked.details);
    }
    EXPECT_EQ(named,
              (std::vector<std::string>{
                  "Frame Frame1, Display node D1, link Next Node: Display \"Gone\" does not exist.",
                  "Frame Frame1, Math node M1, link On Error: Copy \"Lost\" does not exist."}));
    // The view still draws the links that lead somewhere.
    EXPECT_EQ(lib->links().size(), 1u);
}

}  // namespace
}  // namespace tarvo::editor
