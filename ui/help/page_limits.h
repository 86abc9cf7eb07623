#pragma once

#include <QStringView>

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
} // namespace PageLimits

enum class PageFit { Fits, TooLarge, TooComplex };

// Whether a page of byteCount bytes, html once decoded, may be shown. The
// markup is read the way Qt's rich-text parser reads it (every '<' opens a
// tag, quoted attribute values, implied tables and rows, paragraphs and list
// items that close their own kind, empty elements), and where the two could
// differ the count errs on the deep side.
PageFit FitOfPage(qsizetype byteCount, QStringView html);
