#pragma once
// The app's analysis window is one for the whole program: a fixture that moves it, or opens a
// screen that does, holds one of these so the next test starts from the window it found.

#include "screens/main/app_date_range.h"

namespace zuvo::test {

class AppDateRangeGuard
{
public:
    AppDateRangeGuard() : m_saved(AppDateRange::notifier().value()) {}
    ~AppDateRangeGuard() { AppDateRange::notifier().setValue(m_saved); }
    AppDateRangeGuard(const AppDateRangeGuard &) = delete;
    AppDateRangeGuard &operator=(const AppDateRangeGuard &) = delete;

private:
    DateRange m_saved;
};

} // namespace zuvo::test
