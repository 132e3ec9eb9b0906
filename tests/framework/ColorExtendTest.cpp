// Colour helpers: the hexadecimal text and tags, alphas, and the colours of sprites, widgets,
// materials and renderers, tweened or set.
#include <limits>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "framework/ColorExtend.hpp"
#include "framework/MaterialPropertyBlockExtend.hpp"
#include "tests/framework/FrameworkFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Color;
using engine::GameObject;

class ColorExtendTest : public FrameworkTest {};

struct ColorCase {
  const char* name;
  Color color;
  // Given in bytes and used in place of the colour's own alpha.
  int alpha;
  std::string hex;
  friend void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }
};

class ConverterColorCases : public FrameworkTest, public ::testing::WithParamInterface<ColorCase> {};

// The text tag takes its first six digits from the same conversion but always ends in FF: neither
// the row's alpha nor that of the colour reaches it.
TEST_P(ConverterColorCases, WritesRRGGBBAA) {
  const ColorCase& c = GetParam();
  EXPECT_EQ(ColorExtend::ConverterColor(c.color, c.alpha), c.hex);
  EXPECT_EQ(ColorExtend::ConvertStringColor("x", c.color), "<color=#" + c.hex.substr(0, 6) + "FF>x</color>");
}

// No clamp or rounding gives a usable byte for this value, so it drives the converter into its
// fallback colour.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Channels are scaled by 255 and rounded: 0.5 gives 127.5, which becomes 128 or 80 in hexadecimal,
// and 0.2 gives 51 or 33. Values out of range are clamped first, so 2 becomes FF, -1 becomes 00
// and an alpha of 300 becomes FF.
INSTANTIATE_TEST_SUITE_P(
    ColorExtend, ConverterColorCases,
    ::testing::Values(ColorCase{"Opaque", Color(1, 0.5f, 0, 1), 255, "FF8000FF"},
                      ColorCase{"AlphaFromTheArgument", Color(0, 0, 0, 1), 128, "00000080"},
                      ColorCase{"ChannelsClamped", Color(2, -1, 0.2f, 1), 300, "FF0033FF"},
                      ColorCase{"LowerHexDigitsInUpperCase", Color(0.6f, 0.8f, 0.2f, 1), 171, "99CC33AB"},
                      ColorCase{"NotANumberFallsBack", Color(kNaN, 0, 0, 1), 255, "BE0A00FF"}),
    [](const auto& row) { return std::string(row.param.name); });

// One bad channel replaces the whole colour, not just that channel, and leaves exactly one error
// in the log.
TEST_F(ColorExtendTest, ConverterColorFallbackLogsAndKeepsTheTagWellFormed) {
  EXPECT_EQ(ColorExtend::ConvertStringColor("Cash", Color(0, kNaN, 0, 1)), "<color=#BE0A00FF>Cash</color>");
  ASSERT_EQ(log->messages(engine::LogType::Error).size(), 1u);
  // rfind with position 0 can match only at the start, so this checks the prefix of the message.
  EXPECT_EQ(log->messages(engine::LogType::Error)[0].rfind("RGBConverter: ", 0), 0u);
}

// The type of the argument picks the scale: an int is a byte, so 128 gives 128/255 or about 0.502,
// while a float is the alpha itself. A negative value of either type means fully opaque.
TEST(ColorExtend, SetAlphaFromBytesOrUnits) {
  const Color c(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, 128).a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, -1).a, 1.0f);
  EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, 0.25f).a, 0.25f);
  EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, -0.5f).a, 1.0f);
  EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, 0).r, 0.1f);
}


TEST_F(ColorExtendTest, ObjectFormsReadAndSetTheColour) {
  auto* sprite = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
  auto* image = GameObject::Create("Image")->AddComponent<engine::ui::Image>();
  engine::Material material("Paint");
  const Color teal(0, 0.5f, 0.5f, 1);

  // The setters return the colour they applied, and the alpha form keeps the other channels, which
  // is why teal survives the next call.
  EXPECT_EQ(ColorExtend::SetColor(sprite, teal), teal);
  EXPECT_EQ(ColorExtend::SetAlpha(sprite, 0.25f), Color(0, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(sprite->color, Color(0, 0.5f, 0.5f, 0.25f));
  ColorExtend::SetColor(image, teal);
  ColorExtend::SetAlpha(image, 0.5f);
  EXPECT_EQ(ColorExtend::GetColor(image), Color(0, 0.5f, 0.5f, 0.5f));
  ColorExtend::SetColor(&material, teal);
  EXPECT_EQ(ColorExtend::GetColor(&material), teal);

  // The casts choose the overload, as a bare nullptr would fit several pointer types. Reading from
  // null gives the clear colour, and setting on null just returns the colour passed in.
  EXPECT_EQ(ColorExtend::GetColor(static_cast<const engine::SpriteRenderer*>(nullptr)), Color::clear());
  EXPECT_EQ(ColorExtend::SetColor(static_cast<engine::Material*>(nullptr), teal), teal);
}

TEST_F(ColorExtendTest, MeshRendererAlphaAndGradientTouchOnlyItsOwnMaterial) {
  engine::Material shared("Body");
  shared.set_color(Color::white());
  auto* a = GameObject::Create("A")->AddComponent<engine::MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<engine::MeshRenderer>();
  a->set_sharedMaterial(&shared);
  b->set_sharedMaterial(&shared);

  // Setting a colour goes through to the shared material, so renderer a turns red as well. The
  // steps below rely on this red.
  ColorExtend::SetColor(b, Color::red());
  EXPECT_EQ(shared.color(), Color::red()) << "the shared material changes for everyone";

  ColorExtend::SetAlpha(a, 0.5f);
  EXPECT_FLOAT_EQ(a->sharedMaterial()->color().a, 0.5f);
  // Changing the alpha has given this renderer a material of its own, so the shared one keeps its
  // alpha of 1.
  EXPECT_NE(a->sharedMaterial(), &shared);
  EXPECT_FLOAT_EQ(shared.color().a, 1.0f);

  const engine::Gradient gradient({{Color::black(), 0.0f}, {Color::white(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
  // The start of the gradient is applied at once, before any step, and to a material of b's own;
  // the shared one stays red.
  EXPECT_EQ(ColorExtend::DOColor(b, gradient, 1.0f, 0.0f, 1.0f), Color::black());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::black());
  EXPECT_EQ(shared.color(), Color::red());
  // Enough steps to take the tween past its end, where the last gradient key must be reached
  // exactly.
  Step(70);
  EXPECT_EQ(b->sharedMaterial()->color(), Color::white());
}

TEST_F(ColorExtendTest, ColorBlockTweensThePropertyAndEndsOnTheTarget) {
  engine::Material shared("Body");
  auto* renderer = GameObject::Create("Car")->AddComponent<engine::MeshRenderer>();
  renderer->set_sharedMaterial(&shared);
  ASSERT_NE(MaterialPropertyBlockExtend::DOColorBlock(renderer, "_FlashColor", Color::black(), Color::white(), 0.5f),
            nullptr);
  Step();
  // EffectiveColor shows what this renderer draws with, including its property block. After one
  // step the value must lie strictly between the two ends.
  const Color mid = renderer->EffectiveColor("_FlashColor");
  EXPECT_GT(mid.r, 0.0f);
  EXPECT_LT(mid.r, 1.0f);
  Step(40);
  EXPECT_EQ(renderer->EffectiveColor("_FlashColor"), Color::white());
  EXPECT_EQ(shared.GetColor("_FlashColor"), Color::clear()) << "the material is left as it was";
  // Without a renderer there is nothing to tween, and the caller gets null instead of a tween.
  EXPECT_EQ(MaterialPropertyBlockExtend::DOColorBlock(nullptr, "_Color", Color::black(), Color::white(), 1.0f), nullptr);
}

}  // namespace
}  // namespace tarmac::test
