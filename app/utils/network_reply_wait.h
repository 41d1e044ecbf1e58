#pragma once
// Waits for a network reply with a time limit: past the limit the reply is aborted. Shared by the
// clients of Tally and of the backend, which both treat an expired limit as a time-out of their own.

#include <QCoroTask>
#include <chrono>

class QNetworkReply;

namespace zuvo {

// True when the reply finished within the limit; false when the limit passed and it was aborted.
QCoro::Task<bool> finishWithin(QNetworkReply *reply, std::chrono::milliseconds limit);

} // namespace zuvo
