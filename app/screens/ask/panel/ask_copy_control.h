#pragma once
// The copy control under an answer: pressing it copies the text once, then shows a check mark and
// ignores presses for 1400 ms.

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace zuvo {

class AskCopyControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
public:
    explicit AskCopyControl(QObject *parent = nullptr);
    static constexpr int kCheckMs = 1400;

    bool copied() const { return m_copied; }
    // True when the text went to the clipboard.
    Q_INVOKABLE bool press(const QString &text);

signals:
    void copiedChanged();

private:
    bool m_copied = false;
    QTimer m_reset; // owned, so a closed control never resets
};

} // namespace zuvo
