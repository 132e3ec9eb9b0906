/*
 * Plays effects by popping an idle object from a pool's stack, placing it, switching it on and
 * starting it. Setup gives each pooled object a callback that hands it to Return when it switches
 * off; Update then puts it back in a later frame. The pools list idle objects only, so one that is
 * playing or waiting in pending_ cannot be taken twice.
 */
#include "cars/FxManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace {

struct Statics : engine::RuntimeService {
  engine::Ref<FxManager> instance;
};

Statics& statics() { return engine::Runtime::Current().Service<Statics>(); }

}  // namespace

FxManager* FxManager::instance() { return statics().instance.get(); }

void FxManager::Awake() { statics().instance = this; }

void FxManager::Start() {
  collectMoneyFx.Setup(this);
  explosionFx.Setup(this);
}

// Null means no prefab instance or one without the component; callers must check.
FxPoolObject* FxManager::ParticlePool::Make() const {
  engine::GameObject* root = engine::Instantiate(prefab);
  FxPoolObject* object = root ? root->GetComponent<FxPoolObject>() : nullptr;
  if (root && !object) engine::Debug::LogError("The effect template has no FxPoolObject: " + root->name());
  return object;
}

void FxManager::ParticlePool::Setup(FxManager* manager) {
  if (!prefab) return;
  _manager = manager;
  parent = manager->transform();
  while (static_cast<int>(objects.size()) < amount) {
    FxPoolObject* made = Make();
    // A template that cannot produce an object would fail on every pass, so the loop stops here
    // instead of running forever.
    if (!made) break;
    objects.emplace_back(made);
  }
  // The extra capacity keeps returns from allocating while the scene runs.
  objects.reserve(objects.size() + 1);
  for (const engine::Ref<FxPoolObject>& ref : objects) {
    FxPoolObject* object = ref.get();
    if (!object) continue;
    object->transform()->SetParent(manager->transform());
    object->onDisable = [this](FxPoolObject* o) {
      if (FxManager* owner = _manager.get()) owner->Return(*this, o);
    };
    object->parent = manager->transform();
    object->gameObject()->SetActive(false);
  }
  manager->pending_.reserve(manager->pending_.size() + objects.size());
}

FxPoolObject* FxManager::ParticlePool::Take() {
  // Entries whose object was destroyed while idle are dropped on the way down to the first live
  // one.
  while (!objects.empty()) {
    FxPoolObject* top = objects.back().get();
    objects.pop_back();
    if (top) return top;
  }
  // Setup's callback is not attached to an object made here, so this pool does not get it back.
  return prefab ? Make() : nullptr;
}

void FxManager::Return(ParticlePool& pool, FxPoolObject* object) {
  // Update does not run on an inactive manager, so waiting would strand the object; it goes back
  // at once.
  if (!gameObject()->activeInHierarchy()) {
    PushBack(pool, object);
    return;
  }
  pending_.push_back({object, &pool, engine::Time::frameCount()});
}

void FxManager::PushBack(ParticlePool& pool, FxPoolObject* object) {
  pool.objects.emplace_back(object);
  // PlayExplosionFx may have moved the object under another transform; this restores the parent
  // recorded at Setup.
  object->transform()->SetParent(object->parent.get());
}

void FxManager::Update() {
  // Returns wait one frame, so an object switched off inside its parent's switch-off is moved
  // only once that has finished. Objects destroyed meanwhile are not pushed back.
  const int now = engine::Time::frameCount();
  size_t kept = 0;
  for (size_t i = 0; i < pending_.size(); ++i) {
    PendingReturn& p = pending_[i];
    // An object switched off in frame 10 is kept while now is 10 and returned when it is 11.
    if (p.frame >= now) {
      // Entries still waiting slide down over the returned ones, keeping their order, and resize
      // then cuts the tail.
      if (kept != i) pending_[kept] = std::move(p);
      ++kept;
      continue;
    }
    if (FxPoolObject* object = p.object.get()) PushBack(*p.pool, object);
  }
  pending_.resize(kept);
}

void FxManager::OnDisable() {
  // A manager that stops mid-wait still gives its objects back.
  for (PendingReturn& p : pending_)
    if (FxPoolObject* object = p.object.get()) PushBack(*p.pool, object);
  pending_.clear();
}

// Destroys idle objects only. Waiting returns are covered once OnDisable has moved them into the
// pools.
void FxManager::OnDestroy() {
  for (ParticlePool* pool : {&collectMoneyFx, &explosionFx}) {
    for (const engine::Ref<FxPoolObject>& ref : pool->objects)
      if (FxPoolObject* object = ref.get()) engine::Destroy(object->gameObject());
    pool->objects.clear();
  }
}

void FxManager::PlayAt(ParticlePool& pool, engine::Vector3 position) {
  FxPoolObject* object = pool.Take();
  if (!object) return;
  // Placed before it is switched on, so the effect does not appear where it last played.
  object->transform()->set_position(position);
  object->gameObject()->SetActive(true);
  object->Play();
}

void FxManager::PlayExplosionFx(engine::Vector3 position, engine::Transform* parent, float liveTime) {
  FxManager* manager = instance();
  if (!manager) return;
  FxPoolObject* object = manager->explosionFx.Take();
  if (!object) return;
  // Set before Play, so the lifetime is in place when the effect starts.
  object->delayDestroy = liveTime;
  object->transform()->set_position(position);
  object->transform()->SetParent(parent);
  object->gameObject()->SetActive(true);
  object->Play();
}

void FxManager::PlayExplosionFx(engine::Vector3 position) {
  if (FxManager* manager = instance()) PlayAt(manager->explosionFx, position);
}

void FxManager::PlayCollectMoney(engine::Vector3 position) {
  if (FxManager* manager = instance()) PlayAt(manager->collectMoneyFx, position);
}

// None, like a value outside the enum, plays nothing.
void FxManager::PlayFx(FxName fxName, engine::Vector3 position) {
  switch (fxName) {
    case FxName::Cash: PlayCollectMoney(position); break;
    case FxName::Explosion: PlayExplosionFx(position); break;
    case FxName::None: break;
  }
}
