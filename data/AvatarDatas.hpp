#pragma once
// The driver's hats, outfits and characters: designer assets of the same kind as the other
// catalogues. The data hub holds no copy of them and no run-time flow reads them.
#include <string_view>

#include "data/ItemData.hpp"
#include "data/ItemDatas.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Prefab.hpp"

// A wearable item: its card picture and tint, and the object template worn.
class WearableData : public ItemData {
 public:
  engine::Ref<engine::Sprite> thumbnail;
  engine::Color thumbnailColor = engine::Color::white();
  engine::Ref<engine::Prefab> prefab;
};

class HatData : public WearableData {
 public:
  static constexpr std::string_view kTypeName = "HatData";
};

class OutfitData : public WearableData {
 public:
  static constexpr std::string_view kTypeName = "OutfitData";
  OutfitData Clone() const { return *this; }
};

class CharacterData : public ItemData {
 public:
  static constexpr std::string_view kTypeName = "CharacterData";
};

class HatDatas : public ItemDatas<HatData> {
 public:
  HatDatas Clone() const { return *this; }
};

class OutfitDatas : public ItemDatas<OutfitData> {
 public:
  OutfitDatas Clone() const { return *this; }
};

class CharacterDatas : public ItemDatas<CharacterData> {
 public:
  CharacterDatas Clone() const { return *this; }
};
