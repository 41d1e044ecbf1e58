#pragma once
// The shared vocabulary of a question's binds and a result's meta: every key name in one place,
// and the readers every consumer uses (text knobs trimmed and lower-cased, integer knobs rounded
// or parsed, flags true or "true", name lists as lists or as their text form).

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo::ask_keys {

// Entity binds.
inline constexpr const char *kParty = "party";
inline constexpr const char *kPartyPrefix = "party_"; // party_1, party_2, ...
inline constexpr const char *kItem = "item";

// Party ageing.
inline constexpr const char *kAgeingSide = "_ageing_side";
inline constexpr const char *kAgeingDetail = "_ageing_detail";
inline constexpr const char *kAgeingRule = "_ageing_rule";
inline constexpr const char *kAgeingDays = "_ageing_days";
inline constexpr const char *kAgeingBasis = "_ageing_basis";
inline constexpr const char *kAgeingMinAmount = "_ageing_min_amount";
inline constexpr const char *kAgeingAgeMin = "_ageing_age_min";
inline constexpr const char *kAgeingAgeMax = "_ageing_age_max";
inline constexpr const char *kAgeingExclude = "_ageing_exclude";
inline constexpr const char *kAgeingVtRoots = "_ageing_vt_roots";
inline constexpr const char *kAgeingVtLabel = "_ageing_vt_label";
inline constexpr const char *kC4xAnalysis = "_c4x_analysis";
inline constexpr const char *kC4xAskFirst = "_c4x_ask_first";

// Sales, purchases and suppliers.
inline constexpr const char *kTopCustomers = "_top_customers";
inline constexpr const char *kC1Exclude = "_c1_exclude";
inline constexpr const char *kItemRank = "_item_rank";
inline constexpr const char *kInactiveSide = "_inactive_side";
inline constexpr const char *kQuietBand = "_quiet_band";
inline constexpr const char *kInactiveWithBalance = "_inactive_with_balance";
inline constexpr const char *kInactiveMinLast = "_inactive_min_last";
inline constexpr const char *kInactiveMaxThis = "_inactive_max_this";
inline constexpr const char *kInactiveMaxPct = "_inactive_max_pct";
inline constexpr const char *kSpendView = "_spend_view";
inline constexpr const char *kQuietView = "_quiet_view";
inline constexpr const char *kIfcItem = "_ifc_item";
inline constexpr const char *kProfileKind = "_profile_kind";

// Profit and loss.
inline constexpr const char *kPlMeasure = "_pl_measure";
inline constexpr const char *kPlDim = "_pl_dim";
inline constexpr const char *kPlTopN = "_pl_top_n";
inline constexpr const char *kPlOrderBy = "_pl_order_by";
inline constexpr const char *kPlCustomRoot = "_pl_custom_root";
inline constexpr const char *kPlGroupFilterName = "_pl_group_filter_name";
inline constexpr const char *kPlLedgerSearchAny = "_pl_ledger_search_any";
inline constexpr const char *kPlEntityA = "_pl_entity_a";
inline constexpr const char *kPlEntityB = "_pl_entity_b";

// Balance sheet.
inline constexpr const char *kBsView = "_bs_view";
inline constexpr const char *kBsSide = "_bs_side";
inline constexpr const char *kBsGroupFilter = "_bs_group_filter";
inline constexpr const char *kBsLedgerSearch = "_bs_ledger_search";
inline constexpr const char *kBsActivity = "_bs_activity";
inline constexpr const char *kBsReversalsOnly = "_bs_reversals_only";
inline constexpr const char *kBsZeroOnly = "_bs_zero_only";
inline constexpr const char *kBsWithMovement = "_bs_with_movement";
inline constexpr const char *kBsSort = "_bs_sort";
inline constexpr const char *kBsTopN = "_bs_top_n";
inline constexpr const char *kBsBank = "_bs_bank";

// Cash flow.
inline constexpr const char *kCfView = "_cf_view";
inline constexpr const char *kCfScope = "_cf_scope";
inline constexpr const char *kCfDirection = "_cf_direction";
inline constexpr const char *kCfBucket = "_cf_bucket";
inline constexpr const char *kCfBucketHead = "_cf_bucket_head";
inline constexpr const char *kCfNature = "_cf_nature";
inline constexpr const char *kCfLedger = "_cf_ledger";

// The other reports.
inline constexpr const char *kCbView = "_cb_view";
inline constexpr const char *kCbDetail = "_cb_detail";
inline constexpr const char *kCbSection = "_cb_section";
inline constexpr const char *kDayView = "_day_view";
inline constexpr const char *kDayPick = "_day_pick";
inline constexpr const char *kAuditView = "_audit_view";
inline constexpr const char *kAuditWindow = "_audit_window";
inline constexpr const char *kGstView = "_gst_view";
inline constexpr const char *kGstMonth = "_gst_month";
inline constexpr const char *kTdsView = "_tds_view";
inline constexpr const char *kPulseView = "_pulse_view";
inline constexpr const char *kRateView = "_rate_view";
inline constexpr const char *kRateSide = "_rate_side";
inline constexpr const char *kStockView = "_stock_view";

// Result meta keys.
inline constexpr const char *kMetaAgeBands = "age_bands";
inline constexpr const char *kMetaOnaccTotal = "onacc_total";
inline constexpr const char *kMetaGstView = "gst_view";
inline constexpr const char *kMetaCbView = "cb_view";
inline constexpr const char *kMetaCbDetail = "cb_detail";
inline constexpr const char *kMetaCfView = "cf_view";
inline constexpr const char *kMetaPosition = "position";
inline constexpr const char *kMetaAdvancesTotal = "advances_total";
inline constexpr const char *kMetaFifoTotal = "fifo_total";
inline constexpr const char *kMetaTallyTotal = "tally_total";
inline constexpr const char *kMetaOnAccount = "on_account";
inline constexpr const char *kMetaReco = "reco";
inline constexpr const char *kMetaRecoTies = "reco_ties";

// A text knob: trimmed and lower-cased; the fallback when absent, null or empty.
QString bindText(const Json &binds, const char *key, const QString &fallback = {});
// An integer knob: a number rounded (halves away from zero), or a text parsed; else the fallback.
qint64 bindInt(const Json &binds, const char *key, qint64 fallback = 0);
// A flag: true, or the text "true" in any case.
bool bindFlag(const Json &binds, const char *key);
// A list of names: a list's elements by their text forms, trimmed, empty ones dropped. Anything
// else gives no names.
QStringList bindNames(const Json &binds, const char *key);

} // namespace zuvo::ask_keys
