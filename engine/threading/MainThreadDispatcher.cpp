#include "engine/threading/MainThreadDispatcher.hpp"

#include <mutex>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

namespace {
// Before every other frame-start system, so work handed back from other threads is seen first.
constexpr int kDrainOrder = -1000;

struct Work {
  std::function<void()> action;
  Routine routine;
};

// The queue other threads reach. It belongs to the running dispatcher; the one mutex guards both the
// pointer and the queue, so a thread never pushes into a dispatcher that is going away.
std::mutex queueMutex;
std::vector<Work>* activeQueue = nullptr;

class DispatcherHost : public MonoBehaviour {};

class DispatcherService : public RuntimeService {
 public:
  DispatcherService() {
    systemId_ = Runtime::Current().AddSystem(FramePhase::FrameStart, kDrainOrder, [this] { Drain(); });
    std::lock_guard lock(queueMutex);
    activeQueue = &queue_;
  }
  ~DispatcherService() override {
    {
      std::lock_guard lock(queueMutex);
      if (activeQueue == &queue_) activeQueue = nullptr;
    }
    Runtime::Current().RemoveSystem(systemId_);
  }

 private:
  void Drain() {
    // The two buffers trade places each frame and keep their capacity, so a steady flow of work
    // allocates nothing.
    {
      std::lock_guard lock(queueMutex);
      if (queue_.empty()) return;
      batch_.clear();
      batch_.swap(queue_);
    }
    for (Work& work : batch_) {
      if (work.action)
        Runtime::Guard(work.action);
      else if (work.routine)
        Host()->StartCoroutine(std::move(work.routine));
    }
    batch_.clear();
  }

  MonoBehaviour* Host() {
    if (!host_) {
      GameObject* go = GameObject::Create("MainThreadDispatcher");
      DontDestroyOnLoad(go);
      host_ = go->AddComponent<DispatcherHost>();
    }
    return host_.get();
  }

  std::vector<Work> queue_;
  std::vector<Work> batch_;  // main thread only
  Ref<DispatcherHost> host_;
  int systemId_ = 0;
};

void Push(Work work) {
  if (Runtime::IsMainThread()) Runtime::Current().Service<DispatcherService>();
  {
    std::lock_guard lock(queueMutex);
    if (activeQueue) {
      activeQueue->push_back(std::move(work));
      return;
    }
  }
  Debug::LogError("MainThreadDispatcher is not running; work queued from another thread is dropped");
}
}  // namespace

void MainThreadDispatcher::Initialize() { Runtime::Current().Service<DispatcherService>(); }

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (action) Push(Work{std::move(action), Routine()});
}

void MainThreadDispatcher::Enqueue(Routine routine) {
  if (routine) Push(Work{nullptr, std::move(routine)});
}

bool MainThreadDispatcher::isRunning() {
  std::lock_guard lock(queueMutex);
  return activeQueue != nullptr;
}

}  // namespace engine
