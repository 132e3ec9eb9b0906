/*
 * Holds the table of event declarations and the functions that build event names at run time. The
 * builders paste their arguments between fixed pieces and do not consult the table, so a new name
 * pattern has to be added in both places. Letter case is part of a name: some builders lower-case
 * their arguments and the others pass them through as given.
 */
#include "framework/AnalyticsEvents.hpp"

#include "engine/text/TextCase.hpp"

namespace AnalyticsEvents {
namespace {

// The += yields a reference to a temporary string, so returning by value is what keeps the text
// alive for the caller.
std::string Join(std::string_view a, std::string_view b) { return std::string(a) += b; }
std::string Join(std::string_view a, std::string_view b, std::string_view c) { return Join(a, b) += c; }
// Used only for purchase and ad status names; the other builders keep the caller's case.
std::string Lower(std::string_view text) { return engine::text::ToLowerInvariant(text); }

// Short aliases that keep each table row on one line.
constexpr auto G = AnalyticsPath::General;
constexpr auto D = AnalyticsPath::Direct;

// A row with braces stands for a whole family, so comparing a finished name with the row text will
// not match. Names are not unique either: AD_INIT_EXCEPTION has two rows with different parameter
// sets, and a lookup that stops at the first would miss the second. The array size follows from
// the rows.
const std::array kCatalogue = std::to_array<EventDeclaration>({
    // Framework and player data.
    {"gamestate_{GameState}", G, PLAY_PARAMETERS},
    {"gamestate_{GameState}_{GameMode}", G, PLAY_PARAMETERS},
    {QUIT, G, PLAY_PARAMETERS},
    {VIRTUAL_CURRENCY_EARN, D, VIRTUAL_CURRENCY_PARAMETERS},
    {VIRTUAL_CURRENCY_SPEND, D, VIRTUAL_CURRENCY_PARAMETERS},
    {sdk::AnalyticsNames::kEventLevelUp, D, LEVEL_PARAMETERS},
    // App services.
    {"DoFetchRemoteData_{FirebaseStatus}", G, NO_PARAMETERS},
    {IAU_CHECK, G, NO_PARAMETERS},
    {"iau_check_{UpdateAvailability}", G, NO_PARAMETERS},
    {IAU_SHOW, G, NO_PARAMETERS},
    {IAU_CLICK_UPDATE, G, NO_PARAMETERS},
    {IAU_CLICK_LATER, G, NO_PARAMETERS},
    {IAU_UPDATE_START, G, NO_PARAMETERS},
    {"iau_update_request_{UpdateErrorCode}", G, NO_PARAMETERS},
    {IAU_UPDATE_SUCCESS, G, NO_PARAMETERS},
    {"iau_update_{UpdateErrorCode}", G, NO_PARAMETERS},
    {RATE_SUBMIT, G, RATE_PARAMETERS},
    {RATE_CLOSE, G, RATE_PARAMETERS},
    {AD_INIT_EXCEPTION, G, FEEDBACK_PARAMETERS},
    {"iap_{IAPStatus}", D, PURCHASE_PARAMETERS},
    {"iap_{IAPStatus}_{ProductSuffix}", D, PURCHASE_PARAMETERS},
    {SET_USER_PROPERTY, G, USER_ID_PARAMETERS},
    // Gameplay.
    {"gamestate_{GameState}_{GameMode}_QuitMission", G, PLAY_PARAMETERS},
    // Game interface.
    {UPGRADE_CLICK, G, UPGRADE_PARAMETERS},
    {UPGRADE_CLICK_NOT_ENOUGH, G, UPGRADE_PARAMETERS},
    {FTUE_VEHICLE_CLICK, G, VEHICLE_PARAMETERS},
    {FTUE_VEHICLE_CONFIRM, G, VEHICLE_PARAMETERS},
    {PURCHASE_VEHICLE_OFFERS, G, VEHICLE_PARAMETERS},
    {PURCHASE_VEHICLE_CLICK, G, VEHICLE_PARAMETERS},
    {PURCHASE_VEHICLE_NO_THANK, G, VEHICLE_PARAMETERS},
    {PURCHASE_VEHICLE_CONFIRM_AD_CLICK, G, VEHICLE_PARAMETERS},
    {PURCHASE_VEHICLE_CONFIRM_AD_SUCCESS, G, VEHICLE_PARAMETERS},
    {PURCHASE_VEHICLE_NOT_ENOUGH_SOFT, G, VEHICLE_PARAMETERS},
    {PURCHASE_VEHICLE_CONFIRM_SOFT, G, VEHICLE_PARAMETERS},
    // Advertising and start-up.
    {AD_MANAGER_INIT, G, NO_PARAMETERS},
    {LOAD_SCENE_MAIN, G, NO_PARAMETERS},
    {LOAD_SCENE_GAME, G, NO_PARAMETERS},
    {ACTIVE_SCENE_GAME, G, NO_PARAMETERS},
    {YEAR_CONFIRM_SHOW, G, NO_PARAMETERS},
    {YEAR_CONFIRM_CLICK, G, YEAR_PARAMETERS},
    {YEAR_CONFIRM_CLICK_NONE, G, NO_PARAMETERS},
    {YEAR_CONFIRM_AUTO_CLOSE, G, NO_PARAMETERS},
    {UMP_CHECK, G, NO_PARAMETERS},
    {UMP_CHECK_AGAIN, G, NO_PARAMETERS},
    {"ump_update_success_{ConsentStatus}", G, NO_PARAMETERS},
    {"ump_update_error_{ConsentStatus}", G, CONSENT_ERROR_PARAMETERS},
    {UMP_LOADSHOW, G, NO_PARAMETERS},
    {UMP_LOADSHOW_SUCCESS, G, NO_PARAMETERS},
    {UMP_LOADSHOW_ERROR, G, CONSENT_ERROR_PARAMETERS},
    {"ump_status_{ConsentStatus}", G, NO_PARAMETERS},
    {"ump_can_request_{Bool}", G, CONSENT_PARAMETERS},
    {UMP_OPTION_SHOW, G, NO_PARAMETERS},
    {UMP_OPTION_SHOW_SUCCESS, G, NO_PARAMETERS},
    {UMP_OPTION_SHOW_ERROR, G, CONSENT_OPTION_ERROR_PARAMETERS},
    {UMP_RESET, G, NO_PARAMETERS},
    {"ad_{AdType}_{AdEvent}", G, AD_PARAMETERS},
    {AD_SUCCESS, G, AD_PARAMETERS},
    {"ad_success_{AdMilestone}", G, AD_PARAMETERS},
    {"ad_Reward{RewardFallbackSuffix}", G, AD_PARAMETERS},
    {"ad_Inter{InterFallbackSuffix}", G, AD_PARAMETERS},
    {"ad_Reward_Inter", G, AD_PARAMETERS},
    {"ad_Inter_Reward", G, AD_PARAMETERS},
    {"ad_{AdType}_open", G, AD_NETWORK_PARAMETERS},
    {"ad_{AdType}_ready", G, AD_NETWORK_PARAMETERS},
    {AD_INIT_EXCEPTION, G, AD_INIT_ERROR_PARAMETERS},
    {PAID_AD_IMPRESSION, D, REVENUE_PARAMETERS},
    {AD_IMPRESSION_IOS, D, REVENUE_PARAMETERS},
});

}  // namespace

// The span views the static table without copying it, so it stays valid while the program runs.
std::span<const EventDeclaration> Catalogue() { return kCatalogue; }

// Matches the exact total, not a threshold: 3 gives "ad_success_03", while 4 gives nullptr, so
// callers must test the result. The returned name is a literal and needs no freeing.
const char* AdSuccessMilestone(long long adTotal) {
  for (const AdMilestone& m : AD_SUCCESS_MILESTONES)
    if (m.adTotal == adTotal) return m.name;
  return nullptr;
}

std::string GameStateEvent(std::string_view state) { return Join("gamestate_", state); }
// Extends the one-argument form, so a change to the "gamestate_" prefix there reaches this name
// and the quit-mission name too.
std::string GameStateEvent(std::string_view state, std::string_view mode) { return Join(GameStateEvent(state), "_", mode); }
// The fixed pieces take 10 + 1 + 12 = 23 characters. Under the 32-character cut for General events
// that leaves 9 for state and mode together, if the id conversion keeps the length; longer pairs
// lose the end of the suffix.
std::string QuitMissionEvent(std::string_view state, std::string_view mode) {
  return GameStateEvent(state, mode) += "_QuitMission";
}
std::string FetchRemoteDataEvent(std::string_view status) { return Join("DoFetchRemoteData_", status); }
std::string UpdateCheckEvent(std::string_view availability) { return Join("iau_check_", availability); }
std::string UpdateRequestFailedEvent(std::string_view errorCode) { return Join("iau_update_request_", errorCode); }
// Shares its prefix with the fixed start and success names and with the request-failed family, so
// the error code alone tells these events apart.
std::string UpdateFailedEvent(std::string_view errorCode) { return Join("iau_update_", errorCode); }
std::string PurchaseEvent(std::string_view status) { return Join("iap_", Lower(status)); }
// Only the status is lower-cased; the product suffix keeps its case. Example: "Success" and "Gem"
// give "iap_success_Gem".
std::string PurchaseEvent(std::string_view status, std::string_view productSuffix) {
  return Join(PurchaseEvent(status), "_", productSuffix);
}
std::string ConsentUpdateSuccessEvent(std::string_view status) { return Join("ump_update_success_", status); }
std::string ConsentUpdateErrorEvent(std::string_view status) { return Join("ump_update_error_", status); }
std::string ConsentStatusEvent(std::string_view status) { return Join("ump_status_", status); }
// Spells the flag as "True" or "False", the same text the header gives for boolean parameters.
std::string ConsentCanRequestEvent(bool canRequest) { return Join("ump_can_request_", canRequest ? "True" : "False"); }
// Lower-cases both parts, unlike AdOpenEvent. With type "Reward" and event "Open" this gives
// "ad_reward_open", while AdOpenEvent gives "ad_Reward_open", a different name.
std::string AdStatusEvent(std::string_view adType, std::string_view adEvent) {
  return Join("ad_", Lower(adType), "_") += Lower(adEvent);
}
// No separator is added, because the fallback suffixes begin with their own underscore: "Reward"
// and "_iron_max" give "ad_Reward_iron_max".
std::string AdFallbackEvent(std::string_view requestedType, std::string_view suffix) {
  return Join("ad_", requestedType, suffix);
}
// Adds the underscore itself, since the served type is a bare name: "Reward" and "Inter" give
// "ad_Reward_Inter", as the table lists it.
std::string AdServedAsEvent(std::string_view requestedType, std::string_view servedType) {
  return Join("ad_", requestedType, "_") += servedType;
}
std::string AdOpenEvent(std::string_view adType) { return Join("ad_", adType, "_open"); }
std::string AdReadyEvent(std::string_view adType) { return Join("ad_", adType, "_ready"); }

}  // namespace AnalyticsEvents
