#pragma once

#include "estimate_header.h"
#include "estimate_rules.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QFont;

// The estimate for design works in form 2П, built from estimates the main
// window has shown; nothing here computes a price again.

// One kind's last estimate, as the main window showed it.
struct EstimateRow {
    EstimateResult result;
    QStringList optionCaptions; // the options in force, in the order they applied, as the document words them
    // What the main window's inputs changed since, «площадь объекта (3200 → 5200)»;
    // empty while the price is current.
    QString outOfDate = {};
    // The name of the job's object the row prices; empty for the main
    // window's own columns.
    QString object = {};
};

// The main window's last estimate of each kind, by EstimateKind; none for a
// kind not calculated yet.
using ShownEstimates = std::array<std::optional<EstimateRow>, EveryKind.size()>;

// The document's title and its date's form, and the captions of its header
// lines and signatures: the same in the document and in the window that
// fills them in.
namespace EstimateTexts {
inline const QString Title = QStringLiteral("Смета на проектные работы");
inline const QString DateFormat = QStringLiteral("dd.MM.yyyy");
inline const QString Date = QStringLiteral("Дата составления");
inline const QString Object = QStringLiteral("Наименование предприятия, здания, сооружения, стадии проектирования, "
                                             "этапа, вида проектных или изыскательских работ");
inline const QString Designer = QStringLiteral("Наименование проектной (изыскательской) организации");
inline const QString Customer = QStringLiteral("Наименование организации заказчика");
inline const QString Head = QStringLiteral("Руководитель проектной организации");
inline const QString ChiefEngineer = QStringLiteral("Главный инженер проекта");
inline const QString Compiler = QStringLiteral("Составил");
inline const QString AppendixTo = QStringLiteral("Приложение к");
inline const QString AppendixBlank = QStringLiteral("______ (договору, дополнительному соглашению)");
// What the estimate window and the document say of a row whose price is out of date.
inline const QString OutOfDate = QStringLiteral("расчет устарел");
// The calculation of a job's price saved by rules that since changed, which
// its file does not keep.
inline const QString SavedPrice = QStringLiteral("по сохраненной смете");
// The program named as the maker of the PDF and ODT files.
inline const QString Creator = QStringLiteral("Велонара");
} // namespace EstimateTexts

struct EstimateDocumentContent {
    EstimateHeader header;
    QList<EstimateRow> rows; // in the order АУПС, СОУЭ, ОС; a job's by object, then in that order
    QDate date;
};

// The columns of a row: what is designed, with the area and the options in
// force; the table and band of the reference; the calculation as a formula;
// the price as the window shows it, grouped.
QString RowDescription(const EstimateRow &row, const QLocale &locale = QLocale());
QString RowReference(const EstimateSteps &steps, const QLocale &locale = QLocale());
QString RowFormula(const EstimateSteps &steps, const QLocale &locale = QLocale());
QString RowCost(const EstimateSteps &steps, const QLocale &locale = QLocale());

// The name that heads the table's rows from rows[index] on: its object's,
// where that object's rows begin; empty elsewhere and for rows of no object.
QString ObjectHeading(const QList<EstimateRow> &rows, qsizetype index);

// Whether a row's price was made from inputs the main window no longer holds.
bool IsOutOfDate(const EstimateRow &row);
// «Расчет устарел, исходные данные изменены: площадь объекта (3200 → 5200)»:
// the last line of an out-of-date row's description.
QString OutOfDateNote(const EstimateRow &row);

// «Приложение к договору № 15 от 01.02.2026», or, with no contract typed,
// the form's blank and what goes in it.
QString AppendixLine(const EstimateHeader &header);

// Whether a row can stand in a document: a client is never billed a price
// of zero or less.
bool HasPositivePrice(const EstimateRow &row, const QLocale &locale = QLocale());

// The sum of the rows' prices as shown, in kopecks; nothing when a price is
// beyond what AmountInWords writes out.
std::optional<qint64> TotalKopecks(const QList<EstimateRow> &rows, const QLocale &locale = QLocale());

// «Коэффициент инфляции: 1», or each kind's when the rows were priced with different ones.
QString CoefficientLine(const QList<EstimateRow> &rows, const QLocale &locale = QLocale());

// The form's own texts and its table's columns, the same in every format
// the estimate is written in.
namespace EstimateForm {
inline const QString Subtitle = QStringLiteral("на проектные (изыскательские) работы");
inline const QString Currency = QStringLiteral("руб.");
inline const QString Total = QStringLiteral("Итого по смете");
inline const QString Blank = QStringLiteral("____________________"); // what the user left empty, to fill in by hand
inline const QString SignatureCaption = QStringLiteral("(подпись, инициалы, фамилия)");
inline const QString FontFamily = QStringLiteral("Times New Roman");
inline const QString FontTwin = QStringLiteral("Liberation Serif"); // the same metrics where the first is missing
constexpr int FontPoints = 11;
constexpr int TableFontPoints = 9; // the table's head
constexpr int TitlePoints = 14;
constexpr int CaptionPoints = 8; // under a signature's line

struct Column {
    QString caption;
    int percent; // of the table's width
};
inline const std::array<Column, 5> Columns{{
    {QStringLiteral("№ п/п"), 6},
    {QStringLiteral("Характеристика предприятия, здания, сооружения или виды работ"), 33},
    {QStringLiteral("Номер частей, глав, таблиц, процентов, параграфов и пунктов указаний к разделу Справочника "
                    "базовых цен"),
     24},
    {QStringLiteral("Расчет стоимости"), 24},
    {QStringLiteral("Стоимость"), 13},
}};
constexpr int SignatureRolePercent = 45; // of the signatures' width, the rest for the line and the name
} // namespace EstimateForm

// The form's font, FontFamily or its twin, at points.
QFont EstimateFont(int points);

// A caption and what the user typed for it: a header line or a signature.
struct FormLine {
    QString caption;
    QString value; // trimmed; empty for a blank to fill in by hand
};

// «СМЕТА № 12/А», or a blank for the number.
QString EstimateHeading(const EstimateHeader &header);
// The object, the designer and the customer, in this order.
QList<FormLine> HeaderLines(const EstimateHeader &header);
// The head, the chief engineer and the compiler, in this order.
QList<FormLine> SignatureLines(const EstimateHeader &header);
// The total as the table shows it («21 009,59»), or a dash when there is none.
QString TotalText(const QList<EstimateRow> &rows, const QLocale &locale = QLocale());
// «(Двадцать одна тысяча девять рублей 59 копеек)», or why it is not written.
QString TotalInWordsText(const QList<EstimateRow> &rows, const QLocale &locale = QLocale());
// «Дата составления: 31.12.2026».
QString DateLine(const QDate &date);
