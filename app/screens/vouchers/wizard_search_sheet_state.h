#pragma once
// The step wizard's search sheet: a titled list of labels with subtitles, filtered as the search
// text changes (trimmed and lower-cased, against label and subtitle), which hands back the row
// tapped or nothing when dismissed. The string picker and the GST registration type picker open
// it over plain texts.

#include <QAbstractListModel>
#include <QObject>
#include <QStringList>
#include <qqmlintegration.h>

namespace zuvo {

class WizardSearchMatchesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The search sheet holds its matches")

public:
    enum Role
    {
        LabelRole = Qt::UserRole + 1,
        SubtitleRole,
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    struct Row
    {
        int source; // the index in the items the sheet was opened with
        QString label;
        QString subtitle;
    };
    void setRows(QList<Row> rows);
    const Row *at(int row) const;

private:
    QList<Row> m_rows;
};

class WizardSearchSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY changed)
    Q_PROPERTY(WizardSearchMatchesModel *matches READ matches CONSTANT)

public:
    explicit WizardSearchSheetState(QObject *parent = nullptr);

    QString title() const { return m_title; }
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    bool empty() const { return m_matches.rowCount() == 0; }
    QString noMatchText() const;
    WizardSearchMatchesModel *matches() { return &m_matches; }

    // Empties the search and lists every item; subtitles may be shorter (missing ones are empty).
    Q_INVOKABLE void open(const QString &title, const QStringList &labels, const QStringList &subtitles = {});
    // The string picker: each text its own label; a choice is reported by `pickedText`.
    Q_INVOKABLE void openStrings(const QString &title, const QStringList &options);
    Q_INVOKABLE void openGstRegType();
    // A tap on a match: reports `picked` with the item's index and `pickedText` with its label.
    Q_INVOKABLE void choose(int match);
    // The sheet closed without a choice: nothing is reported.
    Q_INVOKABLE void dismiss();

    static const QStringList &gstRegistrationTypes();

signals:
    void changed();
    void picked(int item);
    void pickedText(const QString &text);
    void closed();

private:
    void filter();

    QString m_title;
    QString m_search;
    QStringList m_labels, m_subtitles;
    WizardSearchMatchesModel m_matches;
};

} // namespace zuvo
