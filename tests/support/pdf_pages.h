#pragma once
// Reading exported documents back as a user's tools see them: a PDF's text page by page through
// pdftotext, a page's pixels through pdftoppm, and a copy of any document in the artifacts folder
// (ZUVO_TEST_ARTIFACTS_DIR) to look at.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace zuvo::test {

// The text of each page, in order; empty when pdftotext cannot read the bytes.
QStringList pdfPages(const QByteArray &pdf);
// The first page's size in points as pdfinfo reads it; empty when it cannot be read.
QSizeF pdfPageSize(const QByteArray &pdf);
// Page `page` (from 1) drawn at `dpi`; a null image when pdftoppm cannot draw it.
QImage pdfPageImage(const QByteArray &pdf, int page, int dpi);
// Writes the bytes to the artifacts folder under `name` when one is named; gives the path or "".
QString keepArtifact(const QByteArray &bytes, const QString &name);

} // namespace zuvo::test
