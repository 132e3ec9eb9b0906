// The wallet: every path of a credit or debit with its reason and analytics event, the caps, the
// refusal of a debit the balance cannot cover, the missing profile, saturation, and the component's
// display (coins in flight, counts at once, refreshes, per-play counters, shop buttons).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/WalletService.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "framework/GameStateManager.hpp"
#include "tests/data/ProfileFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::ui::TextLabel;
// The highest value a balance or counter can hold. The saturation tests start a few units below
// it, so that a small credit crosses it.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The balances live in the profile and the currency calls are static, so a test can credit and
// debit without a component. Only the tests that look at labels, coins, buttons or the wallet's
// own name call CreateWallet().
class WalletTest : public ProfileTest {
 protected:
  // The balances expected in the path table are worked out from these two: a soft credit of 250
  // must end at 500 + 250 = 750, with hard still at 6000. A change here means recomputing the
  // table.
  static constexpr std::int32_t kSoftStart = 500;
  static constexpr std::int32_t kHardStart = 6000;
  // Comes back as the "level" parameter of each currency event, which shows that the level is
  // taken from the profile's win count.
  static constexpr std::int32_t kWins = 7;

  // The base fixture goes first, so that these values are laid over whatever it prepares.
  void SetUp() override {
    ProfileTest::SetUp();
    profile.set_totalSoftCurrency(kSoftStart);
    profile.set_totalHardCurrency(kHardStart);
    profile.totalWin = kWins;
  }

  // Returns a copy of the events from index `from` onwards. A test takes Events().size() just
  // before the call it examines, so events from its set-up do not count; `from` must not exceed
  // the present size.
  std::vector<sdk::AnalyticsService::Event> EventsSince(std::size_t from) const {
    return {Events().begin() + static_cast<std::ptrdiff_t>(from), Events().end()};
  }

  // A wallet with both labels, both buttons and the default coin targets; the soft coins fly.
  CurrencyManager* CreateWallet() {
    GameObject* go = GameObject::Create("CurrencyManager");
    // The object stays inactive until its references are assigned, so the wallet starts up with
    // its labels, buttons and coins in place.
    go->SetActive(false);
    wallet = go->AddComponent<CurrencyManager>();
    softLabel = Label("SoftLabel");
    hardLabel = Label("HardLabel");
    wallet->softLabel = softLabel;
    wallet->hardLabel = hardLabel;
    wallet->softButton = GameObject::Create("SoftButton")->AddComponent<engine::ui::Button>();
    wallet->hardButton = GameObject::Create("HardButton")->AddComponent<engine::ui::Button>();

    // An effect that emits nothing by itself; tests raise the first coin's arrival.
    GameObject* fx = GameObject::Create("SoftCoins");
    fx->SetActive(false);
    softSystem = fx->AddComponent<engine::ParticleSystem>();
    softSystem->main().startSpeed = 0.0f;
    softSystem->main().maxParticles = 16;
    // This has to be off before the effect's object is activated. Otherwise isPlaying() could be
    // true without any flight, and the tests use it to tell a flown change from one counted at
    // once.
    softSystem->main().playOnAwake = false;
    softSystem->emission().rateOverTime = 0.0f;
    softCoins = fx->AddComponent<ParticleLockAt>();
    fx->SetActive(true);
    // The hard side gets no particles. A hard credit therefore has nothing to wait for, even when
    // effects are requested.
    wallet->softParticle = softCoins;
    softTarget = GameObject::Create("SoftFXPos")->transform();
    softTarget->set_position({100, 50, 0});
    wallet->softFXPos = softTarget;

    go->SetActive(true);
    Step(40);  // Start, and the first refresh has counted up
    // Drops the texts of the first count-up, so that front() is the first text shown after the
    // test's own change.
    softTexts.clear();
    return wallet;
  }

  TextLabel* Label(const std::string& name) {
    auto* label = GameObject::Create(name)->AddComponent<TextLabel>();
    // Each layout change of the soft label adds its current text to softTexts. The comparison is
    // made when the handler runs: softLabel is still null while the label is being built, and the
    // hard label never matches.
    label->onLayoutDirty.Add(this, [this, label] {
      if (label == softLabel) softTexts.push_back(label->text());
    });
    return label;
  }

  // These pointers do not own anything and stay null until CreateWallet(). Once a test has
  // destroyed the wallet's object, `wallet` must not be used again.
  CurrencyManager* wallet = nullptr;
  TextLabel* softLabel = nullptr;
  TextLabel* hardLabel = nullptr;
  engine::ParticleSystem* softSystem = nullptr;
  ParticleLockAt* softCoins = nullptr;
  engine::Transform* softTarget = nullptr;
  std::vector<std::string> softTexts;
};

// ---- every path, without a wallet component on screen ----

enum class Via { AddSoft, AddHard, Add };

// One call and its full outcome. In rows with a refused call the event is null and the last three
// texts are empty; the test returns before it would read them.
struct PathCase {
  const char* name;
  Via via;
  CurrencyType currency;  // for Via::Add
  // The sign picks the direction: above zero is a credit, below zero a debit. Zero is applied and
  // reported as a spend.
  std::int32_t value;
  const char* reason;
  bool applied;
  std::int32_t soft;  // balances afterwards
  std::int32_t hard;
  const char* event;  // none when nothing is reported
  const char* currencyName;
  const char* currencyType;
  // The id is the reason in lower case with spaces turned into underscores. "Button Watch Ad"
  // gives "button_watch_ad", while "ButtonWatchAd" gives "buttonwatchad", as no underscore is put
  // between joined words.
  const char* item;  // the reason as an analytics id
};

// The limits are tested from both sides where it matters. AddSoft takes 1,000,000 and refuses
// 1,000,001; AddHard refuses a credit of 1001 but lets a debit of 5000 through; Add takes
// 5,000,000. A debit of exactly the balance is accepted and leaves 0, one unit more is refused.
// Currencies other than Hard all land on the soft balance.
const PathCase kPathCases[] = {
    {"MiniMissionCredit", Via::AddSoft, {}, 250, "mini_mission", true, 750, 6000, "virtual_currency_earn", "cash",
     "soft", "mini_mission"},
    {"CollectedInTheWorld", Via::AddSoft, {}, 40, "collect_soft_currentcy", true, 540, 6000,
     "virtual_currency_earn", "cash", "soft", "collect_soft_currentcy"},
    {"ForcedAdReward", Via::AddSoft, {}, 500, "on_deciline_mission_force_ad", true, 1000, 6000,
     "virtual_currency_earn", "cash", "soft", "on_deciline_mission_force_ad"},
    {"PurchaseDebit", Via::AddSoft, {}, -300, "buy_wheel_02", true, 200, 6000, "virtual_currency_spend", "cash",
     "soft", "buy_wheel_02"},
    {"DebitOfTheWholeBalance", Via::AddSoft, {}, -500, "on_repair", true, 0, 6000, "virtual_currency_spend", "cash",
     "soft", "on_repair"},
    {"ZeroIsReportedAsASpend", Via::AddSoft, {}, 0, "on_next", true, 500, 6000, "virtual_currency_spend", "cash",
     "soft", "on_next"},
    {"SoftAtTheCap", Via::AddSoft, {}, 1'000'000, "com.tarmac.cash_pack", true, 1'000'500, 6000,
     "virtual_currency_earn", "cash", "soft", "com.tarmac.cash_pack"},
    {"SoftAboveTheCap", Via::AddSoft, {}, 1'000'001, "com.tarmac.cash_pack", false, 500, 6000, nullptr, "", "", ""},
    {"HardProductCredit", Via::AddHard, {}, 20, "com.tarmac.tokens", true, 500, 6020, "virtual_currency_earn",
     "token", "hard", "com.tarmac.tokens"},
    {"HardUpgradeDebit", Via::AddHard, {}, -30, "upgrade_car_01", true, 500, 5970, "virtual_currency_spend", "token",
     "hard", "upgrade_car_01"},
    {"HardCapConcernsCreditsOnly", Via::AddHard, {}, -5000, "buy_new_car_05", true, 500, 1000,
     "virtual_currency_spend", "token", "hard", "buy_new_car_05"},
    {"HardAboveTheCap", Via::AddHard, {}, 1001, "com.tarmac.tokens", false, 500, 6000, nullptr, "", "", ""},
    {"VipCreditsSoft", Via::Add, CurrencyType::VIP, 75, "on_ui_reward", true, 575, 6000, "virtual_currency_earn",
     "cash", "soft", "on_ui_reward"},
    {"LevelCreditsSoft", Via::Add, CurrencyType::Level, 10, "on_restart", true, 510, 6000, "virtual_currency_earn",
     "cash", "soft", "on_restart"},
    {"AdCreditsSoft", Via::Add, CurrencyType::Ad, 10, "level_start_force_ad", true, 510, 6000,
     "virtual_currency_earn", "cash", "soft", "level_start_force_ad"},
    {"OtherDebitsSoft", Via::Add, CurrencyType::Other, -10, "on_ftue", true, 490, 6000, "virtual_currency_spend",
     "cash", "soft", "on_ftue"},
    {"AddHasNoCap", Via::Add, CurrencyType::Soft, 5'000'000, "ButtonWatchAd", true, 5'000'500, 6000,
     "virtual_currency_earn", "cash", "soft", "buttonwatchad"},
    {"HardThroughAdd", Via::Add, CurrencyType::Hard, 7, "Button Watch Ad", true, 500, 6007, "virtual_currency_earn",
     "token", "hard", "button_watch_ad"},
    {"SoftDebitBeyondTheBalance", Via::AddSoft, {}, -501, "buy_new_car_05", false, 500, 6000, nullptr, "", "", ""},
    {"HardDebitBeyondTheBalance", Via::AddHard, {}, -6001, "upgrade_car_01", false, 500, 6000, nullptr, "", "", ""},
};

class WalletPaths : public WalletTest, public ::testing::WithParamInterface<PathCase> {};

// Runs one row against a fresh profile and checks the return value, both balances and the event.
// Both balances are compared each time, so a change that leaks into the other currency is noticed.
TEST_P(WalletPaths, BalanceAndAnalyticsEvent) {
  const PathCase& row = GetParam();
  const std::size_t from = Events().size();
  bool applied = false;
  switch (row.via) {
    case Via::AddSoft: applied = CurrencyManager::AddSoft(row.value, row.reason, nullptr, nullptr, true); break;
    case Via::AddHard: applied = CurrencyManager::AddHard(row.value, row.reason, nullptr, nullptr, true); break;
    case Via::Add: applied = CurrencyManager::Add(row.value, row.reason, row.currency, nullptr, nullptr, true); break;
  }
  EXPECT_EQ(applied, row.applied);
  EXPECT_EQ(CurrencyManager::TotalSoft(), row.soft);
  EXPECT_EQ(CurrencyManager::TotalHard(), row.hard);

  const auto events = EventsSince(from);
  // A refused change must leave no event at all, not even one with a zero value.
  if (!row.event) {
    EXPECT_TRUE(events.empty());
    return;
  }
  // Asserted rather than expected, because the lines below index into the vector.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, row.event);
  ASSERT_TRUE(events[0].parameters);
  // The vectors are compared element by element, so the order of the parameters is part of the
  // check. The value keeps its sign: a purchase of 300 is sent as -300 under the spend event.
  EXPECT_EQ(*events[0].parameters, (std::vector<sdk::Parameter>{{"value", std::int64_t{row.value}},
                                                                 {"virtual_currency_name", row.currencyName},
                                                                 {"currency_type", row.currencyType},
                                                                 {"item_name", row.item},
                                                                 {"level", std::int64_t{kWins}}}));
}

// The row's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(CurrencyManager, WalletPaths, ::testing::ValuesIn(kPathCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- refusals and limits ----

TEST_F(WalletTest, DebitBeyondBalanceFailsAndRecordsNothing) {
  profile.set_totalSoftCurrency(30);
  // The totals are read after the setter above has run, so whatever it does to them is part of the
  // baseline. The handler is added after it for the same reason: `changes` can then only hold what
  // the debit causes.
  const std::int32_t earn = profile.totalSoftEarn(), spend = profile.totalSoftSpend();
  const std::size_t sent = Sent().size();
  std::vector<int> changes;
  UserDataBase::OnSoftCurrencyChanged().Add(&changes, [&](std::int32_t c, std::int32_t) { changes.push_back(c); });

  EXPECT_FALSE(CurrencyManager::AddSoft(-50, "buy_paint_03", nullptr, nullptr, true));

  EXPECT_EQ(profile.totalSoftCurrency(), 30);
  EXPECT_EQ(profile.totalSoftEarn(), earn);
  EXPECT_EQ(profile.totalSoftSpend(), spend);
  EXPECT_EQ(Sent().size(), sent);
  EXPECT_TRUE(changes.empty());
  // The log line gives the amount without its sign, so -50 is written as "debit of 50".
  EXPECT_EQ(log->messages(LogType::Warning),
            std::vector<std::string>{"Wallet: debit of 50 Cash for \"buy_paint_03\" refused, balance 30"});
}

TEST_F(WalletTest, WithoutAProfileEveryChangeIsRefusedWithALogLine) {
  // There are two ways to have no profile, and both are covered: a source that returns null here,
  // and no source at all further down.
  WalletService::SetProfileSource([]() -> UserData* { return nullptr; });
  EXPECT_FALSE(CurrencyManager::AddSoft(100, "on_next", nullptr, nullptr, true));
  WalletService::SetProfileSource({});
  EXPECT_FALSE(CurrencyManager::AddHard(-2, "upgrade_car_01", nullptr, nullptr, true));
  // Setting a total without a profile is dropped without a log line, which is why only the credit
  // and the debit appear in the warnings below.
  CurrencyManager::SetTotalSoft(900);

  EXPECT_EQ(CurrencyManager::TotalSoft(), 0);
  EXPECT_EQ(CurrencyManager::TotalHard(), 0);
  EXPECT_EQ(profile.totalSoftCurrency(), kSoftStart);
  EXPECT_EQ(log->messages(LogType::Warning),
            (std::vector<std::string>{"Wallet: no profile loaded, credit of 100 Cash for \"on_next\" refused",
                                      "Wallet: no profile loaded, debit of 2 Token for \"upgrade_car_01\" refused"}));
}

TEST_F(WalletTest, CreditStopsAtTheLimitAndReportsWhatWasCredited) {
  // Only 5 units fit under the limit, so of the 10 credited 5 are lost. The call still succeeds,
  // and the event must carry 5, not 10.
  profile.set_totalSoftCurrency(kMax - 5);
  const std::size_t from = Events().size();
  EXPECT_TRUE(CurrencyManager::Add(10, "com.tarmac.cash_pack", CurrencyType::Soft, nullptr, nullptr, false));
  EXPECT_EQ(CurrencyManager::TotalSoft(), kMax);
  const auto events = EventsSince(from);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters->front(), (sdk::Parameter{"value", std::int64_t{5}}));
}

TEST_F(WalletTest, TotalsWriteThroughTheProfileSetter) {
  std::vector<int> changes;
  UserDataBase::OnHardCurrencyChanged().Add(&changes, [&](std::int32_t c, std::int32_t) { changes.push_back(c); });
  const std::size_t from = Events().size();
  CurrencyManager::SetTotalHard(6100);
  // The second call sets the value already held and must not notify again. `changes` therefore has
  // one entry, the difference 6100 - 6000 = 100.
  CurrencyManager::SetTotalHard(6100);
  EXPECT_EQ(profile.totalHardCurrency(), 6100);
  EXPECT_EQ(changes, std::vector<int>{100});
  EXPECT_TRUE(EventsSince(from).empty());
}

TEST_F(WalletTest, NamesAndConversions) {
  EXPECT_EQ(CurrencyManager::SoftName(), "Cash");
  EXPECT_EQ(CurrencyManager::HardName(), "Token");
  // The default names are available without a component; once a wallet exists, its own softName
  // takes over.
  CreateWallet()->softName = "Coins";
  EXPECT_EQ(CurrencyManager::SoftName(), "Coins");
  // The remainder is dropped: 25 gives 2.
  EXPECT_EQ(CurrencyManager::ConvertSortToHard(25), 2);
  EXPECT_EQ(CurrencyManager::ConvertVIPToHard(3), 300);
  // At 100 for each VIP unit, kMax / 10 would come to about 21 billion. That does not fit the
  // type, so the result stops at kMax.
  EXPECT_EQ(CurrencyManager::ConvertVIPToHard(kMax / 10), kMax);
}

TEST_F(WalletTest, PerPlayCountersSaturate) {
  CurrencyManager::AddSoftEarned(kMax - 1);
  // One unit is left before the limit, so adding 5 stops there instead of wrapping to a negative
  // count. The hard counter is separate and keeps its plain 5.
  CurrencyManager::AddSoftEarned(5);
  CurrencyManager::AddHardEarned(5);
  EXPECT_EQ(CurrencyManager::SoftEarned(), kMax);
  EXPECT_EQ(CurrencyManager::HardEarned(), 5);
}

// ---- the component's display ----

TEST_F(WalletTest, LabelsShowTheBalancesAfterCreation) {
  CreateWallet();
  EXPECT_EQ(softLabel->text(), "500");
  EXPECT_EQ(hardLabel->text(), "6000");
}

TEST_F(WalletTest, CreditWithEffectsFliesAndCountsOnTheFirstArrivalOnly) {
  CreateWallet();
  EXPECT_TRUE(CurrencyManager::AddSoft(200, "on_complete_ftue", nullptr, nullptr, true));
  EXPECT_EQ(softCoins->target.get(), softTarget);
  EXPECT_TRUE(softSystem->isPlaying());
  EXPECT_EQ(CurrencyManager::SoftChanged(), 200);
  // Enough steps for a count to finish, so an unchanged text means the count has not begun.
  Step(40);
  EXPECT_EQ(softLabel->text(), "500") << "the label waits for the coins";

  softCoins->OnTarget.Invoke(0);
  // The pending amount is cleared by the arrival itself, before any step, and passes to the
  // label's count.
  EXPECT_EQ(CurrencyManager::SoftChanged(), 0);
  Step(40);
  EXPECT_EQ(softLabel->text(), "700");
  // The number of texts is compared, not the text: a count wrongly started again would also end at
  // "700" and go unnoticed.
  const std::size_t shown = softTexts.size();
  softCoins->OnTarget.Invoke(0);  // a later coin of the same burst
  Step(40);
  EXPECT_EQ(softTexts.size(), shown);
}

TEST_F(WalletTest, CoinsFlyFromTheStartToTheLabelWhichCountsWhenTheFirstArrives) {
  CreateWallet();
  // Here real coins fly: one burst of five at time zero, without looping, so the particle count
  // can fall back to 0 once they are gone.
  softSystem->main().loop = false;
  softSystem->main().duration = 0.1f;
  softCoins->StartLifetime(1.5f);
  softSystem->emission().SetBursts({engine::Burst(0.0f, 5)});
  engine::Transform* pickup = GameObject::Create("Pickup")->transform();
  pickup->set_position({-30, 10, 0});
  int arrivals = 0;
  // Added beside the wallet's own handler, to see the arrivals without raising them by hand.
  softCoins->OnTarget.Add(this, [&arrivals](int) { ++arrivals; });

  EXPECT_TRUE(CurrencyManager::AddSoft(200, "collect_soft_currentcy", pickup, nullptr, true));
  // One step is enough for the burst to be emitted and for the effect to be moved to the start
  // point.
  Step();
  EXPECT_EQ(softSystem->particleCount(), 5);
  EXPECT_FLOAT_EQ(softCoins->transform()->position().x, -30.0f) << "the coins start at the pickup";
  Step(40);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(softLabel->text(), "500") << "the label waits for the coins";
  Step(90);
  EXPECT_GE(arrivals, 1);
  EXPECT_EQ(softSystem->particleCount(), 0);
  Step(40);
  EXPECT_EQ(softLabel->text(), "700");
  EXPECT_EQ(CurrencyManager::SoftChanged(), 0);
}

TEST_F(WalletTest, SecondCreditDuringAFlightAddsToTheCount) {
  CreateWallet();
  const auto end = GameObject::Create("Dashboard")->transform();
  CurrencyManager::AddSoft(200, "on_next", nullptr, nullptr, true);
  // The second credit joins the first, 200 + 300 = 500 pending, and its end point replaces the
  // default target for the flight.
  CurrencyManager::AddSoft(300, "mini_mission", nullptr, end, true);
  EXPECT_EQ(CurrencyManager::SoftChanged(), 500);
  EXPECT_EQ(softCoins->target.get(), end);

  softCoins->OnTarget.Invoke(0);
  Step();
  ASSERT_FALSE(softTexts.empty());
  // A count that covered only the last credit would begin at 1000 - 300 = 700. Starting below that
  // shows that both credits are counted from the 500 on display.
  EXPECT_LT(std::stoi(softTexts.front()), 700) << "the count starts from what the label showed";
  Step(40);
  EXPECT_EQ(softLabel->text(), "1000");
}

TEST_F(WalletTest, DebitCountsDownAtOnceEvenWithEffects) {
  CreateWallet();
  // Effects are requested, but a debit without an end point has nowhere to fly. Nothing is left
  // pending and the label counts straight away.
  CurrencyManager::AddSoft(-100, "buy_wheel_02", nullptr, nullptr, true);
  EXPECT_FALSE(softSystem->isPlaying());
  EXPECT_EQ(CurrencyManager::SoftChanged(), 0);
  Step(40);
  EXPECT_EQ(softLabel->text(), "400");
}

TEST_F(WalletTest, DebitFlownToAnEndPointCountsOnArrival) {
  CreateWallet();
  const auto end = GameObject::Create("Showroom")->transform();
  // The end point makes the difference from the test above: with one given, a debit flies like a
  // credit and the label waits for the arrival.
  CurrencyManager::AddSoft(-100, "buy_paint_03", nullptr, end, true);
  EXPECT_TRUE(softSystem->isPlaying());
  softCoins->OnTarget.Invoke(0);
  Step(40);
  EXPECT_EQ(softLabel->text(), "400");
}

TEST_F(WalletTest, CreditWithoutEffectsOrParticlesCountsAtOnce) {
  CreateWallet();
  CurrencyManager::AddSoft(50, "on_restart", nullptr, nullptr, false);
  CurrencyManager::AddHard(5, "com.tarmac.tokens", nullptr, nullptr, true);  // no hard particles
  Step(40);
  EXPECT_EQ(softLabel->text(), "550");
  EXPECT_EQ(hardLabel->text(), "6005");
  EXPECT_FALSE(softSystem->isPlaying());
}

TEST_F(WalletTest, CreditWithoutAWalletIsKeptAndShownByTheNextOne) {
  // With no component to show it, the credit goes to the profile alone. The wallet created
  // afterwards reads the balance from there.
  EXPECT_TRUE(CurrencyManager::AddSoft(100, "com.tarmac.cash_pack", nullptr, nullptr, true));
  EXPECT_EQ(profile.totalSoftCurrency(), 600);
  CreateWallet();
  EXPECT_EQ(softLabel->text(), "600");
}

TEST_F(WalletTest, HubLoadRefreshesTheLabels) {
  CreateWallet();
  CurrencyManager::SetTotalSoft(800);
  DataManager::OnLoaded().Invoke();
  // Checked before any step: the refresh puts the label back to 0 at once and then counts up to
  // the balance.
  EXPECT_EQ(softLabel->text(), "0");
  Step(40);
  EXPECT_EQ(softLabel->text(), "800");
}

TEST_F(WalletTest, StateChangesZeroThePerPlayCountersAndMainRefreshes) {
  engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
  CreateWallet();
  // Leaves the balance at 800 while the label still shows 500, so any later refresh becomes
  // visible.
  CurrencyManager::SetTotalSoft(800);

  CurrencyManager::AddSoftEarned(30);
  GameStateManager::Play();
  // Play must leave the counters alone; Next, Restart and Main each zero them.
  EXPECT_EQ(CurrencyManager::SoftEarned(), 30);

  GameStateManager::Next();
  EXPECT_EQ(CurrencyManager::SoftEarned(), 0);
  Step(40);
  EXPECT_EQ(softLabel->text(), "500") << "Next does not refresh";

  CurrencyManager::AddHardEarned(4);
  GameStateManager::Restart();
  EXPECT_EQ(CurrencyManager::HardEarned(), 0);

  CurrencyManager::AddSoftEarned(9);
  GameStateManager::Main();
  EXPECT_EQ(CurrencyManager::SoftEarned(), 0);
  // Main refreshes, and as with a hub load the count starts again from 0.
  EXPECT_EQ(softLabel->text(), "0");
  Step(40);
  EXPECT_EQ(softLabel->text(), "800");
}

TEST_F(WalletTest, ButtonsOpenTheShop) {
  CreateWallet();
  int opened = 0;
  // Pressed before an opener is set: this must log a warning and not call anything.
  wallet->softButton->Press();
  EXPECT_EQ(log->messages(LogType::Warning), std::vector<std::string>{"CurrencyManager: no shop to open"});
  // Both buttons go through this one opener, hence the count of 2 after one press each.
  CurrencyManager::SetShopOpener([&] { ++opened; });
  wallet->softButton->Press();
  wallet->hardButton->Press();
  EXPECT_EQ(opened, 2);
}

TEST_F(WalletTest, DestroyedWalletLeavesTheStaticsWorking) {
  CreateWallet();
  // Takes effect at once, so instance() is already null on the next line.
  engine::DestroyImmediate(wallet->gameObject());
  EXPECT_EQ(CurrencyManager::instance(), nullptr);
  EXPECT_TRUE(CurrencyManager::AddSoft(10, "on_next", nullptr, nullptr, true));
  EXPECT_EQ(CurrencyManager::TotalSoft(), 510);
  // The destroyed wallet must have removed its handler, or the next hub load would call into a
  // dead object.
  EXPECT_EQ(DataManager::OnLoaded().Count(), 0u);
}

}  // namespace
}  // namespace tarmac::test
