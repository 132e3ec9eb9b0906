#include "cars/Player.hpp"

#include <algorithm>

Player::State& Player::Current() { return engine::Runtime::Current().Service<State>(); }

PlayerStatistics* Player::statistics() {
  State& s = Current();
  return s.statisticsLife.expired() ? nullptr : s.statistics;
}

void Player::RegisterValueUpdateListener(int id, const void* token, PlayerStatistics::Listener listener,
                                         const engine::Object* owner) {
  State& s = Current();
  std::erase_if(s.table, [](const Entry& e) { return e.Dead(); });
  s.table.push_back({id, token, listener, owner, owner ? owner->LifeToken() : std::weak_ptr<const void>()});
  if (PlayerStatistics* car = statistics()) car->RegisterListener(id, token, std::move(listener), owner);
}

void Player::RemoveValueUpdateListener(int id, const void* token) {
  State& s = Current();
  auto last = std::find_if(s.table.rbegin(), s.table.rend(),
                           [&](const Entry& e) { return e.id == id && e.token == token; });
  if (last != s.table.rend()) s.table.erase(std::next(last).base());
  if (PlayerStatistics* car = statistics()) car->RemoveListener(id, token);
}

void Player::AttachStatistics(PlayerStatistics* car) {
  State& s = Current();
  s.statistics = car;
  s.statisticsLife = car ? car->LifeToken() : std::weak_ptr<const void>();
  std::erase_if(s.table, [](const Entry& e) { return e.Dead(); });
  if (!car) return;
  for (const Entry& e : s.table) car->RegisterListener(e.id, e.token, e.listener, e.owner);
}
