#pragma once
// The rules of the six-box code entry: only digits, at most `length` of them, the filled
// notification once per reaching the full length, and which box is current.

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

class AuthCodeEntry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int length READ length WRITE setLength NOTIFY lengthChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY currentBoxChanged)
    // The outlined box: the next empty one, the last once all are in, -1 without focus.
    Q_PROPERTY(int currentBox READ currentBox NOTIFY currentBoxChanged)

public:
    explicit AuthCodeEntry(QObject *parent = nullptr);

    int length() const { return m_length; }
    void setLength(int length);
    QString text() const { return m_text; }
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    int currentBox() const;

    // What the user typed or pasted: anything but digits dropped, cut to the length. When the
    // result differs from the text it becomes the text: `edited`, then `filled` at full length.
    // Returns the text.
    Q_INVOKABLE QString input(const QString &raw);
    // The screen set the code: taken (filtered) without notifications.
    Q_INVOKABLE QString reset(const QString &code);

    QString filter(const QString &raw) const;

signals:
    void lengthChanged();
    void textChanged();
    void currentBoxChanged();
    void edited(const QString &code);
    void filled(const QString &code);

private:
    void setText(const QString &text);

    int m_length = 6;
    QString m_text;
    bool m_focused = false;
};

} // namespace zuvo
