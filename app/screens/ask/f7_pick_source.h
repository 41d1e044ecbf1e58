#pragma once
// What the comparison card can compare: ledgers or groups offered by a pick source. The only source
// offers nothing yet, so the card's picker always opens empty.

#include <QCoroTask>
#include <QString>
#include <vector>

namespace zuvo {

struct _F7Pick
{
    QString name;
    bool isGroup = false;
    bool operator==(const _F7Pick &) const = default;
};

class _F7PickSource
{
public:
    virtual ~_F7PickSource() = default;
    virtual QCoro::Task<std::vector<_F7Pick>> load() = 0;
};

class _F7PickSourceStub : public _F7PickSource
{
public:
    QCoro::Task<std::vector<_F7Pick>> load() override { co_return std::vector<_F7Pick>{}; }
};

} // namespace zuvo
