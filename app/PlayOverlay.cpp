/*
 * Draws a status bar and, once the level is won or lost, a card in the middle of the canvas, all
 * from the PlayStatus passed in. Draw paints the bar, then the key help, then the card, so the
 * card lies on top. While the text renderer is not open the words are left out, but bars, pictures
 * and frames are still drawn.
 */
#include "PlayOverlay.h"

#include <array>

#include "dungeon/Player.h"

namespace dungeon_app {
namespace {

constexpr engine::Color kText{0.9f, 0.88f, 0.95f, 1};
constexpr engine::Color kDim{0.6f, 0.58f, 0.68f, 1};
constexpr engine::Color kRed{0.9f, 0.35f, 0.35f, 1};

struct Slot {
  EquipType equip;
  const char* sprite;  // empty hands show no picture, only the key
  const char* key;
};
// The order here is the order on the bar from left to right. The keys are labels to draw; no input
// is read from them.
constexpr std::array<Slot, 5> kSlots = {{{EquipType::Empty, "", "1"},
                                         {EquipType::Sword, "sword", "2"},
                                         {EquipType::Bow, "bow", "3"},
                                         {EquipType::Shield, "shield", "4"},
                                         {EquipType::Glove, "glove", "5"}}};

// Empty hands count as carried, so their key is never dimmed. The return after the switch covers a
// value outside the listed ones.
bool Carries(const Player& hero, EquipType e) {
  switch (e) {
    case EquipType::Empty: return true;
    case EquipType::Sword: return hero.hasSword;
    case EquipType::Bow: return hero.hasBow;
    case EquipType::Shield: return hero.hasShield;
    case EquipType::Glove: return hero.hasGlove;
  }
  return false;
}

// Sets the colour but not the blend mode, so an alpha below 255 counts only if the renderer is
// already blending.
void Fill(SDL_Renderer* r, SDL_Color c, SDL_Rect rect) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, &rect);
}

// The rings grow inward, so the outer size stays that of rect: at thickness 3 a 260 by 76 card has
// its last ring at 256 by 72.
void Frame(SDL_Renderer* r, SDL_Color c, SDL_Rect rect, int thickness) {
  for (int i = 0; i < thickness; ++i) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    const SDL_Rect ring{rect.x + i, rect.y + i, rect.w - 2 * i, rect.h - 2 * i};
    SDL_RenderDrawRect(r, &ring);
  }
}

}  // namespace

void PlayOverlay::DrawSprite(SDL_Renderer* renderer, const std::string& name, int x, int y) {
  SDL_Texture* atlas = sprites_->texture();
  // The empty-hands slot counts as carried and gets here with an empty name, which must not reach
  // the lookup.
  if (!atlas || name.empty()) return;
  const sdl::SpriteRegion& region = sprites_->FindOrMissing(name);
  const SDL_Rect src{region.rect.x, region.rect.y, region.rect.width, region.rect.height};
  const SDL_Rect dst{x, y, region.rect.width, region.rect.height};
  // Colour and alpha mods stay on a texture between draws, so both are reset lest an earlier tint
  // carry over to this picture.
  SDL_SetTextureColorMod(atlas, 255, 255, 255);
  SDL_SetTextureAlphaMod(atlas, 255);
  SDL_RenderCopy(renderer, atlas, &src, &dst);
}

void PlayOverlay::DrawHud(SDL_Renderer* renderer, const PlayStatus& status) {
  Fill(renderer, {9, 8, 13, 255}, {0, 0, canvas_.width, kHudHeight});
  // The dividing line takes the bar's last pixel row; the slot frames below are one pixel shorter
  // to stay off it.
  Fill(renderer, {74, 72, 86, 255}, {0, kHudHeight - 1, canvas_.width, 1});
  const bool haveText = text_->IsOpen();
  if (haveText) {
    text_->Draw("Level " + status.levelName, 6, 2, kText);
    text_->Draw("Actions " + std::to_string(status.actions), canvas_.width - 6, 2, kText, sdl::TextAlign::Right);
  }
  // Without a hero the bar still shows the level name and the action count.
  if (!status.hero) return;
  // One slot per equipment: its key, its picture when carried, a frame around the one in hand.
  constexpr int kSlotWidth = 34;
  // Centres the row of slots: five of 34 pixels make 170, so on a canvas 480 wide the first starts
  // at 240 - 85 = 155.
  int x = canvas_.width / 2 - kSlotWidth * static_cast<int>(kSlots.size()) / 2;
  for (const Slot& slot : kSlots) {
    const bool carried = Carries(*status.hero, slot.equip);
    const bool inHand = status.hero->currentEquip == slot.equip;
    // Two pixels narrower than the slot, which leaves a gap before the next one.
    if (inHand) Frame(renderer, {244, 208, 80, 255}, {x, 0, kSlotWidth - 2, kHudHeight - 1}, 1);
    if (haveText) text_->Draw(slot.key, x + 3, 2, carried ? kText : kDim);
    if (carried) {
      DrawSprite(renderer, slot.sprite, x + 13, 1);
      if (slot.equip == EquipType::Bow && !status.hero->hasArrow && haveText) {
        text_->Draw("-", x + 27, 2, kRed);  // the arrow is away
      }
    }
    x += kSlotWidth;
  }
}

void PlayOverlay::DrawCard(SDL_Renderer* renderer, SDL_Color frameColor, const std::string& title,
                           const std::string& line, const std::string& prompt, bool blink) {
  const int w = 260;
  const int h = 76;
  // On a 480 by 270 canvas the card's corner comes to 110, 97.
  const SDL_Rect card{canvas_.width / 2 - w / 2, canvas_.height / 2 - h / 2, w, h};
  Fill(renderer, kCardFill, card);
  Frame(renderer, frameColor, card, 3);
  if (!text_->IsOpen()) return;
  const int cx = canvas_.width / 2;
  // The title takes the frame's colour, scaled from SDL's 0 to 255 down to the 0 to 1 the text
  // renderer is given.
  const engine::Color titleColor{frameColor.r / 255.0f, frameColor.g / 255.0f, frameColor.b / 255.0f, 1};
  text_->Draw(title, cx, card.y + 8, titleColor, sdl::TextAlign::Center);
  text_->Draw(line, cx, card.y + 30, kText, sdl::TextAlign::Center);
  if (blink) text_->Draw(prompt, cx, card.y + 52, kDim, sdl::TextAlign::Center);
}

void PlayOverlay::Draw(SDL_Renderer* renderer, const PlayStatus& status, std::uint64_t frame) {
  DrawHud(renderer, status);
  if (text_->IsOpen()) {
    text_->Draw("arrows/WASD act   1-5 or Q/E equipment   Z undo   R restart   Esc back", canvas_.width / 2,
                canvas_.height - 18, kDim, sdl::TextAlign::Center);
  }
  // Shows the prompt for 30 frames and hides it for the next 30: on for frames 0 to 29, off for 30
  // to 59.
  const bool blink = (frame / 30) % 2 == 0;
  // Won is tested first, so a status with both flags set shows the cleared card.
  if (status.won) {
    const std::string count = std::to_string(status.actions) + (status.actions == 1 ? " action" : " actions");
    DrawCard(renderer, kClearedFrame, "Cleared!", "in " + count,
             status.lastLevel ? "every level is cleared - press a key" : "press a key for the next level", blink);
  } else if (status.lost) {
    // The prompt stays steady here, where the cleared card's blinks.
    DrawCard(renderer, kFailedFrame, "Failed", "caught by a trap", "undo or restart", true);
  }
}

}  // namespace dungeon_app
