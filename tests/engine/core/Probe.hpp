#pragma once
// A recorder probe for the core tests: each lifecycle callback appends "Callback:id" to a shared list,
// then runs the hook registered for that callback, so a test can act from inside any callback.
// FixedUpdate and LateUpdate are recorded only when asked, to keep the common lists short.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {

using Calls = std::vector<std::string>;

class Probe : public engine::MonoBehaviour {
 public:
  using Hook = std::function<void(Probe&)>;
  using Hooks = std::map<std::string, Hook>;

  Probe(Calls* calls, std::string id, Hooks hooks = {}, bool everyPhase = false)
      : calls_(calls), id_(std::move(id)), hooks_(std::move(hooks)), everyPhase_(everyPhase) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate", everyPhase_); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate", everyPhase_); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Record(const std::string& what) { calls_->push_back(what + ":" + id_); }
  const std::string& id() const { return id_; }
  // Written after every hook: a hook that frees its own probe shows up under AddressSanitizer.
  int hooksRun = 0;

 private:
  void Note(const char* callback, bool record = true) {
    if (record) Record(callback);
    auto it = hooks_.find(callback);
    if (it == hooks_.end()) return;
    Hook hook = it->second;
    hook(*this);
    ++hooksRun;
  }

  Calls* calls_;
  std::string id_;
  Hooks hooks_;
  bool everyPhase_;
};

// A test that records probe calls; the runtime goes first (at tear-down), so the probes' last
// OnDisable and OnDestroy calls still find the list.
class ProbeTest : public EngineTest {
 protected:
  Calls calls;
};

}  // namespace tarmac::test
