/*
 * Turns priced rows and the header's fields into the texts of the estimate, keeping no state
 * between calls. Amounts are added up not as doubles but as the kopecks of their formatted text,
 * so the total agrees with the costs shown. The total in figures and the total in words both come
 * from TotalKopecks, and each has its own replacement text when there is none.
 */
#include "estimate_document.h"

#include "amount_in_words.h"
#include "band_text.h"
#include "numeric_text.h"

#include <QFont>
#include <QtNumeric>

namespace {

// Without a default case the compiler can warn of a kind left out here; a value outside the
// enumeration gives an empty text.
QString workOf(EstimateKind kind)
{
    switch (kind) {
    case EstimateKind::AUPS:
        return QStringLiteral("Проектирование автоматической установки пожарной сигнализации");
    case EstimateKind::SO:
        return QStringLiteral("Проектирование системы оповещения и управления эвакуацией людей при пожаре");
    case EstimateKind::OS:
        return QStringLiteral("Проектирование системы охранной сигнализации");
    }
    return {};
}

int tableOf(EstimateKind kind)
{
    return int(KindIndex(kind)) + 1;
}

// With areaUsed 120, protectedArea 100 and platformsArea 20, an AUPS row reads «площадь 120 м²
// (100 + 20)»; without platforms the brackets are left out.
QString areaText(const EstimateSteps &steps, const QLocale &locale)
{
    QString text = QStringLiteral("площадь %1 м²").arg(DoubleToText(steps.areaUsed, locale));
    if (steps.kind == EstimateKind::AUPS && steps.platformsArea != 0.0)
        text += QStringLiteral(" (%1 + %2)")
                    .arg(DoubleToText(steps.protectedArea, locale), DoubleToText(steps.platformsArea, locale));
    return text;
}

// Above the table the base price is itself a sum, so it needs brackets: RowFormula multiplies
// whatever this returns.
QString basePriceTerm(const EstimateSteps &steps, const QLocale &locale)
{
    if (steps.base.band != BasePrice::AboveTable)
        return DoubleToText(steps.base.price, locale);
    return QStringLiteral("(") + AboveTableSum(steps, locale) + QStringLiteral(")");
}

} // namespace

// One text with line breaks: the work and its area, a line for each option, and last the note when
// the row is out of date.
QString RowDescription(const EstimateRow &row, const QLocale &locale)
{
    QStringList lines{workOf(row.result.steps.kind) + QStringLiteral("; ") + areaText(row.result.steps, locale)};
    for (const QString &caption : row.optionCaptions)
        lines << QStringLiteral("— ") + caption;
    if (IsOutOfDate(row))
        lines << OutOfDateNote(row);
    return lines.join(u'\n');
}

QString RowReference(const EstimateSteps &steps, const QLocale &locale)
{
    // One arg call fills all three places at once, so a percent sign in an inserted text is not
    // taken for a place.
    return QStringLiteral("Табл. %1 (%2), %3 м²")
        .arg(QString::number(tableOf(steps.kind)), KindName(steps.kind), BandText(steps.base.band, locale));
}

// The prices are compared as money texts, so a difference that rounding hides does not matter:
// 1000.001 and 1000.004 both give 1000,00 and the formula is still shown.
QString RowFormula(const EstimateSteps &steps, const QLocale &locale)
{
    // A job's saved price, which the steps by today's rules make otherwise.
    if (FormatMoney(StepsRubles(steps), locale) != FormatMoney(steps.rubles, locale))
        return EstimateTexts::SavedPrice;
    QString formula = basePriceTerm(steps, locale);
    for (const AppliedFactor &applied : steps.factors)
        formula += QStringLiteral(" × ") + DoubleToText(applied.factor, locale);
    // The modes are added after the row's own factors but before the common ones, hence the outer
    // brackets: base 10, factor 1.2 and 3 modes start as (10 × 1,2 + 3 × …).
    if (steps.modesAdded)
        formula = QStringLiteral("(%1 + %2 × %3)")
                      .arg(formula, DoubleToText(steps.modesCount, locale), DoubleToText(AdditionPerMode, locale));
    for (double factor : {CommonFactorFirst, CommonFactorSecond, steps.kInf, RublesPerThousand})
        formula += QStringLiteral(" × ") + DoubleToText(factor, locale);
    return formula;
}

QString RowCost(const EstimateSteps &steps, const QLocale &locale)
{
    return GroupedMoneyText(FormatMoney(steps.rubles, locale), locale);
}

// Empty when the row above has the same object, so a run of rows shows its name once. Only
// neighbours are compared: objects A, B, A give three headings. The index must be that of an
// existing row.
QString ObjectHeading(const QList<EstimateRow> &rows, qsizetype index)
{
    const QString &name = rows[index].object;
    return index > 0 && rows[index - 1].object == name ? QString() : name;
}

bool IsOutOfDate(const EstimateRow &row)
{
    return !row.outOfDate.isEmpty();
}

QString OutOfDateNote(const EstimateRow &row)
{
    const QString &said = EstimateTexts::OutOfDate;
    return said.front().toUpper() + said.mid(1) + QStringLiteral(", исходные данные изменены: ") + row.outOfDate;
}

QString AppendixLine(const EstimateHeader &header)
{
    const QString contract = header.contract.trimmed();
    return EstimateTexts::AppendixTo + QStringLiteral(" ")
           + (contract.isEmpty() ? EstimateTexts::AppendixBlank : contract);
}

namespace {

// Goes through the formatted text to take over its rounding: 979.695 is written as 979,70 and
// counts as 97970 kopecks.
std::optional<qint64> kopecksOf(const EstimateRow &row, const QLocale &locale)
{
    return KopecksOfMoneyText(FormatMoney(row.result.steps.rubles, locale), locale);
}

} // namespace

// A price that rounds to nothing does not count as positive: 0.004 is written as 0,00.
bool HasPositivePrice(const EstimateRow &row, const QLocale &locale)
{
    const std::optional<qint64> kopecks = kopecksOf(row, locale);
    return row.result.ok() && kopecks && *kopecks > 0;
}

// Three rows of 10.004 show 10,00 each and total 30,00, where adding the doubles would show 30,01.
// One row without readable kopecks leaves the whole total empty; no rows at all give 0.
std::optional<qint64> TotalKopecks(const QList<EstimateRow> &rows, const QLocale &locale)
{
    qint64 total = 0;
    for (const EstimateRow &row : rows) {
        const std::optional<qint64> kopecks = kopecksOf(row, locale);
        if (!kopecks)
            return std::nullopt;
        if (qAddOverflow(total, *kopecks, &total))
            return std::nullopt;
    }
    // Checked on the final sum only, so a running sum may pass the limit and come back. The
    // figures obey the limit of the words too, so that neither is shown for a total beyond it.
    if (total > MaxKopecksInWords || total < -MaxKopecksInWords)
        return std::nullopt;
    return total;
}

QString CoefficientLine(const QList<EstimateRow> &rows, const QLocale &locale)
{
    const QString label = QStringLiteral("Коэффициент инфляции: ");
    QStringList each;
    bool allSame = true;
    for (const EstimateRow &row : rows) {
        const EstimateSteps &steps = row.result.steps;
        // Compared exactly, as doubles. The first row is read only inside the loop, where there is
        // one.
        allSame = allSame && steps.kInf == rows.front().result.steps.kInf;
        each << QStringLiteral("%1 (%2)").arg(DoubleToText(steps.kInf, locale), KindName(steps.kind));
    }
    // Must come before the use of rows.front() below, since allSame is still true for an empty
    // list.
    if (rows.isEmpty())
        return label + QStringLiteral("—");
    if (allSame)
        return label + DoubleToText(rows.front().result.steps.kInf, locale);
    // Differing coefficients are listed row by row, each with its kind, in the order of the rows
    // and with repeats kept.
    return label + each.join(QStringLiteral(", "));
}

QString EstimateHeading(const EstimateHeader &header)
{
    const QString number = header.number.trimmed();
    return QStringLiteral("СМЕТА № ") + (number.isEmpty() ? QStringLiteral("______") : number);
}

// A line whose value is empty stays in the list, with its label.
QList<FormLine> HeaderLines(const EstimateHeader &header)
{
    return {{EstimateTexts::Object, header.object.trimmed()},
            {EstimateTexts::Designer, header.designer.trimmed()},
            {EstimateTexts::Customer, header.customer.trimmed()}};
}

QList<FormLine> SignatureLines(const EstimateHeader &header)
{
    return {{EstimateTexts::Head, header.head.trimmed()},
            {EstimateTexts::ChiefEngineer, header.chiefEngineer.trimmed()},
            {EstimateTexts::Compiler, header.compiler.trimmed()}};
}

QString TotalText(const QList<EstimateRow> &rows, const QLocale &locale)
{
    const std::optional<qint64> total = TotalKopecks(rows, locale);
    return total ? GroupedMoneyText(MoneyTextOfKopecks(*total, locale), locale) : QStringLiteral("—");
}

QString TotalInWordsText(const QList<EstimateRow> &rows, const QLocale &locale)
{
    const std::optional<qint64> total = TotalKopecks(rows, locale);
    // The words can be missing for either of two reasons, no total or no wording for it, and both
    // end in the same replacement text.
    const std::optional<QString> words = total ? AmountInWords(*total) : std::nullopt;
    return words ? QStringLiteral("(") + *words + QStringLiteral(")")
                 : QStringLiteral("(сумма слишком велика, чтобы записать её прописью)");
}

QString DateLine(const QDate &date)
{
    return EstimateTexts::Date + QStringLiteral(": ") + date.toString(EstimateTexts::DateFormat);
}

QFont EstimateFont(int points)
{
    QFont font;
    // In order of preference: the second family is used where the first is not installed.
    font.setFamilies({EstimateForm::FontFamily, EstimateForm::FontTwin});
    font.setPointSize(points);
    return font;
}
