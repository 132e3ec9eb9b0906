// The count-up of number labels: its text, the punch that follows, back-to-back counts and a label
// destroyed mid-count.
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/TextExtension.hpp"
#include "tests/framework/FrameworkFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;

// Runs number labels through counted frames and records the texts they show. One count is a chain:
// the number runs to its end value, the label's scale punches, then onDone runs. A new count on
// the same label first brings the running chain to its end. The frame numbers in the tests rest on
// 60 frames a second and on a default count of half a second.
class TextExtensionTest : public FrameworkTest {
 protected:
  // Every text the label shows, in order.
  std::vector<std::string> texts;
  int done = 0;

  template <class Label>
  Label* CreateLabel() {
    auto* label = GameObject::Create("Cash")->AddComponent<Label>();
    // The text is read inside the event, so the label has to store its new text before it raises
    // onLayoutDirty.
    label->onLayoutDirty.Add(this, [this, label] { texts.push_back(label->text()); });
    return label;
  }
  std::function<void()> Done() {
    return [this] { ++done; };
  }
};

TEST_F(TextExtensionTest, CountsUpThenPunchesTheScaleThenRunsOnDone) {
  auto* label = CreateLabel<engine::ui::Text>();
  TextExtension::DONumber(label, 0.0f, 100.0f, Done());

  Step(15);  // 0.25 s of 0.5
  ASSERT_FALSE(texts.empty());
  const int midway = std::stoi(label->text());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);

  Step(15);  // the count ends
  EXPECT_EQ(label->text(), "100");
  EXPECT_EQ(done, 0);
  // Equal neighbours are allowed, because two frames can round to the same number.
  for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_LE(std::stoi(texts[i - 1]), std::stoi(texts[i]));

  Step(8);  // 0.133 s into the punch: at its peak
  EXPECT_NEAR(label->transform()->localScale().x, 1.1f, 0.01f);
  EXPECT_EQ(done, 0);
  Step(16);  // the punch has settled
  EXPECT_EQ(label->transform()->localScale(), engine::Vector3::one());
  EXPECT_EQ(done, 1);
}

TEST_F(TextExtensionTest, FormatRoundsHalfAwayFromZero) {
  auto* label = CreateLabel<engine::ui::Text>();
  // 2.5 and 2.25 are exact in binary, so both are true halves. Rounding half to even would give 2
  // and 2.2 instead of 3 and 2.3.
  TextExtension::DONumber(label, 0.0f, 2.5f, 0.1f, "#0", Done());
  Step(10);
  EXPECT_EQ(label->text(), "3");
  // The 0.1 s count is over after 10 frames but its punch is still running, so this call settles
  // that punch before it counts.
  TextExtension::DONumber(label, 0.0f, 2.25f, 0.1f, "#0.0", Done());
  Step(10);
  EXPECT_EQ(label->text(), "2.3");
}

TEST_F(TextExtensionTest, ASecondCountFirstSettlesTheRunningOne) {
  auto* label = CreateLabel<engine::ui::TextLabel>();
  TextExtension::DONumber(label, 0.0f, 50.0f, Done());
  Step(10);
  ASSERT_NE(label->text(), "50");

  int doneBeforeSecond = -1;
  std::string textBeforeSecond;
  TextExtension::DONumber(label, 50.0f, 80.0f, 0.5f, "#0", [&] { ++done; });
  // No frame is stepped after the call: the first count has to be settled by the time DONumber
  // returns.
  doneBeforeSecond = done;
  textBeforeSecond = label->text();
  EXPECT_EQ(textBeforeSecond, "50") << "the first count shows its final text";
  EXPECT_EQ(doneBeforeSecond, 1) << "and has run its punch and onDone";
  EXPECT_EQ(label->transform()->localScale(), engine::Vector3::one());

  Step(60);
  EXPECT_EQ(label->text(), "80");
  EXPECT_EQ(done, 2);
}

TEST_F(TextExtensionTest, DestroyedLabelEndsTheCountQuietly) {
  auto* label = CreateLabel<engine::ui::Text>();
  TextExtension::DONumber(label, 0.0f, 10.0f, Done());
  TextExtension::DONumber(nullptr, 0.0f, 10.0f, Done());  // nothing to count on
  Step(5);
  engine::Destroy(label->gameObject());
  // A second is longer than the count and the punch together, so an onDone that outlived the label
  // would have run by now.
  Step(60);
  EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace tarmac::test
