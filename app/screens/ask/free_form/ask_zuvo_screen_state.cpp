/*
 * Takes a question from the composer or a chip, checks that a company and an API key are present,
 * and runs it as a coroutine on the shared Core. Core's sink passes messages back to _addAi(),
 * which puts them into the message model. The screen's own messages enter through the pipeline as
 * well, by addOwn(). m_busy admits one run at a time: _send() and _onEntityPick() both refuse
 * while it is set. _loadCompany() supplies the company, and without a guid from it a question ends
 * in an error message. Copying and exporting work on stored messages and ignore the busy flag.
 */
#include "screens/ask/free_form/ask_zuvo_screen_state.h"

#include "config/ask_zuvo_settings.h"
#include "database/database_helper.h"
#include "rav_oze/free_form/ask_zuvo_ui_builder.h"
#include "services/ask_zuvo/ask_zuvo_stock_compute.h"
#include "services/exporters/ask_zuvo_export_service.h"
#include "services/session/secure_storage.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <chrono>

namespace zuvo {

using free_form::AskZuvoMsg;
using free_form::AskZuvoOption;
using free_form::AskZuvoRole;

namespace {

// An empty optional means that the default ports apply.
std::optional<AskZuvoScreenState::Ports> &portsOverride()
{
    static std::optional<AskZuvoScreenState::Ports> ports;
    return ports;
}

} // namespace

// What a running question needs, kept alive by the question itself; the sink forwards to the
// screen only while it is shown.
struct AskZuvoScreenState::Core
{
    class Forward : public free_form::AskZuvoSink
    {
    public:
        explicit Forward(AskZuvoScreenState *state) : m_state(state) {}
        void append(const AskZuvoMsg &message) override
        {
            if (m_state)
                m_state->_addAi(message);
        }

    private:
        // Turns null by itself when the screen is destroyed, which is what the check in append()
        // relies on.
        QPointer<AskZuvoScreenState> m_state;
    };

    Core(AskZuvoScreenState *state, const Ports &ports)
        : sink(state), pipeline(sink, ports.makeStockRun(), ports.readQuery)
    {
    }

    // Declared before the pipeline because members are built in this order and the pipeline's
    // constructor receives the sink. Destruction runs in reverse, so the sink outlives the
    // pipeline.
    Forward sink;
    free_form::AskZuvoPipeline pipeline;
};

namespace {

// The shared pointer is taken by value so that it lives in the coroutine's frame: the pipeline
// stays alive until the question ends, even after the screen has released its own reference.
QCoro::Task<> askPipeline(std::shared_ptr<AskZuvoScreenState::Core> core, QString question)
{
    auto running = core->pipeline._runPipeline(question);
    co_await std::move(running);
}

// The strings are by value too, since the message they come from may be gone when the coroutine
// resumes.
QCoro::Task<> pickEntity(std::shared_ptr<AskZuvoScreenState::Core> core, QString bind, QString catalog,
                         QString raw, QString optionId)
{
    auto picking = core->pipeline._onEntityPick(bind, catalog, raw, optionId);
    co_await std::move(picking);
}

} // namespace

AskZuvoScreenState::Ports AskZuvoScreenState::defaultPorts()
{
    Ports p;
    p.selectedCompany = [] { return DatabaseHelper::instance().getSelectedCompanyByGuid(); };
    p.providerApiKey = [] { return AskZuvoSettings::providerApiKey(); };
    p.makeStockRun = [] {
        // Captured by the callable below, so one compute object serves all its runs and lives as
        // long as the callable or a copy of it.
        auto compute = std::make_shared<free_form::AskZuvoStockCompute>();
        return free_form::AskZuvoStockRun([compute](free_form::AskZuvoDecoded decoded, QString guid) {
            return compute->run(decoded, guid);
        });
    };
    p.readQuery = free_form::defaultAskZuvoReadQuery();
    p.exportPorts = StockExportPorts::defaults();
    return p;
}

// Affects screens constructed afterwards, because the constructor reads the ports once;
// std::nullopt brings the defaults back.
void AskZuvoScreenState::setPortsForTest(std::optional<Ports> ports)
{
    portsOverride() = std::move(ports);
}

// m_ports is declared before m_core, which is built from it. m_messages comes later and does not
// exist yet while Core is built, so the sink merely stores the screen's pointer here.
AskZuvoScreenState::AskZuvoScreenState(QObject *parent)
    : QObject(parent), m_ports(portsOverride().value_or(defaultPorts())),
      m_core(std::make_shared<Core>(this, m_ports))
{
    connect(&SecureStorage::selectedCompanyGuidNotifier(), &ValueNotifierBase::changed, this,
            &AskZuvoScreenState::_loadCompany);
}

AskZuvoScreenState::~AskZuvoScreenState() = default;

void AskZuvoScreenState::start()
{
    _loadCompany();
}

void AskZuvoScreenState::copy(int row)
{
    if (row >= 0 && size_t(row) < m_messages.messages().size())
        _copy(_copyText(m_messages.messages()[size_t(row)]));
}

namespace {

// Requires message.ui to be set, which exportAnswer() checks first. The parameters are by value
// because the coroutine can outlast the caller's locals and the screen.
QCoro::Task<std::optional<QString>> exportFile(StockExportPorts ports, AskZuvoMsg message, QString company,
                                               QString format)
{
    const free_form::AskZuvoUiSpec ui = *message.ui;
    const bool excel = format == QLatin1String("xlsx");
    const QByteArray bytes = excel ? AskZuvoExportService::buildExcel(message.assumptions, company,
                                                                      message.question, message.rows, ui)
                                   : AskZuvoExportService::buildPdf(message.assumptions, company,
                                                                    message.question, message.rows, ui);
    const QString title =
        QStringLiteral("Export answer as ") + (excel ? QStringLiteral("Excel") : QStringLiteral("PDF"));
    auto saving = saveExport(std::move(ports), title, AskZuvoExportService::safeFilename(ui.title, format),
                             {format}, bytes);
    co_return co_await std::move(saving);
}

} // namespace

// A format other than "xlsx" is exported as "pdf". A row out of range or a message without a ui
// does nothing.
void AskZuvoScreenState::exportAnswer(int row, const QString &format)
{
    if (row < 0 || size_t(row) >= m_messages.messages().size())
        return;
    const AskZuvoMsg message = m_messages.messages()[size_t(row)];
    if (!message.ui)
        return;
    runScreenTask(
        this, nullptr,
        exportFile(m_ports.exportPorts, message, m_companyLabel,
                   format == QLatin1String("xlsx") ? format : QStringLiteral("pdf")),
        [](AskZuvoScreenState &, std::optional<QString> path) {
            // Without a path there is no file to name, so nothing is shown.
            if (path)
                MessageHelper::replaceWith(SnackBarQueue::Plain, QStringLiteral("Saved to ") + *path,
                                           std::chrono::milliseconds(4000));
        },
        [](AskZuvoScreenState &, ScreenTaskError e) {
            MessageHelper::showError(UserMessages::friendly(e, QStringLiteral("export this")));
        });
}

// A clarification becomes its text followed by one option label per line, an answer becomes its
// title, a tab-separated table and its assumptions, and other roles give their plain text.
QString AskZuvoScreenState::_copyText(const AskZuvoMsg &message)
{
    if (message.role == AskZuvoRole::clarification) {
        QStringList lines{message.text};
        for (const AskZuvoOption &o : message.options)
            lines.push_back(o.label);
        return lines.join(QLatin1Char('\n'));
    }
    if (message.role != AskZuvoRole::answer)
        return message.text;
    QStringList lines;
    if (message.ui && !message.ui->title.isEmpty())
        lines.push_back(message.ui->title);
    // The first row fixes the columns. If it has keys a and b and the second row has a and c, the
    // header lists a and b, the second row's b cell is empty, and c is left out. Empty cells keep
    // the later columns aligned.
    if (!message.rows.empty() && message.rows[0].is_object()) {
        std::vector<std::string> keys;
        QStringList header;
        for (const auto &[key, value] : message.rows[0].items()) {
            keys.push_back(key);
            header.push_back(QString::fromStdString(key));
        }
        lines.push_back(header.join(QLatin1Char('\t')));
        for (const Json &row : message.rows) {
            QStringList cells;
            for (const std::string &key : keys) {
                const bool present = row.is_object() && row.contains(key) && !row[key].is_null();
                cells.push_back(present ? free_form::AskZuvoUiBuilder::plainText(row[key]) : QString());
            }
            lines.push_back(cells.join(QLatin1Char('\t')));
        }
    }
    if (!message.assumptions.isEmpty()) {
        // A blank line sets the assumptions apart from the table; when nothing comes before it,
        // the final trimmed() removes it.
        lines.push_back(QString());
        for (const QString &a : message.assumptions)
            lines.push_back(QStringLiteral("- ") + a);
    }
    return lines.join(QLatin1Char('\n')).trimmed();
}

void AskZuvoScreenState::_copy(const QString &text)
{
    // Blank text leaves the clipboard as it was and shows no "Copied" message.
    if (text.trimmed().isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    MessageHelper::replaceWith(SnackBarQueue::Plain, QStringLiteral("Copied"),
                               std::chrono::milliseconds(1000));
}

void AskZuvoScreenState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

std::optional<QString> AskZuvoScreenState::companyGuid() const
{
    return m_core->pipeline.companyGuid();
}

const QString &AskZuvoScreenState::lastQuestion() const
{
    return m_core->pipeline.lastQuestion();
}

void AskZuvoScreenState::setComposerText(const QString &text)
{
    // Stops a bound text field that writes back the value it was just given from raising another
    // signal.
    if (m_composerText == text)
        return;
    m_composerText = text;
    emit composerTextChanged();
}

void AskZuvoScreenState::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    // The model needs the theme as well, because it stores views already built for one.
    m_messages.setDark(dark);
    emit changed();
}

void AskZuvoScreenState::submit()
{
    if (!m_busy)
        _send(m_composerText);
}

bool AskZuvoScreenState::handleInputKey(int key, int modifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (modifiers & Qt::ShiftModifier)
        return false; // a line break
    // Enter counts as used even when busy or when the composer is blank, although nothing is sent
    // then.
    if (!m_busy)
        _send(m_composerText);
    return true;
}

void AskZuvoScreenState::chipTapped(int row, const QString &kind, int index)
{
    if (m_busy || row < 0 || size_t(row) >= m_messages.messages().size())
        return;
    // A copy, not a reference: sending appends to the message vector, and a reallocation would
    // leave a reference into it dangling.
    const AskZuvoMsg message = m_messages.messages()[size_t(row)];
    if (kind == QLatin1String("related")) {
        if (index >= 0 && index < message.related.size())
            _send(message.related[index]);
        return;
    }
    if (index < 0 || size_t(index) >= message.options.size())
        return;
    const AskZuvoOption option = message.options[size_t(index)];
    // bindName is tested first: such an option answers the pending entity question by its id. With
    // sendDirect the label is a question of its own, and otherwise it refines the last question.
    if (message.bindName)
        _onEntityPick(message, option.id);
    else if (message.sendDirect)
        _send(option.label);
    else
        _onOptionTap(option);
}

// After "Show sales", tapping "Cash" sends "Show sales", a line break and "Clarification: Cash".
// _send() stores that whole text as the last question, so a further option adds a second
// clarification line to it.
void AskZuvoScreenState::_onOptionTap(const AskZuvoOption &option)
{
    _send(lastQuestion() + QStringLiteral("\nClarification: ") + option.label);
}

void AskZuvoScreenState::addOwn(AskZuvoMsg message)
{
    m_core->pipeline.add(std::move(message));
}

void AskZuvoScreenState::_send(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty() || m_busy)
        return;
    // Both error branches return before the composer is cleared and before the last question is
    // replaced, so the typed text stays for another try and option chips still build on the
    // earlier question.
    if (!m_core->pipeline.companyGuid()) {
        addOwn(AskZuvoMsg::user(text));
        addOwn(AskZuvoMsg::error(kCompanyError));
        return;
    }
    if (m_ports.providerApiKey().isEmpty()) {
        addOwn(AskZuvoMsg::user(text));
        addOwn(AskZuvoMsg::error(kKeyError));
        return;
    }
    m_core->pipeline.setLastQuestion(text);
    addOwn(AskZuvoMsg::user(text));
    // Raised before the task starts so that a second press cannot begin another run. Neither
    // callback lowers it; the setter is passed to runScreenTask for that.
    setBusy(true);
    setComposerText(QString());
    runScreenTask(
        this, &AskZuvoScreenState::setBusy, askPipeline(m_core, text), [](AskZuvoScreenState &) {},
        [](AskZuvoScreenState &s, ScreenTaskError e) {
            s.addOwn(AskZuvoMsg::error(UserMessages::friendly(e)));
        });
}

void AskZuvoScreenState::_onEntityPick(const AskZuvoMsg &message, const QString &optionId)
{
    // Chips stay visible under old messages, so a tap can come when the pipeline holds no pending
    // entity question; it is then ignored.
    if (m_busy || !message.bindName || !m_core->pipeline.pendingEntityQuestion())
        return;
    setBusy(true);
    runScreenTask(
        this, &AskZuvoScreenState::setBusy,
        pickEntity(m_core, *message.bindName, message.catalog, message.rawName, optionId),
        [](AskZuvoScreenState &) {},
        [](AskZuvoScreenState &s, ScreenTaskError e) {
            s.addOwn(AskZuvoMsg::error(UserMessages::friendly(e)));
        });
}

void AskZuvoScreenState::_addAi(const AskZuvoMsg &message)
{
    // The row goes in first: changed() makes bindings read hasMessages again, and scrollDown()
    // needs the new end of the list to exist.
    m_messages.append(message);
    emit changed();
    emit scrollDown();
}

// Runs from start() and again when the selected company's guid notifier fires. No busy setter is
// passed, so loading does not block sending.
void AskZuvoScreenState::_loadCompany()
{
    runScreenTask(
        this, nullptr, m_ports.selectedCompany(),
        [](AskZuvoScreenState &s, std::optional<SqlRow> row) { s.setCompany(std::move(row)); },
        [](AskZuvoScreenState &s, ScreenTaskError e) {
            log::line(QStringLiteral("Ask Zuvo could not read the selected company: ") +
                      UserMessages::errorText(e));
            // A failed read counts as no company, so later questions do not run against the one
            // selected before.
            s.setCompany(std::nullopt);
        });
}

void AskZuvoScreenState::setCompany(std::optional<SqlRow> row)
{
    std::optional<QString> guid;
    QString name;
    if (row) {
        // An empty guid is stored as no guid, because _send() tests for presence alone.
        const QString g = row->value(QStringLiteral("company_guid")).toString();
        if (!g.isEmpty())
            guid = g;
        name = row->value(QStringLiteral("company_name")).toString().trimmed();
    }
    m_core->pipeline.setCompanyGuid(guid);
    // A name is preferred. A guid with a blank name gives "Selected company", and with neither the
    // label is kNoCompany.
    m_companyLabel = !name.isEmpty() ? name : (guid ? QStringLiteral("Selected company") : kNoCompany);
    emit changed();
}

} // namespace zuvo
