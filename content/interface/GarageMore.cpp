/*
 * Builds the level list popup, the vehicle details popup and the customization shell under the
 * given root, storing the created widgets in the components that drive them. Each popup is
 * assembled switched off and switched on last, so its component wakes with its fields set. Level
 * cards are not created here: the list receives a template, registered in Resources on first use.
 * Sprites are shared through Resources too, by name. Close buttons are bound here, while the other
 * buttons are just handed over in fields.
 */
#include "content/interface/GarageMore.hpp"

#include <memory>
#include <string>

#include "content/interface/Widgets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/garage/PopupVehicle.hpp"
#include "ui/garage/PopupVehicleCustomization.hpp"
#include "ui/garage/UIUpgradeItem.hpp"
#include "ui/garage/UpgradeListener.hpp"
#include "ui/garage/UpgradeStep.hpp"
#include "ui/levels/PopupStageLevel.hpp"
#include "ui/levels/UISelectStageLevel.hpp"
#include "ui/profile/UIPlayerLevel.hpp"

namespace {

constexpr engine::Vector2 kCardSize{300.0f, 640.0f};  // three cards across the strip
constexpr float kCardSpacing = 40.0f;
// Three cards and two gaps take 3 * 300 + 2 * 40 = 980, which leaves 60 spare. Half of this width
// also places the edge markers, so the two move together.
constexpr float kStripWidth = 1040.0f;

// A picture of the level list, registered once under its name.
engine::Sprite* Picture(const std::string& name) {
  // "Rank0" becomes "Interface/Levels/Rank0". The level list and the vehicle details share this
  // folder, so a name used by both would give one and the same sprite.
  const std::string path = std::string(GarageMore::kSpriteFolder) + "/" + name;
  if (auto* made = engine::Resources::Load<engine::Sprite>(path)) return made;
  return engine::Resources::Register(path, std::make_unique<engine::Sprite>(name, engine::Vector2{96.0f, 96.0f}));
}

// Same 96 by 96 size as the sprites made by Picture. With raycasts off, a tap on the icon isn't
// caught by it.
engine::ui::Image* Icon(const char* name, engine::GameObject* parent, engine::Vector2 offset) {
  auto* image = widgets::Rect(name, parent, offset, {96.0f, 96.0f})->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  return image;
}

// Builds one level card under `parent`. LevelCardTemplate registers its address as the prefab's
// builder, so the parameter and return type must stay as RegisterPrefab expects.
engine::GameObject* LevelCard(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("UISelectStageLevel", parent);
  widgets::RectOf(go)->set_sizeDelta(kCardSize);
  go->SetActive(false);  // wakes once its parts are set
  go->AddComponent<engine::ui::Image>();
  go->AddComponent<engine::ui::Button>();
  auto* card = go->AddComponent<UISelectStageLevel>();
  card->canvasGroup = go->AddComponent<engine::ui::CanvasGroup>();
  engine::GameObject* content = widgets::Rect("Content", go, {}, kCardSize);
  card->contentTransform = content->transform();
  card->thumbnail = Icon("Thumbnail", content, {0.0f, 150.0f});
  card->levelName = widgets::Label("LevelName", content, {0.0f, 270.0f}, {280.0f, 70.0f});
  card->modeName = widgets::Label("ModeName", content, {50.0f, 0.0f}, {180.0f, 70.0f});
  card->iconMode = Icon("IconMode", content, {-90.0f, 0.0f});
  card->bestScore = widgets::Label("BestScore", content, {0.0f, -100.0f}, {280.0f, 70.0f});
  card->winRate = widgets::Label("WinRate", content, {0.0f, -180.0f}, {280.0f, 70.0f});
  card->iconRank = Icon("IconRank", content, {0.0f, -270.0f});
  // The card holds the whole set of mode sprites to choose from; the IconMode and IconRank images
  // get no sprite at this point.
  card->iconTime = Picture("ModeTime");
  card->iconTrial = Picture("ModeTrial");
  card->iconDestroy = Picture("ModeDestroy");
  card->iconJump = Picture("ModeJump");
  card->iconPvp = Picture("ModePvp");
  card->iconFree = Picture("ModeFree");
  // Appended in order so that index and rank agree: iconRanks[2] is "Rank2". The inclusive bound
  // gives four entries, 0 to 3.
  for (int rank = 0; rank <= 3; ++rank) card->iconRanks.emplace_back(Picture("Rank" + std::to_string(rank)));
  card->lockObject = Icon("Lock", go, {0.0f, 150.0f})->gameObject();  // lets the tap reach the card
  // Like the lock, this is a child of the card and not of Content, so moving or scaling Content
  // leaves it alone.
  card->buttonAdsTrial = widgets::Button("ButtonAdsTrial", go, {0.0f, -200.0f}, "TRY 24H");
  go->SetActive(true);
  return go;
}

// Reuses the registered template, so building the list a second time doesn't register the path
// again.
engine::Prefab* LevelCardTemplate() {
  if (auto* made = engine::Resources::Load<engine::Prefab>(GarageMore::kLevelCard)) return made;
  return engine::Resources::RegisterPrefab(GarageMore::kLevelCard, &LevelCard);
}

// Makes one filter tab with its caption at `x` and joins it to `group`, which ties the tabs into a
// single choice.
engine::ui::Toggle* Tab(const char* name, engine::GameObject* tabs, float x, const char* caption,
                        engine::ui::ToggleGroup* group) {
  engine::ui::Toggle* tab = widgets::Toggle(name, tabs, {x, 0.0f});
  widgets::Label("Text", tab->gameObject(), {}, {120.0f, 80.0f}, caption);
  // Switched off before it joins the group, so that joining doesn't claim the group's selection or
  // disturb a tab already in it.
  tab->set_isOn(false);
  tab->set_group(group);
  return tab;
}

// Adds the player's level bar as a child of the popup. It has its own off and on switch, as
// UIPlayerLevel also needs its fields before it wakes.
void BuildPlayerLevel(engine::GameObject* popup) {
  engine::GameObject* go = widgets::Rect("PlayerLevel", popup, {0.0f, 780.0f}, {900.0f, 120.0f});
  go->SetActive(false);  // wakes once its parts are set
  auto* bar = go->AddComponent<UIPlayerLevel>();
  engine::GameObject* fill = widgets::Panel("Bar", go, {0.0f, -40.0f}, {800.0f, 30.0f});
  // Progress is shown by horizontal scale, so the bar starts empty. A scale of 0.5 would draw it
  // 400 units wide out of 800.
  widgets::RectOf(fill)->set_localScale({0.0f, 1.0f, 1.0f});
  bar->processTransform = widgets::RectOf(fill);
  bar->currentLevelLabel = widgets::Label("Level", go, {-400.0f, 20.0f}, {100.0f, 70.0f});
  bar->curentProcessLabel = widgets::Label("Process", go, {250.0f, 20.0f}, {150.0f, 70.0f});
  bar->processCompleteLabel = widgets::Label("Complete", go, {400.0f, 20.0f}, {150.0f, 70.0f});
  go->SetActive(true);
}

// Like Icon, but with a free size and returning the object instead of the image, as the fields it
// fills take objects.
engine::GameObject* Mark(const std::string& name, engine::GameObject* parent, engine::Vector2 offset,
                         engine::Vector2 size) {
  engine::GameObject* go = widgets::Rect(name, parent, offset, size);
  go->AddComponent<engine::ui::Image>()->raycastTarget = false;
  return go;
}

// Makes one upgrade step whose Check child is the part with an image. The pip itself draws
// nothing. Names need to be unique just within a parent, so rows and the total strip can both
// count from Pip0.
UpgradeStep* Pip(const std::string& name, engine::GameObject* parent, engine::Vector2 offset) {
  engine::GameObject* go = widgets::Rect(name, parent, offset, {40.0f, 40.0f});
  auto* pip = go->AddComponent<UpgradeStep>();
  pip->checkmark = Mark("Check", go, {}, {30.0f, 30.0f});
  return pip;
}

// One track of the details: its name and values, the pips of its levels, its price and button.
UIUpgradeItem* DetailsRow(int index, engine::GameObject* rows) {
  // Rows go down by 150 from 150: indexes 0 to 3 give 150, 0, -150 and -300. At a height of 140
  // this leaves 10 between rows.
  const float y = 150.0f - 150.0f * static_cast<float>(index);
  engine::GameObject* go = widgets::Rect("Row" + std::to_string(index), rows, {0.0f, y}, {1000.0f, 140.0f});
  go->SetActive(false);  // wakes once its parts are set
  auto* row = go->AddComponent<UIUpgradeItem>();
  row->nameLabel = widgets::Label("Name", go, {-380.0f, 30.0f}, {220.0f, 60.0f});
  row->currentLabel = widgets::Label("Current", go, {-200.0f, 30.0f}, {140.0f, 60.0f});
  row->maxLabel = widgets::Label("Max", go, {-60.0f, 30.0f}, {140.0f, 60.0f});
  // Appended in level order, so the list index is the pip's number. Centres run from -420 for pip
  // 0 to -420 + 50 * 9 = 30 for pip 9.
  for (int j = 0; j < GarageMore::kPipsPerTrack; ++j)
    row->upgradeSteps.emplace_back(Pip("Pip" + std::to_string(j), go, {-420.0f + 50.0f * j, -40.0f}));
  row->upgradeButton = widgets::Button("ButtonUpgrade", go, {360.0f, 10.0f}, "UPGRADE");
  row->updatePrice = widgets::Label("Price", go, {360.0f, -55.0f}, {200.0f, 40.0f});
  // MaxMark and Lock sit on the upgrade button's spot. They ignore raycasts, so neither keeps a
  // tap from the button under it.
  row->maxObject = Mark("MaxMark", go, {360.0f, 10.0f}, {120.0f, 60.0f});
  row->lockObject = Mark("Lock", go, {360.0f, 10.0f}, {120.0f, 60.0f});
  go->SetActive(true);
  return row;
}

}  // namespace

void GarageMore::Build(engine::GameObject* root) {
  BuildLevelList(root);
  BuildVehicleDetails(root);
}

// Builds two separate popups side by side under `root`: the vehicle details and then the
// customization shell.
void GarageMore::BuildVehicleDetails(engine::GameObject* root) {
  engine::GameObject* go = widgets::Panel("PopupVehicle", root, {}, {1080.0f, 1800.0f});
  go->SetActive(false);  // wakes once its parts are set
  auto* anim = go->AddComponent<UIAnim>();
  anim->navigation = NavigationType::Popup;
  auto* popup = go->AddComponent<PopupVehicle>();
  popup->anim = anim;
  popup->currentThumnail = Icon("Thumbnail", go, {0.0f, 600.0f});
  popup->currentNameLabel = widgets::Label("Name", go, {0.0f, 470.0f}, {900.0f, 90.0f});
  popup->currentRankLabel = widgets::Label("Rank", go, {-300.0f, 380.0f}, {160.0f, 80.0f});
  popup->currentStar = Icon("Star", go, {300.0f, 380.0f});
  // Six sprites, Star0 to Star5, where the index equals the number in the name; the single Star
  // image is the place to show one.
  for (int star = 0; star <= 5; ++star) popup->stars.emplace_back(Picture("Star" + std::to_string(star)));
  popup->currentDescriptionLabel = widgets::Label("Stage", go, {0.0f, 290.0f}, {600.0f, 70.0f});
  popup->currentUpgradeStep = widgets::Label("CurrentStep", go, {-450.0f, 220.0f}, {100.0f, 60.0f});
  popup->maxUpgradeStep = widgets::Label("MaxStep", go, {450.0f, 220.0f}, {100.0f, 60.0f});
  engine::GameObject* steps = widgets::Rect("Steps", go, {0.0f, 220.0f}, {800.0f, 40.0f});
  // Centres run from -390 to 390, which fits forty pips to the 800-wide strip. The start and step
  // are fixed numbers: with a fifth track, pip 49 would land at 590, outside the strip, so change
  // them along with the counts.
  for (int i = 0; i < kTotalPips; ++i)
    popup->upgradeSteps.emplace_back(Pip("Pip" + std::to_string(i), steps, {-390.0f + 20.0f * i, 0.0f}));

  engine::GameObject* rows = widgets::Rect("Upgrades", go, {0.0f, -150.0f}, {1000.0f, 600.0f});
  rows->SetActive(false);  // wakes once its rows are set
  auto* listener = rows->AddComponent<UpgradeListener>();
  // The order of the list is the track order, and Row0 to Row3 are named by the same index. Each
  // row switches itself on, while the parent stays off until the listener has them all.
  for (int i = 0; i < kTracks; ++i) listener->upgradesItems.emplace_back(DetailsRow(i, rows));
  rows->SetActive(true);
  popup->upgradesItems = listener;

  popup->buttonPlay = widgets::Button("ButtonPlay", go, {200.0f, -700.0f}, "PLAY");
  engine::ui::Button* close = widgets::Button("ButtonClose", go, {-200.0f, -700.0f}, "CLOSE");
  // Closing goes through the popup's own method, so `popup` is passed as the object to call it on.
  close->onClick.Bind(popup, &PopupVehicle::HideClick);
  go->SetActive(true);

  // The customization shell: shown and hidden from the garage's own controls.
  engine::GameObject* shell = widgets::Panel("PopupVehicleCustomization", root, {}, {1080.0f, 1800.0f});
  shell->SetActive(false);
  auto* shellAnim = shell->AddComponent<UIAnim>();
  shellAnim->navigation = NavigationType::Popup;
  shell->AddComponent<PopupVehicleCustomization>()->anim = shellAnim;
  // HideClick is called on the class and not on an object, so the lambda captures nothing.
  widgets::Button("ButtonClose", shell, {0.0f, -700.0f}, "CLOSE")->onClick.Bind([] { PopupVehicleCustomization::HideClick(); });
  shell->SetActive(true);
}

void GarageMore::BuildLevelList(engine::GameObject* root) {
  engine::GameObject* go = widgets::Panel("PopupStageLevel", root, {}, {1080.0f, 1800.0f});
  go->SetActive(false);  // wakes once its parts are set
  auto* anim = go->AddComponent<UIAnim>();
  anim->navigation = NavigationType::Popup;
  auto* popup = go->AddComponent<PopupStageLevel>();
  popup->anim = anim;
  // The popup gets the template alone; Content is empty when this function ends.
  popup->cardPrefab = LevelCardTemplate();

  engine::GameObject* tabs = widgets::Rect("Tabs", go, {0.0f, 600.0f}, {1000.0f, 100.0f});
  auto* group = tabs->AddComponent<engine::ui::ToggleGroup>();
  popup->toggleGroup = group;
  // Captions differ from the field names, so go by the field when wiring: trialToggle reads STUNT
  // and jumpToggle reads FLY. The six tabs stand 160 apart, from -400 to 400.
  popup->timeToggle = Tab("TabTime", tabs, -400.0f, "TIME", group);
  popup->trialToggle = Tab("TabTrial", tabs, -240.0f, "STUNT", group);
  popup->destroyToggle = Tab("TabDestroy", tabs, -80.0f, "BOOMB", group);
  popup->jumpToggle = Tab("TabJump", tabs, 80.0f, "FLY", group);
  popup->pvpToggle = Tab("TabPvp", tabs, 240.0f, "RACE", group);
  popup->allToggle = Tab("TabAll", tabs, 400.0f, "ALL", group);

  engine::GameObject* strip = widgets::Rect("Strip", go, {0.0f, 0.0f}, {kStripWidth, kCardSize.y});
  engine::GameObject* content = widgets::Rect("Content", strip, {}, {kStripWidth, kCardSize.y});
  auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = kCardSize;
  grid->spacing = {kCardSpacing, 0.0f};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  // With one fixed row, filling downwards first puts one card in each column, so cards run along
  // the strip in child order.
  grid->startAxis = engine::ui::GridLayoutGroup::StartAxis::Vertical;
  auto* scroll = strip->AddComponent<engine::ui::ScrollRect>();
  scroll->set_content(widgets::RectOf(content));
  scroll->vertical = false;
  popup->scrollRect = scroll;
  popup->contentView = content->transform();
  // The same object serves as contentView and initTransform, and it is also the scroll view's
  // content.
  popup->initTransform = content->transform();
  popup->gridLayout = grid;
  popup->minScale = 0.6f;
  // The edges are at -520 and 520. They have no size, as position is what they provide, and they
  // belong to the popup and not to Content, so they stay put while the cards scroll.
  popup->startTransform = widgets::Rect("StartEdge", go, {-kStripWidth / 2.0f, 0.0f}, {})->transform();
  popup->endTransform = widgets::Rect("EndEdge", go, {kStripWidth / 2.0f, 0.0f}, {})->transform();

  BuildPlayerLevel(go);
  engine::ui::Button* close = widgets::Button("ButtonClose", go, {0.0f, -700.0f}, "CLOSE");
  // Hides through the popup's UIAnim directly, where the vehicle details go through a method of
  // their popup.
  close->onClick.Bind([anim] { anim->SetHide(false); }, anim);
  go->SetActive(true);
}
