#pragma once
// A menu panel whose platform hides some of its rows: the rows under each hidden one move up by its
// pitch and the panel, its top kept, ends that much sooner, so no hole is left where a row was.
namespace engine {
class UIView;
}

namespace HiddenRowGaps {

// Rows are the view's top-level objects with a "Label" child, in their order down the panel; the panel
// is its "Panel". Call once per view, after the rows are hidden.
void Close(const engine::UIView& view);

}  // namespace HiddenRowGaps
