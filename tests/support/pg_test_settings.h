#pragma once
// Points the app's cloud database settings at the test cluster's DSN.

#include "services/cloud/cloud_db_settings.h"

#include <QString>

namespace zuvo::test {

// The settings of a libpq DSN ("host=... port=... user=... password=...").
CloudDbSettings settingsFromDsn(const QString &dsn);
// Points the deployment settings at a DSN (the CA from ZUVO_TEST_PG_CA).
void useDsn(const QString &dsn, const QString &database = QString());

} // namespace zuvo::test
