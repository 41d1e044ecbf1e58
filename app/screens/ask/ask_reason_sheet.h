#pragma once
// "What was off?": after a thumbs down, an optional reason (one of eight) and a short note. The sheet
// sends nothing; showAskReasonSheet gives its caller the record, or none when it was skipped or
// swiped away. The sheet is drawn by the host on screen (AskReasonSheetHost.qml).

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>
#include <utility>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

struct AskReasonRecord
{
    QString note;   // trimmed
    QString reason; // a reason id, or empty
    bool operator==(const AskReasonRecord &) const = default;
};

class AskReasonSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by showAskReasonSheet")
    Q_PROPERTY(QVariantList reasons READ reasons CONSTANT)
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    Q_PROPERTY(int maxNoteLength READ maxNoteLength CONSTANT)
    Q_PROPERTY(bool finished READ isFinished NOTIFY finishedChanged)

public:
    explicit AskReasonSheetState(QObject *parent = nullptr);

    static const std::vector<std::pair<QString, QString>> &reasonList(); // id, label
    QVariantList reasons() const;
    QString selected() const { return m_selected; }
    QString note() const { return m_note; }
    // Keeps at most 400 characters: a 401st cannot be typed.
    void setNote(const QString &note);
    int maxNoteLength() const { return 400; }
    bool isFinished() const { return m_finished; }
    const std::optional<AskReasonRecord> &result() const { return m_result; }

    // Tapping the selected chip clears it; any other chip becomes the one reason.
    Q_INVOKABLE void toggle(const QString &reasonId);
    Q_INVOKABLE void send();
    Q_INVOKABLE void skip();
    // Dragged down or tapped outside: the same as Skip. A sheet already finished stays as it was.
    Q_INVOKABLE void dismiss();
    // The sheet's view is gone: the state goes with it.
    Q_INVOKABLE void release() { deleteLater(); }

signals:
    void changed();
    void finishedChanged();
    void closed();

private:
    void finish(std::optional<AskReasonRecord> result);

    QString m_selected;
    QString m_note;
    bool m_finished = false;
    std::optional<AskReasonRecord> m_result;
};

// Where the sheets show: the host on screen registers itself, and each sheet is handed to it.
class AskReasonSheets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static AskReasonSheets *instance();
    static AskReasonSheets *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void registerHost(QObject *host);
    Q_INVOKABLE void unregisterHost(QObject *host);
    bool hasHost() const;
    bool present(AskReasonSheetState *sheet);

signals:
    void sheetRequested(zuvo::AskReasonSheetState *sheet);

private:
    AskReasonSheets() = default;
    QList<QPointer<QObject>> m_hosts;
};

// Opens the sheet and completes with what it gave: the record, or none when skipped, dismissed, or
// when no host is on screen to show it. The sheet on screen releases its state when it closes.
QCoro::Task<std::optional<AskReasonRecord>> showAskReasonSheet();

} // namespace zuvo
