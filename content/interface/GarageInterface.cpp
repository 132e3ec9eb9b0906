/*
 * Builds garage widgets in code and hands them to the components that use them. Panels are
 * assembled switched off and switched on last, so a component wakes with its fields filled. Card
 * templates live in Resources under fixed paths, which lets the first-vehicle popup and the
 * vehicle carousel share one vehicle card. Build covers the popups and panels under the app-wide
 * root; the carousels and the showroom input are not part of it and need their own calls.
 */
#include "content/interface/GarageInterface.hpp"

#include <memory>
#include <string>
#include <type_traits>

#include "content/interface/GarageMore.hpp"     // further garage panels
#include "content/interface/GaragePopups.hpp"  // the garage's popups
#include "content/interface/Widgets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/TextLabel.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/garage/UIPaintListView.hpp"
#include "ui/garage/UISelectVehicle.hpp"
#include "ui/garage/UIVehicleListView.hpp"
#include "ui/garage/UIWheelListView.hpp"
#include "ui/showroom/PanController.hpp"
#include "ui/showroom/PanTouchArea.hpp"
#include "ui/showroom/PopupSelectFTUE.hpp"

namespace {

// Sizes the card root, its Content and the carousel's grid cells alike, so a change here keeps
// card and cell in step.
constexpr engine::Vector2 kCardSize{180.0f, 360.0f};
constexpr engine::Vector2 kCardSpacing{20.0f, 0.0f};
constexpr engine::Vector2 kCarouselSize{1600.0f, 520.0f};
// Start and End are set at -700 and 700, a band of 1400 within the carousel's width of 1600.
constexpr float kBandHalfWidth = 700.0f;
constexpr engine::Vector2 kLabelSize{170.0f, 50.0f};

// A bare rectangle with no image: the carousel takes just its transform. It starts at zero offset
// and BuildCarousel then moves it.
engine::GameObject* Marker(const char* name, engine::GameObject* parent) {
  return widgets::Rect(name, parent, {}, {kCardSize.x, 60.0f});
}

// Raycasts are off so that a picture lying over a card doesn't take the tap meant for the card's
// button.
engine::ui::Image* Picture(const char* name, engine::GameObject* parent, engine::Vector2 offset, engine::Vector2 size) {
  auto* image = widgets::Rect(name, parent, offset, size)->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  return image;
}

// A price icon of the cards, made once.
engine::Sprite* Icon(const std::string& name) {
  const std::string path = "Sprites/Garage/" + name;
  // A null result means the icon isn't registered yet. Later cards find the first card's sprite
  // here, so no path is registered twice.
  if (auto* made = engine::Resources::Load<engine::Sprite>(path)) return made;
  return engine::Resources::Register(path, std::make_unique<engine::Sprite>(name, engine::Vector2{64.0f, 64.0f}));
}

// The parts every card has, on a card root `go` built inactive; its tap target is its own button.
void FillCard(UISelectItemCard& card, engine::GameObject* go, engine::GameObject* content) {
  // Looked up rather than added, so BuildCard must add the CanvasGroup before it calls this.
  card.canvasGroup = go->GetComponent<engine::ui::CanvasGroup>();
  card.thumbnail = Picture("Thumbnail", content, {0.0f, 60.0f}, {170.0f, 170.0f});
  card.lockGameObject = engine::Ref<engine::GameObject>(Picture("Lock", content, {60.0f, 120.0f}, {40.0f, 40.0f})->gameObject());
  card.checkmark = Picture("Checkmark", content, {-60.0f, 120.0f}, {40.0f, 40.0f});
  card.noticeGameObject = engine::Ref<engine::GameObject>(Picture("Notice", content, {70.0f, 160.0f}, {30.0f, 30.0f})->gameObject());
  card.nameLabel = widgets::Label("Name", content, {0.0f, -50.0f}, kLabelSize);
  // Icon and label are children of this group, so switching the group off hides the whole price at
  // once.
  engine::GameObject* price = widgets::Rect("PriceGroup", content, {0.0f, -110.0f}, kLabelSize);
  card.priceGroup = engine::Ref<engine::GameObject>(price);
  card.priceIcon = Picture("PriceIcon", price, {-60.0f, 0.0f}, {40.0f, 40.0f});
  card.priceLabel = widgets::Label("Price", price, {20.0f, 0.0f}, {120.0f, 50.0f});
  card.level = Icon("icon_level");
  card.hard = Icon("icon_hard");
  card.soft = Icon("icon_soft");
  card.ad = Icon("icon_ad");
}

// Makes one card of the given type under `parent`. CardTemplate registers it as a plain function
// pointer, so its signature has to fit what RegisterPrefab takes.
template <class Card>
engine::GameObject* BuildCard(engine::Transform* parent) {
  auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("Card", parent);
  go->SetActive(false);  // wakes once its parts are in place
  widgets::RectOf(go)->set_sizeDelta(kCardSize);
  go->AddComponent<engine::ui::CanvasGroup>();
  go->AddComponent<engine::ui::Image>();
  go->AddComponent<engine::ui::Button>();
  engine::GameObject* content = widgets::Rect("Content", go, {}, kCardSize);
  auto* card = go->AddComponent<Card>();
  FillCard(*card, go, content);
  // Decided at compile time: for wheel and paint cards the branch is dropped, so those types need
  // none of the fields named in it.
  if constexpr (std::is_same_v<Card, UISelectVehicle>) {
    card->rank = widgets::Label("Rank", content, {-60.0f, -160.0f}, {50.0f, 50.0f});
    card->maxSpeed = widgets::Label("MaxSpeed", content, {20.0f, -160.0f}, {100.0f, 50.0f});
    card->maxAcceleration = widgets::Label("MaxAcceleration", content, {20.0f, -200.0f}, {100.0f, 50.0f});
    card->star = Picture("Star", content, {0.0f, 150.0f}, {120.0f, 30.0f});
    // Filled by each Button call with the label on that button. The second call overwrites it, so
    // the first label must be stored before then.
    engine::ui::TextLabel* price = nullptr;
    card->buySoft = widgets::Button("ButtonBuySoft", go, {0.0f, -240.0f}, "", &price);
    card->buySoftPrice = price;
    card->buyAds = widgets::Button("ButtonBuyAds", go, {0.0f, -360.0f}, "", &price);
    card->buyAdsPrice = price;
    // The ad button starts hidden, leaving the soft-currency button as the one visible on a fresh
    // card.
    card->buyAds->gameObject()->SetActive(false);
  }
  go->SetActive(true);
  return go;
}

// Returns the template registered under `path`, or registers it on first request, so callers may
// come in any order. The path alone is the key: asking for the same path with another Card type
// would return the earlier template, so keep one path per type.
template <class Card>
engine::Prefab* CardTemplate(const char* path) {
  if (auto* made = engine::Resources::Load<engine::Prefab>(path)) return made;
  return engine::Resources::RegisterPrefab(path, &BuildCard<Card>);
}

// A carousel's scroll view, band markers and action row under a new object `name`.
template <class Carousel>
Carousel* BuildCarousel(const char* name, engine::GameObject* parent, const char* selectName, engine::Prefab* card) {
  engine::GameObject* go = widgets::Rect(name, parent, {0.0f, -300.0f}, kCarouselSize);
  // Kept off until the end, because the carousel component added below must not wake before its
  // fields are set.
  go->SetActive(false);
  engine::GameObject* view = widgets::Panel("ScrollView", go, {0.0f, 60.0f}, {kCarouselSize.x, 400.0f});
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->vertical = false;
  engine::GameObject* content = widgets::Rect("Content", view, {}, {kCardSize.x, 400.0f});
  scroll->set_content(widgets::RectOf(content));
  auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = kCardSize;
  grid->spacing = kCardSpacing;
  // One fixed row, so items extend sideways. Each takes 180 plus 20 spacing: ten items span 10 *
  // 180 + 9 * 20 = 1980 units.
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  auto* carousel = go->AddComponent<Carousel>();
  carousel->itemPrefab = card;
  // Both fields get the same transform, the one the grid lays out and the scroll view moves.
  carousel->contentTransform = content->transform();
  carousel->contentView = content->transform();
  carousel->scrollRect = scroll;
  carousel->gridLayout = grid;
  carousel->startTransform = Marker("Start", go)->transform();
  // The height of 60 matches the scroll view's offset, which keeps the markers level with the
  // cards.
  widgets::RectOf(carousel->startTransform->gameObject())->set_anchoredPosition({-kBandHalfWidth, 60.0f});
  carousel->endTransform = Marker("End", go)->transform();
  widgets::RectOf(carousel->endTransform->gameObject())->set_anchoredPosition({kBandHalfWidth, 60.0f});
  engine::ui::TextLabel* label = nullptr;
  // The std::string makes this a comparison of text; two const char* would compare addresses.
  // "ButtonPlay" gives PLAY and other names give SELECT.
  carousel->buttonSelect = widgets::Button(selectName, go, {500.0f, -210.0f}, selectName == std::string("ButtonPlay") ? "PLAY" : "SELECT");
  // The four action buttons share one position and are all left on here, so showing the right one
  // is up to the code that uses these fields.
  carousel->buttonLock = widgets::Button("ButtonLock", go, {500.0f, -210.0f}, "LOCKED");
  carousel->buttonBuySoft = widgets::Button("ButtonBuySoft", go, {500.0f, -210.0f}, "", &label);
  carousel->buttonBuySoftPrice = label;
  carousel->buttonBuyAds = widgets::Button("ButtonBuyAds", go, {500.0f, -210.0f}, "", &label);
  carousel->buttonBuyAdsPrice = label;
  go->SetActive(true);
  return carousel;
}

}  // namespace

void GarageInterface::Build(engine::GameObject* root) {
  BuildFirstVehicleChoice(root);
  // ---- the garage's popups ----
  GaragePopups::Build(root);
  // ---- end the garage's popups ----
  // ---- further garage panels ----
  GarageMore::Build(root);  // the level list, the vehicle details
  // ---- end further garage panels ----
}

void GarageInterface::BuildFirstVehicleChoice(engine::GameObject* root) {
  engine::GameObject* go = widgets::Panel("PopupSelectFTUE", root, {}, {1400.0f, 900.0f});
  go->SetActive(false);
  auto* anim = go->AddComponent<UIAnim>();
  anim->navigation = NavigationType::Popup;
  auto* popup = go->AddComponent<PopupSelectFTUE>();
  popup->anim = anim;
  engine::Prefab* card = CardTemplate<UISelectVehicle>(kVehicleCard);
  // Pointers to the popup's three fields let the loop fill them by index. Slot 0 must stay first,
  // as it also becomes Vehicle00.
  engine::Ref<UISelectVehicle>* slots[] = {&popup->newVehicleSelect_00, &popup->newVehicleSelect_01,
                                           &popup->newVehicleSelect_02};
  for (int slot = 0; slot < 3; ++slot) {
    engine::GameObject* built = engine::Instantiate(card, go->transform());
    built->set_name("Vehicle0" + std::to_string(slot));
    // Centres the row on the middle slot: slots 0, 1 and 2 land at -420, 0 and 420.
    widgets::RectOf(built)->set_anchoredPosition({(static_cast<float>(slot) - 1.0f) * 420.0f, 80.0f});
    *slots[slot] = built->GetComponent<UISelectVehicle>();
  }
  // Comes after the loop, so the popup wakes with its three slots assigned.
  go->SetActive(true);
}

GarageCarousels GarageInterface::BuildCarousels(engine::GameObject* parent) {
  GarageCarousels made;
  made.vehicles = BuildCarousel<UIVehicleListView>("VehicleList", parent, "ButtonPlay", CardTemplate<UISelectVehicle>(kVehicleCard));
  made.wheels = BuildCarousel<UIWheelListView>("WheelList", parent, "ButtonSelect", CardTemplate<UISelectWheel>(kWheelCard));
  made.paints = BuildCarousel<UIPaintListView>("PaintList", parent, "ButtonSelect", CardTemplate<UISelectPaint>(kPaintCard));
  // The three carousels occupy the same place, so one is left showing. This has to follow
  // BuildCarousel, which ends by switching its object on.
  made.wheels->gameObject()->SetActive(false);
  made.paints->gameObject()->SetActive(false);
  return made;
}

// Created without a parent, so the canvas stands at the top of the scene instead of under the
// app-wide interface. The touch area is added before PanController and the pair is switched on
// together, so the controller wakes with the area already beneath it.
void GarageInterface::BuildShowroomInput() {
  auto* canvas = engine::GameObject::CreateWith<engine::ui::RectTransform>("ShowRoomCanvas", nullptr);
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* pan = widgets::Rect("PanController", canvas, {}, {1920.0f, 1080.0f});
  pan->SetActive(false);
  engine::GameObject* area = widgets::Panel("PanTouchArea", pan, {}, {1920.0f, 1080.0f});
  area->AddComponent<PanTouchArea>();
  pan->AddComponent<PanController>();
  pan->SetActive(true);
}
