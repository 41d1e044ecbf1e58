// The Ask picker sheets: the balance text, the party sheet's device-side search and empty texts,
// the ledger sheet's debounced, newest-wins backend search and its failure, the F7 sheet, and the
// sheets' frame over an on-screen keyboard.
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/f7_picker_sheet_state.h"
#include "screens/ask/ledger_lens_picker_state.h"
#include "screens/ask/party_picker_sheet_state.h"
#include "screens/ask/picker_rows.h"
#include "services/api/api_exception.h"
#include "support/fast_animations.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace zuvo::test {

namespace picker_sheets_test {

// Rows for the party sheet that differ only in name; the group and the balance are the same for
// each, so a search can be judged by the names alone.
QVariantList parties(std::initializer_list<const char *> names)
{
    std::vector<PartyPickerItem> items;
    for (const char *n : names)
        items.push_back({QString::fromUtf8(n), QStringLiteral("Sundry Debtors"), -1000});
    return pickerRows(items);
}

// Pulls one text out of each row, in row order. A row without the key gives an empty text instead
// of being skipped, so a wrong key shows up in the comparison. The F7 sheet's rows keep theirs
// under "name".
QStringList namesOf(const QVariantList &rows, const char *key = "party")
{
    QStringList out;
    for (const QVariant &r : rows)
        out << r.toMap().value(QLatin1String(key)).toString();
    return out;
}

// A ledger listing whose replies take the delay set per query, and fail when told to.
struct FakeLedgers
{
    // Each query in the order it was asked, noted before the delay, so searches still waiting for
    // a reply are included.
    std::vector<QString> queries;
    std::map<QString, int> delayMs;
    bool fail = false;
    int answered = 0; // replies that came back, in time or late

    // The lambda keeps a pointer to this object, so the fake has to outlive every picker that uses
    // the ports.
    LedgerLensPickerState::Ports ports()
    {
        return {[this](QString, QString query) { return answer(this, std::move(query)); }};
    }
    // A static coroutine taking its arguments by value, so that the query lives in the coroutine's
    // own frame. Were the lambda itself the coroutine, its captures would stay in the lambda
    // object, which could be gone when the timer resumes it.
    static QCoro::Task<std::vector<PartyPickerItem>> answer(FakeLedgers *self, QString query)
    {
        self->queries.push_back(query);
        const int delay = self->delayMs.count(query) ? self->delayMs[query] : 0;
        // Read before the wait, so changing the flag later does not affect a search already on its
        // way.
        const bool fail = self->fail;
        QTimer timer;
        timer.setSingleShot(true);
        // Even a delay of 0 waits for the event loop, so a reply never arrives inside the call
        // that asked for it.
        timer.start(delay);
        co_await timer;
        // Counted before the failure is thrown, so failed replies are included.
        ++self->answered;
        if (fail)
            throw ApiException(0, QStringLiteral("network"), QStringLiteral("Connection refused"));
        // The row is named after its query, which lets a test see whose reply is on show.
        co_return std::vector<PartyPickerItem>{{QStringLiteral("Ledger for ") + query, QString(), 250}};
    }
};

class PickerSheetsTest : public ::testing::Test
{
protected:
    // The override has to be in place before a picker is made in the test body.
    void SetUp() override { LedgerLensPickerState::Override::install(ledgers.ports()); }
    // Removes the ports while the ledgers they point to still exist, so that no later test can
    // reach this fixture's fake.
    void TearDown() override { LedgerLensPickerState::Override::install(std::nullopt); }
    FakeLedgers ledgers;
};

} // namespace picker_sheets_test

using namespace picker_sheets_test;

TEST_F(PickerSheetsTest, BalancesReadAsRupeesWithTheirSideWithinHalfAPaisaOfNothing)
{
    // A negative balance is Dr and a positive one Cr. The side is dropped when the amount rounds
    // to nothing: −0.004 reads as plain ₹0.00, while −0.006 rounds up to one paisa and keeps its
    // Dr. Digits group the Indian way, so 1234567.891 becomes 12,34,567.89.
    const std::pair<double, const char *> cases[] = {{-123456.5, "₹1,23,456.50 Dr"},
                                                     {2500, "₹2,500.00 Cr"},
                                                     {0, "₹0.00"},
                                                     {0.004, "₹0.00"},
                                                     {-0.004, "₹0.00"},
                                                     {-0.006, "₹0.01 Dr"},
                                                     {1234567.891, "₹12,34,567.89 Cr"}};
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(_balanceDrCr(amount), QString::fromUtf8(text)) << amount;
    // A row without a group keeps the separator before its balance.
    EXPECT_EQ(pickerRow({QStringLiteral("Cash"), QString(), 0}).value("detail").toString(), " · ₹0.00");
}

TEST_F(PickerSheetsTest, ThePartySearchIgnoresBlanksAndCaseAndKeepsTheTotal)
{
    PartyPickerSheetState sheet;
    sheet.setParties(parties({"Shree Traders", "Mehta Trading Co", "Navrang Textiles", "ATRADE Hub"}));
    sheet.setSelectedParty(QStringLiteral("mehta trading co"));
    EXPECT_EQ(sheet.title(), "Pick a debtor");
    EXPECT_TRUE(namesOf(sheet.rows()).size() == 4);
    // The blanks around the text are dropped and the match may start inside a word, which is how
    // "ATRADE Hub" is found. "Navrang Textiles" has no such run of letters.
    sheet.setSearch(QStringLiteral("  TrAd "));
    EXPECT_EQ(namesOf(sheet.rows()), (QStringList{"Shree Traders", "Mehta Trading Co", "ATRADE Hub"}));
    EXPECT_EQ(sheet.totalText(), "4 total");
    // The chosen party is checked by name whatever its case; "All parties" then is not.
    EXPECT_FALSE(sheet.allPartiesChecked());
    // The index is into the filtered rows, where the chosen party stands second.
    EXPECT_EQ(sheet.rows().at(1).toMap().value("checked").toBool(), true);
    EXPECT_EQ(sheet.rows().at(0).toMap().value("checked").toBool(), false);
    sheet.setSelectedParty(QString());
    EXPECT_TRUE(sheet.allPartiesChecked());
}

TEST_F(PickerSheetsTest, ThePartySheetTellsAnEmptyCompanyFromASearchThatMatchesNothing)
{
    PartyPickerSheetState sheet;
    // With no rows at all the text speaks of the company, using the noun set for the sheet and an
    // added s. The search text matters only once there are parties to search.
    EXPECT_EQ(sheet.emptyText(), "No debtors found for this company.");
    sheet.setNoun(QStringLiteral("creditor"));
    EXPECT_EQ(sheet.emptyText(), "No creditors found for this company.");
    sheet.setParties(parties({"Shree Traders"}));
    EXPECT_EQ(sheet.emptyText(), "");
    sheet.setSearch(QStringLiteral("zz"));
    EXPECT_EQ(sheet.emptyText(), "No party matches your search.");
}

TEST_F(PickerSheetsTest, QuickKeystrokesSendOneSearchAQuarterSecondAfterTheLast)
{
    LedgerLensPickerState lens;
    lens.setCompanyGuid(QStringLiteral("co-1"));
    // The picker counts as loading even before start(), so the wait below cannot end before the
    // first reply.
    EXPECT_TRUE(lens.loading());
    lens.start();
    spinUntil([&] { return !lens.loading(); });
    ASSERT_EQ(ledgers.queries, std::vector<QString>{QString()});
    QElapsedTimer sinceLast;
    for (const char *text : {"c", "ca", "cas", "cash", "cash "}) {
        lens._onQueryChanged(QString::fromLatin1(text));
        // Restarted at each keystroke, so it ends up measuring from the last one.
        sinceLast.start();
    }
    EXPECT_TRUE(lens.searchPending());
    spinUntil([&] { return ledgers.queries.size() > 1; });
    // The 5 ms of slack allows for a timer that fires slightly early.
    EXPECT_GE(sinceLast.elapsed(), LedgerLensPickerState::kDebounceMs - 5);
    spinUntil([&] { return !lens.loading(); });
    EXPECT_FALSE(lens.searchPending()); // the one pause ran out: no search follows
    // Only the first listing, with its empty query, and the final text were sent. The trailing
    // blank goes along as typed; unlike the party sheet's search, it is not trimmed here.
    EXPECT_EQ(ledgers.queries, (std::vector<QString>{QString(), QStringLiteral("cash ")}));
    EXPECT_EQ(namesOf(lens.items()), QStringList{"Ledger for cash "});
}

TEST_F(PickerSheetsTest, AnOlderSlowerSearchDoesNotReplaceTheNewerRows)
{
    ledgers.delayMs[QStringLiteral("ca")] = 300;
    LedgerLensPickerState lens;
    // Calling _load directly skips the typing pause, so both searches are out at once and the
    // first takes 300 ms longer than the second.
    lens._load(QStringLiteral("ca"));
    lens._load(QStringLiteral("cash"));
    // Loading ends with the newer reply, while the older one is still on its way.
    spinUntil([&] { return !lens.loading(); });
    EXPECT_EQ(namesOf(lens.items()), QStringList{"Ledger for cash"});
    // Without this wait the test would end before the late reply had any chance to overwrite the
    // rows.
    spinUntil([&] { return ledgers.answered == 2; }); // the slow reply has come and gone
    EXPECT_EQ(namesOf(lens.items()), QStringList{"Ledger for cash"});
    EXPECT_FALSE(lens.loading());
}

TEST_F(PickerSheetsTest, AFailedLedgerSearchShowsNoLedgersAndTheFriendlySnackBar)
{
    SnackRecorder snacks;
    // Must be set before start(), because the fake reads it when the search begins.
    ledgers.fail = true;
    LedgerLensPickerState lens;
    lens.start();
    spinUntil([&] { return !lens.loading(); });
    // The list itself shows the same text as for a search without a match; only the snack bar
    // tells that the search failed.
    EXPECT_EQ(lens.emptyText(), "No ledger matches your search.");
    ASSERT_EQ(snacks.shown.size(), 1);
    EXPECT_TRUE(snacks.shown.front().startsWith("plain: Couldn’t search the ledgers."))
        << snacks.shown.front().toStdString();
}

TEST_F(PickerSheetsTest, TheF7SheetWithNothingOfferedSaysWhyAndAddsNothing)
{
    F7PickerSheetState sheet;
    sheet.begin({});
    EXPECT_EQ(sheet.emptyText(), "Nothing to pick yet — this list fills up once the company is synced.");
    EXPECT_EQ(sheet.addText(), "Add 0 selected");
    EXPECT_TRUE(sheet.selection().isEmpty());
    // Offered picks toggle in and out in the order chosen.
    sheet.setOffered({F7PickerSheetState::toVariant({QStringLiteral("Rent"), false}),
                      F7PickerSheetState::toVariant({QStringLiteral("Indirect Expenses"), true})});
    sheet.toggle(1);
    sheet.toggle(0);
    EXPECT_EQ(namesOf(sheet.selection(), "name"), (QStringList{"Indirect Expenses", "Rent"}));
    sheet.setSearch(QStringLiteral("zz"));
    EXPECT_EQ(sheet.emptyText(), "No items match your search.");
    sheet.setSearch(QStringLiteral("rent"));
    // Takes Rent out again. The other pick is hidden by this search but stays selected, which
    // leaves one.
    sheet.toggle(0);
    EXPECT_EQ(sheet.addText(), "Add 1 selected");
}

// The keyboard rises over the sheet's lower part: the search field and the list stand above it, and
// the sheet keeps its 72 % above the keyboard while the window has room.
TEST_F(PickerSheetsTest, TheSheetIsLiftedByTheOnScreenKeyboard)
{
    FastAnimations fast;
    QmlHarness h{QmlHarness::Engine::Program};
    QQuickItem *root = h.load("import QtQuick\nimport Zuvo\nItem { anchors.fill: parent\n"
                              " RavOzePickerSheet { objectName: \"sheet\"; title: \"Pick a party\"\n"
                              "  Item { objectName: \"sheetBody\"; anchors.fill: parent } } }");
    ASSERT_NE(root, nullptr);
    QObject *sheet = h.find(QStringLiteral("sheet"));
    ASSERT_NE(sheet, nullptr);
    const qreal windowHeight = root->height();
    // The sheet grows by the keyboard's height but stops at the window's. The 200 case needs a
    // window of at least about 715, so that 28 % of it holds the keyboard; the 500 case needs one
    // below about 1785, or the sheet would not reach full height.
    const struct
    {
        qreal keyboard, sheetHeight;
    } cases[] = {{0, windowHeight * 0.72}, {200, windowHeight * 0.72 + 200}, {500, windowHeight}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keyboard);
        sheet->setProperty("keyboardHeight", c.keyboard);
        QMetaObject::invokeMethod(sheet, "open");
        h.settle(400);
        EXPECT_NEAR(sheet->property("height").toReal(), c.sheetHeight, 0.5);
        const qreal keyboardTop = windowHeight - c.keyboard;
        for (const char *name : {"pickerSearch", "sheetBody"}) {
            QQuickItem *item = h.item(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            // Both bottoms are taken in scene coordinates, so that they can be compared with the
            // keyboard's top edge, wherever the item sits inside the sheet.
            const QPointF bottom = item->mapToScene(QPointF(0, item->height()));
            EXPECT_LE(bottom.y(), keyboardTop + 0.5) << name;
            // An item squeezed to no height would pass the check above, so it must also have some
            // height left.
            EXPECT_GT(item->height(), 0) << name;
        }
        // Closed and settled, so that the next height is tried on a sheet that opens afresh.
        QMetaObject::invokeMethod(sheet, "close");
        h.settle(400);
    }
}

} // namespace zuvo::test
