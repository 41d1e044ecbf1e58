#pragma once
// Runs a task to its end in a nested event loop, for tests, benchmarks and command-line tools only
// (never on the UI thread of the app). Unlike QCoro 0.8's waitFor, an exception thrown by the task is
// rethrown here instead of leaving the loop running forever.

#include <QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>

namespace zuvo {

template <typename T> T waitFor(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> result;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result.emplace(0);
            } else {
                result.emplace(co_await task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace zuvo
