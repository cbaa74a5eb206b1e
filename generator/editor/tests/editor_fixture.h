// EditorFixture: one application shown in one canvas, with a sink and a
// host that record what they are asked, and helpers to save and
// read the application back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tarvo/editor/canvas_view.h"
#include "tarvo/editor/font_metrics.h"
#include "tarvo/model/model.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_writer.h"
#include "tarvo/testing/recording_sink.h"

namespace tarvo::editor::testing {

class RecordingHost : public EditorHost {
  public:
    std::vector<std::pair<CNodeBase*, ActMode>> acted;
    std::vector<ContextMenu> menus;
    std::vector<CNodeBase*> explorer;
    std::vector<CContainerNode*> closed;
    CursorKind cursor = CursorKind::Arrow;

    void actOn(CNodeBase* object, ActMode mode) override { acted.push_back({object, mode}); }
    void showContextMenu(const ContextMenu& menu) override { menus.push_back(menu); }
    void explorerShow(CNodeBase* object) override { explorer.push_back(object); }
    void closeViewsOf(CContainerNode& function) override { closed.push_back(&function); }
    void setCursor(CursorKind c) override { cursor = c; }
    void createDeclaration(NodeType type) override { declarations.push_back(type); }
    std::vector<NodeType> declarations;
};

/// 7 units a character, 14 a line.
class EditorFixture : public ::testing::Test {
  protected:
    EditorFixture() : doc(CDocContext::createNew()) { settings.snapToGrid = false; }

    /// Builds the canvas over `doc` and shows `function` (default the root).
    void open(CContainerNode* function = nullptr) {
        view.reset();
        lib.reset();
        edits = std::make_unique<ModelEdits>(*doc);
        edits->editor().addObserver(&notices);
        surface = std::make_unique<DrawingSurface>(metrics);
        lib = std::make_unique<CShapeLib>(*doc, *edits, *surface, settings, sink, host);
        edits->editor().addObserver(lib.get());
        lib->init(1920, 1080);
        view = std::make_unique<CanvasView>(*lib, host);
        view->setViewSize(800, 600);
        lib->showFunction(function ? *function : doc->rootFrame());
    }

    template <class Node>
    Node* add(std::u16string name, PointD at, CContainerNode* in = nullptr) {
        auto node = std::make_unique<Node>(std::move(name));
        node->position = at;
        auto* added = doc->addNode(in ? *in : doc->rootFrame(), std::move(node), false);
        return static_cast<Node*>(added);
    }

    CShapeBase& figure(NodeType type, std::u16string_view name) {
        CShapeBase* f = lib->figureByKey(type, name);
        EXPECT_NE(f, nullptr) << narrowLatin1(name);
        return *f;
    }

    // A primary click (press and release) at p.
    void click(PointD p, KeyState keys = {}) {
        view->press(MouseButton::Primary, keys, p);
        view->mouseUp(MouseButton::Primary, keys, p);
    }
    void drag(PointD from, PointD to, KeyState keys = {}) {
        view->press(MouseButton::Primary, keys, from);
        view->mouseMove(keys, to);
        view->mouseUp(MouseButton::Primary, keys, to);
    }

    /// Draws a link with the Link command: press on `from`, bend at each
    /// point, press on `to`.
    void drawLink(PointD from, const std::vector<PointD>& bends, PointD to) {
        view->startLinkPending();
        view->press(MouseButton::Primary, {}, from);
        for (const PointD& p : bends) {
            view->mouseMove({}, p);
            view->press(MouseButton::Primary, {}, p);
        }
        view->mouseMove({}, to);
        view->press(MouseButton::Primary, {}, to);
    }

    Handle lineOf(const NodeLink& link) {
        for (const auto& [handle, drawn] : lib->links())
            if (&drawn->link() == &link) return handle;
        ADD_FAILURE() << "no line for the link";
        return kNoHandle;
    }

    /// A point on the drawn line of `link`, `distance` units from vertex
    /// `vertex` toward vertex `toward`.
    PointD alongLine(const NodeLink& link, int vertex, int toward, double distance) {
        const Handle line = lineOf(link);
        const PointD a = *surface->vertex(line, vertex), b = *surface->vertex(line, toward);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        return {a.x + (b.x - a.x) * distance / length, a.y + (b.y - a.y) * distance / length};
    }

    /// What the view does at its next idle moment after a change: it
    /// follows the change notices.
    void idle() { lib->followChanges(); }

    /// Saves the application as script text and reads it back.
    std::unique_ptr<CDocContext> saveAndReload() {
        const std::string text = script::ScriptWriter::write(*doc, "/tmp/App.scr");
        tarvo::testing::RecordingSink reader;
        auto back = script::ScriptReader(reader).loadText(text, "/tmp/App.scr");
        EXPECT_NE(back, nullptr);
        EXPECT_TRUE(reader.shown.empty() && reader.asked.empty()) << "the reader reported";
        return back;
    }

    /// Every change notice the editing API sent.
    struct NoticeLog : EditObserver {
        std::vector<ChangeNotice> notices;
        void applicationChanged(const ChangeNotice& notice) override { notices.push_back(notice); }
        bool restructured(const CContainerNode* container) const {
            for (const ChangeNotice& n : notices)
                for (const CContainerNode* c : n.restructured)
                    if (c == container) return true;
            return false;
        }
    } notices;

    FixedWidthMetrics metrics{7.0, 14.0};
    DisplaySettings settings;
    tarvo::testing::RecordingSink sink;
    RecordingHost host;
    std::unique_ptr<CDocContext> doc;
    std::unique_ptr<ModelEdits> edits;
    std::unique_ptr<DrawingSurface> surface;
    std::unique_ptr<CShapeLib> lib;
    std::unique_ptr<CanvasView> view;
};

}  // namespace tarvo::editor::testing
