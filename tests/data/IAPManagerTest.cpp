// Purchases: every store outcome with the wallet and the save after it, the funnel, one-time
// products, a purchase completed while the game could not grant it, restores and title shortening.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/IAPButtonExtent.hpp"
#include "data/IAPManager.hpp"
#include "data/UserData.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "sdk/IAPButton.hpp"
#include "sdk/StoreService.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::LogType;
using sdk::PurchaseOutcome;
using sdk::StoreService;

constexpr const char* kPack = "com.tarmac.pack_gold";

class IAPTest : public HubTest {
 protected:
  // SetUp runs once per test, so a test that calls Relaunch() has to fill the product list again
  // itself.
  void SetUp() override {
    HubTest::SetUp();
    StoreProducts();
  }

  static void StoreProducts() {
    // Assigning replaces the whole list. The order matters, because the metadata test reaches the
    // gold pack as products[0], and the title test expects the bracket at the end of its title to
    // be cut.
    StoreService::Current().products = {
        {kPack, sdk::ProductType::Consumable, true, "$0.99", "USD", "Gold pack (Tarmac)"},
        {"com.tarmac.removeads", sdk::ProductType::NonConsumable, true, "$2.99", "USD", "No ads (Tarmac)"}};
  }

  static IAPManager* CreateManager() { return GameObject::Create("IAPManager")->AddComponent<IAPManager>(); }

  // A shop button of `productId` with its price and title labels.
  static IAPButtonExtent* CreateButton(const std::string& productId, bool consumable,
                                       std::vector<IAPReward> rewards = {IAPReward{}}) {
    // Without an explicit list the button carries one default-built IAPReward, which the outcome
    // table expects to be worth 5000 soft currency.
    GameObject* go = GameObject::Create("Button");
    go->AddComponent<engine::ui::Button>();
    auto* store = go->AddComponent<sdk::IAPButton>();
    store->productId = productId;
    store->consumePurchase = consumable;
    // The object is inactive while the extent is added and filled in, so whatever the extent does
    // on activation finds its rewards and both labels in place. Switching it on earlier would let
    // it start with empty fields.
    go->SetActive(false);
    auto* extent = go->AddComponent<IAPButtonExtent>();
    extent->rewards = std::move(rewards);
    extent->priceText = GameObject::Create("Price", go->transform())->AddComponent<engine::ui::TextLabel>();
    extent->titleText = GameObject::Create("Title", go->transform())->AddComponent<engine::ui::TextLabel>();
    go->SetActive(true);
    return extent;
  }

  // The caller takes events().size() before the action under test and passes it as `from`, so
  // events sent while the hub loaded don't count.
  static std::vector<std::string> EventNamesSince(std::size_t from) {
    std::vector<std::string> names;
    const auto& events = service().events();
    for (std::size_t i = from; i < events.size(); ++i) names.push_back(events[i].name);
    return names;
  }

  // Dereferences the hub's profile, so a hub must have been loaded first. Each call asks
  // DataManager again, which keeps it usable after a relaunch.
  static UserData& Profile() { return *DataManager::UserData(); }
};

// One row of the purchase table. The two gains are differences from the wallet before the press,
// while adsRemoved is the final state of the flag.
struct OutcomeCase {
  const char* name;
  bool consumable;
  std::vector<IAPReward> rewards;
  PurchaseOutcome outcome;
  int softGained;
  int hardGained;
  bool adsRemoved;
  const char* funnelEnd;  // the last funnel event
  const char* priceAfter;
  bool pressableAfter;
  // GoogleTest prints the row's name through this when a check fails, instead of the raw bytes of
  // the struct.
  friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class PurchaseOutcomes : public IAPTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PurchaseOutcomes, GrantSaveAndFunnel) {
  const OutcomeCase& c = GetParam();
  LoadedHub();
  CreateManager();
  // Set before the press, since the press starts the purchase. The number beside the outcome is
  // its delay; zero lets the two steps below see the result.
  StoreService::Current().outcomes[kPack] = {c.outcome, 0.0f};
  IAPButtonExtent* button = CreateButton(kPack, c.consumable, c.rewards);
  const int soft = Profile().totalSoftCurrency();
  const int hard = Profile().totalHardCurrency();
  // Puts the starting balances on disk, so rows that grant nothing still have a file to compare
  // with.
  ASSERT_TRUE(DataManager::Save());
  // CreateButton named the object "Button", so this shows that the extent renamed it to its
  // product id.
  EXPECT_EQ(button->name(), kPack);
  EXPECT_EQ(button->priceText->text(), "$0.99");

  const std::size_t from = service().events().size();
  ASSERT_TRUE(button->button->Press());
  Step(2);

  EXPECT_EQ(Profile().totalSoftCurrency(), soft + c.softGained);
  EXPECT_EQ(Profile().totalHardCurrency(), hard + c.hardGained);
  EXPECT_EQ(Profile().isRemovedAds(), c.adsRemoved);
  // Read back from the file, with no Save() call in the test since the press: the grant itself has
  // to store the new wallet.
  const std::optional<GameData> saved = ReadSave();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->userData.totalSoftCurrency(), soft + c.softGained) << "saved with the grant";
  EXPECT_EQ(saved->userData.totalHardCurrency(), hard + c.hardGained);
  EXPECT_EQ(saved->userData.isRemovedAds(), c.adsRemoved);
  EXPECT_TRUE(StoreService::Current().Pending().empty()) << "confirmed or never queued";

  // The click must come first. The closing event is searched for anywhere after it, so other
  // events may stand between or behind.
  const std::vector<std::string> names = EventNamesSince(from);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "iap_click");
  EXPECT_NE(std::find(names.begin(), names.end(), c.funnelEnd), names.end());
  EXPECT_EQ(button->priceText->text(), c.priceAfter);
  EXPECT_EQ(button->button->interactable(), c.pressableAfter);
}

// Rewards of one product add up: the one-time row pays 300 soft and removes ads in one purchase,
// then its button reads "Purchased" and is locked. The cancelled row is a one-time product too,
// but keeps its price and stays pressable, because the lock follows the completed purchase and not
// the product type.
INSTANTIATE_TEST_SUITE_P(
    Store, PurchaseOutcomes,
    ::testing::Values(
        OutcomeCase{"DefaultRewardIs5000Soft", true, {IAPReward{}}, PurchaseOutcome::Complete, 5000, 0, false,
                    "iap_success", "$0.99", true},
        OutcomeCase{"HardPackAboveTheSingleCreditCap", true, {{CurrencyType::Hard, 2000}}, PurchaseOutcome::Complete, 0,
                    2000, false, "iap_success", "$0.99", true},
        OutcomeCase{"OneTimeAdRemovalAndCash", false, {{CurrencyType::Ad, 1}, {CurrencyType::Soft, 300}},
                    PurchaseOutcome::Complete, 300, 0, true, "iap_success", "Purchased", false},
        OutcomeCase{"Failed", true, {IAPReward{}}, PurchaseOutcome::Fail, 0, 0, false, "iap_failed", "$0.99", true},
        OutcomeCase{"Cancelled", false, {IAPReward{}}, PurchaseOutcome::Cancel, 0, 0, false, "iap_failed", "$0.99",
                    true},
        OutcomeCase{"ForgedReceipt", true, {IAPReward{}}, PurchaseOutcome::InvalidReceipt, 0, 0, false, "iap_failed",
                    "$0.99", true}));

TEST_F(IAPTest, ALatePurchaseIsGrantedWhenItCompletes) {
  LoadedHub();
  CreateManager();
  StoreService::Current().outcomes[kPack] = {PurchaseOutcome::CompleteLate, 5.0f};
  IAPButtonExtent* button = CreateButton(kPack, true);
  const int soft = Profile().totalSoftCurrency();
  button->button->Press();
  // The outcome is due after 5 seconds. At 2 seconds the wallet must be unchanged; the next run
  // reaches 6 seconds and must find the grant both in memory and in the save.
  runtime->RunFor(2.0f);
  EXPECT_EQ(Profile().totalSoftCurrency(), soft);
  runtime->RunFor(4.0f);
  EXPECT_EQ(Profile().totalSoftCurrency(), soft + 5000);
  EXPECT_EQ(ReadSave()->userData.totalSoftCurrency(), soft + 5000);
}

TEST_F(IAPTest, APurchaseCompletedBeforeTheGameCouldGrantItIsGrantedOnceOnTheNextStart) {
  LoadedHub();
  IAPButtonExtent* button = CreateButton(kPack, true);  // no purchase manager in the scene
  const int soft = Profile().totalSoftCurrency();
  button->button->Press();
  Step(2);
  EXPECT_EQ(Profile().totalSoftCurrency(), soft);
  ASSERT_EQ(StoreService::Current().Pending().size(), 1u) << "the store keeps it unconfirmed";

  // `soft` is a plain number and outlives the relaunch, but `button` belongs to the old world and
  // must not be used below this point.
  Relaunch();  // the game is killed before the grant
  StoreProducts();
  LoadedHub();
  CreateManager();
  CreateButton(kPack, true);
  // No press and no step come before this check, so the pending purchase has to be granted while
  // the manager and the button are being set up.
  EXPECT_EQ(Profile().totalSoftCurrency(), soft + 5000);
  EXPECT_EQ(ReadSave()->userData.totalSoftCurrency(), soft + 5000);
  EXPECT_TRUE(StoreService::Current().Pending().empty());

  // A second start over the same save shows that the grant also confirmed the purchase; otherwise
  // the wallet would rise to soft + 10000.
  Relaunch();
  StoreProducts();
  LoadedHub();
  CreateManager();
  CreateButton(kPack, true);
  EXPECT_EQ(Profile().totalSoftCurrency(), soft + 5000) << "granted once";
}

TEST_F(IAPTest, WithoutAManagerNothingIsGrantedAndTheErrorIsLogged) {
  LoadedHub();
  IAPButtonExtent* button = CreateButton(kPack, true);
  const int soft = Profile().totalSoftCurrency();
  // Calls the handler directly, without a store purchase. It has to report false, so that the
  // caller can tell that nothing was granted.
  EXPECT_FALSE(IAPManager::OnPurchaseSuccess(button, nullptr));
  EXPECT_EQ(Profile().totalSoftCurrency(), soft);
  EXPECT_EQ(log->messages(LogType::Error),
            std::vector<std::string>{"IAPManager is missing from the scene: the purchase is not granted"});
}

TEST_F(IAPTest, ANewManagerTakesThePlaceOfTheOld) {
  // Held through a Ref because the old manager is destroyed: the Ref then tests as false, where a
  // raw pointer would dangle. The step gives the removal time to finish.
  const engine::Ref<IAPManager> first(CreateManager());
  IAPManager* second = CreateManager();
  Step();
  EXPECT_EQ(IAPManager::instance(), second);
  EXPECT_FALSE(first);
}

TEST_F(IAPTest, ARestoreGivesBackAdRemovalButNoCurrency) {
  LoadedHub();
  CreateManager();
  // The default reward is in the list on purpose: if a restore paid currency, the wallet would
  // grow by 5000 with each of the two calls.
  IAPButtonExtent* button = CreateButton("com.tarmac.removeads", false, {{CurrencyType::Ad, 1}, IAPReward{}});
  for (sdk::StoreProduct& p : StoreService::Current().products) p.hasReceipt = true;
  const int soft = Profile().totalSoftCurrency();
  button->RestoreSuccess(button->transform());
  button->RestoreSuccess(button->transform());
  EXPECT_TRUE(Profile().isRemovedAds());
  EXPECT_EQ(Profile().totalSoftCurrency(), soft);
}

TEST_F(IAPTest, TheStoreTitleIsShownUpperCaseWithoutItsBracketOnce) {
  LoadedHub();
  IAPButtonExtent* button = CreateButton(kPack, true);
  Step();
  // "Gold pack (Tarmac)" loses the bracket and the blank before it. The label is then overwritten
  // by hand and must survive another step, which shows that the title isn't written every frame.
  EXPECT_EQ(button->titleText->text(), "GOLD PACK");
  button->titleText->set_text("Plain");
  Step();
  EXPECT_EQ(button->titleText->text(), "Plain");
}

TEST_F(IAPTest, WithoutStoreMetadataThePriceInformationIsEmpty) {
  StoreService::Current().products[0].hasMetadata = false;
  // The strings start non-empty to show that GetInfo clears its outputs when metadata is missing,
  // rather than leaving the caller's old values. The second product still has its metadata and
  // fills them again.
  std::string price = "x";
  std::string currency = "y";
  IAPButtonExtent::GetInfo(kPack, price, currency);
  EXPECT_EQ(price, "");
  EXPECT_EQ(currency, "");
  IAPButtonExtent::GetInfo("com.tarmac.removeads", price, currency);
  EXPECT_EQ(price, "$2.99");
  EXPECT_EQ(currency, "USD");
}

}  // namespace
}  // namespace tarmac::test
