/*
 * Runs the dialogue frame: opening a dialogue fades the panel in and sends the first page's text
 * to the typewriter player, which Update advances. The player reports start and finish through
 * events, and these set the state and hide or show the blinking sign. A press is judged by that
 * state, so it either completes the page or turns it. The opening and the end dialogue keep
 * separate page sets but share the panel, the player and the state. The view is bound at Awake and
 * tried again later if parts were not found.
 */
#include "screens/DialogueManager.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Localization.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"

namespace {
constexpr const char* kView = "Dialogue";
constexpr const char* kSignYoyo = "DialogueSignYoyo";
constexpr const char* kShowFrame = "ShowDialogue";
constexpr const char* kHideFrame = "HideDialogue";

// The names must match the localization's language names exactly; in these languages a character
// waits 0.035 / 0.4 = 0.0875 seconds.
bool IsSlowLanguage(const std::string& language) {
  return language == "Traditional Chinese" || language == "Simplified Chinese" || language == "Japanese";
}
}  // namespace

DialogueManager* DialogueManager::Instance(engine::Scene* scene) {
  // The scene is searched only while no instance is remembered, and one found here is kept for
  // later calls.
  if (!instance_ && scene) instance_ = scene->FindObjectOfType<DialogueManager>();
  return instance_;
}

void DialogueManager::Awake() {
  if (!instance_) instance_ = this;
  // player is declared before soundWriter_, so it is destroyed after it and the writer can still
  // unsubscribe.
  soundWriter_ = std::make_unique<CustomTAnimSoundWriter>(player, time());
  BindView();
}

void DialogueManager::BindView() {
  const engine::UIView* view = engine().ui().FindView("Game", kView);
  if (!view) return;
  player.SetTarget(view->FindText("Panel/Page"));
  dialogueContinueSignImage = view->FindImage("Panel/ContinueSign");
  panel_ = view->Find("Panel");
  engine::TweenManager& tweens = engine().tweens();
  // The id check keeps a repeated binding from creating the blink twice. The tween is built paused
  // and kept after use, so that showing and hiding the sign can restart and pause it by id.
  if (dialogueContinueSignImage && !tweens.IsTweening(engine::TweenKey(kSignYoyo))) {
    dialogueContinueSignImage->color = {1, 1, 1, 1};
    tweens.Fade(*dialogueContinueSignImage, 0.15f, kSignBlinkSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetAutoKill(false)
        .SetId(engine::TweenKey(kSignYoyo))
        .Pause();
  }
  engine::CanvasGroup* group = panel_ ? panel_->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group && !tweens.IsTweening(engine::TweenKey(kShowFrame))) {
    // Both fades wait paused under their ids; Open restarts the first and HideDialogueFrame the
    // second.
    tweens.Fade(*group, 1.0f, kFrameSeconds).SetAutoKill(false).SetId(engine::TweenKey(kShowFrame)).Pause();
    tweens.Fade(*group, 0.0f, kFrameSeconds).SetAutoKill(false).SetId(engine::TweenKey(kHideFrame)).Pause();
  }
}

void DialogueManager::OnEnable() {
  if (subscribed_) return;
  startToken_ = player.OnTypewriterStart.Subscribe([this] { ChangeTypewriterStateToStart(); });
  showedToken_ = player.OnTextShowed.Subscribe([this] { ChangeTypewriterStateToShowed(); });
  hideFrameToken_ = GameManager::HideDialogueFrameAction.Subscribe([this] { HideDialogueFrame(); });
  languageToken_ = engine().localization().OnLanguageChanged().Subscribe([this](const std::string&) { RetranslatePage(); });
  subscribed_ = true;
}

void DialogueManager::OnDisable() {
  if (!subscribed_) return;
  player.OnTypewriterStart.Unsubscribe(startToken_);
  player.OnTextShowed.Unsubscribe(showedToken_);
  GameManager::HideDialogueFrameAction.Unsubscribe(hideFrameToken_);
  engine().localization().OnLanguageChanged().Unsubscribe(languageToken_);
  subscribed_ = false;
}

void DialogueManager::OnDestroy() {
  // Another manager may be the remembered one, so only its own entry is cleared.
  if (instance_ == this) instance_ = nullptr;
}

void DialogueManager::Start() {
  if (!dialogueContinueSignImage) BindView();
  HideDialogueContinueSign();
}

void DialogueManager::Update() { player.Tick(time().DeltaTime()); }

void DialogueManager::Open(DialoguePages& pages, int count) {
  if (!panel_) BindView();
  pages.SetPageCount(count);
  currentDialogueIndex = 0;
  engine().tweens().Restart(engine::TweenKey(kShowFrame));
  pages.Open();
  UpdatedDialogueText(pages.CurrentKey());
}

void DialogueManager::ShowDialogueFrame() { Open(opening_, maxDialogueAmount); }
void DialogueManager::ShowEndDialogueFrame() { Open(ending_, maxEndDialogueAmount); }

void DialogueManager::HideDialogueFrame() {
  engine().tweens().Restart(engine::TweenKey(kHideFrame));
  HideDialogueContinueSign();
}

void DialogueManager::UpdatedDialogueText(const std::string& phraseName) {
  const engine::LocalizationService& l = engine().localization();
  phraseName_ = phraseName;
  // A key without a translation is typed as it stands.
  player.ShowText(l.HasTranslation(phraseName) ? l.GetTranslation(phraseName) : phraseName);
  // Setting the speed after the text has started is in time, because the player reads it again
  // before each character.
  SetTypewriterSpeed();
}

void DialogueManager::RetranslatePage() {
  // Until a first page has been shown there is no key to translate.
  if (phraseName_.empty()) return;
  const engine::LocalizationService& l = engine().localization();
  player.ReplaceText(l.HasTranslation(phraseName_) ? l.GetTranslation(phraseName_) : phraseName_);
  SetTypewriterSpeed();
}

void DialogueManager::SetTypewriterSpeed() {
  player.SetTypewriterSpeed(IsSlowLanguage(engine().localization().CurrentLanguage()) ? kSlowLanguageSpeed : 1.0);
}

void DialogueManager::ChangeTypewriterStateToStart() {
  state = TypewriterState::Start;
  HideDialogueContinueSign();
}

void DialogueManager::ChangeTypewriterStateToShowed() {
  state = TypewriterState::Showed;
  ShowDialogueContinueSign();
}

void DialogueManager::HideDialogueContinueSign() {
  if (dialogueContinueSignImage) dialogueContinueSignImage->color = {1, 1, 1, 0};
  // The blink is paused as well, since a running one would keep writing the alpha back.
  engine().tweens().Pause(engine::TweenKey(kSignYoyo));
}

void DialogueManager::ShowDialogueContinueSign() {
  if (dialogueContinueSignImage) dialogueContinueSignImage->color = {1, 1, 1, 1};
  engine().tweens().Restart(engine::TweenKey(kSignYoyo));
}

bool DialogueManager::IsEnd(const DialoguePages& pages) {
  // True only on the last page and once it is fully typed; a true answer also hides the sign.
  const bool end = pages.IsEnd() && state == TypewriterState::Showed;
  if (end) HideDialogueContinueSign();
  return end;
}

bool DialogueManager::IsEndOfDialogue() { return IsEnd(opening_); }
bool DialogueManager::IsEndOfEndDialogue() { return IsEnd(ending_); }

void DialogueManager::TryShowNext(DialoguePages& pages) {
  if (state == TypewriterState::Start) {
    // Skipping raises OnTextShowed, whose handler sets the state to Showed, so the next press
    // turns the page.
    player.SkipTypewriter();
    return;
  }
  pages.Next();
  currentDialogueIndex = pages.currentDialogueIndex();
  UpdatedDialogueText(pages.CurrentKey());
}

void DialogueManager::TryShowNextDialogue() { TryShowNext(opening_); }
void DialogueManager::TryShowNextEndDialogue() { TryShowNext(ending_); }
