/*
 * Words estimates for the window and the document, and tells what changed since a price was made.
 * CalculationLines and DocumentRowOf read the steps of one result; ObjectRows builds on
 * DocumentRowOf for the kinds a job's object includes, putting the saved price over the calculated
 * one. InputChangesText takes the differences found by ChangedInputsFor and has fieldChange and
 * optionChange word them, both through change, which gives every difference the same form.
 */
#include "calculation_text.h"

#include "amount_in_words.h"
#include "numeric_text.h"
#include "option_captions.h"
#include "texts.h"

namespace {

// "Формировать импульс …" reads «… — формировать импульс …» inside a line.
QString asReason(const QString &caption)
{
    return caption.isEmpty() ? caption : caption.front().toLower() + caption.mid(1);
}

QString areaLine(const EstimateSteps &steps, const QLocale &locale)
{
    if (steps.kind != EstimateKind::AUPS)
        return QStringLiteral("Площадь: %1 м²").arg(DoubleToText(steps.areaUsed, locale));
    return QStringLiteral("Площадь: %1 + %2 = %3 м²")
        .arg(DoubleToText(steps.protectedArea, locale), DoubleToText(steps.platformsArea, locale),
             DoubleToText(steps.areaUsed, locale));
}

QString basePriceLine(const EstimateSteps &steps, const QLocale &locale)
{
    const QString price = DoubleToText(steps.base.price, locale);
    // Above the table the price comes from a sum, so the terms given by AboveTableSum stand before
    // the result; in the other bands the price stands alone.
    if (steps.base.band != BasePrice::AboveTable)
        return QStringLiteral("Базовая цена: %1 тыс. руб.").arg(price);
    return QStringLiteral("Базовая цена: %1 = %2 тыс. руб.").arg(AboveTableSum(steps, locale), price);
}

QString typed(const QString &text)
{
    // Shows the user's own text without its outer spaces; a blank field reads «пусто», so that
    // neither side of the arrow is left bare.
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("пусто") : trimmed;
}

QString change(const QString &what, const QString &then, const QString &now)
{
    // All three texts go into one arg call, which fills the places in a single pass. With chained
    // calls, a typed text containing a place mark such as %3 would itself be filled in.
    return QStringLiteral("%1 (%2 → %3)").arg(what, then, now);
}

QString flagValue(bool set)
{
    return set ? QStringLiteral("да") : QStringLiteral("нет");
}

QString fieldChange(InputField field, const EstimateInput &made, const EstimateInput &now, const QLocale &locale)
{
    switch (field) {
    case InputField::Area:
        return change(QStringLiteral("площадь объекта"), typed(made.areaText), typed(now.areaText));
    case InputField::Platforms:
        return change(QStringLiteral("площадь фальшполов, фальшпотолков"), typed(made.platformsText),
                      typed(now.platformsText));
    case InputField::ModesCount:
        return change(QStringLiteral("количество режимов, объектов"), typed(made.modesCountText),
                      typed(now.modesCountText));
    case InputField::Coefficient:
        return change(QStringLiteral("коэффициент инфляции"), DoubleToText(made.kInf, locale),
                      DoubleToText(now.kInf, locale));
    }
    // Reached only by a field without a case above. A new InputField needs a case here and also a
    // place in one of the two loops of InputChangesText, which pass over fields they do not name.
    return {};
}

QString optionChange(EstimateOption option, const EstimateInput &made, const EstimateInput &now)
{
    const OptionRule &rule = RuleOf(option);
    const QString what = asReason(DocumentCaption(option));
    // The rule holds pointers to members of EstimateInput: a list's option is read through
    // setting, as text, and any other through flag, as yes or no. Only the pointer that belongs to
    // the rule's form is followed.
    if (rule.isList())
        return change(what, typed(made.*rule.setting), typed(now.*rule.setting));
    return change(what, flagValue(made.*rule.flag), flagValue(now.*rule.flag));
}

} // namespace

QStringList CalculationLines(const EstimateResult &result, const QLocale &locale)
{
    const EstimateSteps &steps = result.steps;
    QStringList lines{areaLine(steps, locale), QStringLiteral("Диапазон: %1 м²").arg(BandText(steps.base.band, locale)),
                      basePriceLine(steps, locale)};
    for (const AppliedFactor &applied : steps.factors) {
        lines << QStringLiteral("× %1 — %2").arg(DoubleToText(applied.factor, locale), asReason(StepCaption(applied)));
    }
    if (steps.modesAdded) {
        lines << QStringLiteral("+ %1 × %2 тыс. руб. — %3")
                     .arg(DoubleToText(steps.modesCount, locale), DoubleToText(AdditionPerMode, locale),
                          asReason(Texts::ModesCount));
    }
    if (!steps.factors.isEmpty() || steps.modesAdded)
        lines << QStringLiteral("= %1 тыс. руб.").arg(DoubleToText(steps.priceThousands, locale));
    // The total is result.text as it stands, not a product of the multipliers listed here, so the
    // last line is the very price the estimate carries.
    lines << QStringLiteral("× %1 × %2 — общие коэффициенты")
                 .arg(DoubleToText(CommonFactorFirst, locale), DoubleToText(CommonFactorSecond, locale))
          << QStringLiteral("× %1 — коэффициент инфляции").arg(DoubleToText(steps.kInf, locale))
          << QStringLiteral("× %1 — перевод в рубли").arg(DoubleToText(RublesPerThousand, locale))
          << QStringLiteral("Итого: %1").arg(result.text);
    return lines;
}

EstimateRow DocumentRowOf(const EstimateResult &result)
{
    EstimateRow row{result, {}};
    for (const AppliedFactor &applied : result.steps.factors)
        row.optionCaptions << DocumentStepCaption(applied);
    if (result.steps.modesAdded)
        row.optionCaptions << Texts::ModesCount + QStringLiteral(": ") + DoubleToText(result.steps.modesCount);
    return row;
}

namespace {

// The row of a kind as the job keeps it: at the price it was saved with,
// whatever the rules now make of its inputs.
EstimateRow savedRow(EstimateKind kind, const PricedKind &priced)
{
    // The inputs are calculated again for the steps and captions; only the price text and the
    // rubles are then replaced. A row whose price differs therefore keeps the steps of today's
    // rules beside the saved price.
    EstimateRow row = DocumentRowOf(CalcEstimate(kind, priced.input));
    if (row.result.text != priced.price) {
        // The rubles must follow the text, or the row would hold two prices. The cast to double
        // keeps the kopecks: 123450 of them, at 100 to the ruble, give 1234.5 and not 1234.
        row.result.text = priced.price;
        // The job took only a price that reads back.
        row.result.steps.rubles = double(PriceKopecks(priced.price).value_or(0)) / KopecksPerRuble;
    }
    return row;
}

} // namespace

QList<EstimateRow> ObjectRows(const JobObject &object)
{
    QList<EstimateRow> rows;
    for (EstimateKind kind : EveryKind) {
        const std::optional<PricedKind> &priced = object.kinds[KindIndex(kind)];
        // A kind may have no estimate at all or be priced but left out; neither gives a row, so
        // the list can be empty.
        if (!priced || !priced->included)
            continue;
        EstimateRow row = savedRow(kind, *priced);
        row.object = object.name;
        rows << row;
    }
    return rows;
}

QString InputChangesText(EstimateKind kind, const EstimateInput &made, const EstimateInput &now, const QLocale &locale)
{
    // ChangedInputsFor alone decides what counts as changed for this kind; the code below only
    // sets the order and the wording. With no changes the join gives an empty string.
    const InputChanges changes = ChangedInputsFor(kind, made, now);
    QStringList said;
    // The areas first, then the column's options top to bottom, then the coefficient.
    for (InputField field : changes.fields) {
        if (field == InputField::Area || field == InputField::Platforms)
            said << fieldChange(field, made, now, locale);
    }
    for (EstimateOption option : changes.options)
        said << optionChange(option, made, now);
    // The flag is reported apart from the count of modes, so switching it and editing the count
    // gives two entries, the flag first.
    if (changes.severalModes)
        said << change(QStringLiteral("несколько режимов работы, объектов"), flagValue(made.severalModes),
                       flagValue(now.severalModes));
    // The second pass over the same fields takes those the first one skipped, which puts them
    // after the options wherever they stand in the list.
    for (InputField field : changes.fields) {
        if (field == InputField::ModesCount || field == InputField::Coefficient)
            said << fieldChange(field, made, now, locale);
    }
    return said.join(QStringLiteral("; "));
}
