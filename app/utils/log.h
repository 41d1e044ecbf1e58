#pragma once
// Console logging. Every line starts with its subsystem's bracketed tag ("[TALLY] ", "[SYNC 40%] ").
// Never pass a token, password, secret key or full connection string: use redact() on texts
// that may carry one (error texts from libraries, URLs with query strings).

#include <QString>
#include <exception>
#include <functional>

namespace zuvo::log {

inline constexpr const char *kTally = "[TALLY] ";
inline constexpr const char *kCapture = "[CAPTURE] ";
inline constexpr const char *kClosing = "[CLOSING] ";
inline constexpr const char *kTallyPreflight = "[TALLY_PREFLIGHT] ";
inline constexpr const char *kIncr = "[INCR] ";
inline constexpr const char *kSync = "[SYNC] ";
inline constexpr const char *kAutoSync = "[AUTO_SYNC] ";
inline constexpr const char *kResume = "[RESUME] ";
inline constexpr const char *kSchema = "[SCHEMA] ";
inline constexpr const char *kFkError = "[FK][ERROR] ";
inline constexpr const char *kFkWarn = "[FK][WARN] ";
inline constexpr const char *kCloudVouchers = "[cloud vouchers] ";
inline constexpr const char *kCloudLedger = "[cloud ledger] ";
inline constexpr const char *kCloudInventory = "[cloud inventory] ";
inline constexpr const char *kCloudUdf = "[cloud udf] ";
inline constexpr const char *kCloudUdfFlush = "[cloud udf-flush] ";
inline constexpr const char *kPurge = "[PURGE] ";
inline constexpr const char *kGauth = "[GAUTH] ";
inline constexpr const char *kNotify = "[NOTIFY] ";
inline constexpr const char *kDemoMode = "[DemoMode] ";
inline constexpr const char *kDemo = "[DEMO] ";
inline constexpr const char *kAskZuvo = "[ASK ZUVO] ";
inline constexpr const char *kApi = "[API] ";
inline constexpr const char *kDb = "[DB] ";
inline constexpr const char *kAuth = "[AUTH] ";
inline constexpr const char *kHost = "[HOST] ";
inline constexpr const char *kDrilldown = "[DRILLDOWN] ";

// "[SYNC 40%] "
QString syncTag(int percent);

// Writes one line: tag + text. Thread-safe.
void line(const char *tag, const QString &text);
void line(const QString &tagAndText);

// Tests capture lines here; nullptr restores the console.
using Sink = std::function<void(const QString &)>;
void setSink(Sink sink);

// Masks what looks like a credential in free text: "password=...", "Bearer ...", JWT-shaped
// tokens, "token=..." query members, and "user@host" parts of connection texts.
QString redact(const QString &text);

// what() of a caught error, for a log line; "unknown error" for anything that is not a std::exception.
QString errorText(std::exception_ptr error);
// what() of a caught error with anything that looks like a credential masked.
QString redactedWhat(const std::exception &error);

} // namespace zuvo::log
