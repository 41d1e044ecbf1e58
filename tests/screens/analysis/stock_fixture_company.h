#pragma once
// The small company the stock screens' tests run over on the backend stand-in: items Alpha (average
// cost, Nos), alpha2 (FIFO, Kg), beta (LIFO, Nos, ends negative) and Tiny (worth 0.004), the groups
// Raw Material > Metals > Raw Material (a duplicate name) and Finished Goods, stored closings at
// 20250331 and earlier month ends, godown snapshots at 20240331 and 20250228, and movements.

#include "reports/stock/stock_read_query.h"
#include "support/standin_fixture.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

namespace zuvo::test {

struct SentQuery
{
    QString sql;
    Json args;
};

class StockStandinTest : public StandinTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // The stand-in's read query, every statement recorded; `fail` makes a statement fail instead.
    StockReadQuery recordingReadQuery();
    int sent(const char *fragment) const;

    std::shared_ptr<std::vector<SentQuery>> queries = std::make_shared<std::vector<SentQuery>>();
    std::shared_ptr<int> answered = std::make_shared<int>(0); // replies that came back
    std::shared_ptr<std::function<bool(const QString &)>> fail =
        std::make_shared<std::function<bool(const QString &)>>();
};

// Runs the event loop until `done` holds or a minute has passed.
bool settleUntil(const std::function<bool()> &done);

// Sizes the harness's window and its root item, in logical pixels.
void resizeScreen(QQuickItem *root, int width, int height);

} // namespace zuvo::test
