#pragma once
// The free-form chat's state: the selected company and its label, the composer's text and keys, the
// busy flag, the chips' actions, and the pipeline that answers one question at a time through its
// sink. A closed screen drops whatever the pipeline still delivers.

#include "database/sqlite_connection.h"
#include "rav_oze/free_form/ask_zuvo_pipeline.h"
#include "screens/ask/free_form/ask_zuvo_messages_model.h"
#include "services/exporters/export_file_ports.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class AskZuvoScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString companyLabel READ companyLabel NOTIFY changed)
    Q_PROPERTY(bool hasMessages READ hasMessages NOTIFY changed)
    Q_PROPERTY(QString composerText READ composerText WRITE setComposerText NOTIFY composerTextChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(AskZuvoMessagesModel *messages READ messages CONSTANT)

public:
    static inline const QString kNoCompany = QStringLiteral("No company selected");
    static inline const QString kCompanyError =
        QStringLiteral("Select a company first — sync from the desktop app if none appear.");
    static inline const QString kKeyError = QStringLiteral("Gemini API key is not configured.");

    struct Ports
    {
        std::function<QCoro::Task<std::optional<SqlRow>>()> selectedCompany;
        std::function<QString()> providerApiKey;
        // Made once per screen: the stock lane and the read-only query the pipeline runs on.
        std::function<free_form::AskZuvoStockRun()> makeStockRun;
        free_form::AskZuvoReadQuery readQuery;
        StockExportPorts exportPorts;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit AskZuvoScreenState(QObject *parent = nullptr);
    ~AskZuvoScreenState() override;

    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    QString companyLabel() const { return m_companyLabel; }
    std::optional<QString> companyGuid() const;
    bool hasMessages() const { return m_messages.rowCount() > 0; }
    QString composerText() const { return m_composerText; }
    void setComposerText(const QString &text);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    AskZuvoMessagesModel *messages() { return &m_messages; }
    const QString &lastQuestion() const;

    // The send button and the keyboard's send action: the composer's text.
    Q_INVOKABLE void submit();
    // A key went down in the composer; true when it was used (Enter without Shift).
    Q_INVOKABLE bool handleInputKey(int key, int modifiers);
    // A chip under message `row`: a related question (kind "related") or an option ("option").
    Q_INVOKABLE void chipTapped(int row, const QString &kind, int index);
    // The first load of the company (the screen opened).
    Q_INVOKABLE void start();
    // The copy button of message `row`.
    Q_INVOKABLE void copy(int row);
    // The export menu of answer `row`: "xlsx" or "pdf".
    Q_INVOKABLE void exportAnswer(int row, const QString &format);

    static QString _copyText(const free_form::AskZuvoMsg &message);
    static void _copy(const QString &text);

    void _send(const QString &text);
    void _onOptionTap(const free_form::AskZuvoOption &option);
    void _onEntityPick(const free_form::AskZuvoMsg &message, const QString &optionId);
    void _addAi(const free_form::AskZuvoMsg &message);
    void _loadCompany();

    struct Core;

signals:
    void changed();
    void composerTextChanged();
    // A message was added: the view scrolls to the end.
    void scrollDown();

private:
    void addOwn(free_form::AskZuvoMsg message);
    void setCompany(std::optional<SqlRow> row);

    Ports m_ports;
    std::shared_ptr<Core> m_core; // shared with the running question, which outlives a closed screen
    AskZuvoMessagesModel m_messages;
    QString m_companyLabel = kNoCompany;
    QString m_composerText;
    bool m_busy = false;
    bool m_dark = false;
};

} // namespace zuvo
