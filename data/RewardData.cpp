/*
 * Derives the id by lowercasing the name, then replacing blanks one for one, so two in a row give
 * two underscores.
 */
#include "data/RewardData.hpp"

#include "engine/text/TextCase.hpp"

std::string RewardData::id() const {
  std::string out = engine::text::ToLowerInvariant(name);
  for (char& c : out)
    if (c == ' ' || (c >= '\t' && c <= '\r')) c = '_';
  return out;
}
