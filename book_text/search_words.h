#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// Words as search sees them: runs of letters and digits of any script in a
// text in search form (see SearchForm), each reduced to its stem so that
// every form of a word («извещатель», «извещателей», «извещателями») is one.

// Where a word stands in a text.
struct WordAt {
    qsizetype at;
    qsizetype length;
};

// The words of a text, in order.
QList<WordAt> WordsOf(QStringView text);

// The stem of a word in search form: Russian words by the Russian Snowball
// stemmer, words of Latin letters by the English one; any other word (with
// digits, of another script, longer than MaxStemmedWord) is its own stem.
// Each thread has stemmers of its own.
QString StemOf(QStringView word);
inline constexpr qsizetype MaxStemmedWord = 64;

// Where every form of the stems stands in a text in search form.
QList<WordAt> FormsOf(QStringView form, const QSet<QString> &stems);

// A query: words and phrases in quotes, each part the stems of its words in
// order; a part is found where its words stand one after another.
struct SearchQuery {
    // A longer query is cut there: a person types a few words.
    static constexpr qsizetype MaxCharacters = 1000;
    static constexpr qsizetype MaxWords = 32;

    QList<QStringList> parts;
    QStringList words; // every word of the query in search form, once, for marking

    bool isEmpty() const { return parts.isEmpty(); }
    // Every stem of the query, once.
    QSet<QString> stems() const;
};

// Quotes are ", « », „ and “ ”: one opens a phrase, the next closes it, and
// a phrase left open runs to the end of the query.
SearchQuery ParseSearchQuery(QStringView text);
