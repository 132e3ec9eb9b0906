/*
 * Builds one canvas that outlives scene loads and hangs the app-wide popups under it. Build runs a
 * builder for each group in a fixed order, as later siblings lie over earlier ones. A popup
 * builder makes a panel with its animator, adds the popup's own component to the same object, then
 * stores the new labels and buttons in that component's fields. The settings popup works the other
 * way round: its controls are handed to service objects made beside them. The shop also needs a
 * product list and a purchase manager, which are set up before its buttons.
 */
#include "content/interface/AppInterface.hpp"

// ---- banner space ----
#include "ads/AdsBannerArea.hpp"
#include "ads/AdsBannerObj.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
// ---- end banner space ----

#include "content/interface/DrivingInterface.hpp"  // control schemes
#include "content/interface/GarageInterface.hpp"  // the garage
#include "content/interface/Widgets.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "services/MusicManager.hpp"
#include "services/QualityManager.hpp"
#include "services/SoundManager.hpp"
#include "services/VibrationManager.hpp"
#include "data/IAPButtonExtent.hpp"
#include "data/IAPManager.hpp"
#include "sdk/IAPButton.hpp"
#include "sdk/StoreService.hpp"
#include "ui/framework/PopupIAP.hpp"
#include "ui/framework/PopupMessage.hpp"
#include "ui/framework/PopupSettings.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/framework/UIAnimManager.hpp"
#include "ui/missions/UIMissionReward.hpp"
#include "ui/missions/UIRequestMission.hpp"
#include "ui/review/PopupFeedback.hpp"
#include "ui/review/PopupReview.hpp"

namespace {

// A popup panel at the root's centre with its animator; its first frame hides it.
UIAnim* PopupPanel(const char* name, engine::GameObject* root, engine::Vector2 size) {
  engine::GameObject* go = widgets::Panel(name, root, {}, size);
  auto* anim = go->AddComponent<UIAnim>();
  // Popup navigation counts the panel among the popups; the revive popup in EndScreens.cpp takes
  // None instead to stay out of that list.
  anim->navigation = NavigationType::Popup;
  return anim;
}

}  // namespace

// Runs once, from the first scene: nothing here looks for an earlier root, so a second call would
// make a second set of popups and services. The order of the calls is the stacking order, with the
// banner space at the bottom.
engine::GameObject* AppInterface::Build() {
  // The root takes the display's size because offsets below are measured from its centre, and the
  // banner frame reads this size back.
  engine::GameObject* root = widgets::Rect(kRootName, nullptr, {}, engine::DisplaySize::Get());
  root->AddComponent<engine::ui::Canvas>();
  // Added before any popup, so the manager exists by the time the first animator is made.
  root->AddComponent<UIAnimManager>();
  // Keeps the root, and with it everything parented under it, when another scene loads.
  engine::DontDestroyOnLoad(root);
  BuildBannerSpace(root);
  BuildShopPopup(root);
  BuildSettingsPopup(root);
  BuildReviewPopups(root);
  BuildMissionPopups(root);
  BuildEndScreens(root);
  // ---- the garage ----
  GarageInterface::Build(root);
  // ---- end the garage ----
  // Last, so the message box lies over every other popup.
  BuildMessageBox(root);
  return root;
}

// ---- banner space ----
void AppInterface::BuildBannerSpace(engine::GameObject* root) {
  // The placeholder spans the shorter side of a frame the screen's size, at the bottom.
  engine::GameObject* frame = widgets::Rect("AdsBannerFrame", root, {}, widgets::RectOf(root)->sizeDelta());
  // Starts with no size of its own; the aspect ratio fitter added below works on this rect.
  engine::GameObject* banner = widgets::Rect("AdsBanner", frame, {}, {});
  // Both anchors and the pivot sit at the middle of the bottom edge, so the banner stays on the
  // frame's bottom and any height it gets grows upwards.
  widgets::RectOf(banner)->set_anchorMin({0.5f, 0.0f});
  widgets::RectOf(banner)->set_anchorMax({0.5f, 0.0f});
  widgets::RectOf(banner)->set_pivot({0.5f, 0.0f});
  banner->AddComponent<engine::ui::AspectRatioFitter>();
  banner->AddComponent<AdsBannerObj>();
  // Stretched over the root before it registers, so its designed anchors are the whole screen.
  engine::GameObject* area = widgets::Rect(kScreenAreaName, root, {}, {});
  // With anchors in opposite corners and a zero size delta, the area matches the root's rect
  // whatever the root's size.
  widgets::RectOf(area)->set_anchorMin({0.0f, 0.0f});
  widgets::RectOf(area)->set_anchorMax({1.0f, 1.0f});
  area->AddComponent<AdsBannerArea>();
}
// ---- end banner space ----

void AppInterface::BuildMessageBox(engine::GameObject* root) {
  UIAnim* anim = PopupPanel("PopupMessage", root, {900.0f, 700.0f});
  engine::GameObject* go = anim->gameObject();
  auto* box = go->AddComponent<PopupMessage>();
  box->anim = anim;
  box->title = widgets::Label("Title", go, {0.0f, 250.0f}, {820.0f, 100.0f});
  box->message = widgets::Label("Message", go, {0.0f, 40.0f}, {820.0f, 300.0f});
  // Button writes its caption label to this variable. Both buttons share it, so the first caption
  // has to be stored before the second call overwrites it.
  engine::ui::TextLabel* caption = nullptr;
  box->confirmButton = widgets::Button("ButtonConfirm", go, {200.0f, -250.0f}, "OK", &caption);
  box->contentConfirmButton = caption;
  box->cancelButton = widgets::Button("ButtonCancel", go, {-200.0f, -250.0f}, "CANCEL", &caption);
  box->contentCancelButton = caption;
}

namespace {

// One purchase button of the shop: the store's button, the click control and the labels.
void ShopButton(engine::GameObject* shop, const char* productId, bool consumable, IAPReward reward, float y) {
  // The button's object is named after the product id, which makes the id part of the widget's
  // path. The caption starts empty and doubles as the product's title.
  engine::ui::TextLabel* title = nullptr;
  engine::ui::Button* button = widgets::Button(productId, shop, {0.0f, y}, "", &title);
  engine::GameObject* go = button->gameObject();
  auto* store = go->AddComponent<sdk::IAPButton>();
  store->productId = productId;
  // Has to agree with the product's type in the store list: true for the consumable cash pack,
  // false for the ad removal, which is bought once.
  store->consumePurchase = consumable;
  auto* extent = go->AddComponent<IAPButtonExtent>();
  // Button calls its caption object "Text"; the new name gives the path <product id>/Title.
  title->gameObject()->set_name("Title");
  extent->titleText = title;
  extent->priceText = widgets::Label("Price", go, {0.0f, -60.0f}, {400.0f, 60.0f});
  extent->rewards = {reward};
}

}  // namespace

void AppInterface::BuildShopPopup(engine::GameObject* root) {
  // The catalogue is filled only when the store has no products, so a list set earlier is kept and
  // a repeated call adds no duplicates.
  sdk::StoreService& store = sdk::StoreService::Current();
  if (store.products.empty())
    store.products = {{kCashPack, sdk::ProductType::Consumable, true, "$1.99", "USD", "5000 Cash (Tarmac)"},
                      {kRemoveAds, sdk::ProductType::NonConsumable, true, "$2.99", "USD", "Remove Ads (Tarmac)"}};
  // Made after the catalogue is filled, so the manager never starts with an empty product list.
  engine::GameObject::Create("IAPManager", root->transform())->AddComponent<IAPManager>();
  UIAnim* anim = PopupPanel("PopupIAP", root, {1000.0f, 1400.0f});
  engine::GameObject* go = anim->gameObject();
  auto* shop = go->AddComponent<PopupIAP>();
  shop->anim = anim;
  widgets::Label("Title", go, {0.0f, 600.0f}, {900.0f, 100.0f}, "SHOP");
  // The amount of 5000 is written again in the product's title in the list above; the two have to
  // be changed together.
  ShopButton(go, kCashPack, true, {CurrencyType::Soft, 5000}, 250.0f);
  ShopButton(go, kRemoveAds, false, {CurrencyType::Ad, 1}, -100.0f);
  shop->buttonClose = widgets::Button("ButtonClose", go, {0.0f, -600.0f}, "CLOSE");
  shop->buttonClose->onClick.Bind([anim] { anim->SetHide(false); }, anim);
}

void AppInterface::BuildSettingsPopup(engine::GameObject* root) {
  UIAnim* anim = PopupPanel("PopupSettings", root, {1000.0f, 1400.0f});
  engine::GameObject* go = anim->gameObject();
  // The dashboard in DrivingInterface.cpp finds this component by its type and borrows its
  // animator, so the field must be set before a play scene's interface is built.
  go->AddComponent<PopupSettings>()->anim = anim;
  widgets::Label("Title", go, {0.0f, 600.0f}, {900.0f, 100.0f}, "SETTINGS");

  // Each setting is kept by its service, which binds itself to its control.
  widgets::Label("MusicLabel", go, {-300.0f, 400.0f}, {300.0f, 80.0f}, "MUSIC");
  engine::ui::Slider* musicSlider = widgets::Slider("MusicSlider", go, {150.0f, 400.0f});
  engine::GameObject* musicObject = engine::GameObject::Create("MusicManager");  // not a declared name
  // The source is added first, so it is already on the object when the music manager joins it.
  // With playOnAwake off, playback waits for a call.
  musicObject->AddComponent<engine::AudioSource>()->playOnAwake = false;
  musicObject->AddComponent<MusicManager>()->volumeSlider = musicSlider;

  widgets::Label("SoundLabel", go, {-300.0f, 250.0f}, {300.0f, 80.0f}, "SOUND");
  engine::ui::Slider* soundSlider = widgets::Slider("SoundSlider", go, {150.0f, 250.0f});
  engine::GameObject* soundObject = engine::GameObject::Create("SoundManager", root->transform());  // not a declared name
  soundObject->AddComponent<SoundManager>()->soundSlider = soundSlider;

  widgets::Label("VibrationLabel", go, {-300.0f, 100.0f}, {300.0f, 80.0f}, "VIBRATION");
  engine::ui::Toggle* vibration = widgets::Toggle("VibrationToggle", go, {150.0f, 100.0f});
  vibration->gameObject()->AddComponent<VibrationManager>()->vibrationsToggle = vibration;
  // Called only after the manager has its toggle, just as UpdateStatus below waits until the tier
  // label is assigned.
  VibrationManager::CheckIsOn();

  widgets::Label("QualityLabel", go, {-300.0f, -50.0f}, {300.0f, 80.0f}, "QUALITY");
  // Offsets inside this group count from its own centre at y -120: the tier row at 70 lands at
  // -50, level with the QUALITY label, and the AUTO button at -70 lands at -190.
  engine::GameObject* quality = widgets::Rect("Quality", go, {150.0f, -120.0f}, {600.0f, 260.0f});
  auto* tiers = quality->AddComponent<QualityManager>();
  tiers->prev = widgets::Button("QualityPrev", quality, {-190.0f, 70.0f}, "<");
  tiers->status = widgets::Label("QualityStatus", quality, {0.0f, 70.0f}, {200.0f, 80.0f});
  tiers->next = widgets::Button("QualityNext", quality, {190.0f, 70.0f}, ">");
  tiers->reset = widgets::Button("QualityReset", quality, {0.0f, -70.0f}, "AUTO");
  tiers->UpdateStatus();

  // ---- control schemes ----
  DrivingInterface::BuildControlSettings(go);
  // ---- end control schemes ----

  engine::ui::Button* close = widgets::Button("ButtonClose", go, {0.0f, -600.0f}, "CLOSE");
  close->onClick.Bind([anim] { anim->SetHide(false); }, anim);
}

// Each popup wakes once its parts are set: its object stays inactive meanwhile.
void AppInterface::BuildReviewPopups(engine::GameObject* root) {
  UIAnim* anim = PopupPanel("PopupReview", root, {900.0f, 700.0f});
  engine::GameObject* go = anim->gameObject();
  // The panel and its animator are made while the object is active; only the popup component waits
  // for the switch back on.
  go->SetActive(false);
  auto* review = go->AddComponent<PopupReview>();
  review->anim = anim;
  review->message = widgets::Label("Message", go, {0.0f, 100.0f}, {820.0f, 300.0f});
  review->submitButton = widgets::Button("ButtonSubmit", go, {200.0f, -250.0f}, "RATE");
  review->closeButton = widgets::Button("ButtonClose", go, {-200.0f, -250.0f}, "LATER");
  go->SetActive(true);

  // The two variables now point at the feedback form; the rating prompt keeps its own pointers in
  // its fields.
  anim = PopupPanel("PopupFeedback", root, {900.0f, 900.0f});
  go = anim->gameObject();
  go->SetActive(false);
  auto* feedback = go->AddComponent<PopupFeedback>();
  feedback->anim = anim;
  feedback->message = widgets::Label("Message", go, {0.0f, 300.0f}, {820.0f, 200.0f});
  engine::GameObject* input = widgets::Panel("InputFeedback", go, {0.0f, 0.0f}, {820.0f, 340.0f});
  auto* field = input->AddComponent<engine::ui::InputField>();
  // The text is a child of the input panel and 20 units smaller each way (800 by 320 in 820 by
  // 340), which leaves a margin of 10 on every side.
  field->set_textComponent(widgets::Label("Text", input, {}, {800.0f, 320.0f}));
  feedback->contentFeedback = field;
  feedback->submitFeedbackButton = widgets::Button("ButtonSubmit", go, {0.0f, -330.0f}, "SUBMIT");
  go->SetActive(true);
}

namespace {

// Sets only the place and size; what the image shows is left to the popup that receives it.
engine::ui::Image* Icon(engine::GameObject* popup, engine::Vector2 offset) {
  return widgets::Rect("Icon", popup, offset, {160.0f, 160.0f})->AddComponent<engine::ui::Image>();
}

}  // namespace

// The object names are the popups' ad placements.
void AppInterface::BuildMissionPopups(engine::GameObject* root) {
  UIAnim* anim = PopupPanel("PopupRequestMission", root, {900.0f, 600.0f});
  engine::GameObject* go = anim->gameObject();
  // Off until the last button is assigned, as in the review popups, so the offer wakes with all
  // its fields filled.
  go->SetActive(false);
  auto* offer = go->AddComponent<UIRequestMission>();
  offer->anim = anim;
  offer->icon = Icon(go, {0.0f, 180.0f});
  offer->descriptionText = widgets::Label("Description", go, {0.0f, 40.0f}, {820.0f, 100.0f});
  offer->textAutoAccept = widgets::Label("AutoAccept", go, {0.0f, -80.0f}, {820.0f, 80.0f});
  offer->acceptButton = widgets::Button("ButtonAccept", go, {200.0f, -220.0f}, "ACCEPT");
  offer->decilineButton = widgets::Button("ButtonDecline", go, {-200.0f, -220.0f}, "NO THANKS");
  go->SetActive(true);

  anim = PopupPanel("PopupMissionReward", root, {900.0f, 800.0f});
  go = anim->gameObject();
  // Same order as for the offer: a field added to the reward popup should be set before the object
  // is switched on again.
  go->SetActive(false);
  auto* reward = go->AddComponent<UIMissionReward>();
  reward->anim = anim;
  reward->icon = Icon(go, {0.0f, 280.0f});
  reward->textTitle = widgets::Label("Title", go, {0.0f, 130.0f}, {820.0f, 120.0f});
  reward->textReward = widgets::Label("Reward", go, {0.0f, 20.0f}, {820.0f, 80.0f});
  reward->textMultiReward = widgets::Label("MultiReward", go, {0.0f, -80.0f}, {820.0f, 80.0f});
  reward->textAutoAccept = widgets::Label("AutoAccept", go, {0.0f, -170.0f}, {820.0f, 80.0f});
  reward->normalRewardBtn = widgets::Button("ButtonNormal", go, {-200.0f, -310.0f}, "NO THANKS");
  reward->scaleRewardBtn = widgets::Button("ButtonScale", go, {200.0f, -310.0f}, "WATCH VIDEO");
  go->SetActive(true);
}
