/*
 * Checks the path of a job handed to BackgroundWorker: it runs on another thread, in the order
 * queued, and its completion runs later on the main thread while frames are stepped. A job that
 * throws is logged and still completes. Ending the runtime waits for the running job but drops its
 * completion.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/threading/BackgroundWorker.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::BackgroundWorker;

class BackgroundWorkerTest : public tarmac::test::EngineTest {
 protected:
  // Set when the fixture is built, on the thread that also runs the test body and steps the
  // frames.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(BackgroundWorkerTest, JobsRunOffTheMainThreadInOrderAndCompleteOnIt) {
  std::vector<int> order;  // written by the worker only, read after the completions
  std::thread::id jobThread;
  std::vector<std::thread::id> completionThreads;
  for (int i = 0; i < 3; ++i)
    BackgroundWorker::Run(
        [&, i] {
          order.push_back(i);
          jobThread = std::this_thread::get_id();
        },
        [&] { completionThreads.push_back(std::this_thread::get_id()); });

  // Completions need frames to run, so the test steps until all three have arrived. By then the
  // worker is done with the locals it writes through references.
  ASSERT_TRUE(StepUntil([&] { return completionThreads.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_NE(jobThread, mainThread);
  for (auto id : completionThreads) EXPECT_EQ(id, mainThread);
}

TEST_F(BackgroundWorkerTest, AFailingJobIsLoggedAndItsCompletionStillRuns) {
  bool completed = false;
  BackgroundWorker::Run([] { throw std::runtime_error("dependency check failed"); }, [&] { completed = true; });
  ASSERT_TRUE(StepUntil([&] { return completed; }));
  EXPECT_EQ(log->messages(engine::LogType::Exception), std::vector<std::string>{"dependency check failed"});
}

TEST_F(BackgroundWorkerTest, EndingTheRuntimeFinishesTheRunningJobAndJoins) {
  // These flags are shared between two threads and must be atomic; the completed flag belongs to
  // the main thread and can be plain.
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  bool completed = false;
  BackgroundWorker::Run(
      [&] {
        started = true;
        // Keeps the job busy long enough that the runtime normally ends while it is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
      },
      [&] { completed = true; });
  while (!started) std::this_thread::yield();
  // Returns after the worker has finished, which also keeps the captured locals valid for the job.
  // No frame runs afterwards, so the completion has no chance to run.
  runtime.reset();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(completed);
}

}  // namespace
