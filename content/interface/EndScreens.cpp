// The end-of-mission screens: the end screen holding the item reward panel and the result screen,
// and the gift box popup. The object names are the screens' ad placements.
#include "content/interface/AppInterface.hpp"
#include "content/interface/Widgets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/results/PopupReward.hpp"
#include "ui/results/UIEndGame.hpp"
#include "ui/results/UIResult.hpp"
#include "ui/results/UIReward.hpp"
#include "ui/revive/UIRevice.hpp"

namespace {

engine::ui::Image* Picture(const char* name, engine::GameObject* parent, engine::Vector2 offset, engine::Vector2 size) {
  auto* image = widgets::Rect(name, parent, offset, size)->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  return image;
}

// A panel of the end screen, shown and hidden by the end screen's flow rather than with its parent.
// It wakes once its parts are set, and has its first frame (which hides it) before the end screen
// hides itself, so a later show is never undone by that first frame.
engine::GameObject* EndPanel(const char* name, engine::GameObject* parent) {
  engine::GameObject* go = widgets::Rect(name, parent, {}, engine::DisplaySize::Get());
  go->SetActive(false);
  go->AddComponent<UIAnim>()->playWithParent = false;
  return go;
}

UIReward* BuildRewardPanel(engine::GameObject* endScreen) {
  engine::GameObject* go = EndPanel("UIReward", endScreen);
  auto* panel = go->AddComponent<UIReward>();
  panel->anim = go->GetComponent<UIAnim>();
  engine::GameObject* progress = widgets::Rect("ProcessReward", go, {0.0f, 400.0f}, {600.0f, 700.0f});
  panel->processReward = progress;
  panel->processTransform = progress->transform();
  panel->processImageBackround = Picture("Background", progress, {0.0f, 50.0f}, {600.0f, 600.0f});
  panel->processImageFill = Picture("Fill", progress, {0.0f, 50.0f}, {600.0f, 600.0f});
  panel->processPercent = widgets::Label("Percent", progress, {0.0f, -310.0f}, {400.0f, 80.0f});
  panel->rewardThumbnail = Picture("RewardThumbnail", go, {0.0f, 400.0f}, {600.0f, 600.0f});
  panel->claimByAdButton = widgets::Button("ButtonClaimByAd", go, {0.0f, -150.0f}, "CLAIM");
  engine::ui::TextLabel* share = nullptr;
  panel->addProcessByAdButton = widgets::Button("ButtonAddProcessByAd", go, {0.0f, -300.0f}, "", &share);
  panel->addProcessByAdButtonContent = share;
  panel->noThankButton = widgets::Button("ButtonNoThanks", go, {0.0f, -450.0f}, "NO THANKS");
  panel->selectButton = widgets::Button("ButtonSelect", go, {0.0f, -600.0f}, "OK");
  go->SetActive(true);
  return panel;
}

UIResult* BuildResultScreen(engine::GameObject* endScreen) {
  engine::GameObject* go = EndPanel("UIResult", endScreen);
  auto* screen = go->AddComponent<UIResult>();
  screen->anim = go->GetComponent<UIAnim>();
  screen->levelName = widgets::Label("LevelName", go, {0.0f, 750.0f}, {1000.0f, 100.0f});
  screen->playerRankImage = Picture("RankBadge", go, {0.0f, 550.0f}, {240.0f, 240.0f});
  screen->levelReward = widgets::Label("LevelReward", go, {0.0f, 350.0f}, {600.0f, 80.0f});
  screen->bounusReward = widgets::Label("BonusReward", go, {0.0f, 250.0f}, {600.0f, 80.0f});
  screen->totalReward = widgets::Label("TotalReward", go, {0.0f, 150.0f}, {600.0f, 80.0f});
  screen->scaleReward = widgets::Label("ScaleReward", go, {0.0f, 50.0f}, {600.0f, 80.0f});
  engine::ui::TextLabel* caption = nullptr;
  screen->buttonScaleRewardByAds = widgets::Button("ButtonScaleByAds", go, {0.0f, -100.0f}, "", &caption);
  screen->totalRewardScaledByAds = caption;
  screen->buttonScaleRewardFTUE = widgets::Button("ButtonScaleFTUE", go, {0.0f, -250.0f}, "", &caption);
  screen->totalRewardScaledFTUE = caption;
  screen->buttonRestart = widgets::Button("ButtonRestart", go, {-200.0f, -400.0f}, "RESTART");
  screen->buttonTryAgain = widgets::Button("ButtonTryAgain", go, {200.0f, -400.0f}, "TRY AGAIN");
  screen->buttonNoScale = widgets::Button("ButtonNoScale", go, {0.0f, -550.0f}, "NO THANKS");
  screen->buttonNext = widgets::Button("ButtonNext", go, {0.0f, -700.0f}, "NEXT");
  // The way home; the result screen offers it with the others.
  engine::ui::Button* home = widgets::Button("ButtonHome", go, {0.0f, -850.0f}, "HOME");
  home->onClick.Bind([screen] { screen->Home(); }, screen);
  go->SetActive(true);
  return screen;
}

void BuildGiftPopup(engine::GameObject* root) {
  engine::GameObject* go = widgets::Panel("PopupReward", root, {}, {900.0f, 1100.0f});
  go->SetActive(false);
  auto* anim = go->AddComponent<UIAnim>();
  anim->navigation = NavigationType::Popup;
  auto* popup = go->AddComponent<PopupReward>();
  popup->anim = anim;
  engine::GameObject* gift = widgets::Rect("Gift", go, {0.0f, 150.0f}, {500.0f, 500.0f});
  popup->giftCanvas = gift->AddComponent<engine::ui::Canvas>();
  popup->giftTransform = gift->transform();
  popup->imageBox = Picture("Box", gift, {}, {400.0f, 400.0f});
  engine::GameObject* reward = widgets::Rect("Reward", go, {0.0f, 150.0f}, {500.0f, 500.0f});
  popup->rewardCanvas = reward->AddComponent<engine::ui::Canvas>();
  popup->rewardTransform = reward->transform();
  popup->imageReward = Picture("Image", reward, {}, {400.0f, 400.0f});
  engine::GameObject* texts = widgets::Rect("Texts", go, {0.0f, -200.0f}, {800.0f, 200.0f});
  popup->titleDesGroup = texts;
  popup->titleReward = widgets::Label("Title", texts, {0.0f, 50.0f}, {800.0f, 80.0f});
  popup->descriptionReward = widgets::Label("Description", texts, {0.0f, -50.0f}, {800.0f, 80.0f});
  popup->claimButton = widgets::Button("ButtonClaim", go, {-200.0f, -420.0f}, "CLAIM");
  popup->claimByAdsButton = widgets::Button("ButtonClaimByAds", go, {200.0f, -420.0f}, "CLAIM X2");
  popup->closeButton = widgets::Button("ButtonClose", go, {0.0f, -520.0f}, "CLOSE");
  popup->closeButton->onClick.Bind([] { PopupReward::Hide(); }, popup);
  go->SetActive(true);
}

}  // namespace

// ---- revive popup ----
// Beside the end screen rather than in it: it is up while the end screen is still hidden. Its
// animator joins no popup list, so its count-down does not wait for itself.
UIRevice* BuildRevivePopup(engine::GameObject* root) {
  engine::GameObject* go = widgets::Panel("UIRevice", root, {}, engine::DisplaySize::Get());
  go->SetActive(false);
  auto* anim = go->AddComponent<UIAnim>();
  anim->navigation = NavigationType::None;
  auto* popup = go->AddComponent<UIRevice>();
  popup->anim = anim;
  widgets::Label("Title", go, {0.0f, 600.0f}, {900.0f, 120.0f}, "CONTINUE?");
  popup->reviceCountDownCircle = Picture("CountDownCircle", go, {0.0f, 250.0f}, {400.0f, 400.0f});
  popup->reviceCountDownNumber = widgets::Label("CountDownNumber", go, {0.0f, 250.0f}, {300.0f, 200.0f});
  popup->buttonReiceFree = widgets::Button("ButtonReviveFree", go, {0.0f, -150.0f}, "REVIVE");
  popup->buttonReiceByAds = widgets::Button("ButtonReviveByAds", go, {0.0f, -150.0f}, "REVIVE (AD)");
  popup->buttonReiceByHardCurrency = widgets::Button("ButtonReviveByHard", go, {0.0f, -300.0f}, "REVIVE");
  popup->buttonReviceNoThanks = widgets::Button("ButtonNoThanks", go, {0.0f, -450.0f}, "NO THANKS");
  go->SetActive(true);
  return popup;
}
// ---- end revive popup ----

// The end screen's panels come first, so their first frames come before the end screen's.
void AppInterface::BuildEndScreens(engine::GameObject* root) {
  engine::GameObject* go = widgets::Panel("UIEndGame", root, {}, engine::DisplaySize::Get());
  UIReward* reward = BuildRewardPanel(go);
  UIResult* result = BuildResultScreen(go);
  UIRevice* revive = BuildRevivePopup(root);
  go->AddComponent<UIAnim>();
  auto* endScreen = go->AddComponent<UIEndGame>();
  endScreen->uiReward = reward;
  endScreen->uiResult = result;
  endScreen->uiRevice = revive;
  BuildGiftPopup(root);
}
