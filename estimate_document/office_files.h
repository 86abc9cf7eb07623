#pragma once

#include <QLocale>
#include <QString>

struct EstimateDocumentContent;

// The estimate as files an office suite opens for editing: a text document
// (ODT) with the printed page's paper, margins and columns, and a workbook
// (XLSX) whose prices are numbers and whose total is a formula over them.
// Like the PDF, each replaces a file at path only once the whole new one is
// written; on failure the old file stays and whyNot says what failed. The
// same estimate gives the same bytes, but for the workbook's creation time.
bool WriteEstimateOdt(const EstimateDocumentContent &content, const QString &path, QString *whyNot,
                      const QLocale &locale = QLocale());
bool WriteEstimateXlsx(const EstimateDocumentContent &content, const QString &path, QString *whyNot,
                       const QLocale &locale = QLocale());
