/*
 * Turns the backend's JSON lists into typed rows and works out the values a row does not carry
 * itself. Ledger building needs the group map first, because each ledger gets its root group and
 * group path by a walk up that map while it is being built. Voucher types go through two passes,
 * rows and index first and primary types after, since a parent may come later in the list than its
 * child. Text passes through shared cleaners, so blanks and placeholder values end up as absent.
 * The functions keep no state between calls beyond constant lists and compiled patterns.
 */
#include "services/voucher_entry/voucher_master_rows.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zuvo::voucher_entry {

namespace {

constexpr int kGroupWalkLimit = 40;
// Counts the voucher types tested, the starting row included, so a chain of 30 is tested to its
// end and a longer one is cut.
constexpr int kTypeWalkLimit = 30;

// A text member that may be absent or null; present, it must be a text.
OptText rowOptText(const Json &map, std::string_view key)
{
    return json::has(map, key) ? OptText(json::text(map, key)) : std::nullopt;
}

// Absent and blank both come out as an empty string, so the walks below need only one isEmpty
// test.
QString rowTrimmed(const OptText &text)
{
    return text ? text->trimmed() : QString();
}

// Tab (0x09), line feed (0x0A) and carriage return (0x0D) are the gaps in these ranges; they
// survive inside a text, and trimming removes them only at its ends.
bool isDroppedRowControl(char16_t c)
{
    return c <= 0x08 || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0x7F;
}

// A nameless row is dropped under every policy; a row without a GUID goes only when the policy
// asks for it, so later look-ups must expect rows with an empty GUID.
template <class Row> bool keepMasterRow(const Row &row, const QString &guid, const VoucherEntryPolicy &policy)
{
    return !row.name.isEmpty() && !(policy.dropRowsWithoutGuid && guid.isEmpty());
}

// One row per map, in order, without the rows the policy drops.
template <class Row, class Make, class Guid>
QList<Row> buildMasterRows(const Json &maps, const VoucherEntryPolicy &policy, Make make, Guid guidOf)
{
    QList<Row> rows;
    for (const Json &map : maps) {
        // The row is built before it is tested, so a wrongly typed member fails the load even in a
        // row that would have been dropped.
        Row row = make(map);
        if (keepMasterRow(row, guidOf(row), policy))
            rows << std::move(row);
    }
    return rows;
}

template <class Row, class Guid>
std::optional<Row> firstRowByGuid(const QList<Row> &rows, const QString &guid, Guid guidOf)
{
    // Rows with an empty GUID can be in the list, and without this test an empty GUID would match
    // the first of them.
    if (guid.isEmpty())
        return std::nullopt;
    for (const Row &row : rows)
        if (guidOf(row) == guid)
            return row;
    return std::nullopt;
}

} // namespace

GroupRow GroupRow::fromJson(const Json &map)
{
    // Filled by position, so the order must stay that of the members of GroupRow: name, reserved
    // name, parent GUID.
    return {json::text(map, "name"), rowOptText(map, "reserved_name"), rowOptText(map, "parent_guid")};
}

LedgerRow LedgerRow::fromJson(const Json &map, const GroupMap &groups)
{
    LedgerRow r;
    r.ledgerGuid = json::text(map, "ledger_guid");
    r.name = json::text(map, "name");
    r.parent = json::text(map, "parent");
    // Used only for the two walks and not kept in the row; after loading, a ledger knows its
    // groups by name alone. With an empty group map both walks give an empty string.
    const OptText parentGuid = rowOptText(map, "parent_guid");
    r.rootGroup = resolveLedgerRootGroup(parentGuid, groups);
    r.groupPath = resolveLedgerGroupPath(parentGuid, groups);
    // Only the value 1 switches bill-wise on; any other integer counts as off.
    r.billWise = json::integer(map, "is_billwise_on") == 1;
    r.gstin = cleanString(rowOptText(map, "gstin"));
    r.mailingName = cleanString(rowOptText(map, "mailing_name"));
    r.mailingAddress = cleanAddressString(rowOptText(map, "mailing_address"));
    r.mailingState = cleanString(rowOptText(map, "mailing_state"));
    r.gstRegistrationType = cleanString(rowOptText(map, "gst_registration_type"));
    // Read from the name just as it was sent, so a ledger named "Output CGST 9%" gets 9 and one
    // without a percentage gets 0.
    r.gstRate = extractGstRateFromLedgerName(r.name);
    return r;
}

StockRow StockRow::fromJson(const Json &map)
{
    StockRow r;
    r.stockItemGuid = json::text(map, "stock_item_guid");
    r.name = json::text(map, "name");
    r.unit = sanitizeUnit(rowOptText(map, "base_units"));
    r.hsn = cleanString(rowOptText(map, "latest_hsn_code"));
    r.cgstRate = json::number(map, "latest_cgst_rate");
    r.sgstRate = json::number(map, "latest_sgst_rate");
    r.igstRate = json::number(map, "latest_igst_rate");
    r.mrpRate = json::number(map, "latest_mrp_rate");
    return r;
}

GodownRow GodownRow::fromJson(const Json &map)
{
    return {json::text(map, "godown_guid"), json::text(map, "name")};
}

VoucherTypeRow VoucherTypeRow::fromJson(const Json &map)
{
    VoucherTypeRow r;
    r.name = json::text(map, "name");
    r.voucherTypeGuid = json::text(map, "voucher_type_guid");
    r.reservedName = rowOptText(map, "reserved_name");
    r.parentGuid = rowOptText(map, "parent_guid");
    r.parentReservedName = rowOptText(map, "parent_reserved_name");
    r.parentName = rowOptText(map, "parent_name");
    // An absent or null method leaves the row's default, "Automatic"; a text that is present
    // replaces it, even an empty one.
    if (const OptText numbering = rowOptText(map, "numbering_method"))
        r.numberingMethod = *numbering;
    return r;
}

// Works on a copy, so the row it is called on stays unresolved.
VoucherTypeRow VoucherTypeRow::withPrimaryType(const QString &primary) const
{
    VoucherTypeRow copy = *this;
    copy.primaryType = primary;
    return copy;
}

// These spellings are what canonicalVoucherPrimary hands back, so code comparing primary types
// depends on them letter for letter. The list is built once, on first use, and the reference stays
// valid afterwards.
const QStringList &primaryVoucherTypes()
{
    static const QStringList types{QStringLiteral("Contra"),        QStringLiteral("Payment"),
                                   QStringLiteral("Receipt"),       QStringLiteral("Journal"),
                                   QStringLiteral("Sales"),         QStringLiteral("Purchase"),
                                   QStringLiteral("Credit Note"),   QStringLiteral("Debit Note"),
                                   QStringLiteral("Receipt Note"),  QStringLiteral("Delivery Note"),
                                   QStringLiteral("Rejection In"),  QStringLiteral("Rejection Out"),
                                   QStringLiteral("Stock Journal"), QStringLiteral("Physical Stock"),
                                   QStringLiteral("Material In"),   QStringLiteral("Material Out"),
                                   QStringLiteral("Sales Order"),   QStringLiteral("Purchase Order"),
                                   QStringLiteral("Attendance"),    QStringLiteral("Payroll"),
                                   QStringLiteral("Memorandum"),    QStringLiteral("Reversing Journal")};
    return types;
}

QString normaliseMaster(const QString &text)
{
    // One pass over the lower-cased text: the prompt parser runs this over every master name.
    const QString lower = text.toLower();
    QString out;
    out.reserve(lower.size());
    // Remembers that a separator was passed; the blank is written only when another character
    // follows. That is how runs shrink to one blank and none is left at either end.
    bool gap = false;
    const auto put = [&out, &gap](QChar c) {
        if (gap && !out.isEmpty())
            out += QLatin1Char(' ');
        gap = false;
        out += c;
    };
    for (const QChar c : lower) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            put(c);
        } else if (u == u'&') {
            // Gaps on both sides make "&" a word of its own even when it touches its neighbours:
            // "A&B Co." becomes "a and b co", the same as "A and B Co".
            gap = true;
            put(QLatin1Char('a'));
            out += QStringLiteral("nd");
            gap = true;
        } else {
            // Letters outside a to z land here too, so a name written wholly in another script
            // normalises to an empty string.
            gap = true;
        }
    }
    return out;
}

OptText cleanString(const OptText &text)
{
    if (!text)
        return std::nullopt;
    QString s;
    s.reserve(text->size());
    for (const QChar c : *text)
        if (!isDroppedRowControl(c.unicode()))
            s.append(c);
    // Trimming comes after the control characters are gone, so blanks that stood behind one at the
    // ends are removed as well, and the placeholder comparison sees the bare text.
    s = s.trimmed();
    if (s.isEmpty() || s == u"[]" || s == u"{}" || s.compare(u"not applicable", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return s;
}

// For a unit, absent and empty mean the same, so a unit of "Not Applicable" becomes an empty
// string.
QString sanitizeUnit(const OptText &text)
{
    return cleanString(text).value_or(QString());
}

OptText cleanAddressString(const OptText &text)
{
    // Only text that still has brackets at both ends after cleaning is treated as a list; a plain
    // address is returned here as cleaned.
    const OptText cleaned = cleanString(text);
    if (!cleaned || !cleaned->startsWith(QLatin1Char('[')) || !cleaned->endsWith(QLatin1Char(']')))
        return cleaned;
    QStringList parts;
    // The last argument turns parse exceptions off, so a malformed list comes back as discarded
    // and goes to the fallback instead of failing the load.
    const Json decoded = Json::parse(cleaned->toStdString(), nullptr, false);
    if (!decoded.is_discarded()) {
        if (!decoded.is_array())
            return cleaned;
        for (const Json &line : decoded) {
            // Null entries and blank lines are skipped so that the join leaves no double blanks.
            const QString piece = line.is_null() ? QString() : json::textForm(line).trimmed();
            if (!piece.isEmpty())
                parts << piece;
        }
    } else {
        // A list whose quoting broke: cut at the quote-comma-quote seams.
        static const QRegularExpression seam(QStringLiteral("\",\\s*\""));
        // Drops the outer brackets. For ["Shop "4","Market Yard"] the seam cuts the rest into two
        // pieces, and removing the stray quotes gives "Shop 4" and "Market Yard", joined as "Shop
        // 4 Market Yard".
        const QString inner = cleaned->mid(1, cleaned->size() - 2);
        for (QString piece : inner.split(seam)) {
            piece = piece.remove(QLatin1Char('"')).trimmed();
            if (!piece.isEmpty())
                parts << piece;
        }
    }
    // Cleaned again because a list may hold nothing useful: one with only blank lines, or with the
    // single line "Not Applicable", comes out as absent.
    return cleanString(parts.join(QLatin1Char(' ')));
}

double extractGstRateFromLedgerName(const QString &name)
{
    // The number must stand right before the percent sign, with at most white space between, so
    // "Sales 2024 18%" gives 18 and not 2024.
    static const QRegularExpression percent(QStringLiteral("(\\d+(?:\\.\\d+)?)\\s*%"));
    const QRegularExpressionMatch m = percent.match(name);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// Walks up from a group through its parents, at most 40 groups, and stops at an empty GUID, one
// seen before or one not in the map. `visit` sees each group and may end the walk with a result.
template <class Visit> OptText walkGroups(const OptText &parentGuid, const GroupMap &groups, Visit visit)
{
    QString guid = rowTrimmed(parentGuid);
    QSet<QString> visited;
    // The visited set ends a loop in the parents: with A under B and B under A, each is seen once
    // and the walk stops. The step limit bounds a chain that never repeats.
    for (int step = 0; step < kGroupWalkLimit && !guid.isEmpty() && !visited.contains(guid); ++step) {
        visited.insert(guid);
        const auto it = groups.constFind(guid);
        if (it == groups.constEnd())
            break;
        if (OptText result = visit(*it))
            return result;
        guid = rowTrimmed(it->parentGuid);
    }
    return std::nullopt;
}

QString resolveLedgerGroupPath(const OptText &parentGuid, const GroupMap &groups)
{
    QStringList names;
    // The visitor never returns a result, so the walk runs as far as it can and the names are
    // collected on the side. A group with a blank name is left out of the path, but its parents
    // are still reached.
    walkGroups(parentGuid, groups, [&names](const GroupRow &group) -> OptText {
        if (const QString name = group.name.trimmed(); !name.isEmpty())
            names << name;
        return std::nullopt;
    });
    return names.join(QStringLiteral(" > "));
}

// The nearest reserved name wins over anything higher: a ledger under "Mumbai Debtors", which has
// no reserved name and lies under a group reserved as "Sundry Debtors", gets "Sundry Debtors".
// When the chain breaks off at an unknown GUID or loops before either test succeeds, the result is
// empty.
QString resolveLedgerRootGroup(const OptText &parentGuid, const GroupMap &groups)
{
    return walkGroups(parentGuid, groups,
                      [](const GroupRow &group) -> OptText {
                          if (const QString reserved = rowTrimmed(group.reservedName); !reserved.isEmpty())
                              return reserved;
                          if (rowTrimmed(group.parentGuid).isEmpty())
                              return group.name; // the top of the chain
                          return std::nullopt;
                      })
        .value_or(QString());
}

// Compares normalised forms but returns the list's own spelling, so "credit-note" gives "Credit
// Note". Absent means the text is no primary type, which tells the resolver to look further.
OptText canonicalVoucherPrimary(const OptText &text)
{
    const QString wanted = normaliseMaster(text.value_or(QString()));
    if (wanted.isEmpty())
        return std::nullopt;
    for (const QString &primary : primaryVoucherTypes())
        if (normaliseMaster(primary) == wanted)
            return primary;
    // Tally itself spells these two in the plural.
    if (wanted == u"rejections in")
        return QStringLiteral("Rejection In");
    if (wanted == u"rejections out")
        return QStringLiteral("Rejection Out");
    return std::nullopt;
}

QString resolveVoucherPrimaryType(const VoucherTypeRow &row, const VoucherTypeIndex &index,
                                  const VoucherEntryPolicy &policy)
{
    // Under this policy the first non-blank name is taken as it stands, without a check against
    // the primary types and without climbing the index; the result may therefore be a name outside
    // that list.
    if (policy.primaryFromNames) {
        for (const OptText *name : {&row.reservedName, &row.parentReservedName, &row.parentName})
            if (const QString text = rowTrimmed(*name); !text.isEmpty())
                return text;
        return row.name;
    }
    // Points at the row and then into the index, so the index must not change during the walk.
    const VoucherTypeRow *current = &row;
    QSet<QString> visited;
    for (int step = 0; step < kTypeWalkLimit; ++step) {
        // The reserved name is tried before the display name at each level, so a type the user has
        // renamed still resolves by its reserved name.
        if (const OptText p = canonicalVoucherPrimary(current->reservedName))
            return *p;
        if (const OptText p = canonicalVoucherPrimary(current->name))
            return *p;
        const QString parent = rowTrimmed(current->parentGuid);
        if (parent.isEmpty() || visited.contains(parent))
            break;
        visited.insert(parent);
        const auto it = index.constFind(parent);
        if (it == index.constEnd())
            break;
        current = &*it;
    }
    // Reached when no type on the walk was a primary one, for example when the parent is not in
    // the index. The parent names that the starting row itself carries are then the next source.
    if (const OptText p = canonicalVoucherPrimary(row.parentReservedName))
        return *p;
    if (const OptText p = canonicalVoucherPrimary(row.parentName))
        return *p;
    // After the walk, current is the last type reached, or the row itself when it has no known
    // parent. With neither fallback applying, the row's own name is returned, so callers cannot
    // count on a listed primary type.
    if (policy.primaryFallback == VoucherEntryPolicy::PrimaryFallback::LastReachedAncestor &&
        !current->name.trimmed().isEmpty())
        return current->name;
    return row.name;
}

QList<VoucherTypeRow> buildVoucherTypes(const Json &maps, const VoucherEntryPolicy &policy)
{
    QList<VoucherTypeRow> rows;
    VoucherTypeIndex index;
    for (const Json &map : maps) {
        VoucherTypeRow row = VoucherTypeRow::fromJson(map);
        if (!keepMasterRow(row, row.voucherTypeGuid, policy))
            continue;
        // A type without a GUID can still be a row but can never be found as a parent. For a
        // repeated GUID the index keeps the later row, while rows keeps both.
        if (!row.voucherTypeGuid.isEmpty())
            index.insert(row.voucherTypeGuid, row);
        rows << row;
    }
    // Runs only after the index is complete; resolving inside the first loop would miss parents
    // that come later in the reply.
    for (VoucherTypeRow &row : rows)
        row = row.withPrimaryType(resolveVoucherPrimaryType(row, index, policy));
    return rows;
}

GroupMap buildGroups(const Json &maps)
{
    GroupMap groups;
    for (const Json &map : maps) {
        // Nameless groups are kept on purpose of the walk: a ledger's chain may pass through one.
        // Only a group without a GUID is left out, as nothing could point to it.
        const QString guid = json::text(map, "group_guid");
        if (!guid.isEmpty())
            groups.insert(guid, GroupRow::fromJson(map));
    }
    return groups;
}

QList<LedgerRow> buildLedgers(const Json &maps, const GroupMap &groups, const VoucherEntryPolicy &policy)
{
    return buildMasterRows<LedgerRow>(
        maps, policy, [&groups](const Json &map) { return LedgerRow::fromJson(map, groups); },
        [](const LedgerRow &r) { return r.ledgerGuid; });
}

QList<StockRow> buildStockItems(const Json &maps, const VoucherEntryPolicy &policy)
{
    return buildMasterRows<StockRow>(maps, policy, &StockRow::fromJson,
                                     [](const StockRow &r) { return r.stockItemGuid; });
}

QList<GodownRow> buildGodowns(const Json &maps, const VoucherEntryPolicy &policy)
{
    return buildMasterRows<GodownRow>(maps, policy, &GodownRow::fromJson,
                                      [](const GodownRow &r) { return r.godownGuid; });
}

std::optional<VoucherTypeRow> voucherTypeByGuid(const QList<VoucherTypeRow> &rows, const QString &guid)
{
    return firstRowByGuid(rows, guid, [](const VoucherTypeRow &r) { return r.voucherTypeGuid; });
}

std::optional<StockRow> stockByGuid(const QList<StockRow> &rows, const QString &guid)
{
    return firstRowByGuid(rows, guid, [](const StockRow &r) { return r.stockItemGuid; });
}

std::optional<GodownRow> godownByGuid(const QList<GodownRow> &rows, const QString &guid)
{
    return firstRowByGuid(rows, guid, [](const GodownRow &r) { return r.godownGuid; });
}

std::optional<LedgerRow> ledgerByGuid(const QList<LedgerRow> &rows, const QString &guid)
{
    return firstRowByGuid(rows, guid, [](const LedgerRow &r) { return r.ledgerGuid; });
}

// An empty search text is contained in every string, so it matches every ledger.
bool LedgerRow::matchesLowered(const QString &lowered) const
{
    return name.toLower().contains(lowered) || parent.toLower().contains(lowered) ||
           rootGroup.toLower().contains(lowered);
}

} // namespace zuvo::voucher_entry
