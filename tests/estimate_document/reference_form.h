#pragma once

#include "estimate_document.h"

#include <QLocale>
#include <memory>

class QTextDocument;

// The form as the program once printed it: its HTML set by QTextDocument.
// The program no longer uses it; it is kept here, frozen, so that the tests
// can show a one-page estimate on the pages still reads and stands as it did.
std::unique_ptr<QTextDocument> ReferenceFormDocument(const EstimateDocumentContent &content, const QLocale &locale);
