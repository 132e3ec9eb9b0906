#pragma once
// A booster button of the drive: it shows the player's stock of one booster kind (kept in the profile),
// spends one on use, which fills the car's nitro energy and, for nitro, asks the package for a boost,
// shows the running booster's progress, and with no stock offers a rewarded video worth `getByAds`.
// Every button of a kind shows the same stock: a change is published to all of them.
//
// A use needs play, a booster not already running and a player's car: without a car nothing is
// spent.
#include <functional>

#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class TextBase;
}  // namespace engine::ui

class UIBoosterButton : public engine::MonoBehaviour,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler,
                        public engine::ui::PointerEnterHandler,
                        public engine::ui::PointerExitHandler {
 public:
  enum class BoosterType : int { None = 0, Nitro = 1, Shield = 2 };
  enum class ActiveBy : int { AnyContact = 0, Click = 1 };
  using OnAmountUpdateDelegate = engine::Event<BoosterType, int>;

  // Publishes a kind's stock to every button of that kind (per runtime).
  static OnAmountUpdateDelegate& OnAmountUpdate();
  static const char* TypeName(BoosterType type);

  BoosterType type = BoosterType::None;
  ActiveBy activeBy = ActiveBy::AnyContact;
  engine::Ref<engine::GameObject> ownerGroup;
  engine::Ref<engine::ui::TextBase> ownerContent;
  engine::Ref<engine::ui::Button> buttonGetByAds;
  engine::Ref<engine::ui::TextBase> buttonGetByAdsContent;  // optional
  engine::Ref<engine::ui::Image> processImage;
  int getByAds = 2;
  bool isBoosterActive = false;
  int boosterTimeID = -1;
  int boosterStateID = -1;
  bool isEnter = false;

  int amount() const { return amount_; }
  void set_amount(int value);
  float progress() const { return progress_; }
  void set_progress(float value);

  void UpdateUI();
  void UpdateData();
  void ActiveBuff();
  void GetByAds();
  void AddItem(int value);
  void ActiveSuccess();
  void SetInputToController(float value);

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAmount(BoosterType kind, int value);
  void Unlisten();

  int amount_ = 0;
  float progress_ = 0.0f;
};
