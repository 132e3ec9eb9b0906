// One JSON value read as a field: the value when it fits the type, else what was expected.
#include "engine/resources/JsonField.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

TEST(JsonField, WholeNumbersMustFitTheirType) {
  EXPECT_EQ(ReadJsonField<std::int32_t>(json(2147483647)).value, 2147483647);
  EXPECT_EQ(ReadJsonField<std::int32_t>(json(2147483648LL)).expected, "a 32-bit whole number");
  EXPECT_EQ(ReadJsonField<std::int32_t>(json(1.5)).expected, "a 32-bit whole number");
  EXPECT_EQ(ReadJsonField<std::int64_t>(json(-9223372036854775807LL - 1)).value, -9223372036854775807LL - 1);
  // Past the signed range the parser keeps the number unsigned; it must not wrap to a negative value.
  EXPECT_FALSE(ReadJsonField<std::int64_t>(json::parse("9223372036854775808")));
  EXPECT_EQ(ReadJsonField<std::int64_t>(json("12")).expected, "a 64-bit whole number");
}

TEST(JsonField, RealsMustFitAFloat) {
  EXPECT_EQ(ReadJsonField<float>(json(3)).value, 3.0f);
  EXPECT_EQ(ReadJsonField<float>(json(0.25)).value, 0.25f);
  EXPECT_EQ(ReadJsonField<float>(json(1e39)).expected, "a number");
  EXPECT_EQ(ReadJsonField<float>(json(true)).expected, "a number");
}

TEST(JsonField, FlagsAndTextsTakeOnlyTheirOwnKind) {
  EXPECT_EQ(ReadJsonField<bool>(json(false)).value, false);
  EXPECT_EQ(ReadJsonField<bool>(json(0)).expected, "true or false");
  EXPECT_EQ(ReadJsonField<std::string>(json("Soft")).value, "Soft");
  EXPECT_EQ(ReadJsonField<std::string>(json(nullptr)).expected, "a text");
}

}  // namespace
}  // namespace engine
