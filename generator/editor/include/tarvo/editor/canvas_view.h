// CanvasView: the interaction state of one flowchart view — pointer and key
// input in world coordinates turned into selection, dragging and link
// editing — with its scrolling, tooltip and context menus. The Qt canvas
// widget forwards its events here and paints the shape library's surface.
#pragma once

#include <functional>

#include "tarvo/editor/shape_lib.h"

namespace tarvo::editor {

enum class InteractionState : int {
    LinkPending = 0,  // Create Link chosen, waiting for the start node
    LinkDrawing = 1,  // a link follows the pointer
    NodeDrag = 2,
    Ready = 3,
    BendDrag = 4,
    LinkSelected = 5,
    NodePressed = 6,
    BandSelect = 7,
    Probe = 8,  // after a context menu: the next press hit-tests
};

enum class MouseButton { Primary, Secondary, Middle };

struct KeyState {
    bool shift = false;
    bool ctrl = false;
};

enum class Key { Escape, Delete, Other };

enum class Axis { Horizontal, Vertical };

/// One scroll bar as the view shows it.
struct ScrollInfo {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    bool enabled = false;  // disabled rather than hidden when not needed
    bool operator==(const ScrollInfo&) const = default;
};

enum class ScrollAction { LineBack, LineForward, PageBack, PageForward, Track, EndScroll };

/// World units one scroll-bar line step moves.
inline constexpr int kScrollLine = 10;
/// A new node at an occupied position moves on by this much in x and y when
/// the visible area has no free spot left.
inline constexpr double kNewNodeStep = 5.0;
/// A link pressed between its points gets a new bend point once the
/// pointer has moved this far (in x or y) from the press.
inline constexpr double kBendDragStart = 3.0;
/// The space a new node keeps from the figures around it.
inline constexpr double kNewNodeGap = 20.0;
/// A new node's spot is looked for at most this many node sizes away from
/// where it is wanted, in each direction.
inline constexpr int kNewNodeSearchSpan = 12;

class CanvasView {
  public:
    CanvasView(CShapeLib& lib, EditorHost& host);

    CShapeLib& lib() const { return *lib_; }
    InteractionState state() const { return state_; }

    /// Whether a command is enabled right now, for the context menus (the
    /// view's EditingCommands sets it; all are enabled without one).
    std::function<bool(int command)> commandEnabled;

    // ---- events (world coordinates) -------------------------------------------
    /// The surface reports a primary press on a shape, before mouseDown.
    void shapePressed(ShapeKind kind, Handle handle);
    void mouseDown(MouseButton button, KeyState keys, PointD p);
    void mouseMove(KeyState keys, PointD p);
    void mouseUp(MouseButton button, KeyState keys, PointD p);
    void doubleClick();
    void pressCancelled();
    void keyReleased(Key key);
    void pointerLeft();
    /// A press as the surface delivers it: for the primary button the
    /// topmost shape is reported first, then mouseDown.
    void press(MouseButton button, KeyState keys, PointD p);

    // ---- commands ---------------------------------------------------------------
    /// Link (623): wait for the start node.
    void startLinkPending();
    /// Create Link (702): a link from the right-clicked node at the right-click point.
    void createLinkFromMenu();
    /// A selected link is let go (a command acts on the selected nodes instead).
    void leaveLinkSelection();

    // ---- what the view shows ------------------------------------------------------
    LinkBase* currentLink() const;
    /// The link the user selected with a click (drawn as selected), or none.
    LinkBase* selectedLink() const;
    Handle pressedNode() const { return pressedNode_; }
    Handle rightClickedNode() const { return rightClickedNode_; }
    Handle lastReleasedLink() const { return lastReleased_; }
    const ToolTip& tooltip() const { return tooltip_; }
    bool tooltipShown() const { return tooltipShown_; }

    // ---- scrolling and positions ------------------------------------------------------
    void setViewSize(int width, int height);
    ScrollInfo scrollInfo(Axis axis) const;
    void scroll(Axis axis, ScrollAction action, int trackPosition = 0);
    PointD worldPoint(PointD windowPoint) const;
    /// Where a new node of `type` goes: the spot nearest to the last right
    /// click (once), else to the pointer (when it is over the view), else to
    /// the view's middle, where the node lies wholly in the visible area and
    /// keeps kNewNodeGap from every figure. When the visible area has no
    /// such spot, the pointer or middle point, moved on by kNewNodeStep
    /// while a figure sits there.
    PointD newNodePosition(NodeType type);

  private:
    void readyShapePressed(ShapeKind kind, Handle handle);
    void readyMouseDown(KeyState keys, PointD p);
    void nodePressedMouseDown(KeyState keys, PointD p);
    void linkSelectedMouseDown(PointD p);
    void rightButtonDown(PointD p);
    void openContextMenu(PointD p);
    void linkPendingPress(PointD p);
    /// A new link from `source` toward `p` follows the pointer (LinkDrawing);
    /// back to Ready when there is no source or it has no free link.
    void startLink(CShapeBase* source, PointD p);
    void linkDrawingPress(PointD p);
    void forgetPressed();
    /// The selected link, if any, is drawn as the others again.
    void unselectLink();
    void deleteCurrentLink();
    CShapeBase* figureAt(PointD p) const;

    CShapeLib* lib_;
    EditorHost* host_;
    InteractionState state_ = InteractionState::Ready;
    Handle pressedNode_ = kNoHandle;
    Handle pressedLink_ = kNoHandle;  // the line a press reported, until mouseDown
    Handle currentLink_ = kNoHandle;
    int bendIndex_ = 0;
    bool grabbedEnd_ = false;
    bool grabbedMiddle_ = false;  // a straight link pressed between its ends: a drag bends it
    PointD grabbedAt_;
    bool retargeting_ = false;  // LinkDrawing reached by dragging a link's end
    bool fromProbe_ = false;    // LinkSelected reached from Probe
    Handle lastReleased_ = kNoHandle;
    Handle rightClickedNode_ = kNoHandle;
    PointD last_{-1.0, -1.0};
    bool moved_ = false;
    PointD rightClick_{-1.0, -1.0};
    /// The pointer over the view in window coordinates (world units from
    /// the origin); negative when it is elsewhere.
    PointD pointer_{-1.0, -1.0};
    ToolTip tooltip_;
    bool tooltipShown_ = false;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
};

}  // namespace tarvo::editor
