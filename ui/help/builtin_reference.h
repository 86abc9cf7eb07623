#pragma once

#include <QString>
#include <memory>

class HelpBook;

inline const QString ReferenceTitle = QStringLiteral("Справочник базовых цен");

// The reference of base prices made from the program's own tables and
// rules, as a small book of its own with contents, an index and search: the base
// prices of all kinds together and a page for each kind (its table, the
// increment above the table and its options with their coefficients), how a
// price is made with an example the estimate core computes, and the
// inflation coefficient. The note, if any (where the book file was looked
// for), stands at the top of its first page.
std::unique_ptr<HelpBook> BuiltInReferenceBook(const QString &note);
