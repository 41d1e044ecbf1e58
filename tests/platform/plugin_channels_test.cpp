/*
 * Answers and failures are scripted on a fake registry's channels, then PluginChannels::invoke
 * runs to completion under waitFor, so the tests see either the returned QVariant or the
 * exception.
 */
#include "platform/plugin_channels.h"
#include "support/fake_plugins.h"
#include "utils/wait_for.h"

#include <QCoroTask>
#include <gtest/gtest.h>

using namespace zuvo;

TEST(PluginChannels, CallsTheNamedChannelAndReturnsItsReply)
{
    test::FakePluginRegistry registry;
    auto &dirs = registry.channel(channels::kDirectories);
    dirs.answer("getTemporaryDirectory", QStringLiteral("/tmp/x"));

    const QVariant result =
        zuvo::waitFor(PluginChannels::invoke(channels::kDirectories, "getTemporaryDirectory"));
    EXPECT_EQ(result.toString(), QStringLiteral("/tmp/x"));
    // Asserted, because calls[0] is read next.
    ASSERT_EQ(dirs.calls.size(), 1);
    EXPECT_EQ(dirs.calls[0].method, QStringLiteral("getTemporaryDirectory"));
}

TEST(PluginChannels, ErrorsAndMissingChannelsThrow)
{
    test::FakePluginRegistry registry;
    registry.channel(channels::kShare).failWith("shareFiles", "disk full");
    // A scripted failure and an unregistered channel name surface as the same exception type.
    EXPECT_THROW(zuvo::waitFor(PluginChannels::invoke(channels::kShare, "shareFiles")), PluginException);
    EXPECT_THROW(zuvo::waitFor(PluginChannels::invoke("no_such_channel", "x")), PluginException);
}
