#pragma once
#include "method_channel.h"

#include <QPointer>
#include <QWidget>

namespace zuvo::host {

// "layoutPdf" {bytes, name}: prints to a PDF file the user picks; answers true when written, false
// when cancelled. "sharePdf" {bytes, filename}: places the PDF in the share folder and opens it.
class PrintingChannel : public MethodChannel
{
    Q_OBJECT
public:
    PrintingChannel(const QString &name, QObject *registry, QWidget *window);

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace zuvo::host
