#pragma once
// Sample-company mode: a sample company is active exactly when the selected company GUID is one of
// the ten built-in ones. While it is, a local `companies` row stands for it so that company lists
// and the selection work unchanged; selecting anything else removes those rows again.

#include "models/company_model.h"
#include "models/demo_company.h"
#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class DemoMode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(zuvo::ValueNotifierBase *isActiveNotifier READ isActiveNotifierObject CONSTANT)
    Q_PROPERTY(bool isActive READ isActive NOTIFY activeChanged)
    Q_PROPERTY(QVariant active READ activeForQml NOTIFY activeChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY activeChanged)
    Q_PROPERTY(QString activeName READ activeName NOTIFY activeChanged) // empty while none is active

public:
    static ValueNotifier<std::optional<DemoCompany>> &isActiveNotifier();

    static const QList<DemoCompany> &companies() { return DemoCompany::all(); }
    static bool isDemoGuid(const QString &guid);
    static std::optional<DemoCompany> byGuid(const std::optional<QString> &guid);
    static std::optional<DemoCompany> byKey(const QString &key);
    static bool isActive();
    static std::optional<DemoCompany> active();
    static QString bannerText();
    static QString activeName();

    // Failures reach the caller; `exit` always clears its exiting flag first.
    static QCoro::Task<> enter(DemoCompany company);
    static QCoro::Task<> exit();
    // Start-up: follows the stored selection from now on and marks a stored sample company active.
    static QCoro::Task<> restore();
    // Neither throws: a failing local store is logged.
    static QCoro::Task<> ensureLocalRow(DemoCompany company);
    static QCoro::Task<> ensureSelected(DemoCompany company);

    // The 15 columns of the row that stands for `company`; a null account leaves the row unowned.
    static QVariantMap _localRowFor(const DemoCompany &company, const std::optional<QString> &accountId);
    // Publishes the workspace's local rows in the application state and answers them.
    static QCoro::Task<QList<Company>> _refreshCompanyList(std::optional<QString> accountId);

    static DemoMode *instance();
    static DemoMode *create(QQmlEngine *, QJSEngine *);
    ValueNotifierBase *isActiveNotifierObject() const { return &isActiveNotifier(); }
    QVariant activeForQml() const;

    // Tests start with no sample company active.
    static void resetForTest();

signals:
    void activeChanged();

private:
    // Not default-constructible from outside, so QML takes the one instance from create().
    DemoMode();

    static void _bindToSelection();
    static void _onSelectionChanged();
    static void _applySelectedGuid(const std::optional<QString> &guid);
    static QCoro::Task<> _dropSampleHandles();
    static QCoro::Task<> _deleteSampleRows(bool keepActive);
    static QCoro::Task<> _writeLocalRow(DemoCompany company, std::optional<QString> accountId);
};

} // namespace zuvo
