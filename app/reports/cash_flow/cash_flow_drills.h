#pragma once
// The bucket keys of the bucket-parties drill: the default head of each and what its rows are.

#include <QString>

namespace zuvo::cash_flow {

QString _cfBucketHead(const QString &bucket, bool moneyIn);
QString _cfBucketNoun(const QString &bucket);

} // namespace zuvo::cash_flow
