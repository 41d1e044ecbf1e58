// Where a top-level member's value lies in a body not yet parsed: the text a question's binds are
// cut out by, so nothing of the rest may be taken for them and no spelling may hide them.

#include "json_limits.h"

#include <gtest/gtest.h>

namespace {

struct MemberCase
{
    const char *name;
    std::string text;
    const char *value; // nullptr: none found
};

class TopLevelMember : public ::testing::TestWithParam<MemberCase>
{
};

TEST_P(TopLevelMember, FindsOnlyTheTopObjectsOwnMember)
{
    const MemberCase &c = GetParam();
    const auto span = standin::topLevelMember(c.text, "binds");
    if (!c.value) {
        EXPECT_FALSE(span) << c.text.substr(span->first, span->second - span->first);
        return;
    }
    ASSERT_TRUE(span);
    EXPECT_EQ(c.text.substr(span->first, span->second - span->first), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, TopLevelMember,
    ::testing::Values(
        MemberCase{"Object", R"({"a":1,"binds":{"p":"[x, y]"},"b":2})", R"({"p":"[x, y]"})"},
        MemberCase{"Last", R"({"a":1, "binds" : {"p":{"q":[1,{}]}} })", R"({"p":{"q":[1,{}]}})"},
        MemberCase{"BracesAndQuotesInTexts", R"({"binds":{"p":"}\"{]"},"z":0})", R"({"p":"}\"{]"})"},
        MemberCase{"Text", R"({"binds":"a\"b","z":0})", R"("a\"b")"},
        MemberCase{"BareWord", R"({"binds":null})", "null"},
        MemberCase{"NumberBeforeBlank", "{\"binds\":12 ,\"z\":0}", "12"},
        MemberCase{"NestedMemberIsNotIt", R"({"x":{"binds":{"p":1}},"y":2})", nullptr},
        MemberCase{"AValueNamedSoIsNotIt", R"({"x":"binds","y":["binds"]})", nullptr},
        MemberCase{"KeyInsideAText", R"({"x":"\",\"binds\":{}"})", nullptr},
        MemberCase{"NotAnObject", R"(["binds",{"binds":1}])", nullptr},
        MemberCase{"Absent", R"({"a":1})", nullptr}, MemberCase{"NoColon", R"({"binds" 1})", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
