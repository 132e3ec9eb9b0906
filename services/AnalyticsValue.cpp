/*
 * Holds the parts of a value kept out of line: reading C text, where null stays absent, and
 * turning a kept value back into display text.
 */
#include "services/AnalyticsValue.hpp"

#include "engine/text/NumberFormat.hpp"

AnalyticsValue::AnalyticsValue(const char* text) {
  if (!text) return;
  kind_ = Kind::Text;
  text_ = text;
}

AnalyticsValue AnalyticsValue::Display(std::string text) {
  AnalyticsValue v;
  v.kind_ = Kind::Other;
  v.text_ = std::move(text);
  return v;
}

std::string AnalyticsValue::DisplayText() const {
  switch (kind_) {
    case Kind::Absent: return {};
    case Kind::Text:
    case Kind::Other: return text_;
    case Kind::Int32:
    case Kind::Int64: return engine::text::ToString(integer_);
    // Narrowed back to float first, so 0.1f is formatted as a float and not as its widened double
    // 0.10000000149011612.
    case Kind::Float: return engine::text::ToString(static_cast<float>(number_));
    case Kind::Double: return engine::text::ToString(number_);
  }
  return {};
}
