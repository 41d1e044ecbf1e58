#pragma once
// The sample companies' books on the server: their readiness and a request to seed them. Neither
// call fails: a failed status reads as the empty one, a failed request as false.

#include "services/api/demo_status.h"

#include <QCoroTask>

namespace zuvo {

class ApiClient;

class DemoApi
{
public:
    static DemoApi &instance();
    QCoro::Task<DemoStatus> status();
    QCoro::Task<bool> requestSeed();

private:
    DemoApi();
    ApiClient &m_client;
};

} // namespace zuvo
