#pragma once
// A body's inputs without a screen: the composed answer, the result, the screen's own question, and
// the selected view's rows (all of the result's rows unless set).

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo::test {

struct BodyFixture
{
    ComposedAnswer answer;
    AskZuvoResult result;
    AskZuvoDecoded decoded;
    std::optional<Json> viewRows;
    double width = std::numeric_limits<double>::infinity();

    BodyFixture(QString body, Json rows, Json meta = Json::object(), Json binds = Json::object())
    {
        answer.kind = QStringLiteral("ageing");
        answer.body = std::move(body);
        result.rows = std::move(rows);
        result.meta = std::move(meta);
        decoded.binds = std::move(binds);
    }
    RavOzeBodyInputs inputs() const
    {
        RavOzeBodyInputs in{answer, result, decoded};
        in.effective = decoded;
        in.viewRows = viewRows.value_or(result.rows);
        in.bodyRows = in.viewRows;
        in.width = width;
        return in;
    }
};

} // namespace zuvo::test
