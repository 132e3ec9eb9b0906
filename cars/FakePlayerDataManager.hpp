#pragma once
// The source of display identities for race opponents (and the flag of the player's own): names
// from the "nickname" text resource topped up with generated "Player <n>" names, and flag pictures
// named by country code. One instance, kept across scene loads and created from the resource
// template "FakePlayerDataManager" (which carries the flags) the first time it is needed.
//
// The nickname list is built once per runtime. Every draw empties and refills one shared list and
// returns it, so a caller that keeps the result sees it change at the next draw. Random choices
// come from the source's own stream.
//
// DOGetPlayerLocation looks up the device's country from its public address through two web
// services (FakePlayerLocation.cpp). The device's address leaves it only with the player's consent
// to share personal data, only over HTTPS (plain HTTP only with `allowPlainHttp`, which tests set
// for their local server), and it is never logged.
#include <functional>
#include <string>
#include <vector>

#include "data/FakePlayerBase.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "framework/FakePlayerData.hpp"

class FakePlayerDataManager : public engine::MonoBehaviour {
 public:
  using FlagList = std::vector<engine::Ref<engine::Sprite>>;

  static constexpr const char* kTemplatePath = "FakePlayerDataManager";
  static constexpr const char* kNicknamePath = "nickname";
  static constexpr int kGeneratedNames = 19;

  // ---- designer data, set in the template ----
  FlagList flags;         // each named by its country code
  FlagList flagDefaults;  // for identities without a known country
  // The lookup services: the echo of the caller's public address, and the geolocation service
  // whose "json/<address>" path answers with the address's location.
  std::string ipEchoUrl = "https://ip.example.com/";
  std::string geoLocationUrl = "https://geo.example.com/";
  bool allowPlainHttp = false;  // for a local test server only

  static FakePlayerDataManager* instance();
  // The live source, created from its template when there is none (a bare source without flags
  // when the template is missing).
  static FakePlayerDataManager& Ensure();

  // The nickname list: the resource's entries, then the generated names; built on first use.
  static const std::vector<FakePlayerData>& NameDatas();
  static const FlagList& Flags();
  // The flag named exactly `code`, else a random default flag, else none.
  static engine::Sprite* GetFlagCountry(const std::string& code);
  // Up to `take` identities in random order, each with its flag; an index without a nickname (or
  // without a flag, for an entry with no country code) is logged and skipped. The returned list is
  // the shared one.
  static std::vector<FakePlayerBase>& GetFakePlayerList(int take);
  // The country lookup, run as a routine by the caller; `onDone` always gets the record, empty but
  // for what was found.
  static engine::Routine DOGetPlayerLocation(std::function<void(const FakePlayerData&)> onDone, int timeOut);

  void Awake() override;
  void OnDestroy() override;
};
