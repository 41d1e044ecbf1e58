#pragma once
// The deck's pages as tests build them: a component of QML text, owned by `owner`, ready to load.

#include <QByteArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

namespace zuvo::test {

inline QQmlComponent *onbPageComponent(QQmlEngine &engine, QObject *owner, const QByteArray &qml)
{
    auto *c = new QQmlComponent(&engine, owner);
    c->setData(qml, QUrl());
    EXPECT_TRUE(c->isReady()) << c->errorString().toStdString();
    return c;
}

} // namespace zuvo::test
