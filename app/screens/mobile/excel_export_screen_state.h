#pragma once
// The stock items export: the company's items as a sixteen-column table, saved or shared as a
// one-sheet workbook, and as XML and PDF versions of the same list. Every file lies directly in
// the temporary folder under the one stem the company name gives.

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class ExcelExportScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString companyName MEMBER m_companyName NOTIFY changed)
    Q_PROPERTY(QString fileName MEMBER m_fileName NOTIFY changed)
    Q_PROPERTY(QVariantList items MEMBER m_items NOTIFY changed)
    Q_PROPERTY(QDateTime fromDate MEMBER m_from NOTIFY changed)
    Q_PROPERTY(QDateTime toDate MEMBER m_to NOTIFY changed)
    Q_PROPERTY(QStringList headers READ headers CONSTANT)
    // [{cells: [16 texts], profitNegative}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString dateRangeText READ dateRangeText NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<>(QStringList)> shareFiles;
        std::function<QCoro::Task<>(QByteArray, QString)> sharePdf;
        std::function<void(QString, QString)> notice; // text, colour (empty: the plain one)
        std::function<void(std::exception_ptr, QString)> failure;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit ExcelExportScreenState(QObject *parent = nullptr);

    static QStringList headers();
    QVariantList rows() const;
    QString dateRangeText() const { return _dateRangeText(m_from, m_to); }
    QString initials() const { return _initials(m_companyName); }
    bool loading() const { return m_loading; }
    void setLoading(bool loading);

    Q_INVOKABLE void saveFile();
    Q_INVOKABLE void shareFile();
    Q_INVOKABLE void exportAsXml();
    Q_INVOKABLE void exportAsPdf();

    static QString _initials(const QString &companyName);
    // The end reads today when it lies after now.
    static QString _dateRangeText(const QDateTime &from, const QDateTime &to);
    // Where each file goes: the temporary folder and the company's stem.
    QString workbookPath() const;
    QString xmlPath() const;

signals:
    void changed();

private:
    void writeAndShare(QString path, QByteArray bytes, QString phrase, bool announce);

    Ports m_ports;
    QString m_companyName, m_fileName;
    QVariantList m_items;
    QDateTime m_from, m_to;
    bool m_loading = false;
};

} // namespace zuvo
