#pragma once
// The one way a screen's state class runs a task. QCoro 0.8 has no guardThis, so the helper holds a
// QPointer to the state object: a screen closed while its task waits is never touched again (what
// the task threw then is logged, not lost). Otherwise the helper always ends the state's loading,
// then hands the task's result to `done` or its error to `failed`.
//
// The task itself never touches the state: it takes what it needs by value (the ports, the inputs)
// and returns what came back, so it stays safe whatever happens to the screen meanwhile.
//
//     setLoading(true);
//     runScreenTask(this, signOut(m_ports), [](Picker &s) { emit s.signedOut(); },
//                   [](Picker &s, std::exception_ptr e) { s.showError(e); });

#include "utils/log.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace zuvo {

// A state class whose tasks run through runScreenTask: setLoading(false) ends its spinner.
template <typename State>
concept ScreenState = std::derived_from<State, QObject> && requires(State &state)
{
    state.setLoading(false);
};

template <typename State, typename T> struct ScreenTaskDone
{
    using type = std::function<void(State &, T)>;
};
template <typename State> struct ScreenTaskDone<State, void>
{
    using type = std::function<void(State &)>;
};

using ScreenTaskError = std::exception_ptr;

// A screen with more than one busy flag (a verification and a resend that overlap) names the
// setter that ends this task's flag; nullptr for a task that has none of its own.
template <typename State, typename T>
requires std::derived_from<State, QObject> QCoro::Task<>
runScreenTask(State *state, std::type_identity_t<void (State::*)(bool)> endBusy, QCoro::Task<T> work,
              typename ScreenTaskDone<State, T>::type done,
              std::type_identity_t<std::function<void(State &, ScreenTaskError)>> failed)
{
    QPointer<State> self(state);
    ScreenTaskError error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(work);
            result = true;
        } else {
            T value = co_await std::move(work);
            result.emplace(std::move(value));
        }
    } catch (...) {
        error = std::current_exception(); // handed to the screen below, or logged when it is gone
    }
    if (!self) {
        if (error)
            log::line(QStringLiteral("A closed screen's task failed: ") + log::errorText(error));
        co_return;
    }
    if (endBusy)
        (self.data()->*endBusy)(false);
    if (error) {
        failed(*self, error);
    } else if constexpr (std::is_void_v<T>) {
        done(*self);
    } else {
        done(*self, std::move(*result));
    }
}

template <ScreenState State, typename T>
QCoro::Task<> runScreenTask(State *state, QCoro::Task<T> work, typename ScreenTaskDone<State, T>::type done,
                            std::type_identity_t<std::function<void(State &, ScreenTaskError)>> failed)
{
    return runScreenTask<State, T>(state, &State::setLoading, std::move(work), std::move(done),
                                   std::move(failed));
}

} // namespace zuvo
