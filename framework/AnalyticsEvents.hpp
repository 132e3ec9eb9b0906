#pragma once
// Every event the game reports to the analytics service, with the parameters and kinds it carries,
// and every user property, declared once. Senders take the names from here: fixed names as
// constants, names built at run time through the functions below.
//
// Path General events go through FirebaseManager::LogEvent, which turns the name into an id and
// cuts it to 32 characters, so two long names of a family can arrive as one; the catalogue test
// lists those pairs. Direct events carry fixed names and keys as they stand.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "sdk/AnalyticsTypes.hpp"

enum class AnalyticsPath { General, Direct };
// Text, 64-bit integer, 64-bit float, or a boolean sent as the text "True" or "False".
enum class ParameterKind { Text, Integer, Float, Boolean };

struct EventParameter {
  std::string_view key;
  ParameterKind kind;
};

// An event, or a family of events: placeholders in braces stand for a name of that enumeration or
// list ("gamestate_{GameState}_{GameMode}").
struct EventDeclaration {
  std::string_view name;
  AnalyticsPath path;
  std::span<const EventParameter> parameters;
};

namespace AnalyticsEvents {

using enum ParameterKind;

// ---- parameter sets, in the order they are sent ----

inline constexpr std::array<EventParameter, 8> PLAY_PARAMETERS{{
    {"levelId", Text}, {"game_mode", Text}, {"totalPlay", Integer}, {"totalWin", Integer},
    {"totalComplete", Integer}, {"totalGameOver", Integer}, {"gameStage", Text}, {"totalVehicle", Integer},
}};
inline constexpr std::array<EventParameter, 11> AD_PARAMETERS{{
    {"internet", Text}, {"in_session", Text}, {"session", Text}, {"ad_interstitial", Text},
    {"ad_rewarded", Text}, {"ad_total", Text}, {"ad_platform", Text}, {"placement", Text},
    {"item", Text}, {"id", Text}, {"type", Text},
}};
// The ad set followed by the network that served the ad.
inline constexpr std::array<EventParameter, 12> AD_NETWORK_PARAMETERS{{
    {"internet", Text}, {"in_session", Text}, {"session", Text}, {"ad_interstitial", Text},
    {"ad_rewarded", Text}, {"ad_total", Text}, {"ad_platform", Text}, {"placement", Text},
    {"item", Text}, {"id", Text}, {"type", Text}, {"ad_network", Text},
}};
inline constexpr std::array<EventParameter, 3> CONSENT_ERROR_PARAMETERS{{
    {"errordescription", Text}, {"internet", Text}, {"status", Text},
}};
inline constexpr std::array<EventParameter, 2> CONSENT_PARAMETERS{{{"internet", Text}, {"status", Text}}};
inline constexpr std::array<EventParameter, 1> CONSENT_OPTION_ERROR_PARAMETERS{{{"error", Text}}};
inline constexpr std::array<EventParameter, 7> PURCHASE_PARAMETERS{{
    {"product_id", Text}, {"localized_price", Text}, {"iso_currency_code", Text}, {"total_play", Integer},
    {"total_complete", Integer}, {"soft_currency", Integer}, {"hard_currency", Integer},
}};
inline constexpr std::array<EventParameter, 5> VIRTUAL_CURRENCY_PARAMETERS{{
    {sdk::AnalyticsNames::kParameterValue, Integer},
    {sdk::AnalyticsNames::kParameterVirtualCurrencyName, Text},
    {"currency_type", Text},
    {sdk::AnalyticsNames::kParameterItemName, Text},
    {sdk::AnalyticsNames::kParameterLevel, Integer},
}};
// Level and level name always; the others only when given.
inline constexpr std::array<EventParameter, 5> LEVEL_PARAMETERS{{
    {sdk::AnalyticsNames::kParameterLevel, Integer},
    {sdk::AnalyticsNames::kParameterLevelName, Text},
    {"user_level", Integer},
    {sdk::AnalyticsNames::kParameterCharacter, Text},
    {"game_mode", Text},
}};
inline constexpr std::array<EventParameter, 1> RATE_PARAMETERS{{{"total_play", Integer}}};
inline constexpr std::array<EventParameter, 4> FEEDBACK_PARAMETERS{{
    {"appBundleID", Text}, {"platform", Text}, {"content", Text}, {"star", Integer},
}};
inline constexpr std::array<EventParameter, 2> AD_INIT_ERROR_PARAMETERS{{{"errorDescription", Text}, {"mediation", Text}}};
inline constexpr std::array<EventParameter, 4> USER_ID_PARAMETERS{{
    {"user_id", Text}, {"appsflyer_id", Text}, {"advertising_id", Text}, {"ironSource_id", Text},
}};
inline constexpr std::array<EventParameter, 2> UPGRADE_PARAMETERS{{{"upgrade_id", Text}, {"vehicle_id", Text}}};
inline constexpr std::array<EventParameter, 1> VEHICLE_PARAMETERS{{{"id", Text}}};
inline constexpr std::array<EventParameter, 1> YEAR_PARAMETERS{{{"age", Integer}}};
// Sent after the service's standard ad-platform, ad-source, ad-unit, ad-format, value and currency
// parameters.
inline constexpr std::array<EventParameter, 2> REVENUE_PARAMETERS{{{"country", Text}, {"lifetime_revenue", Float}}};
inline constexpr std::array<EventParameter, 0> NO_PARAMETERS{};

// ---- fixed names ----

inline constexpr const char* QUIT = "quit";
inline constexpr const char* VIRTUAL_CURRENCY_EARN = "virtual_currency_earn";
inline constexpr const char* VIRTUAL_CURRENCY_SPEND = "virtual_currency_spend";
inline constexpr const char* IAU_CHECK = "iau_check";
inline constexpr const char* IAU_SHOW = "iau_show";
inline constexpr const char* IAU_CLICK_UPDATE = "iau_click_update";
inline constexpr const char* IAU_CLICK_LATER = "iau_click_later";
inline constexpr const char* IAU_UPDATE_START = "iau_update_start";
inline constexpr const char* IAU_UPDATE_SUCCESS = "iau_update_success";
inline constexpr const char* RATE_SUBMIT = "rate_submit";
inline constexpr const char* RATE_CLOSE = "rate_close";
// Both the feedback form's submission and a failed start of the IronSource network.
inline constexpr const char* AD_INIT_EXCEPTION = "ad_init_exception";
inline constexpr const char* SET_USER_PROPERTY = "set_user_property";
inline constexpr const char* UPGRADE_CLICK = "UpgradeClick";
inline constexpr const char* UPGRADE_CLICK_NOT_ENOUGH = "UpgradeClickNotEnought";
inline constexpr const char* FTUE_VEHICLE_CLICK = "FTUEVehicleClick";
inline constexpr const char* FTUE_VEHICLE_CONFIRM = "FTUEVehicleConfirm";
inline constexpr const char* PURCHASE_VEHICLE_OFFERS = "PurchaseVehicleOffers";
inline constexpr const char* PURCHASE_VEHICLE_CLICK = "PurchaseVehicleClick";
inline constexpr const char* PURCHASE_VEHICLE_NO_THANK = "PurchaseVehicleNoThank";
inline constexpr const char* PURCHASE_VEHICLE_CONFIRM_AD_CLICK = "PurchaseVehicleConfirmAd_Click";
inline constexpr const char* PURCHASE_VEHICLE_CONFIRM_AD_SUCCESS = "PurchaseVehicleConfirmAd_Success";
inline constexpr const char* PURCHASE_VEHICLE_NOT_ENOUGH_SOFT = "PurchaseVehicleNotEnoughtSoft";
inline constexpr const char* PURCHASE_VEHICLE_CONFIRM_SOFT = "PurchaseVehicleConfirmSoft";
inline constexpr const char* AD_MANAGER_INIT = "ad_manganger_init";
inline constexpr const char* LOAD_SCENE_MAIN = "load_scene_main";
inline constexpr const char* LOAD_SCENE_GAME = "load_scene_game";
inline constexpr const char* ACTIVE_SCENE_GAME = "active_scene_game";
inline constexpr const char* YEAR_CONFIRM_SHOW = "year_confirm_show";
inline constexpr const char* YEAR_CONFIRM_CLICK = "year_confirm_click";
inline constexpr const char* YEAR_CONFIRM_CLICK_NONE = "year_confirm_click_none";
inline constexpr const char* YEAR_CONFIRM_AUTO_CLOSE = "year_confirm_auto_close";
inline constexpr const char* UMP_CHECK = "ump_check";
inline constexpr const char* UMP_CHECK_AGAIN = "ump_check_again";
inline constexpr const char* UMP_LOADSHOW = "ump_loadshow";
inline constexpr const char* UMP_LOADSHOW_SUCCESS = "ump_loadshow_success";
inline constexpr const char* UMP_LOADSHOW_ERROR = "ump_loadshow_error";
inline constexpr const char* UMP_OPTION_SHOW = "ump_option_show";
inline constexpr const char* UMP_OPTION_SHOW_SUCCESS = "ump_option_show_success";
inline constexpr const char* UMP_OPTION_SHOW_ERROR = "ump_option_show_error";
inline constexpr const char* UMP_RESET = "ump_reset";
inline constexpr const char* AD_SUCCESS = "ad_success";
inline constexpr const char* PAID_AD_IMPRESSION = "paid_ad_impression";
inline constexpr const char* AD_IMPRESSION_IOS = "ad_impression_ios";

// To the attribution service, after each paid impression's revenue record, with these values.
inline constexpr const char* AF_REVENUE_TIKTOK = "af_revenue_tiktok";
inline constexpr std::array<std::string_view, 5> AF_REVENUE_VALUES{"af_revenue", "af_currency", "ad_unit", "ad_type",
                                                                   "placement"};

// "ad_success" is followed by one of these when the ads watched in all reach the count.
struct AdMilestone {
  long long adTotal;
  const char* name;
};
inline constexpr std::array<AdMilestone, 8> AD_SUCCESS_MILESTONES{{
    {1, "ad_success_01"}, {2, "ad_success_02"}, {3, "ad_success_03"}, {5, "ad_success_05"},
    {10, "ad_success_10"}, {25, "ad_success_25"}, {50, "ad_success_50"}, {99, "ad_success_99"},
}};
// The milestone event of a total, or none.
const char* AdSuccessMilestone(long long adTotal);

// Suffixes of a request served by another network or format (AdFallbackEvent), by the requested
// format. The interstitial's MAX-to-AdMob-interstitial suffix reads "_max_admob_reward": analytics has
// always received it so.
inline constexpr const char* FALLBACK_IRON_MAX = "_iron_max";
inline constexpr const char* FALLBACK_IRON_ADMOB_INTER = "_iron_admob_inter";
inline constexpr const char* FALLBACK_IRON_ADMOB_REWARD = "_iron_admob_reward";
inline constexpr const char* FALLBACK_IRON_ADMOB_REWARD_INTER = "_iron_admob_reward_inter";
inline constexpr const char* FALLBACK_MAX_IRON = "_max_iron";
inline constexpr const char* FALLBACK_MAX_ADMOB_REWARD = "_max_admob_reward";
inline constexpr const char* FALLBACK_MAX_ADMOB_REWARD_INTER = "_max_admob_reward_inter";
inline constexpr const char* FALLBACK_ADMOB_REWARD_INTER = "_admob_reward_inter";
inline constexpr std::array<std::string_view, 7> REWARD_FALLBACK_SUFFIXES{
    FALLBACK_IRON_MAX, FALLBACK_IRON_ADMOB_REWARD, FALLBACK_IRON_ADMOB_REWARD_INTER, FALLBACK_MAX_IRON,
    FALLBACK_MAX_ADMOB_REWARD, FALLBACK_MAX_ADMOB_REWARD_INTER, FALLBACK_ADMOB_REWARD_INTER};
inline constexpr std::array<std::string_view, 7> INTER_FALLBACK_SUFFIXES{
    FALLBACK_IRON_MAX, FALLBACK_IRON_ADMOB_INTER, FALLBACK_IRON_ADMOB_REWARD_INTER, FALLBACK_MAX_IRON,
    FALLBACK_MAX_ADMOB_REWARD, FALLBACK_MAX_ADMOB_REWARD_INTER, FALLBACK_ADMOB_REWARD_INTER};

// ---- names built at run time ----

std::string GameStateEvent(std::string_view state);
std::string GameStateEvent(std::string_view state, std::string_view mode);
std::string QuitMissionEvent(std::string_view state, std::string_view mode);
std::string FetchRemoteDataEvent(std::string_view status);
std::string UpdateCheckEvent(std::string_view availability);
std::string UpdateRequestFailedEvent(std::string_view errorCode);
std::string UpdateFailedEvent(std::string_view errorCode);
// "iap_" and the status name lower-cased; the product form adds "_" and the product suffix.
std::string PurchaseEvent(std::string_view status);
std::string PurchaseEvent(std::string_view status, std::string_view productSuffix);
std::string ConsentUpdateSuccessEvent(std::string_view status);
std::string ConsentUpdateErrorEvent(std::string_view status);
std::string ConsentStatusEvent(std::string_view status);
std::string ConsentCanRequestEvent(bool canRequest);
// "ad_<type>_<event>", both lower-cased.
std::string AdStatusEvent(std::string_view adType, std::string_view adEvent);
// "ad_" + the requested type + a fallback suffix.
std::string AdFallbackEvent(std::string_view requestedType, std::string_view suffix);
// "ad_" + the requested type + "_" + the type that served it.
std::string AdServedAsEvent(std::string_view requestedType, std::string_view servedType);
std::string AdOpenEvent(std::string_view adType);
std::string AdReadyEvent(std::string_view adType);

// ---- the whole catalogue, for checks ----

// Every event and family of events of the game.
std::span<const EventDeclaration> Catalogue();

// User properties, as the senders pass them (the profile's setters lower-case them first).
inline constexpr const char* IS_NEW = "is_new";
inline constexpr const char* IS_REMOVED_ADS = "is_removed_ads";
inline constexpr const char* IS_VIP = "is_VIP";
inline constexpr const char* SOFT_CURRENCY_EARN = "soft_currency_earn";
inline constexpr const char* SOFT_CURRENCY_SPEND = "soft_currency_spend";
inline constexpr const char* SOFT_CURRENCY = "soft_currency";
inline constexpr const char* HARD_CURRENCY_EARN = "hard_currency_earn";
inline constexpr const char* HARD_CURRENCY_SPEND = "hard_currency_spend";
inline constexpr const char* HARD_CURRENCY = "hard_currency";
inline constexpr const char* VERSION_INSTALL = "version_install";
inline constexpr const char* VERSION_CURRENT = "version_current";
inline constexpr const char* SESSION = "session";
inline constexpr const char* TOTAL_PLAY = "total_play";
inline constexpr const char* TOTAL_TIME_PLAY = "total_timePlay";
inline constexpr const char* AD_INTERSTITIAL = "ad_interstitial";
inline constexpr const char* AD_REWARDED = "ad_rewarded";
inline constexpr const char* AD_TOTAL = "ad_total";
inline constexpr const char* AD_BANNER = "ad_banner";
inline constexpr const char* AB_TESTING = "ab_testing";
inline constexpr std::array<std::string_view, 19> kUserProperties{
    IS_NEW, IS_REMOVED_ADS, IS_VIP, SOFT_CURRENCY_EARN, SOFT_CURRENCY_SPEND, SOFT_CURRENCY, HARD_CURRENCY_EARN,
    HARD_CURRENCY_SPEND, HARD_CURRENCY, VERSION_INSTALL, VERSION_CURRENT, SESSION, TOTAL_PLAY, TOTAL_TIME_PLAY,
    AD_INTERSTITIAL, AD_REWARDED, AD_TOTAL, AD_BANNER, AB_TESTING};

}  // namespace AnalyticsEvents
