#pragma once
// Builds UI views from layout data (JSON). A layout holds views; a view holds a tree of widgets:
//
// { "views": [ { "category": "Game", "name": "InGame", "showDuration": 0.25, "hideDuration": 0.25,
//                "animation": "fade", "disableInteraction": true, "sortOrder": 0, "visible": false,
//                "canvasScaler": { "referenceResolution": [240, 426], "match": 0 },
//                "canvasGroup": { "alpha": 1, "interactable": true, "blocksRaycasts": true },
//                "children": [
//     { "name": "Undo", "position": [8, -8], "size": [32, 32], "anchor": "bottomLeft", "pivot": [0, 1],
//       "image": { "sprite": "ui_undo", "color": "#ffffffff" }, "button": { "interactable": true },
//       "children": [ { "name": "Label", "text": { "text": "Undo", "key": "UNDO", "fontSize": 16,
//                                                  "align": "center" } } ] },
//     { "name": "Volume", "size": [80, 8], "slider": { "min": 0.01, "max": 1, "wholeNumbers": false,
//                                                      "value": 1 } } ] } ] }
//
// Node keys: name, active, position, size, anchor (a preset or [x, y]) or anchorMin and anchorMax,
// pivot, scale, canvasGroup, image (sprite, color, fill, enabled, raycastTarget), text (text, key,
// color, fontSize, align, raycastTarget), button (interactable), slider (min, max, wholeNumbers,
// value, interactable), children. Anchor presets: topLeft, top, topRight, left, center, right,
// bottomLeft, bottom, bottomRight, stretch. Colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
// Positions and sizes are reference pixels, y down. Comments (// and /* */) are allowed.
//
// Bad data never stops the load: each fault is reported as "SOURCE: /json/pointer: message" (or
// "SOURCE:LINE:COLUMN: message" when the text is not JSON) and the value falls back to its default;
// a view without a name is skipped. Loading a view that exists replaces it (its old root is destroyed).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class UIView;

struct UILayoutResult {
  std::vector<UIView*> views;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

UILayoutResult LoadUILayout(Scene& scene, std::string_view jsonText, std::string_view sourceName);
UILayoutResult LoadUILayoutFile(Scene& scene, const std::string& path);

}  // namespace engine
