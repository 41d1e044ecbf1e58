#pragma once
// One stored period of a saved statement: the two date texts exactly as the backend gives them
// (they go back unchanged), parsed only to label, test and group periods. Also the rules of the
// period sheet: the default period and its sections.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace zuvo {

class ReportPeriod
{
public:
    ReportPeriod() = default;
    ReportPeriod(QString start, QString end);

    // ISO date or date-time when the text holds "-", else yyyymmdd rolling over as the calendar
    // does (month 13 is January of the next year); anything else gives no date.
    static std::optional<QDate> parse(const QString &text);

    const QString &startText() const { return m_start; }
    const QString &endText() const { return m_end; }
    std::optional<QDate> start() const { return m_s; }
    std::optional<QDate> end() const { return m_e; }

    bool isFullFy() const;
    QString fyLabel() const;     // "FY 2024-25" from the start alone; empty when it does not parse
    QString label() const;       // "FY 2024-25", "Feb 2024", "01-Apr-2024 – 30-Jun-2024" or the raw texts
    QString endDateText() const; // "31 Mar 2025"; empty when the end does not parse

    bool operator==(const ReportPeriod &o) const { return m_start == o.m_start && m_end == o.m_end; }

private:
    QString m_start, m_end;
    std::optional<QDate> m_s, m_e;
};

size_t qHash(const ReportPeriod &p, size_t seed = 0);

namespace report_period {
QString mon(int month); // "Jan" … "Dec", the month clamped to 1–12
// The first full financial year, else the first period; none for an empty list.
std::optional<ReportPeriod> defaultPeriod(const QList<ReportPeriod> &periods);
// The period sheet: [{title, pills: [{label, index, selected}]}]; "FULL YEAR" first when any period
// is a full year, then one section per fyLabel of the other periods in order of first appearance.
QVariantList sheetSections(const QList<ReportPeriod> &periods, const std::optional<ReportPeriod> &selected);
} // namespace report_period

} // namespace zuvo
