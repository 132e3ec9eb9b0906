// Named invocations on a MonoBehaviour: one-shot and repeating, cancelling and liveness.
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::MonoBehaviour;
using engine::Time;

// A quarter is exact in binary, so summed frame times meet the delays without rounding: two steps
// make exactly 0.5 s.
constexpr float kQuarter = 0.25f;

class InvokeTest : public EngineTest {
 protected:
  MonoBehaviour* host = GameObject::Create("Host")->AddComponent<MonoBehaviour>();
  std::vector<int> frames;
  std::function<void()> Note() {
    return [this] { frames.push_back(Time::frameCount()); };
  }
};

TEST_F(InvokeTest, OneShotFiresOnceThenIsNoLongerInvoking) {
  // At 0.25 s a frame the 0.5 s delay is up on frame 2; the four frames left over would show a
  // second call.
  host->Invoke("Fire", 0.5f, Note());
  EXPECT_TRUE(host->IsInvoking("Fire"));
  EXPECT_FALSE(host->IsInvoking("Other"));
  Step(6, kQuarter);
  EXPECT_EQ(frames, std::vector<int>{2});
  EXPECT_FALSE(host->IsInvoking("Fire"));
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(InvokeTest, RepeatingFiresEveryRateUntilCancelledByName) {
  int others = 0;
  host->InvokeRepeating("Tick", 0.5f, kQuarter, Note());
  // With no delay this one runs on frame 1 and on each frame after it: 4 calls by the end of the
  // first Step, 6 after the second, so cancelling "Tick" left it alone.
  host->InvokeRepeating("Other", 0.0f, kQuarter, [&others] { ++others; });
  Step(4, kQuarter);
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4}));
  host->CancelInvoke("Tick");
  EXPECT_FALSE(host->IsInvoking("Tick"));
  EXPECT_TRUE(host->IsInvoking("Other"));
  Step(2, kQuarter);
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(others, 6);
  host->CancelInvoke();
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(InvokeTest, RepeatingCanCancelItselfFromItsAction) {
  host->InvokeRepeating("Tick", 0.0f, kQuarter, [this] {
    frames.push_back(Time::frameCount());
    // Cancels during the second call, on frame 2. The three remaining frames would show a third
    // call if the repeat were set up again after its action returned.
    if (frames.size() == 2) host->CancelInvoke("Tick");
  });
  Step(5, kQuarter);
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST_F(InvokeTest, DestroyedOwnerCancelsItsInvocations) {
  host->Invoke("Fire", 0.5f, Note());
  host->InvokeRepeating("Tick", 0.0f, kQuarter, Note());
  // The destroy is deferred, so "Tick" still gets frame 1, while "Fire", due on frame 2, is
  // dropped with its owner.
  engine::Destroy(host->gameObject());
  Step(4, kQuarter);
  EXPECT_EQ(frames, std::vector<int>{1});  // the repeating call ran once in the frame the object ended
}

}  // namespace
}  // namespace tarmac::test
