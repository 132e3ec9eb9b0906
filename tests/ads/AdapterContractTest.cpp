// The adapter contract on the real adapters and their networks' stand-ins: on every path of a show,
// for both full-screen formats, with the network raising its events on the main thread or on a
// worker thread, the caller hears its events once and in order, the status bus hears the format's
// statuses, and the game runs again at the end.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/ads/AdapterFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::AdShowScript;
using sdk::CallbackThread;

// One network as the table plays it.
struct Network {
  // Prefix of the generated test name, so it may hold nothing but letters, digits and underscores.
  const char* name;
  // Brings the network up through the fixture and lets it load both formats, so a script meant for
  // that first load has to be queued before this is called.
  std::function<AdsBaseSteps*(AdapterTest&)> start;
  std::function<void(CallbackThread)> setThread;
  // Queues the outcome of a later load of the format; loads already answered are not touched.
  std::function<void(AdType, sdk::AdLoadScript)> queueLoad;
  std::function<void(AdType, AdShowScript)> queueShow;
};

const Network kIron{
    "Iron",
    [](AdapterTest& t) -> AdsBaseSteps* { return t.StartIron(); },
    [](CallbackThread thread) { sdk::IronSourceService::Current().script.callbackThread = thread; },
    [](AdType type, sdk::AdLoadScript load) {
      auto& s = sdk::IronSourceService::Current().script;
      (type == AdType::Reward ? s.rewardedLoads : s.interstitialLoads).Push(load);
    },
    [](AdType type, AdShowScript show) {
      auto& s = sdk::IronSourceService::Current().script;
      (type == AdType::Reward ? s.rewardedShows : s.interstitialShows).Push(std::move(show));
    }};

// Load scripts are filed by unit id here, while shows of both formats share a single queue, which
// is why the show lambda ignores its type. One test plays one format, so the shared queue cannot
// hand a script to the wrong show.
const Network kAdmob{
    "Admob",
    [](AdapterTest& t) -> AdsBaseSteps* { return t.StartAdmob(); },
    [](CallbackThread thread) { sdk::AdmobService::Current().script.callbackThread = thread; },
    [](AdType type, sdk::AdLoadScript load) {
      // The two ids have to match the ones Begin writes into the Android settings; a script filed
      // under another id would not answer the adapter's load.
      sdk::AdmobService::Current().script.loadsByUnit[type == AdType::Reward ? "reward-1" : "inter-1"].Push(load);
    },
    [](AdType, AdShowScript show) { sdk::AdmobService::Current().script.shows.Push(std::move(show)); }};

enum class Path { Completed, ClosedEarly, ShowFailed, LoadFailedWhilePending, NotReady };

struct PathCase {
  Path path;
  const char* name;
  // What the caller must hear, complete and in order. The test appends the format, so "Show"
  // becomes "Show/Reward" or "Show/Inter".
  std::vector<const char*> told;
  // What the bus must hear first for the format. Statuses after these are tolerated, because a
  // reload may still be answering when the run ends.
  std::vector<const char*> bus;
};

// The two lists differ on purpose: on the completed path the bus hears Close after ShowSuccess but
// the caller does not, and the reload that follows a show reaches the bus alone.
const PathCase kPaths[] = {
    {Path::Completed, "Completed", {"Show", "ShowSuccess"}, {"Show", "ShowSuccess", "Close", "LoadRequest", "LoadAvaiable"}},
    {Path::ClosedEarly, "ClosedEarly", {"Show", "Close"}, {"Show", "Close", "LoadRequest", "LoadAvaiable"}},
    {Path::ShowFailed, "ShowFailed", {"Show", "ShowFailed"}, {"Show", "ShowFailed", "LoadRequest", "LoadNotAvaiable"}},
    {Path::LoadFailedWhilePending, "LoadFailedWhilePending", {"Show", "LoadNotAvaiable"}, {"Show", "LoadRequest", "LoadNotAvaiable"}},
    {Path::NotReady, "NotReady", {"ShowNotAvailable"}, {"ShowNotAvailable", "LoadRequest"}},
};

struct Format {
  AdType type;
  const char* name;
};
const Format kFormats[] = {{AdType::Reward, "Rewarded"}, {AdType::Inter, "Interstitial"}};

class AdapterContract
    : public AdapterTest,
      public ::testing::WithParamInterface<std::tuple<const Network*, Format, CallbackThread, PathCase>> {};

TEST_P(AdapterContract, CallersHearTheirEventsOnceAndTheGameRunsAgain) {
  const auto& [network, format, thread, c] = GetParam();
  const AdType type = format.type;
  Begin();
  GiveConsent();
  network->setThread(thread);
  // Starting the adapter already loads the format, so the failure that leaves it without an ad
  // must be waiting before the start.
  if (c.path == Path::NotReady) network->queueLoad(type, NoFill());
  AdsBaseSteps* adapter = network->start(*this);
  ASSERT_NE(adapter, nullptr);
  // Drops the statuses of the first load, so that the comparison below begins with the show.
  bus.clear();
  switch (c.path) {
    case Path::ClosedEarly: network->queueShow(type, AdShowScript::ClosedEarly()); break;
    case Path::ShowFailed:
      network->queueShow(type, AdShowScript::Failed());
      network->queueLoad(type, NoFill());  // the reload fails too: the caller has been told already
      break;
    case Path::LoadFailedWhilePending: {
      // On screen for two seconds before anything counts.
      using Kind = sdk::AdShowStep::Kind;
      // The reward comes 2.0 s after opening. The test asks for a reload after 1.0 s, and its
      // failure arrives 0.1 s later, so the show is still undecided when LoadNotAvaiable reaches
      // the caller.
      network->queueShow(type, {{{Kind::Opened, 0.0f}, {Kind::Impression, 2.0f}, {Kind::Reward, 2.0f}, {Kind::Closed, 2.1f}}});
      network->queueLoad(type, NoFill());
      break;
    }
    // Completed plays the network's default show, and NotReady has no ad to show, so neither needs
    // a script.
    default: break;
  }

  ResultLog caller;
  if (type == AdType::Reward) adapter->ShowVideoRewarded(caller.Callback(), "shop", "coins");
  else adapter->ShowInterstitial(caller.Callback(), "shop", "coins");
  Run(1.0f);
  if (c.path == Path::Completed) {
    EXPECT_EQ(TimeScale(), 0.0f) << "the game is paused under the ad";
  }
  // The load is forced from outside while the ad is on screen; its no-fill answer was queued
  // above.
  if (c.path == Path::LoadFailedWhilePending) {
    if (type == AdType::Reward) adapter->RewardLoad();
    else adapter->InterLoad();
  }
  // Long enough for the longest script, which closes 2.1 s after opening, and for the reload that
  // follows.
  Run(4.0f);

  std::vector<std::string> told;
  for (const char* e : c.told) told.push_back(std::string(e) + "/" + Name(type));
  // Comparing the whole list catches a repeated or late event as well as a missing one.
  EXPECT_EQ(caller.calls, told);
  const std::vector<std::string> heard = BusOf(type);
  const std::vector<std::string> expected(c.bus.begin(), c.bus.end());
  // Has to be fatal: the prefix taken next would run past the end of a shorter list.
  ASSERT_GE(heard.size(), expected.size()) << ::testing::PrintToString(heard);
  EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  EXPECT_EQ(TimeScale(), 1.0f);
}

// Two networks, two formats, two callback threads and five paths give 2 x 2 x 2 x 5 = 40 tests.
INSTANTIATE_TEST_SUITE_P(
    Networks, AdapterContract,
    ::testing::Combine(::testing::Values(&kIron, &kAdmob), ::testing::ValuesIn(kFormats),
                       ::testing::Values(CallbackThread::Main, CallbackThread::Worker), ::testing::ValuesIn(kPaths)),
    [](const auto& row) {
      // Joins the four parameters into a unique name, such as IronRewardedMainCompleted or
      // AdmobInterstitialWorkerNotReady.
      return std::string(std::get<0>(row.param)->name) + std::get<1>(row.param).name +
             (std::get<2>(row.param) == CallbackThread::Main ? "Main" : "Worker") + std::get<3>(row.param).name;
    });

}  // namespace
}  // namespace tarmac::test
