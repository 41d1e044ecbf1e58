#pragma once
// How a sign-in screen runs one of its tasks: once the screen's state is gone nothing of it is
// touched, and otherwise its finish step always runs, with the error when the task threw.

#include <QCoroTask>
#include <QPointer>
#include <exception>

namespace zuvo {

template <typename State>
QCoro::Task<> runAuthTask(QPointer<State> self, QCoro::Task<> task, void (State::*finish)(std::exception_ptr))
{
    std::exception_ptr error;
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (self)
        (self.data()->*finish)(error);
}

} // namespace zuvo
