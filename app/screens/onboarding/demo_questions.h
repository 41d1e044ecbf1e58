#pragma once
// The questions the sample-books page offers for each built-in sample company, with the line that
// says why they were picked.

#include <QString>
#include <QStringList>

namespace zuvo {

// The sample company's ten question labels; empty for a key that names no sample company.
QStringList demoQuestionsFor(const QString &key);
// Why these questions; "Picked for this shape of books." for a key that names no sample company.
QString demoQuestionSubtitleFor(const QString &key);

} // namespace zuvo
