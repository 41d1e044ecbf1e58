#pragma once
// What a phone form's picker sheet keeps while it is open: every row it was opened with, the search,
// and the rows the search leaves in the sheet's model. A search is lower-cased, not trimmed; a row
// stays when one of its texts holds it.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <utility>

namespace zuvo {

template <class Row, class Model> class MobileSheetRows
{
public:
    // The texts of a row that a search looks in.
    using Texts = QStringList (*)(const Row &);

    MobileSheetRows(QObject *parent, Texts texts) : m_texts(texts), m_shown(parent) {}

    const QString &search() const { return m_search; }
    bool empty() const { return m_shown.count() == 0; }
    Model *shown() { return &m_shown; }
    const Row *at(int row) const { return m_shown.at(row); }

    // A new opening: an empty search and every row given.
    void open(QList<Row> rows)
    {
        m_search.clear();
        m_all = std::move(rows);
        m_shown.setRows(m_all);
    }

    void filter(const QString &text)
    {
        m_search = text;
        const QString wanted = text.toLower();
        QList<Row> kept;
        for (const Row &row : m_all) {
            const QStringList texts = m_texts(row);
            for (const QString &t : texts)
                if (t.toLower().contains(wanted)) {
                    kept << row;
                    break;
                }
        }
        m_shown.setRows(std::move(kept));
    }

private:
    Texts m_texts;
    QString m_search;
    QList<Row> m_all;
    Model m_shown;
};

} // namespace zuvo
