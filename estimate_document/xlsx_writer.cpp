/*
 * Writes the estimate as a one-sheet workbook with libxlsxwriter. The library writes to a file, so
 * workbookBytes has it made in a temporary folder and reads it back, and WriteEstimateXlsx then
 * writes those bytes to the wanted path. fillIn goes down the form from the top, placing each line
 * through Sheet, which keeps the current row, the height that row needs and any problem met on the
 * way. Cells of a row are written first and next() then closes the row, so the order of calls is
 * the order on the sheet. Errors don't stop the filling; they are looked at once, at its end.
 */
#include "office_files.h"

#include "amount_in_words.h"
#include "document_files.h"
#include "estimate_document.h"
#include "whole_file.h"

#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <QTextLayout>

#include <xlsxwriter.h>

#include <algorithm>

// The form as a worksheet: the same lines and table as the printed page,
// each price a number in rubles, the total a formula over them.

namespace {

const char SheetName[] = "Смета";
const char MoneyFormat[] = "#,##0.00"; // shown with the reader's own separators
// Follows the form's list of columns, and the cost is taken to be the last of them; the other
// columns are addressed by number in estimateTable.
constexpr lxw_col_t ColumnCount = lxw_col_t(EstimateForm::Columns.size());
constexpr lxw_col_t CostColumn = ColumnCount - 1;
// Passed to worksheet_set_paper as the file format's number for A4. It isn't derived from
// EstimatePageLayout, which gives the margins, so a change of paper there has to be made here too.
constexpr uint8_t PaperA4 = 9;
constexpr qsizetype LongestCellText = 32767; // characters, in any spreadsheet
// A row's height: its lines of the form's font, with room to spare for a
// spreadsheet that sets them a little wider apart, and the cell's margins.
constexpr double LineRoom = 1.1;
// Used both ways in heightOf: taken off the width a text may fill and added to the height of its
// lines.
constexpr double CellPaddingPoints = 4.0;
constexpr double EmptyRowPoints = 15.0;
// Column widths are in digits of the sheet's default font, the form's own:
// 7 pixels each at 11 points, and 5 more for the cell's margins, at 96
// pixels to the inch.
constexpr double PixelsPerCharacter = 7.0;
constexpr double ColumnMarginPixels = 5.0;
// 72 points to the inch over 96 pixels to the inch.
constexpr double PointsPerPixel = 0.75;
constexpr double MillimetresPerInch = 25.4;
constexpr double PointsPerInch = 72.0;

const QString TooLongForACell = QStringLiteral("текст длиннее %1 знаков не помещается в ячейку XLSX");
const QString NotMade = QStringLiteral("не удалось составить книгу XLSX");

// The workbook owns these formats and frees them when it is closed. Cells refer to a format rather
// than copy it, so changing one later would change every cell that uses it; each look therefore
// has a format of its own.
struct Formats {
    lxw_format *right, *title, *subtitle, *line, *underlined, *head, *number, *text, *money, *bold, *boldMoney,
        *caption;
};

// Every call adds a new format to the workbook. Text stands at the top of its cell, so that a
// short cell lines up with the first line of a taller neighbour.
lxw_format *font(lxw_workbook *book, int points)
{
    lxw_format *format = workbook_add_format(book);
    format_set_font_name(format, EstimateForm::FontFamily.toUtf8().constData());
    format_set_font_size(format, points);
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    return format;
}

lxw_format *aligned(lxw_workbook *book, int points, uint8_t align, bool wrap = false)
{
    lxw_format *format = font(book, points);
    // Horizontal and vertical alignment are kept apart in the format, so this adds to the top
    // alignment set by font() and doesn't replace it.
    format_set_align(format, align);
    if (wrap)
        format_set_text_wrap(format);
    return format;
}

// Changes the format it is given and returns the same one, so that calls can be nested.
lxw_format *bordered(lxw_format *format)
{
    format_set_border(format, LXW_BORDER_THIN);
    return format;
}

Formats formats(lxw_workbook *book)
{
    // The sheet's own font, which its empty cells and its column widths are measured in.
    format_set_font_name(STAILQ_FIRST(book->formats), EstimateForm::FontFamily.toUtf8().constData());
    const int body = EstimateForm::FontPoints;
    Formats f{};
    f.right = aligned(book, body, LXW_ALIGN_RIGHT);
    f.title = aligned(book, EstimateForm::TitlePoints, LXW_ALIGN_CENTER);
    format_set_bold(f.title);
    f.subtitle = aligned(book, body, LXW_ALIGN_CENTER);
    format_set_bold(f.subtitle);
    f.line = aligned(book, body, LXW_ALIGN_LEFT, true);
    // Has no alignment across the cell because it is used for a part of a cell's text in filledIn,
    // where just its font counts; the cell's own format sets the alignment.
    f.underlined = font(book, body);
    format_set_underline(f.underlined, LXW_UNDERLINE_SINGLE);
    f.head = bordered(aligned(book, EstimateForm::TableFontPoints, LXW_ALIGN_CENTER, true));
    f.number = bordered(aligned(book, body, LXW_ALIGN_CENTER));
    f.text = bordered(aligned(book, body, LXW_ALIGN_LEFT, true));
    f.money = bordered(aligned(book, body, LXW_ALIGN_RIGHT));
    format_set_num_format(f.money, MoneyFormat);
    f.bold = bordered(aligned(book, body, LXW_ALIGN_LEFT));
    format_set_bold(f.bold);
    f.boldMoney = bordered(aligned(book, body, LXW_ALIGN_RIGHT));
    format_set_num_format(f.boldMoney, MoneyFormat);
    format_set_bold(f.boldMoney);
    f.caption = aligned(book, EstimateForm::CaptionPoints, LXW_ALIGN_LEFT);
    return f;
}

// The width of the columns from first to last, both included. With a text width of 480 points,
// columns of 10 and 30 percent together give 192.
double columnPoints(lxw_col_t first, lxw_col_t last)
{
    int percent = 0;
    for (lxw_col_t column = first; column <= last; ++column)
        percent += EstimateForm::Columns[column].percent;
    return EstimateTextWidth(QPageLayout::Point) * percent / 100.0;
}

// How many lines a text takes in a cell so wide, in the form's font: a
// spreadsheet grows no row for a merged cell, so each row is given its height.
double heightOf(const QString &text, double widthPoints, int points)
{
    // Makes one pixel equal one point, 72 to the inch, so that the measured text and the column
    // widths share a unit. The image is never drawn on, and being static it is made once.
    static const QImage pointsDevice = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(PointsPerInch / MillimetresPerInch * 1000));
        image.setDotsPerMeterY(image.dotsPerMeterX());
        return image;
    }();
    const QFont font = EstimateFont(points);
    QString lines = text;
    // QTextLayout doesn't break a line at a line feed, but does at a line separator.
    lines.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(lines, font, &pointsDevice);
    QTextOption option;
    // A word wider than the cell is broken inside, or it would be counted as one line and the row
    // would come out too low.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPoints - CellPaddingPoints);
        ++count;
    }
    layout.endLayout();
    // An empty text still counts as one line. Two lines with a spacing of 14 points give 2 * 14 *
    // 1.1 + 4 = 34.8 points.
    return std::max(1, count) * QFontMetricsF(font, &pointsDevice).lineSpacing() * LineRoom + CellPaddingPoints;
}

// A cursor that moves down the worksheet. The writing methods work on the current row and raise
// its height as needed; next() applies that height and steps on. It doesn't own the worksheet, and
// it has to be used before the workbook is closed.
class Sheet
{
public:
    Sheet(lxw_workbook *book, lxw_worksheet *sheet) : m_sheet(sheet), m_formats(formats(book)) {}

    const Formats &format() const { return m_formats; }
    lxw_row_t row() const { return m_row; }
    const QString &problem() const { return m_problem; }

    // The range must hold at least two cells, since the library refuses to merge a single one. The
    // points serve to measure the height alone, so they must be the size of the given format's
    // font.
    void merged(const QString &text, lxw_format *format, lxw_col_t first = 0, lxw_col_t last = ColumnCount - 1,
                int points = EstimateForm::FontPoints)
    {
        check(worksheet_merge_range(m_sheet, m_row, first, m_row, last, utf8(text), format));
        grow(text, columnPoints(first, last), points);
    }
    // A caption, then the user's value underlined, or a blank to fill in by hand.
    void filledIn(const QString &caption, const QString &value, lxw_format *format, lxw_col_t first = 0)
    {
        if (value.isEmpty()) {
            merged(caption + EstimateForm::Blank, format, first);
            return;
        }
        // The merge itself takes one plain string, so the range is merged empty first and its
        // first cell is then overwritten with the two-part text. The other order would lose the
        // text.
        check(worksheet_merge_range(m_sheet, m_row, first, m_row, ColumnCount - 1, "", format));
        // Kept in variables because the tuples below hold bare pointers into them until the string
        // is written.
        const QByteArray captionBytes = utf8(caption), valueBytes = utf8(value);
        lxw_rich_string_tuple captionPart{m_formats.line, const_cast<char *>(captionBytes.constData())};
        lxw_rich_string_tuple valuePart{m_formats.underlined, const_cast<char *>(valueBytes.constData())};
        // The null marks the end of the list for the library.
        lxw_rich_string_tuple *parts[] = {&captionPart, &valuePart, nullptr};
        check(worksheet_write_rich_string(m_sheet, m_row, first, parts, format));
        grow(caption + value, columnPoints(first, ColumnCount - 1), EstimateForm::FontPoints);
    }
    void text(lxw_col_t column, const QString &text, lxw_format *format, int points = EstimateForm::FontPoints)
    {
        check(worksheet_write_string(m_sheet, m_row, column, utf8(text), format));
        grow(text, columnPoints(column, column), points);
    }
    // The height is measured on the number with two decimals, such as 1234.50 for 1234.5, as the
    // sheet's display text isn't known here.
    void number(lxw_col_t column, double value, lxw_format *format)
    {
        check(worksheet_write_number(m_sheet, m_row, column, value, format));
        grow(QString::number(value, 'f', 2), columnPoints(column, column), EstimateForm::FontPoints);
    }
    // The result is stored beside the formula, so a program that shows the file without
    // recalculating still has a total to show.
    void formula(lxw_col_t column, const QString &formula, double result, lxw_format *format)
    {
        check(worksheet_write_formula_num(m_sheet, m_row, column, utf8(formula), format, result));
        grow(QString::number(result, 'f', 2), columnPoints(column, column), EstimateForm::FontPoints);
    }

    // Gives the row the height of its tallest text and moves to the next.
    void next()
    {
        // The height is set after all cells of the row have been written, because any of them may
        // be the tallest. It is then cleared, or the next row would be at least as high as this
        // one.
        check(worksheet_set_row(m_sheet, m_row, m_height, nullptr));
        ++m_row;
        m_height = 0;
    }
    void skip()
    {
        // Leaves an empty row of a fixed height. The pending height isn't touched, so this belongs
        // after next(), not in the middle of a row.
        check(worksheet_set_row(m_sheet, m_row, EmptyRowPoints, nullptr));
        ++m_row;
    }

private:
    // Runs as an argument of the library call, so it is done before that call's result reaches
    // check(). A text over the limit is therefore already reported by its own message, even if an
    // earlier, more general problem stood there.
    QByteArray utf8(const QString &text)
    {
        if (text.size() > LongestCellText)
            m_problem = TooLongForACell.arg(LongestCellText);
        return text.toUtf8();
    }
    void grow(const QString &text, double widthPoints, int points)
    {
        m_height = std::max(m_height, heightOf(text, widthPoints, points));
    }
    void check(lxw_error error)
    {
        // The first problem is kept, since later errors may merely follow from it.
        if (error == LXW_NO_ERROR || !m_problem.isEmpty())
            return;
        m_problem = error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED ? TooLongForACell.arg(LongestCellText) : NotMade;
    }

    lxw_worksheet *m_sheet;
    Formats m_formats;
    lxw_row_t m_row = 0;
    double m_height = 0;
    QString m_problem;
};

// Turns the library's counting from 0 into a sheet address: row 4, column 4 is "E5". One letter is
// used, so the column must be below 26.
QString cellName(lxw_row_t row, lxw_col_t column)
{
    return QString(QChar(u'A' + column)) + QString::number(row + 1);
}

// Takes exactly two rows, the captions and the column numbers; fillIn counts on this when it sets
// the rows to repeat.
void tableHead(Sheet &sheet)
{
    const Formats &f = sheet.format();
    for (lxw_col_t column = 0; column < ColumnCount; ++column)
        sheet.text(column, EstimateForm::Columns[column].caption, f.head, EstimateForm::TableFontPoints);
    sheet.next();
    for (lxw_col_t column = 0; column < ColumnCount; ++column)
        sheet.number(column, column + 1, f.head);
    sheet.next();
}

void estimateTable(Sheet &sheet, const QList<EstimateRow> &rows, const QLocale &locale)
{
    const Formats &f = sheet.format();
    tableHead(sheet);
    // The row after the head, where the sum starts. It may be an object's heading, which does no
    // harm to the sum because a merged heading leaves its cost cell blank.
    const lxw_row_t first = sheet.row();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QString heading = ObjectHeading(rows, index);
        if (!heading.isEmpty()) {
            sheet.merged(heading, f.bold);
            sheet.next();
        }
        const EstimateRow &row = rows[index];
        const EstimateSteps &steps = row.result.steps;
        sheet.number(0, double(index + 1), f.number);
        sheet.text(1, RowDescription(row, locale), f.text);
        sheet.text(2, RowReference(steps, locale), f.text);
        sheet.text(3, RowFormula(steps, locale), f.text);
        // Asked for this one row, to get its cost as a whole number of kopecks: 123456 is written
        // as 1234.56. A row without one gets its cost as text, which SUM passes over.
        const std::optional<qint64> kopecks = TotalKopecks({row}, locale);
        if (kopecks)
            sheet.number(CostColumn, double(*kopecks) / 100.0, f.money);
        else
            sheet.text(CostColumn, RowCost(steps, locale), f.money);
        sheet.next();
    }
    // With no rows this is the row above first, a range running backwards into the head, which is
    // why the formula below is written only when there are rows.
    const lxw_row_t last = sheet.row() - 1;
    sheet.merged(EstimateForm::Total, f.bold, 0, CostColumn - 1);
    const std::optional<qint64> total = TotalKopecks(rows, locale);
    if (total && !rows.isEmpty())
        sheet.formula(CostColumn,
                      QStringLiteral("=SUM(%1:%2)").arg(cellName(first, CostColumn), cellName(last, CostColumn)),
                      double(*total) / 100.0, f.boldMoney);
    else
        sheet.text(CostColumn, TotalText(rows, locale), f.boldMoney);
    sheet.next();
    sheet.merged(TotalInWordsText(rows, locale), f.text);
    sheet.next();
}

void signatures(Sheet &sheet, const EstimateHeader &header)
{
    const Formats &f = sheet.format();
    for (const FormLine &line : SignatureLines(header)) {
        // The caption takes the first two columns and the signature the rest, from column 2 on.
        // Each signature uses two rows, with the small caption under the line.
        sheet.merged(line.caption, f.line, 0, 1);
        sheet.filledIn(EstimateForm::Blank + QStringLiteral(" "), line.value, f.line, 2);
        sheet.next();
        sheet.merged(EstimateForm::SignatureCaption, f.caption, 2, ColumnCount - 1, EstimateForm::CaptionPoints);
        sheet.next();
    }
}

void setUpPage(lxw_worksheet *worksheet)
{
    const QMarginsF margins = EstimatePageLayout().margins(QPageLayout::Inch);
    worksheet_set_paper(worksheet, PaperA4);
    worksheet_set_portrait(worksheet);
    worksheet_set_margins(worksheet, margins.left(), margins.right(), margins.top(), margins.bottom());
    // One page wide and, with 0, as many pages tall as the rows need, so the table isn't split
    // across its width.
    worksheet_fit_to_pages(worksheet, 1, 0);
    // The pixels in one percent of the text's width. For 480 points this is 480 / 0.75 / 100 =
    // 6.4, so a column of 25 percent is 160 pixels wide, or (160 - 5) / 7, about 22.14 characters.
    const double pixels = columnPoints(0, ColumnCount - 1) / PointsPerPixel / 100.0;
    for (lxw_col_t column = 0; column < ColumnCount; ++column) {
        const double width = (pixels * EstimateForm::Columns[column].percent - ColumnMarginPixels) / PixelsPerCharacter;
        worksheet_set_column(worksheet, column, column, width, nullptr);
    }
}

// The workbook's problem, or nothing when it is written.
QString fillIn(lxw_workbook *book, const EstimateDocumentContent &content, const QLocale &locale)
{
    lxw_worksheet *worksheet = workbook_add_worksheet(book, SheetName);
    if (!worksheet)
        return NotMade;
    setUpPage(worksheet);
    Sheet sheet(book, worksheet);
    const Formats &f = sheet.format();
    sheet.merged(AppendixLine(content.header), f.right);
    sheet.next();
    sheet.merged(EstimateHeading(content.header), f.title, 0, ColumnCount - 1, EstimateForm::TitlePoints);
    sheet.next();
    sheet.merged(EstimateForm::Subtitle, f.subtitle);
    sheet.next();
    for (const FormLine &line : HeaderLines(content.header)) {
        sheet.filledIn(line.caption + QStringLiteral(": "), line.value, f.line);
        sheet.next();
    }
    sheet.merged(EstimateForm::Currency, f.right);
    sheet.next();
    // Remembered before the table is written, because the cursor will have moved past the head by
    // the time the repeated rows are set.
    const lxw_row_t head = sheet.row();
    estimateTable(sheet, content.rows, locale);
    worksheet_repeat_rows(worksheet, head, head + 1); // the head on every page
    sheet.skip();
    sheet.merged(CoefficientLine(content.rows, locale), f.line);
    sheet.next();
    sheet.merged(DateLine(content.date), f.line);
    sheet.next();
    sheet.skip();
    signatures(sheet, content.header);
    // Ends at the last row written, so it must come after the signatures.
    worksheet_print_area(worksheet, 0, 0, sheet.row() - 1, ColumnCount - 1);
    return sheet.problem();
}

// The workbook's bytes, made in a folder of its own that is then removed;
// empty with whyNot set when it could not be made.
QByteArray workbookBytes(const EstimateDocumentContent &content, const QLocale &locale, QString *whyNot)
{
    // Removed with all it holds when the function returns, on every path, so the workbook has to
    // be read into memory before that.
    QTemporaryDir folder;
    // Held in a variable because options.tmpdir is a bare pointer to its characters. The library's
    // own temporary files then go into the same folder and are removed with it.
    const QByteArray folderName = QFile::encodeName(folder.path());
    const QString path = folder.filePath(QStringLiteral("estimate.xlsx"));
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(folderName.constData());
    lxw_workbook *book = folder.isValid() ? workbook_new_opt(QFile::encodeName(path).constData(), &options) : nullptr;
    if (!book) {
        *whyNot = NotMade;
        return {};
    }
    const QByteArray title = EstimateTexts::Title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char *>(title.constData());
    properties.created = time_t(QDateTime::currentSecsSinceEpoch()); // the format asks for one
    workbook_set_properties(book, &properties);
    const QString problem = fillIn(book, content, locale);
    // Closing is what writes the file, and it also frees the workbook with its sheet and formats.
    // It is done even after a problem, so that nothing is leaked, and book must not be used below.
    const lxw_error closed = workbook_close(book);
    // The problem found while filling is preferred, as it can name the cause, such as a text too
    // long for a cell.
    if (!problem.isEmpty() || closed != LXW_NO_ERROR) {
        *whyNot = problem.isEmpty() ? NotMade : problem;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *whyNot = NotMade;
        return {};
    }
    return file.readAll();
}

} // namespace

bool WriteEstimateXlsx(const EstimateDocumentContent &content, const QString &path, QString *whyNot,
                       const QLocale &locale)
{
    // workbookBytes writes the reason without a check for null, while the caller may pass a null
    // whyNot, so the reason is collected here first.
    QString why;
    const QByteArray bytes = workbookBytes(content, locale, &why);
    if (bytes.isEmpty()) {
        if (whyNot)
            *whyNot = why;
        return false;
    }
    // Reached with a complete workbook in memory, so a failure while making it leaves the file at
    // path as it was.
    return WriteWholeFile(path, bytes, whyNot);
}
