// The wiring of lower-layer interfaces: one implementation per interface and runtime, none in a new
// runtime, and the unwired fallbacks of the framework's interfaces.
#include "framework/Wiring.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/MessageBox.hpp"
#include "framework/NoticeToast.hpp"
#include "tests/framework/FakeNoticeToast.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;

// Checks that a wired implementation lasts as long as its runtime, that wiring again replaces the
// earlier one, and that calls through an unwired interface log a message and do nothing else.
class WiringTest : public EngineTest {};

TEST_F(WiringTest, LastsForItsRuntimeOnly) {
  std::vector<std::string> notices;
  FakeNoticeToast::Wire([&](const std::string& message, float) { notices.push_back("first " + message); });
  FakeNoticeToast::Wire([&](const std::string& message, float) { notices.push_back("second " + message); });
  NoticeToast::ShowNotice("saved", 3.0f);
  EXPECT_EQ(notices, std::vector<std::string>{"second saved"});

  // The old runtime is dropped first. A plain assignment would build the new one while the old one
  // was still alive, because make_unique runs before the old pointer is released.
  runtime.reset();
  runtime = std::make_unique<engine::Runtime>();
  EXPECT_EQ(Wiring<NoticeToast>::Get(), nullptr);
  NoticeToast::ShowNotice("saved", 3.0f);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(log->messages(LogType::Warning), std::vector<std::string>{"UIToast NULL"});
}

TEST_F(WiringTest, UnwiredMessageBoxLogsAndRunsNoAction) {
  bool ran = false;
  // The callback stands for the player's answer. With no box to answer, it must not run as if the
  // player had agreed.
  MessageBox::ShowMessage("SAVE GAME ERROR", "disk full", "OKIE", [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(log->messages(LogType::Error), std::vector<std::string>{"PopupMessage NULL"});
}

}  // namespace
}  // namespace tarmac::test
