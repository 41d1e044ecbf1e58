#include "utils/json.h"

#include <gtest/gtest.h>

using namespace zuvo;

TEST(JsonRead, AbsentAndNullMembersReadAsEmpty)
{
    const Json obj = Json::parse(R"({"nothing": null})");
    for (const char *key : {"missing", "nothing"}) {
        EXPECT_EQ(json::text(obj, key), QString());
        EXPECT_EQ(json::number(obj, key), 0.0);
        EXPECT_EQ(json::integer(obj, key), 0);
        EXPECT_FALSE(json::flag(obj, key));
        EXPECT_TRUE(json::list(obj, key).is_array());
        EXPECT_TRUE(json::list(obj, key).empty());
        EXPECT_TRUE(json::object(obj, key).is_object());
    }
}

TEST(JsonRead, MemberOfWrongTypeFails)
{
    const Json obj = Json::parse(R"({"n": "12", "s": 5, "l": {}, "b": 1, "o": [], "i": 1.5})");
    EXPECT_THROW(json::number(obj, "n"), JsonTypeError);
    EXPECT_THROW(json::text(obj, "s"), JsonTypeError);
    EXPECT_THROW(json::list(obj, "l"), JsonTypeError);
    EXPECT_THROW(json::flag(obj, "b"), JsonTypeError);
    EXPECT_THROW(json::object(obj, "o"), JsonTypeError);
    EXPECT_THROW(json::integer(obj, "i"), JsonTypeError);
    EXPECT_THROW(json::textList(Json::parse(R"({"t": ["a", 2]})"), "t"), JsonTypeError);
}

TEST(JsonRead, NumbersKeepTheirValues)
{
    const Json obj = Json::parse(R"({"i": 12345678901, "f": 1500.0, "t": " 12.5 ", "bad": "x"})");
    EXPECT_EQ(json::integer(obj, "i"), 12345678901LL);
    EXPECT_EQ(json::number(obj, "f"), 1500.0);
    EXPECT_EQ(json::integer(obj, "f"), 1500);
    EXPECT_EQ(json::numberOrNumericText(obj, "t"), 12.5);
    EXPECT_EQ(json::numberOrNumericText(obj, "bad"), 0.0);
}

// The one lenient reader: what report rows, replies and Tally's texts hold, and what it makes of them.
struct LenientCase
{
    const char *json;
    double expected;
};

class JsonNumberOf : public ::testing::TestWithParam<LenientCase>
{
};

TEST_P(JsonNumberOf, ReadsNumbersAndNumericTextsElseZero)
{
    EXPECT_EQ(json::numberOf(Json::parse(GetParam().json)), GetParam().expected) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(Values, JsonNumberOf,
                         ::testing::Values(LenientCase{"1500.0", 1500.0}, LenientCase{"-42", -42.0},
                                           LenientCase{"12345678901", 12345678901.0},
                                           LenientCase{R"("12.5")", 12.5}, LenientCase{R"(" -7.25 ")", -7.25},
                                           // Indian and Western grouping alike.
                                           LenientCase{R"("1,23,456.50")", 123456.5},
                                           LenientCase{R"("-1,234")", -1234.0}, LenientCase{R"("")", 0.0},
                                           LenientCase{R"("12 Nos")", 0.0}, LenientCase{R"("abc")", 0.0},
                                           // A text that is no finite number is never one.
                                           LenientCase{R"("inf")", 0.0}, LenientCase{R"("nan")", 0.0},
                                           LenientCase{R"("1e999")", 0.0}, LenientCase{"null", 0.0},
                                           LenientCase{"true", 0.0}, LenientCase{"[1]", 0.0},
                                           LenientCase{R"({"a": 1})", 0.0}));

TEST(JsonWrite, KeepsMemberOrderAndRealsApartFromIntegers)
{
    Json obj;
    obj["zeta"] = 1;
    obj["alpha"] = 1500.0;
    obj["mid"] = "x";
    EXPECT_EQ(json::dump(obj), QByteArray(R"({"zeta":1,"alpha":1500.0,"mid":"x"})"));
}

TEST(JsonVariant, RoundTripsThroughTheQmlBoundary)
{
    const Json obj = Json::parse(R"({"a": [1, 2.5, "x", true, null], "b": {"c": "d"}})");
    const QVariant v = json::toVariant(obj);
    EXPECT_EQ(v.toMap().value("a").toList().size(), 5);
    EXPECT_EQ(json::fromVariant(v), obj);
}
