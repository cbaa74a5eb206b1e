// CMenuNode: shows a screen of text and branches on the function keys F1 to F8.
#pragma once

#include <array>

#include "tarvo/model/display_text.h"
#include "tarvo/model/node_base.h"

namespace tarvo {

inline constexpr std::size_t kMenuKeyCount = 8;

class CMenuNode : public CNodeBase {
  public:
    explicit CMenuNode(std::u16string name = u"Menu1", std::uint8_t model = 0);
    TARVO_VALUE_NODE(CMenuNode)

    struct Key {
        NodeLink link;
        bool enabled = false;
        bool operator==(const Key&) const = default;
    };

    DisplayText text;
    std::array<Key, kMenuKeyCount> keys;  // F1 to F8
    /// Held for completeness; never filled from the canvas nor written.
    NodeLink next;

    /// Points every empty key at the menu itself (a rename carries the keys
    /// along through takeName).
    void refreshKeyTable();
    /// Sets each key's enabled flag: on exactly when its link names something
    /// other than the menu itself.
    void updateEnabledFlags();

    void settleLink(std::size_t index) override;
    /// A disabled key points at the menu itself.
    void settleContents() override;
    DisplayText* displayText() override { return &text; }
    std::vector<NodeLink*> links() override;
    bool requiredLinksSet() const override;
    NodeLink* linkForNewLink() override;
    /// A key whose link is drawn is enabled.
    NodeLink* fillNewLink(NodeType type, std::u16string_view name,
                          const std::vector<PointD>& bendPoints) override;
    /// A key link points back at the menu and the key is disabled; the next
    /// link is emptied.
    void clearLink(std::size_t index) override;
};

}  // namespace tarvo
