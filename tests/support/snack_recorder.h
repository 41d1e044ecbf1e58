#pragma once
// Records every snack bar that MessageHelper and UserMessages send to a host, in order, as
// "error: …", "success: …", "warning: …" or "plain: …": to a page's own host, or, where no page is
// on screen, to the recorder's own, which dismisses each so the next one shows.

#include <QStringList>
#include <memory>

namespace zuvo {
class SnackBarQueue;
}

namespace zuvo::test {

class SnackRecorder
{
public:
    SnackRecorder();
    ~SnackRecorder();
    QStringList shown;
    bool saw(const QString &entry) const { return shown.contains(entry); }

private:
    std::unique_ptr<SnackBarQueue> m_queue;
};

} // namespace zuvo::test
