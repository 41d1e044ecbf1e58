#pragma once
// What the Ask screens' picture tests share: they run only with ZUVO_SCREENSHOT_DIR set, over the
// simulator's synced books, asked as on the day those books end.

#include "rav_oze/rav_oze_ctx.h"
#include "support/sim_books_world.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zuvo::test {

class AskPicturesTest : public SimBooksTest
{
protected:
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(dir);
        ctx = RavOzeCtx{world().companyGuid(), world().companyName(), QStringLiteral("20250401"),
                        QStringLiteral("20260331"), QStringLiteral("20260331")};
    }

    QString dir;
    RavOzeCtx ctx;
};

} // namespace zuvo::test
