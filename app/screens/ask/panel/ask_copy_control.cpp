/*
 * m_copied is both the state shown and the guard against presses: press() sets it and starts
 * m_reset, whose timeout clears it.
 */
#include "screens/ask/panel/ask_copy_control.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zuvo {

AskCopyControl::AskCopyControl(QObject *parent) : QObject(parent)
{
    m_reset.setSingleShot(true);
    m_reset.setInterval(kCheckMs);
    connect(&m_reset, &QTimer::timeout, this, [this] {
        m_copied = false;
        emit copiedChanged();
    });
}

bool AskCopyControl::press(const QString &text)
{
    // An ignored press does not restart the timer, so repeated presses cannot prolong the check
    // mark.
    if (m_copied)
        return false;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    m_copied = true;
    emit copiedChanged();
    m_reset.start();
    return true;
}

} // namespace zuvo
