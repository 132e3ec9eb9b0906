#pragma once
// The default game's opponent identities: a flag picture per country of the nickname list (the
// JSON file "nickname" of this folder) at "Flags/<code>", neutral flags at "Flags/Default/<n>", the
// template "FakePlayerDataManager" carrying them, and the data hub's flag lookup wired to it.
// Call once per runtime.
class FakePlayerContent {
 public:
  static constexpr const char* kFlagFolder = "Flags";

  static void Register();
};
