#pragma once
// The question list of a capability page: the catalogue's ready questions, the user's own questions
// with their add dialog and delete, and what opens an answer from a tile or a builder card.

#include "rav_oze/rav_oze_custom_store.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace zuvo {

struct RavOzeCapability;

class RavOzeCapabilityQuestions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of RavOzeCapabilityPageState")
    Q_PROPERTY(QString sectionLabel READ sectionLabel NOTIFY capabilityChanged)
    // [{label, note}] in catalogue order.
    Q_PROPERTY(QVariantList premade READ premade NOTIFY capabilityChanged)
    // [{label, note}] in stored order.
    Q_PROPERTY(QVariantList custom READ custom NOTIFY customChanged)
    // The add dialog's reports, [{key, label}].
    Q_PROPERTY(QVariantList reportOptions READ reportOptions NOTIFY capabilityChanged)
    Q_PROPERTY(QVariantList basisOptions READ basisOptions CONSTANT)

public:
    // The page's capability and context, read when a question opens.
    RavOzeCapabilityQuestions(std::function<const RavOzeCapability *()> capability,
                              std::function<RavOzeCtx()> ctx, QObject *parent);

    QString sectionLabel() const;
    QVariantList premade() const;
    QVariantList custom() const;
    QVariantList reportOptions() const;
    QVariantList basisOptions() const;

    Q_INVOKABLE void _loadCustom();
    Q_INVOKABLE void openPremade(int index);
    Q_INVOKABLE void openCustom(int index);
    Q_INVOKABLE void deleteCustom(int index);
    // The add dialog's "Add"; false when the store could not be written.
    Q_INVOKABLE bool add(const QString &reportKey, const QString &topNText, const QString &basis,
                         const QString &label);
    // A builder card's question (an AskZuvoDecoded).
    Q_INVOKABLE void openCard(const QVariant &decoded);

    static QString _reportLabel(const QString &reportKey);
    const std::vector<RavOzeCustomQuestion> &customQuestions() const { return m_custom; }

    void notifyCapabilityChanged() { emit capabilityChanged(); }

signals:
    void capabilityChanged();
    void customChanged();

private:
    std::function<const RavOzeCapability *()> m_capability;
    std::function<RavOzeCtx()> m_ctx;
    std::vector<RavOzeCustomQuestion> m_custom;
};

} // namespace zuvo
