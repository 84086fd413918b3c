// UI layouts: any text loads without crashing and every fault names the file; the views it builds then
// show, animate, take the pointer and are replaced by a second load without trouble.
#include <string>

#include "FuzzCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UILayout.h"
#include "platform/engine/UIViews.h"

namespace {

constexpr std::string_view kSource = "fuzz.json";

void CheckErrors(const engine::UILayoutResult& result) {
  for (const std::string& e : result.errors) {
    FUZZ_CHECK(fuzz::StartsWith(e, std::string(kSource) + ":"), "a fault names the file");
  }
  for (const engine::UIView* view : result.views) FUZZ_CHECK(view != nullptr, "loaded views are real");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  engine::Engine e;
  const engine::UILayoutResult first = engine::LoadUILayout(e.scene(), text, kSource);
  CheckErrors(first);

  engine::UIViewService& ui = e.ui();
  for (const engine::UIView* view : first.views) ui.Show(view->category(), view->name(), true);
  for (int frame = 0; frame < 3; ++frame) {
    e.Frame();
    for (float x : {-1.0f, 0.0f, 8.0f, 120.0f, 240.0f}) {
      for (float y : {-1.0f, 0.0f, 8.0f, 213.0f, 426.0f}) {
        ui.Raycast({x, y});
        ui.ButtonAt({x, y});
      }
    }
  }

  // The same views again: each replaces the one of its name.
  const engine::UILayoutResult second = engine::LoadUILayout(e.scene(), text, kSource);
  CheckErrors(second);
  FUZZ_CHECK(second.views.size() == first.views.size(), "a second load builds the same views");
  for (const engine::UIView* view : second.views) ui.Show(view->category(), view->name(), false);
  e.Frame();
  ui.Raycast({8, 8});
  for (const engine::UIView* view : second.views) ui.Hide(view->category(), view->name(), false);
  e.Frame();
  return 0;
}
