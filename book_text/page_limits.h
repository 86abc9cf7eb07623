#pragma once

#include <QString>
#include <QStringView>
#include <functional>

// What a page of the reference book may ask of the help window. Qt builds
// and lays out a page on the one UI thread: its time grows with the depth of
// every element, doubles with each level of tables inside tables and grows
// with every table cell, and deep enough nesting overflows the stack. Real
// pages (tables of prices a few levels deep) stay far inside these.
namespace PageLimits {
constexpr qsizetype MaxPageBytes = 512 * 1024;
constexpr int MaxTableNesting = 8;
constexpr int MaxElementNesting = 1000;
// The depths of all elements added up: many deep branches cost as much as one very deep.
constexpr qint64 MaxNestingWork = 4'000'000;
// Table cells, each weighing as many as the columns and rows it spans, and
// twice as much for every table around its own.
constexpr qint64 MaxCellWork = 2000;
constexpr qsizetype MaxStyleSheetBytes = 256 * 1024;
constexpr qsizetype MaxPictureBytes = 4 * 1024 * 1024;
constexpr int MaxPictureSide = 4096;

// What one page may take in all, whatever it is made of; real pages (a few
// tables and pictures of prices) take a small part of each. Beyond the
// pictures and pixels the rest of the pictures show their alternative text;
// beyond the bytes asked of the book or the time taken to read and decode
// them the rest of the page is left out.
constexpr int MaxPicturesShown = 500;
constexpr qint64 MaxPagePixels = 64 * 1024 * 1024; // 256 MB in 32-bit colour
constexpr qint64 MaxBytesAsked = 64 * 1024 * 1024;
constexpr qint64 MaxPageMilliseconds = 2000;
// Text laid out as one line costs time by the square of its longest run
// without a place to break it; longer runs get a break after this many.
constexpr qsizetype MaxUnbrokenRun = 1000;
// Words found that are marked in a page; F3 goes through these.
constexpr int MaxMarkedHits = 1000;
// A name quoted in a notice, at most; longer ones lose their middle.
constexpr qsizetype MaxQuotedName = 100;
} // namespace PageLimits

// The page's share of the window, as PageLimits sets it; tests make it smaller.
struct PageBudget {
    int pictures = PageLimits::MaxPicturesShown;
    qint64 pixels = PageLimits::MaxPagePixels;
    qint64 bytes = PageLimits::MaxBytesAsked;
    qint64 milliseconds = PageLimits::MaxPageMilliseconds;
};

enum class PageFit { Fits, TooLarge, TooComplex };

// Whether a page of byteCount bytes, html once decoded, may be shown. The
// markup is read the way Qt's rich-text parser reads it (every '<' opens a
// tag, quoted attribute values, implied tables and rows, paragraphs and list
// items that close their own kind, empty elements), and where the two could
// differ the count errs on the deep side.
PageFit FitOfPage(qsizetype byteCount, QStringView html);

// An object the markup of a page names, and what the page's objects make of it.
enum class PageObject { Picture, Background, StyleSheet };
enum class ObjectAnswer {
    Shown,
    AsText,     // a picture beyond the page's pixels: its alternative text instead
    BudgetSpent // this object and the rest of the page are left out
};
using ObjectAsker = std::function<ObjectAnswer(PageObject, const QString &name)>;

struct FittedPage {
    QString html;
    bool runsBroken = false;
    bool picturesAsText = false;
    bool cut = false;
};

// The page as it may reach the layout, read as FitOfPage reads it. Every
// run of shown text longer than MaxUnbrokenRun characters gets a zero-width
// space after each MaxUnbrokenRun. Each picture (<img src>), background and
// linked style sheet is asked of ask in the page's order; a picture beyond
// maxPictures, or answered AsText, is replaced by its alternative text, and
// the page is cut just before the first object answered BudgetSpent.
FittedPage FitPage(QStringView html, int maxPictures, const ObjectAsker &ask);

// A name as a notice quotes it: at most MaxQuotedName characters.
QString QuotedName(const QString &name);
