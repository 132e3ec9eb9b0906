#include "cars/Player.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"

namespace {

struct Entry {
  int id;
  const void* token;
  PlayerStatistics::Listener listener;
  const engine::Object* owner;
  std::weak_ptr<const void> ownerLife;
  bool Dead() const { return owner && ownerLife.expired(); }
};

// The slot's table, per runtime: it outlives every car of the run.
struct Statics : engine::RuntimeService {
  std::vector<Entry> table;
  PlayerStatistics* statistics = nullptr;
  std::weak_ptr<const void> statisticsLife;
};

Statics& statics() { return engine::Runtime::Current().Service<Statics>(); }

}  // namespace

PlayerStatistics* Player::statistics() {
  Statics& s = statics();
  return s.statisticsLife.expired() ? nullptr : s.statistics;
}

void Player::RegisterValueUpdateListener(int id, const void* token, PlayerStatistics::Listener listener,
                                         const engine::Object* owner) {
  Statics& s = statics();
  std::erase_if(s.table, [](const Entry& e) { return e.Dead(); });
  s.table.push_back({id, token, listener, owner, owner ? owner->LifeToken() : std::weak_ptr<const void>()});
  if (PlayerStatistics* car = statistics()) car->RegisterListener(id, token, std::move(listener), owner);
}

void Player::RemoveValueUpdateListener(int id, const void* token) {
  Statics& s = statics();
  auto last = std::find_if(s.table.rbegin(), s.table.rend(),
                           [&](const Entry& e) { return e.id == id && e.token == token; });
  if (last != s.table.rend()) s.table.erase(std::next(last).base());
  if (PlayerStatistics* car = statistics()) car->RemoveListener(id, token);
}

void Player::AttachStatistics(PlayerStatistics* car) {
  Statics& s = statics();
  s.statistics = car;
  s.statisticsLife = car ? car->LifeToken() : std::weak_ptr<const void>();
  std::erase_if(s.table, [](const Entry& e) { return e.Dead(); });
  if (!car) return;
  for (const Entry& e : s.table) car->RegisterListener(e.id, e.token, e.listener, e.owner);
}
