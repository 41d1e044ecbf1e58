// The free-form chat's state over model-sim with a script per test, a fake company and small fake
// books: the composer's keys, the company and key errors, the chips, a change of company (also one
// the session publishes), a screen closed while its question runs, and the export's snack bars.

#include "screens/ask/free_form/ask_zuvo_screen_state.h"
#include "services/ask_zuvo/free_form_pipeline_fixture.h"
#include "services/session/secure_storage.h"
#include "support/posted_events.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::free_form::pipeline_test {
namespace {

using State = zuvo::AskZuvoScreenState;

// Runs the chat state against a simulated model process, with the company, key, stock lane,
// database and export replaced by ports that read this fixture's fields. SetUp installs the ports,
// builds the state and lets its first company load finish; a test then changes the fields, scripts
// the model and drives the state as the composer and chips would. Since the ports look at the
// fields when called, a changed company counts after the next load, while a changed key or save
// path counts at the next use. Results are read from the message list, the model's request log and
// recorded snack bars.
class AskZuvoScreenStateTest : public ::testing::Test
{
protected:
    // One model process serves the whole suite, so what a test scripts or reads from its log has
    // to be set up afresh in that test.
    static void SetUpTestSuite() { sim = std::make_unique<zuvo::test::ModelSimProcess>(); }
    static void TearDownTestSuite() { sim.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(sim->running()) << sim->output().toStdString();
        useModelSim(*sim);
        State::Ports ports;
        ports.selectedCompany = [this]() -> QCoro::Task<std::optional<SqlRow>> {
            co_return std::optional(company);
        };
        ports.providerApiKey = [this] { return key; };
        // The stock lane is a coroutine that a test can hold open through holdStock; stockRuns
        // counts its starts and stockEnds its ends, so a test can tell a run that is still
        // suspended from one that is gone.
        ports.makeStockRun = [this] {
            return AskZuvoStockRun([this](AskZuvoDecoded, QString) -> QCoro::Task<AskZuvoResult> {
                ++stockRuns;
                // Counts the run's end whether it completes or its frame goes with the screen.
                struct Ended
                {
                    // A reference straight to the fixture's counter: the destructor can run while
                    // the coroutine frame is being destroyed, and then needs nothing but this
                    // reference.
                    int &ends;
                    ~Ended() { ++ends; }
                } ended{stockEnds};
                // Sleeps in short steps rather than blocking, so the event loop keeps turning
                // while the run is held and the test can close the screen or release the run.
                while (holdStock)
                    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                AskZuvoResult r;
                r.rows = Json::parse(R"([{"Closing Stock": 10}])");
                r.ui.format = QStringLiteral("kpi");
                co_return r;
            });
        };
        ports.readQuery = fakeReadQuery(books);
        // Stands in for the save dialog. The proposed name is recorded before the answer is given,
        // so it is there even when savePath is empty, which means the user cancelled.
        ports.exportPorts.saveFile = [this](QString, QString name, QStringList,
                                            QByteArray) -> QCoro::Task<std::optional<QString>> {
            proposed << name;
            co_return savePath;
        };
        // Says that no file holds the bytes yet, so an export in these tests has to go through
        // writeFile to count as saved.
        ports.exportPorts.fileHolds = [](const QString &, const QByteArray &) { return false; };
        ports.exportPorts.writeFile = [this](const QString &path, const QByteArray &bytes) {
            // Throws before the bytes are recorded, so a failed write leaves the written map
            // empty.
            if (writeFails)
                throw std::runtime_error("No space left on device");
            written[path] = bytes;
        };
        State::setPortsForTest(ports);
        state = std::make_unique<State>();
        // Checks the message model's signals and indexes on each change and aborts the process at
        // the first inconsistency. It is attached before start() so that changes made while
        // starting are checked too.
        tester = std::make_unique<QAbstractItemModelTester>(
            state->messages(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        state->start();
        settle();
    }
    // The order matters: the tester watches a model that belongs to the state, so it goes first.
    // The ports hold a pointer to this fixture and are cleared last, so that no later state can
    // call into a destroyed one.
    void TearDown() override
    {
        tester.reset();
        state.reset();
        State::setPortsForTest(std::nullopt);
    }

    void script(Json rules) { scriptModel(*sim, std::move(rules)); }
    // The posted events have to run first: an action may only have queued its work, and busy()
    // would then still be false and the wait would end before anything had happened.
    void settle() const
    {
        zuvo::test::runPostedEvents(); // what the action posts starts its run, then the run ends
        EXPECT_TRUE(zuvo::test::waitUntil([this] { return !state->busy(); }, std::chrono::seconds(30)));
    }
    std::vector<std::pair<AskZuvoRole, QString>> said() const
    {
        std::vector<std::pair<AskZuvoRole, QString>> out;
        for (const AskZuvoMsg &m : state->messages()->messages())
            out.emplace_back(m.role, m.text);
        return out;
    }
    void type(const QString &text) { state->setComposerText(text); }

    static inline std::unique_ptr<zuvo::test::ModelSimProcess> sim;
    std::shared_ptr<FakeBooks> books = std::make_shared<FakeBooks>();
    // The spaces around the name are deliberate: the label is expected without them, as "Acme
    // Traders".
    SqlRow company{{QStringLiteral("company_guid"), QStringLiteral("GUID-1")},
                   {QStringLiteral("company_name"), QStringLiteral("  Acme Traders ")}};
    QString key = QStringLiteral("key");
    int stockRuns = 0;
    int stockEnds = 0;
    bool holdStock = false;
    QStringList proposed;
    std::optional<QString> savePath;
    bool writeFails = false;
    std::map<QString, QByteArray> written;
    std::unique_ptr<State> state;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(AskZuvoScreenStateTest, TheComposersKeys)
{
    script({rule(kSqlPrompt, "debtors", queryReply("SELECT name AS Party, 1 AS Amount FROM ledgers"))});
    EXPECT_EQ(state->companyLabel(), QStringLiteral("Acme Traders"));
    type(QStringLiteral("   \n "));
    // The return value tells whether the key was consumed. True keeps Enter out of the text even
    // when there is nothing to send; false leaves the key to the editor, as for Shift+Enter and
    // letters.
    EXPECT_TRUE(state->handleInputKey(Qt::Key_Return, Qt::NoModifier));
    state->submit();
    EXPECT_TRUE(state->messages()->messages().empty()) << "blanks do nothing";

    type(QStringLiteral("Top debtors"));
    EXPECT_FALSE(state->handleInputKey(Qt::Key_Return, Qt::ShiftModifier)) << "Shift+Enter breaks the line";
    EXPECT_FALSE(state->handleInputKey(Qt::Key_A, Qt::NoModifier));
    EXPECT_TRUE(state->messages()->messages().empty());

    // Enter on the number pad arrives with KeypadModifier set, so a check for "no modifiers at
    // all" would refuse to send here.
    EXPECT_TRUE(state->handleInputKey(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_TRUE(state->busy());
    EXPECT_TRUE(state->composerText().isEmpty());
    // While busy nothing else is sent, and Enter is still swallowed.
    type(QStringLiteral("Another"));
    EXPECT_TRUE(state->handleInputKey(Qt::Key_Return, Qt::NoModifier));
    state->submit();
    state->chipTapped(0, QStringLiteral("related"), 0);
    settle();
    // One question and one answer: had Enter, submit() or the chip got through while busy, there
    // would be more. The draft "Another" must also survive, because clearing belongs to a
    // successful send.
    ASSERT_EQ(said().size(), 2u);
    EXPECT_EQ(said()[0], std::pair(AskZuvoRole::user, QStringLiteral("Top debtors")));
    EXPECT_EQ(said()[1].first, AskZuvoRole::answer);
    EXPECT_EQ(state->composerText(), QStringLiteral("Another"));

    // A related chip asks its question.
    script({rule(kSqlPrompt, "Next question", queryReply("SELECT 1 AS Amount"))});
    // Row 1 is the answer and index 0 its first related question. That question lacks the word
    // "debtors" which the first script looks for, hence the new rule before the tap.
    state->chipTapped(1, QStringLiteral("related"), 0);
    settle();
    ASSERT_EQ(said().size(), 4u);
    EXPECT_EQ(said()[2], std::pair(AskZuvoRole::user, QStringLiteral("Next question?")));
}

TEST_F(AskZuvoScreenStateTest, NoCompanyOrNoKeyIsAnErrorInTheChat)
{
    // An empty row stands for no selected company. Changing the field is not enough, because the
    // state keeps what it loaded; _loadCompany() makes it read the port again.
    company = SqlRow();
    state->_loadCompany();
    settle();
    EXPECT_EQ(state->companyLabel(), State::kNoCompany);
    type(QStringLiteral("Top debtors"));
    state->submit();
    // Checked without settling: the refusal comes inside submit() itself and starts no run.
    EXPECT_FALSE(state->busy());
    EXPECT_EQ(said(),
              (std::vector<std::pair<AskZuvoRole, QString>>{
                  {AskZuvoRole::user, QStringLiteral("Top debtors")},
                  {AskZuvoRole::error, QStringLiteral("Select a company first — sync from the desktop app if "
                                                      "none appear.")}}));
    EXPECT_EQ(state->composerText(), QStringLiteral("Top debtors"));

    // A company with a GUID but no name is still usable and gets a general label. The submit below
    // then gets past the company check and stops at the empty key, using the draft that the first
    // refusal left in the composer.
    company = SqlRow{{QStringLiteral("company_guid"), QStringLiteral("GUID-2")}};
    state->_loadCompany();
    settle();
    EXPECT_EQ(state->companyLabel(), QStringLiteral("Selected company"));
    key.clear();
    state->submit();
    EXPECT_EQ(said().back(),
              std::pair(AskZuvoRole::error, QStringLiteral("Gemini API key is not configured.")));
    EXPECT_EQ(state->composerText(), QStringLiteral("Top debtors"));
    // Neither refusal may reach the model. This holds only while the log starts empty, as the
    // process is shared with the other tests.
    EXPECT_TRUE(sim->requests().empty());
}

TEST_F(AskZuvoScreenStateTest, ClarificationChips)
{
    // The text sent after the pick is "outstanding\nClarification: Debtors", which fits both
    // patterns. The narrower rule stands first and has to win, or the model would ask "Which
    // side?" again instead of answering.
    script({rule(kSqlPrompt, "Clarification: Debtors", queryReply("SELECT 1 AS Amount")),
            rule(kSqlPrompt, "^outstanding", Json::parse(R"({"needs_clarification": true, "clarification":
                 {"question": "Which side?", "options": [{"id": "d", "label": "Debtors"}, {"id": "c", "label": "Creditors"}]}})"))});
    type(QStringLiteral("outstanding"));
    state->submit();
    settle();
    ASSERT_EQ(said().size(), 2u);
    EXPECT_EQ(said()[1], std::pair(AskZuvoRole::clarification, QStringLiteral("Which side?")));
    state->chipTapped(1, QStringLiteral("option"), 0);
    settle();
    ASSERT_EQ(said().size(), 4u);
    EXPECT_EQ(said()[2], std::pair(AskZuvoRole::user, QStringLiteral("outstanding\nClarification: Debtors")));
    EXPECT_EQ(state->lastQuestion(), QStringLiteral("outstanding\nClarification: Debtors"));
    EXPECT_EQ(said()[3].first, AskZuvoRole::answer);

    // A "Did you mean" chip sends its label alone.
    script({rule(kSqlPrompt, "Top 10 expenses", queryReply("SELECT 1 AS Amount"))});
    // Rows 0 to 3 are the two questions and their replies, so this message becomes row 4 and the
    // question its chip sends row 5. The last argument marks the options as complete questions, so
    // no "Clarification:" line is joined to them.
    state->_addAi(AskZuvoMsg::clarification(
        QStringLiteral("Did you mean:"), {{QStringLiteral("e"), QStringLiteral("Top 10 expenses")}}, true));
    state->chipTapped(4, QStringLiteral("option"), 0);
    settle();
    EXPECT_EQ(said()[5], std::pair(AskZuvoRole::user, QStringLiteral("Top 10 expenses")));
}

TEST_F(AskZuvoScreenStateTest, AnEntityPickOfAnotherCatalogueAsksAgainWithANote)
{
    // The model calls "acme bolts" a ledger, but the close name "Acme Bolt" is a stock item. Both
    // catalogues hold something similar, so the user is offered names from each.
    books->catalogs["ledgers"] = {QStringLiteral("Acme Traders")};
    books->catalogs["stock_items"] = {QStringLiteral("Acme Bolt")};
    const Json entities = Json::parse(R"([{"type": "ledger", "raw": "acme bolts", "bind": "ledger_1"}])");
    // The rule for the repeated question stands first and its reply has no entities, so the second
    // round can end in an answer rather than another clarification.
    script({rule(kSqlPrompt, "Note:", queryReply("SELECT 1 AS Amount")),
            rule(kSqlPrompt, "acme bolts",
                 queryReply("SELECT 1 AS Amount", Json{{"ledger_1", "acme bolts"}}, entities))});
    type(QStringLiteral("sales of acme bolts"));
    state->submit();
    settle();
    const auto &messages = state->messages()->messages();
    ASSERT_EQ(messages.back().role, AskZuvoRole::clarification) << messages.back().text.toStdString();
    // The bind name marks this as a choice of value for a query parameter, not a choice between
    // readings of the question.
    ASSERT_TRUE(messages.back().bindName);
    // The option is found by its label, so the test does not depend on the order in which the
    // catalogues are offered.
    int other = -1;
    for (size_t i = 0; i < messages.back().options.size(); ++i)
        if (messages.back().options[i].label.contains(QLatin1String("Acme Bolt")))
            other = int(i);
    ASSERT_GE(other, 0);
    const int row = int(messages.size()) - 1;
    // Done before the tap, so that a note found below comes from the pick and not from the first
    // question.
    sim->control("POST", "/_model/reset");
    state->chipTapped(row, QStringLiteral("option"), other);
    settle();
    bool noted = false;
    for (const Json &r : sim->requests())
        noted =
            noted || QString::fromStdString(r["body"].get<std::string>()).contains(QLatin1String("(Note: "));
    EXPECT_TRUE(noted);
}

TEST_F(AskZuvoScreenStateTest, ACompanySwitchKeepsTheConversation)
{
    type(QStringLiteral("Top debtors"));
    // Without a company the submit adds the question and an error, which gives two messages to
    // keep without scripting the model.
    company = SqlRow();
    state->_loadCompany();
    settle();
    state->submit();
    ASSERT_EQ(said().size(), 2u);
    company = SqlRow{{QStringLiteral("company_guid"), QStringLiteral("GUID-3")},
                     {QStringLiteral("company_name"), QStringLiteral("Beta Stores")}};
    state->_loadCompany();
    settle();
    EXPECT_EQ(state->companyLabel(), QStringLiteral("Beta Stores"));
    EXPECT_EQ(state->companyGuid(), QStringLiteral("GUID-3"));
    EXPECT_EQ(said().size(), 2u);
}

TEST_F(AskZuvoScreenStateTest, ACompanyTheSessionSelectsIsLoadedAtOnce)
{
    // The row is put in place before the GUID is published, since the load that follows reads it
    // through the port. Nothing here calls _loadCompany(): the state has to react to the notifier
    // by itself.
    company = SqlRow{{QStringLiteral("company_guid"), QStringLiteral("GUID-9")},
                     {QStringLiteral("company_name"), QStringLiteral("Gamma Foods")}};
    auto &selected = SecureStorage::selectedCompanyGuidNotifier();
    const std::optional<QString> before = selected.value();
    selected.setValue(QStringLiteral("GUID-9"));
    // An EXPECT on purpose: the notifier is shared by the whole process, and a failed ASSERT would
    // return before its old value is put back.
    EXPECT_TRUE(zuvo::test::waitUntil(
        [this] { return state->companyLabel() == QStringLiteral("Gamma Foods"); }, std::chrono::seconds(30)));
    EXPECT_EQ(state->companyGuid(), QStringLiteral("GUID-9"));
    selected.setValue(before);
    settle();
}

// The export menu: where the file went, nothing when the dialog is cancelled, and a failed write
// said in plain words; the answer stays in the chat each time.
TEST_F(AskZuvoScreenStateTest, AnExportSaysWhereItWentOrWhyNot)
{
    AskZuvoUiSpec ui;
    ui.title = QStringLiteral("Top debtors");
    state->_addAi(AskZuvoMsg::answer(Json::parse(R"([{"Party": "Acme", "Amount": 1234.5}])"), ui, {},
                                     AskZuvoDecoded(), QStringLiteral("Top debtors"), {}));
    const int row = int(state->messages()->messages().size()) - 1;
    const struct
    {
        const char *name, *format;
        std::optional<QString> path;
        bool fails;
        const char *snack; // the start of the one snack bar, or none
        // A PDF begins with "%PDF" and a workbook is a zip archive, which begins with "PK". Null
        // means that nothing may be written, which covers both the cancelled dialog and the failed
        // write.
        const char *magic; // the start of the file's bytes, when written
    } cases[] = {
        {"a PDF", "pdf", QStringLiteral("/exports/Top debtors.pdf"), false,
         "plain: Saved to /exports/Top debtors.pdf", "%PDF"},
        {"a workbook", "xlsx", QStringLiteral("/exports/Top debtors.xlsx"), false,
         "plain: Saved to /exports/Top debtors.xlsx", "PK"},
        {"a cancelled dialog", "pdf", std::nullopt, false, nullptr, nullptr},
        {"a failed write", "xlsx", QStringLiteral("/exports/full.xlsx"), true, "error: ", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the count of one snack bar below does not include those
        // of earlier exports.
        zuvo::test::SnackRecorder snacks;
        proposed.clear();
        written.clear();
        savePath = c.path;
        writeFails = c.fails;
        state->exportAnswer(row, QString::fromLatin1(c.format));
        // The name is proposed in each of the cases, also when the dialog is cancelled, which
        // makes it the one event they can all wait for.
        ASSERT_TRUE(zuvo::test::waitUntil([this] { return !proposed.isEmpty(); }, std::chrono::seconds(30)));
        zuvo::test::runPostedEvents(); // for the cancelled dialog: where a wrong snack would show
        EXPECT_TRUE(proposed.front().endsWith(QLatin1Char('.') + QLatin1String(c.format)))
            << proposed.front().toStdString();
        if (c.snack) {
            ASSERT_TRUE(zuvo::test::waitUntil([&snacks] { return !snacks.shown.isEmpty(); },
                                              std::chrono::seconds(30)));
            ASSERT_EQ(snacks.shown.size(), 1) << snacks.shown.join(" | ").toStdString();
            EXPECT_TRUE(snacks.shown.front().startsWith(QLatin1String(c.snack)))
                << snacks.shown.front().toStdString();
        } else {
            EXPECT_TRUE(snacks.shown.isEmpty()) << snacks.shown.join(" | ").toStdString();
        }
        if (c.magic) {
            ASSERT_EQ(written.size(), 1u);
            EXPECT_EQ(written.begin()->first, *c.path);
            EXPECT_TRUE(written.begin()->second.startsWith(c.magic));
        } else {
            EXPECT_TRUE(written.empty());
        }
        EXPECT_EQ(int(state->messages()->messages().size()), row + 1);
    }
}

TEST_F(AskZuvoScreenStateTest, AScreenClosedMidQuestionAddsNothing)
{
    // The first reply does not answer but routes the question to the stock lane, whose own prompt
    // then yields the closing mode that starts the held run.
    script({rule(kSqlPrompt, "stock", Json::parse(R"({"error": "__ROUTE_STOCK__"})")),
            rule(kStockPrompt, "stock", Json::parse(R"({"stock": {"mode": "closing"}})"))});
    holdStock = true;
    type(QStringLiteral("closing stock"));
    state->submit();
    // The screen must not close earlier: the case under test is a run already suspended inside the
    // stock lane.
    ASSERT_TRUE(zuvo::test::waitUntil([this] { return stockRuns == 1; }, std::chrono::seconds(30)));
    tester.reset();
    state.reset();
    holdStock = false;
    // The count reaches one whether the run was dropped together with the state or finishes after
    // its release; both are allowed.
    ASSERT_TRUE(zuvo::test::waitUntil([this] { return stockEnds == 1; }, std::chrono::seconds(30)));
    zuvo::test::runPostedEvents(); // the held run's answer goes nowhere
    EXPECT_EQ(stockRuns, 1);
}

TEST(AskZuvoCopy, PlainTextsOfEveryKindOfMessage)
{
    AskZuvoUiSpec ui;
    ui.title = QStringLiteral("Top debtors");
    const struct
    {
        const char *name;
        AskZuvoMsg message;
        // Copied text keeps raw numbers, 1234.5 and 25.0, without grouping or currency. The first
        // row gives the columns; a null or absent cell stays empty but keeps its tab, so the
        // second row reads "\t3\t" and pasted columns still line up.
        const char *text;
    } cases[] = {
        {"an answer keeps plain numbers",
         AskZuvoMsg::answer(
             Json::parse(R"([{"Party": "Acme", "Amount": 1234.5, "N": 25.0}, {"Party": null, "Amount": 3}])"),
             ui, {QStringLiteral("Model default.")}, AskZuvoDecoded(), QStringLiteral("q"), {}),
         "Top debtors\nParty\tAmount\tN\nAcme\t1234.5\t25.0\n\t3\t\n\n- Model default."},
        {"an answer without rows", AskZuvoMsg::answer(Json::array(), ui, {}, AskZuvoDecoded(), QString(), {}),
         "Top debtors"},
        {"a clarification",
         AskZuvoMsg::clarification(QStringLiteral("Sure?"), {{QStringLiteral("y"), QStringLiteral("Yes")},
                                                             {QStringLiteral("n"), QStringLiteral("No")}}),
         "Sure?\nYes\nNo"},
        {"an error", AskZuvoMsg::error(QStringLiteral("Query failed")), "Query failed"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zuvo::AskZuvoScreenState::_copyText(c.message), QString::fromUtf8(c.text)) << c.name;

    zuvo::test::SnackRecorder snacks;
    zuvo::AskZuvoScreenState::_copy(QStringLiteral("  "));
    EXPECT_TRUE(snacks.shown.isEmpty());
    zuvo::AskZuvoScreenState::_copy(QStringLiteral("Amount\n1234.5"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Amount\n1234.5"));
    // The list holds a single entry, which also shows that the blank copy before it stayed silent.
    EXPECT_EQ(snacks.shown, QStringList{QStringLiteral("plain: Copied")});
}

} // namespace
} // namespace zuvo::free_form::pipeline_test
