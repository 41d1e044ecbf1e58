#pragma once
// The one chat-completion client: sends a system prompt and a user message to an OpenAI-compatible
// provider and returns the cleaned reply text with the provider's usage, or a classified error. It
// never throws: every outcome is a result map (text, success, error, usage, status_code, error_kind,
// raw_body). The key goes only into the Authorization header, never into a log or a result.

#include "utils/json.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QUrl>
#include <chrono>
#include <exception>
#include <optional>

namespace zuvo {

class AiProviderService
{
public:
    AiProviderService(QString apiKey, QString baseUrl, QString model, QString providerName,
                      double temperature, QMap<QString, QString> extraHeaders = {});
    virtual ~AiProviderService() = default;

    const QString &baseUrl() const { return m_baseUrl; }
    const QString &model() const { return m_model; }
    const QString &providerName() const { return m_providerName; }
    double temperature() const { return m_temperature; }

    QCoro::Task<Json> generateText(int maxTokens, QString systemPrompt, QString userMessage) const;

    static QString cleanTextResponse(const QString &text);
    // The chat-completions address under a base address, with or without its closing "/" (as
    // providers print it).
    static QUrl _completionsUrl(const QString &baseUrl);
    static std::optional<QString> _extractTextFromResponse(const Json &reply);
    static QString _kindForException(std::exception_ptr error);
    // The error kind of a provider's reply status other than 200.
    static QString _kindForStatus(int status);
    Json _textError(const QString &errorText, const QString &kind) const;

    static constexpr std::chrono::milliseconds kTimeLimit{60000};
    static constexpr int kRawBodyLimit = 2048;
    // Tests shorten the limit; zero restores it.
    static void setTimeLimitForTest(std::chrono::milliseconds limit);

private:
    // The settings are copied into the call, so it outlives the object it was started from.
    static QCoro::Task<Json> call(AiProviderService self, int maxTokens, QString systemPrompt,
                                  QString userMessage);
    QCoro::Task<Json> exchange(int maxTokens, const QString &systemPrompt, const QString &userMessage) const;
    Json statusError(int status, const QString &error, const QString &kind, const Json &usage,
                     const QByteArray &body) const;

    QString m_apiKey;
    QString m_baseUrl;
    QString m_model;
    QString m_providerName;
    double m_temperature;
    QMap<QString, QString> m_extraHeaders;
};

} // namespace zuvo
