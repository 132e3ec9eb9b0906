/*
 * Checks how actions and routines queued on MainThreadDispatcher reach the main thread. Work is
 * held until the next frame step, then runs in queue order; anything queued during that pass waits
 * for the following one. The dispatcher has to exist before another thread queues work, which is
 * why those tests call Initialize first, while queuing from the main thread works without it. Work
 * still pending when the runtime ends is dropped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::MainThreadDispatcher;

class MainThreadDispatcherTest : public tarmac::test::EngineTest {
 protected:
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> ran;
};

TEST_F(MainThreadDispatcherTest, WorkFromAnotherThreadRunsOnTheMainThreadNextFrame) {
  MainThreadDispatcher::Initialize();
  // Uses up frame 1, so the queued action is expected in frame 2.
  Step();
  std::thread::id ranOn;
  int ranInFrame = 0;
  std::thread worker([&] {
    MainThreadDispatcher::Enqueue([&] {
      ranOn = std::this_thread::get_id();
      ranInFrame = engine::Time::frameCount();
    });
  });
  // After the join the worker has queued its action and exited, so the zero below shows that
  // queuing alone does not run it.
  worker.join();
  EXPECT_EQ(ranInFrame, 0);

  Step();
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_EQ(ranInFrame, 2);
}

TEST_F(MainThreadDispatcherTest, RunsInQueueOrderAndWorkQueuedDuringAPassWaitsForTheNext) {
  MainThreadDispatcher::Enqueue([&] {
    ran.push_back("first");
    // If this ran within the same pass, an action that queues itself again would keep the frame
    // from ending.
    MainThreadDispatcher::Enqueue([&] { ran.push_back("queued by first"); });
  });
  MainThreadDispatcher::Enqueue([&] { ran.push_back("second"); });

  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first"}));
  Step();
  // An extra frame shows that finished actions are not run again.
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(MainThreadDispatcherTest, AFailingActionIsLoggedAndTheNextStillRuns) {
  MainThreadDispatcher::Enqueue([] { throw std::runtime_error("Ad NULL"); });
  // Queued behind the failing action, so it shows that the exception did not end the pass.
  MainThreadDispatcher::Enqueue([&] { ran.push_back("after"); });
  Step();
  EXPECT_EQ(log->messages(engine::LogType::Exception), std::vector<std::string>{"Ad NULL"});
  EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

TEST_F(MainThreadDispatcherTest, RoutineFromAnotherThreadRunsOnTheMainThreadAcrossFrames) {
  MainThreadDispatcher::Initialize();
  std::vector<std::thread::id> threads;
  // The list goes in as a parameter: parameters live in the routine's frame, captures do not.
  std::thread worker([&] {
    // The lambda is called here on the worker, but that just creates the routine. Its body starts
    // when the dispatcher steps it, so the list is still empty after the join.
    MainThreadDispatcher::Enqueue([](std::vector<std::thread::id>* out) -> engine::Routine {
      out->push_back(std::this_thread::get_id());
      co_await engine::NextFrame{};
      out->push_back(std::this_thread::get_id());
    }(&threads));
  });
  worker.join();
  EXPECT_TRUE(threads.empty());
  Step();
  // The first step runs the routine up to NextFrame; the second one, below, resumes it on the same
  // thread.
  EXPECT_EQ(threads, std::vector<std::thread::id>{mainThread});
  Step();
  EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
  // The routine's owner is the dispatcher's own object, kept across scene loads.
  engine::GameObject* host = engine::GameObject::Find("MainThreadDispatcher");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->scene(), runtime->persistentScene());
}

TEST_F(MainThreadDispatcherTest, WorkFromAnotherThreadWithoutADispatcherIsDroppedWithAnError) {
  // Nothing has started the dispatcher in this test, and a call from another thread does not start
  // it but logs one error and discards the action.
  EXPECT_FALSE(MainThreadDispatcher::isRunning());
  std::thread worker([&] { MainThreadDispatcher::Enqueue([&] { ran.push_back("never"); }); });
  worker.join();
  Step();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
}

TEST_F(MainThreadDispatcherTest, PendingWorkIsDroppedWhenTheRuntimeEnds) {
  MainThreadDispatcher::Enqueue([&] { ran.push_back("never"); });
  // The trailing call creates a routine that is dropped before its first step, so the queue has to
  // let go of routines as well as plain actions.
  MainThreadDispatcher::Enqueue([]() -> engine::Routine { co_return; }());
  runtime.reset();
  EXPECT_FALSE(MainThreadDispatcher::isRunning());
  EXPECT_TRUE(ran.empty());
}

}  // namespace
