/*
 * Binds a row to one car and turns its order value into a label and a vertical position.
 * SetStatistic binds the car and SetDefaultPosition places the row without motion; later values go
 * through UpdateOrder to UpdatePosition, which slides it. Listening needs both a car and an active
 * row, so SetStatistic and OnEnable each try to start it.
 */
#include "ui/widgets/UIRaceOrderItem.hpp"

#include "cars/PlayerStatistics.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/tween/Tweener.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextBase.hpp"
#include "engine/ui/WidgetTweens.hpp"

// The raw pointer may outlive its car, so the other methods reach it through this check of the
// life token.
PlayerStatistics* UIRaceOrderItem::playerStatistic() const {
  return statisticLife_.expired() ? nullptr : statistic_;
}

void UIRaceOrderItem::Awake() {
  if (!rectTransform) rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
}

// A row disabled and enabled again follows its car again.
void UIRaceOrderItem::OnEnable() { Listen(); }

void UIRaceOrderItem::OnDisable() {
  tween.Kill();
  StopListening();
}

void UIRaceOrderItem::SetStatistic(PlayerStatistics& statistics) {
  // Must come before the pointer changes, because the listener is removed from the old car.
  StopListening();
  statistic_ = &statistics;
  statisticLife_ = statistics.LifeToken();
  SetName(statistics.name);
  Listen();
}

void UIRaceOrderItem::SetDefaultPosition(int order) {
  // Orders count from zero: order 2 sits at y = -170 and its label reads 3.
  if (engine::ui::RectTransform* rect = rectTransform.get()) rect->set_anchoredPosition(CalculatePosition(order, kRowHeight));
  if (engine::ui::TextBase* label = textOrder.get()) label->set_text(engine::text::ToString(order + 1));
  lastOrder = order;
}

void UIRaceOrderItem::SetName(const std::string& name) {
  if (engine::ui::TextBase* label = textName.get()) label->set_text(name);
}

void UIRaceOrderItem::UpdateOrder(float v) {
  const int order = static_cast<int>(v);
  currentOrder = order;
  // A repeated order, such as the one SetDefaultPosition just applied, starts no slide.
  if (order == lastOrder) return;
  UpdatePosition(lastOrder, order, kMoveSeconds);
  lastOrder = order;
}

void UIRaceOrderItem::UpdatePosition(int last, int order, float duration) {
  if (last == order) return;
  if (engine::ui::TextBase* label = textOrder.get()) label->set_text(engine::text::ToString(order + 1));
  engine::ui::RectTransform* rect = rectTransform.get();
  if (!rect) return;
  const engine::Vector2 to = CalculatePosition(order, kRowHeight);
  if (duration <= 0.0f) {
    rect->set_anchoredPosition(to);
    return;
  }
  // Only one slide may move the row, so a quick second change replaces the first.
  tween.Kill();
  tween = engine::ui::DOAnchorPos(rect, to, duration);
}

void UIRaceOrderItem::Listen() {
  PlayerStatistics* statistics = playerStatistic();
  // `listening_` keeps a second call from registering the row twice.
  if (listening_ || !statistics || !isActiveAndEnabled()) return;
  statistics->RegisterListener(PlayerStatisticsId::ORDER, this, [this](float v) { UpdateOrder(v); }, this);
  listening_ = true;
}

void UIRaceOrderItem::StopListening() {
  if (PlayerStatistics* statistics = playerStatistic(); statistics && listening_)
    statistics->RemoveListener(PlayerStatisticsId::ORDER, this);
  // Cleared even when the car is gone, or Listen would refuse the next car.
  listening_ = false;
}
