#include "support/fake_clock.h"
#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace std::chrono_literals;

TEST(FakeClock, SleepsResumeOnlyWhenTimePassesTheirDeadline)
{
    auto &clock = test::installFakeClock();
    QStringList order;
    auto sleeper = [&](int ms, QString name) -> QCoro::Task<> {
        co_await Clock::instance().sleep(std::chrono::milliseconds(ms));
        order << name;
    };
    auto a = sleeper(3000, "three");
    auto b = sleeper(2000, "two");
    clock.advance(1999ms);
    EXPECT_TRUE(order.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(order, QStringList{"two"});
    clock.advance(5000ms);
    EXPECT_EQ(order, (QStringList{"two", "three"}));
    EXPECT_EQ(clock.pendingSleeps(), 0);
}

TEST(FakeClock, RepeatingTimerTicksPerIntervalAndStopsWithItsHandle)
{
    auto &clock = test::installFakeClock();
    int ticks = 0;
    auto timer = Clock::instance().every(3s, [&] { ++ticks; });
    clock.advance(10s);
    EXPECT_EQ(ticks, 3);
    timer.reset();
    clock.advance(10s);
    EXPECT_EQ(ticks, 3);
}

TEST(ValueNotifier, PublishesOnlyChanges)
{
    ValueNotifier<QString> notifier(QStringLiteral("a"));
    QSignalSpy spy(&notifier, &ValueNotifierBase::changed);
    notifier.setValue(QStringLiteral("a"));
    EXPECT_EQ(spy.count(), 0);
    notifier.setValue(QStringLiteral("b"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(notifier.variantValue().toString(), QStringLiteral("b"));
    notifier.publish(QStringLiteral("b"));
    EXPECT_EQ(spy.count(), 2);
}
