/*
 * Measures the panel's text to learn how many pictures fit and writes the solution into it within
 * that limit, looking the text up in the view on each call, so no pointer to it is kept.
 */
#include "screens/BestDetailUIManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIViews.h"
#include "screens/BestMovesPictures.h"

namespace {
constexpr const char* kDetail = "Panel/Detail";

engine::Text* DetailText(engine::Engine& e, const std::string& view) {
  const engine::UIView* v = e.ui().FindView("Game", view);
  return v ? v->FindText(kDetail) : nullptr;
}
}  // namespace

int BestDetailUIManager::PictureCapacity() const {
  engine::Text* text = DetailText(engine(), viewName());
  const engine::RectTransform* rt = text ? text->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return 0;
  const engine::Vec2 size = rt->Size();
  // Whole pictures and whole lines only: a text of 340 by 50 gives 10 per row and 3 rows, so 30.
  const int perRow = static_cast<int>(size.x) / BestMovesPictures::kPictureWidth;
  const int rows = static_cast<int>(size.y) / kLineHeight;
  return perRow > 0 && rows > 0 ? perRow * rows : 0;
}

void BestDetailUIManager::ShowBestActionsDetail(const std::string& actionsDetail) {
  engine::Text* text = DetailText(engine(), viewName());
  if (!text) return;
  // Drops the translation key, since the pictures are not a translated phrase.
  text->translationKey.clear();
  text->text = BestMovesPictures::FromActionsDetail(actionsDetail, PictureCapacity());
}
