#pragma once
// The play scene's effect manager: two pools of ready-made effects, explosions and collected cash,
// filled when the manager starts and played at a position through the static operations (which
// play nothing without a manager). A pooled effect that switches off goes back to its pool one
// frame later; an effect taken from an empty pool is made new and used once.
#include <vector>

#include "cars/FxPoolObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "engine/resources/Prefab.hpp"

class FxManager : public engine::MonoBehaviour {
 public:
  enum class FxName : int { None = 0, Explosion = 1, Cash = 2 };

  class ParticlePool {
   public:
    const engine::Prefab* prefab = nullptr;  // root carries an FxPoolObject; none: the pool stays empty
    int amount = 0;

    // Makes the pool's objects and parks them, switched off, under the manager.
    void Setup(FxManager* manager);
    // The top idle object, or a new one used once when none is idle.
    FxPoolObject* Take();
    int idleCount() const { return static_cast<int>(objects.size()); }

   private:
    friend class FxManager;
    FxPoolObject* Make() const;

    std::vector<engine::Ref<FxPoolObject>> objects;  // the idle objects, a stack
    engine::Ref<engine::Transform> parent;
    engine::Ref<FxManager> _manager;
  };

  ParticlePool collectMoneyFx;
  ParticlePool explosionFx;

  static FxManager* instance();

  // An explosion at `position` under `parent`, switching off after `liveTime` seconds.
  static void PlayExplosionFx(engine::Vector3 position, engine::Transform* parent, float liveTime);
  static void PlayExplosionFx(engine::Vector3 position);
  static void PlayCollectMoney(engine::Vector3 position);
  static void PlayFx(FxName fxName, engine::Vector3 position);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct PendingReturn {
    engine::Ref<FxPoolObject> object;
    ParticlePool* pool;
    int frame;  // the frame the object switched off in
  };
  static void PlayAt(ParticlePool& pool, engine::Vector3 position);
  // Called when a pooled object switches off.
  void Return(ParticlePool& pool, FxPoolObject* object);
  static void PushBack(ParticlePool& pool, FxPoolObject* object);

  std::vector<PendingReturn> pending_;
};
