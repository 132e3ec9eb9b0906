// The shared helpers: ids from names, transform components, maths, count-downs and small components.
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/DateTimeConverter.hpp"
#include "framework/DestroyGameObjectByName.hpp"
#include "framework/DestroyOnAwake.hpp"
#include "framework/MathExtension.hpp"
#include "framework/ShapeTransform.hpp"
#include "framework/StringExtend.hpp"
#include "framework/TransformExtend.hpp"
#include "framework/VectorExtend.hpp"
#include "tests/framework/FakeNoticeToast.hpp"
#include "tests/framework/FrameworkFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Clock;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Runs the shared string, maths, transform, tween and date helpers, and a few small components,
// against fixed expected results. Table-driven parts pair a case struct with a parameterised
// suite, and the case's name field becomes the name of the generated test. Tests that build game
// objects, or compare with the current time, derive from FrameworkTest and get a fresh world from
// it, while plain string, maths and parsing tests do without. The destroy-by-name tests also
// collect notices in a vector, so that the message shown to the user can be compared as text.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
  // GoogleTest finds this overload through the argument's type and prints the case name in
  // failures instead of dumping the object.
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class RegexToIdCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(RegexToIdCases, NormalisesTheName) { EXPECT_EQ(StringExtend::RegexToId(GetParam().input), GetParam().expected); }

// Blanks and hyphens are replaced one for one and never merged, so the two spaces in "c  d" give
// two underscores. Dotless ı and dotted İ both end as a plain i, with no combining dot left
// behind. In the last row C3 opens a two-byte sequence that "(" cannot continue, so C3 alone turns
// into EF BF BD and the bracket stays; FF cannot occur in UTF-8 and is replaced the same way.
INSTANTIATE_TEST_SUITE_P(
    StringExtend, RegexToIdCases,
    ::testing::Values(TextCase{"BlanksAndHyphens", "Jump Distance-Race", "jump_distance_race"},
                      TextCase{"Empty", "", ""},
                      TextCase{"CapitalsJoinWithoutUnderscore", "UpgradeClick", "upgradeclick"},
                      TextCase{"EveryBlankKind", "a\tb\nc  d", "a_b_c__d"},
                      TextCase{"UnicodeSpacesAreBlanks", "a\u00A0b\u3000c", "a_b_c"},
                      TextCase{"DotlessIBecomesI", "KIRMIZI Kırmızı ılık", "kirmizi_kirmizi_ilik"},
                      TextCase{"DottedCapitalIBecomesI", "İSTANBUL", "istanbul"},
                      TextCase{"OtherCharactersKept", "Top.Speed_2 (x)!", "top.speed_2_(x)!"},
                      TextCase{"NonAsciiLettersLowerCased", "Café ÉCOLE Ñandú", "café_école_ñandú"},
                      TextCase{"GreekAndCyrillic", "ΣΟΦΙΑ Москва", "σοφια_москва"},
                      TextCase{"FullWidthLetters", "ＡＢＣ", "ａｂｃ"},
                      TextCase{"InvalidBytesBecomeReplacement", "a\xC3(B\xFF", "a\xEF\xBF\xBD(b\xEF\xBF\xBD"}),
    [](const auto& row) { return std::string(row.param.name); });

class TransformExtendTest : public FrameworkTest {};
class SmallComponentsTest : public FrameworkTest {};

TEST(MathExtension, ClampsAndCatmullRom) {
  // Without explicit bounds the upper limit is 1. The next call brings its own range of -1 to 3,
  // and -2 is raised to -1.
  EXPECT_EQ(MathExtension::Clamp(1.5f), 1.0f);
  EXPECT_EQ(MathExtension::Clamp(-2.0f, -1.0f, 3.0f), -1.0f);
  EXPECT_EQ(MathExtension::Min(3, -4), -4);
  EXPECT_EQ(MathExtension::Max(2.5f, 1.0f), 2.5f);
  EXPECT_EQ(MathExtension::ZeroHeight(Vector3(1, 2, 3)), Vector3(1, 0, 3));
  EXPECT_EQ(VectorExtend::Multi(Vector3(1, 2, 3), 2, 3, 4), Vector3(2, 6, 12));

  // The curve runs from p1 to p2; p0 and p3 only bend it. At t = 0.5 the formula below gives x =
  // 0.5 * (2 + 1 + 0 + 0) = 1.5 and y = 0.5 * (0 + 0.5 + 0.25 + 0) = 0.375. These fractions are
  // exact in binary.
  const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 1, 0), p3(3, 3, 0);
  EXPECT_EQ(MathExtension::CatmullRom(p0, p1, p2, p3, 0.0f), p1);
  EXPECT_EQ(MathExtension::CatmullRom(p0, p1, p2, p3, 1.0f), p2);
  // 0.5 * (2*p1 + (p2 - p0)/2 + (2p0 - 5p1 + 4p2 - p3)/4 + (-p0 + 3p1 - 3p2 + p3)/8)
  EXPECT_EQ(MathExtension::CatmullRom(p0, p1, p2, p3, 0.5f), Vector3(1.5f, 0.375f, 0));
}

TEST_F(TransformExtendTest, ComponentsAndAngles) {
  Transform* parent = GameObject::Create("Parent")->transform();
  // The offset parent makes world and local positions differ, so a helper that mixes up the two
  // spaces gives a wrong number.
  parent->set_position(Vector3(10, 0, 0));
  Transform* t = GameObject::Create("Child", parent)->transform();
  t->set_localPosition(Vector3(1, 2, 3));

  // SetX works in world space: the child moves from world x 11 to 0, which under a parent at 10
  // reads as local -10. Y and z keep their values.
  TransformExtend::SetX(t, 0);
  EXPECT_EQ(t->position(), Vector3(0, 2, 3));
  EXPECT_FLOAT_EQ(TransformExtend::GetLocalPosX(t), -10.0f);
  TransformExtend::AddLocalZ(t, 2);
  EXPECT_FLOAT_EQ(TransformExtend::GetLocalPosZ(t), 5.0f);
  TransformExtend::SetScale(t, 3.0f);
  // The uniform SetScale comes first, since it writes all three axes; the single-axis call then
  // changes y alone, giving (3, 1, 3).
  TransformExtend::SetScaleY(t, 1.0f);
  EXPECT_EQ(t->localScale(), Vector3(3, 1, 3));

  // Angles are read back signed: 270 comes out as 270 - 360 = -90, while 10 is returned as it is.
  // Compare with a tolerance, because the angles may pass through a quaternion.
  TransformExtend::SetLocalRotation(t, Vector3(10, 20, 270));
  const Vector3 local = TransformExtend::GetLocalRotation(t);
  EXPECT_NEAR(local.z, -90.0f, 1e-3f);
  EXPECT_NEAR(local.x, 10.0f, 1e-3f);
  // The 2D form turns z alone; the y angle of 20 set above must survive it.
  TransformExtend::SetLocalRotation2D(t, 45.0f);
  EXPECT_NEAR(TransformExtend::GetLocalRotation2D(t), 45.0f, 1e-3f);
  EXPECT_NEAR(t->localEulerAngles().y, 20.0f, 1e-3f);

  // Missing transforms read zero and change nothing.
  TransformExtend::SetX(nullptr, 1);
  // Also shows that the SetX call on a null transform just before it returned normally.
  EXPECT_EQ(TransformExtend::GetPosY(nullptr), 0.0f);
}

TEST_F(TransformExtendTest, SetLayerReachesEveryDescendantAndChildrenKeepTheirOrder) {
  Transform* root = GameObject::Create("Root")->transform();
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", root);
  GameObject* deep = GameObject::Create("Deep", a->transform());
  // An inactive grandchild checks two things at once: the layer goes deeper than the direct
  // children, and inactive objects are not skipped.
  deep->SetActive(false);

  TransformExtend::SetLayer(root, 9);
  for (const GameObject* go : {root->gameObject(), a, b, deep}) EXPECT_EQ(go->layer(), 9) << go->name();
  // GetChilds stops at the first level, so Deep is absent, and the order is that of creation.
  EXPECT_EQ(TransformExtend::GetChilds(root), (std::vector<Transform*>{a->transform(), b->transform()}));
}

TEST_F(TransformExtendTest, DOLocalScaleKeepsDepthAndRunsOnDone) {
  auto* rect = GameObject::CreateWith<engine::ui::RectTransform>("Panel")->transform();
  auto* panel = static_cast<engine::ui::RectTransform*>(rect);
  // The depth of 3 differs from the target of 2, so a tween that also wrote z would be noticed.
  TransformExtend::SetLocalScale(panel, Vector3(1, 1, 3));
  int done = 0;
  // The callback holds a reference to the local done, so the tween has to finish while this test
  // is still running; the stepping below sees to that.
  ASSERT_NE(TransformExtend::DOLocalScale(panel, 2.0f, 0.25f, [&] { ++done; }, engine::Ease::Linear), nullptr);
  // A null target is accepted and starts nothing that disturbs the tween already running.
  TransformExtend::DOLocalScaleX(nullptr, 2.0f, 0.25f);
  Step(20);
  EXPECT_EQ(panel->localScale(), Vector3(2, 2, 3));
  EXPECT_EQ(done, 1);
  // Only y is animated here: x keeps the 2 left by the first tween and z keeps its 3.
  TransformExtend::DOLocalScaleY(panel, 0.5f, 0.25f);
  Step(20);
  EXPECT_EQ(panel->localScale(), Vector3(2, 0.5f, 3));
}

TEST_F(SmallComponentsTest, ShapeTransformPlacesTheIndicesBothListsHave) {
  auto* shape = GameObject::Create("Shape")->AddComponent<ShapeTransform>();
  Transform* anchorA = GameObject::Create("A", shape->transform())->transform();
  Transform* anchorB = GameObject::Create("B", shape->transform())->transform();
  anchorA->set_localPosition(Vector3(1, 0, 0));
  anchorB->set_localPosition(Vector3(2, 0, 0));
  shape->posList = {anchorA, anchorB};

  // Two anchors meet three children, and the middle child is null. Index 0 is placed, index 1 is
  // skipped for want of a child, and index 2 for want of an anchor.
  Transform* first = GameObject::Create("First")->transform();
  Transform* third = GameObject::Create("Third")->transform();
  EXPECT_EQ(shape->SetChildPos({first, nullptr, third}), shape);
  EXPECT_EQ(shape->totalPos(), 2);
  EXPECT_EQ(first->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(third->localPosition(), Vector3::zero()) << "no anchor at index 2";
}

TEST_F(SmallComponentsTest, DestroyOnAwakeRemovesItsObjectAtOnce) {
  GameObject* go = GameObject::Create("Placeholder");
  // Taken before the component is added, because the object is gone when AddComponent returns and
  // the raw pointer must not be used after that. No Step follows, so a deferred destroy would fail
  // the check.
  const engine::Ref<GameObject> handle = go;
  go->AddComponent<DestroyOnAwake>();
  EXPECT_FALSE(handle);
}

class DestroyGameObjectByNameTest : public FrameworkTest {
 protected:
  // Wiring happens in the constructor body, when the base fixture has been built and notices
  // exists for the handler to append to. Seconds are cut to a whole number so that the text is
  // predictable, as in "(3 s)".
  DestroyGameObjectByNameTest() {
    FakeNoticeToast::Wire([this](const std::string& message, float seconds) {
      notices.push_back(message + " (" + std::to_string(static_cast<int>(seconds)) + " s)");
    });
  }
  // A tester button under a label, wired the way designers leave it.
  DestroyGameObjectByName* CreateTester(const std::string& name) {
    GameObject* go = GameObject::Create("Tester");
    // Built inactive so that the name is set and the references are filled before activation wakes
    // the component.
    go->SetActive(false);
    go->AddComponent<engine::ui::Button>();
    GameObject::Create("Label", go->transform())->AddComponent<engine::ui::Text>();
    auto* tester = go->AddComponent<DestroyGameObjectByName>();
    tester->gameObjectName = name;
    // Has to follow the creation of the button and the label: the tests read tester->button and
    // tester->label, and nothing else here assigns them.
    tester->FillIn();
    go->SetActive(true);
    return tester;
  }
  std::vector<std::string> notices;
};

TEST_F(DestroyGameObjectByNameTest, ClickDestroysEveryMatchAtOnceAndTellsTheCount) {
  auto* tester = CreateTester("Traffic");
  EXPECT_EQ(tester->label->text(), "Traffic");
  const engine::Ref<GameObject> a = GameObject::Create("TrafficCar_01");
  // Refs rather than raw pointers, because the click destroys these objects and the test still has
  // to ask whether they exist.
  const engine::Ref<GameObject> b = GameObject::Create("TrafficCar_02", a->transform());  // goes with its parent
  const engine::Ref<GameObject> keep = GameObject::Create("Police");
  const int seen = 5;  // the tester, its label, the two traffic cars and the police car

  ASSERT_TRUE(tester->button->Press());
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(keep);
  // Both cars match, yet the count is 1: destroying the first takes its child along before that
  // child is counted. The second number is the count of objects looked at, matching or not.
  EXPECT_EQ(notices, std::vector<std::string>{"Destroy 1/" + std::to_string(seen) + " with Traffic (3 s)"});
}

TEST_F(DestroyGameObjectByNameTest, EmptyNameDestroysNothing) {
  auto* tester = CreateTester("");
  const engine::Ref<GameObject> other = GameObject::Create("Anything");
  tester->button->Press();
  EXPECT_TRUE(other);
  EXPECT_TRUE(tester->gameObject()->activeSelf());
  EXPECT_TRUE(notices.empty());
  // The refused click leaves a single warning in the log and no notice.
  EXPECT_EQ(log->messages(engine::LogType::Warning).size(), 1u);
}

struct CountDownCase {
  const char* name;
  std::int64_t aheadTicks;
  std::string expected;
  friend void PrintTo(const CountDownCase& c, std::ostream* os) { *os << c.name; }
};

// Combines the fixture with WithParamInterface, because TestWithParam would bring in a second
// testing::Test base.
class ToCountDownCases : public FrameworkTest, public ::testing::WithParamInterface<CountDownCase> {};

TEST_P(ToCountDownCases, ShowsTheTimeLeft) {
  // The expected texts are exact, so ToCountDown has to see this same moment. Any time passing in
  // between would turn the 59-second case into 00:58.
  const std::int64_t now = Clock::NowTicks();
  EXPECT_EQ(DateTimeConverter::ToCountDown(now + GetParam().aheadTicks), GetParam().expected);
}

constexpr std::int64_t kSecond = Clock::TicksPerSecond;

// Hours appear only from one hour up: 75 minutes are 4500 s, shown as 01:15:00, while 59 s show as
// 00:59. Fractions are cut, not rounded, so 3599.5 s stay at 59:59. Whole days are dropped, which
// leaves 01:00:00 of 25 hours. Zero or negative time gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    DateTimeConverter, ToCountDownCases,
    ::testing::Values(CountDownCase{"SeventyFiveMinutes", 75 * 60 * kSecond, "01:15:00"},
                      CountDownCase{"FiftyNineSeconds", 59 * kSecond, "00:59"},
                      CountDownCase{"JustUnderAnHour", 3599 * kSecond + kSecond / 2, "59:59"},
                      CountDownCase{"HoursBeyondADayNotShown", 25 * 3600 * kSecond, "01:00:00"},
                      CountDownCase{"NothingLeft", 0, ""},
                      CountDownCase{"Past", -5 * kSecond, ""}),
    [](const auto& row) { return std::string(row.param.name); });

struct DateCase {
  const char* name;
  std::string text;
  std::int64_t expected;
  friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }
};

class ToDateTimeCases : public ::testing::TestWithParam<DateCase> {};

TEST_P(ToDateTimeCases, ReadsTheDateOrFallsBack) {
  EXPECT_EQ(DateTimeConverter::ToDateTime(GetParam().text), GetParam().expected);
}

// Blanks around the text are ignored, .25 adds a quarter of a second, and the slashed form with
// the year last puts the month first. Text that is not wholly a valid date gives 1 January 1999,
// never a partial result: 2023 has no 29 February, hour 24 is out of range, and "later" after a
// good time spoils the whole text. GoogleTest builds these rows before it runs the tests, so
// FromDate is called without a fixture.
INSTANTIATE_TEST_SUITE_P(
    DateTimeConverter, ToDateTimeCases,
    ::testing::Values(DateCase{"IsoDate", "2024-02-29", Clock::FromDate(2024, 2, 29)},
                      DateCase{"IsoDateAndTime", " 2021-03-15T08:30:05.25Z ",
                               Clock::FromDate(2021, 3, 15, 8, 30, 5) + kSecond / 4},
                      DateCase{"InvariantShortDate", "03/15/2021 23:59:00", Clock::FromDate(2021, 3, 15, 23, 59, 0)},
                      DateCase{"SlashedIso", "2021/03/15 07:05", Clock::FromDate(2021, 3, 15, 7, 5, 0)},
                      DateCase{"NoLeapDay", "2023-02-29", Clock::FromDate(1999, 1, 1)},
                      DateCase{"BadHour", "2023-01-01 24:00", Clock::FromDate(1999, 1, 1)},
                      DateCase{"TrailingText", "2023-01-01 10:00 later", Clock::FromDate(1999, 1, 1)},
                      DateCase{"Garbage", "soon", Clock::FromDate(1999, 1, 1)},
                      DateCase{"Empty", "", Clock::FromDate(1999, 1, 1)}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tarmac::test
