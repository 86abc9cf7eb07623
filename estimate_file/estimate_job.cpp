/*
 * Holds an estimate's header and objects and keeps them valid: a change that could break a rule is
 * checked first and stored only if no problem is found, otherwise its message is returned and the
 * job stays as it was. The KindInputs table drives the comparing, copying and checking of inputs.
 * Rows are cut down to the inputs their kind reads, then ObjectProblem checks them. Every stored
 * price therefore reads back through PriceKopecks, which repriceAll relies on, so calls on one job
 * should use the same locale.
 */
#include "estimate_job.h"

#include "amount_in_words.h"
#include "estimate_rules.h"
#include "kind_inputs.h"
#include "numeric_text.h"

#include <algorithm>

namespace {

constexpr int FirstYear = 1;
constexpr int LastYear = 9999; // four digits, as the file writes a date

// Every value an estimate reads, whichever kind reads it.
bool sameInput(const EstimateInput &a, const EstimateInput &b)
{
    // Going through the table means that an input added to it is compared here without a change.
    return std::all_of(KindInputs.begin(), KindInputs.end(), [&](const KindInput &input) { return input.same(a, b); });
}

// A line break, a control character or half of a surrogate pair has no
// place in a name or a header line, and would break the line it is shown in.
bool isOneLine(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A complete pair is one character and is stepped over whole. A half left alone falls to
        // the isSurrogate test below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // Tab and newline are control characters, while U+2028 and U+2029 have separator
        // categories of their own and need their own tests.
        if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

QString textProblem(const QString &text, qsizetype longest, const QString &label)
{
    // The size counts UTF-16 units, so a character outside the basic plane counts as two.
    if (text.size() > longest)
        return QStringLiteral("%1 длиннее %2 знаков").arg(label).arg(longest);
    if (!isOneLine(text))
        return QStringLiteral("%1 не умещается в одну строку или содержит управляющие знаки").arg(label);
    return {};
}

QString kindLabel(EstimateKind kind)
{
    return KindName(kind) + QStringLiteral(": ");
}

// A list's setting is one of its items, «1» to its last.
bool isListSetting(const OptionRule &rule, const QString &text)
{
    // The texts are compared, not parsed, so only the plain form passes. With a last setting of 3,
    // «1» to «3» are accepted and «0», «4» and «01» are not.
    for (int setting = OptionRule::FirstSetting; setting <= rule.lastSetting(); ++setting) {
        if (text == QString::number(setting))
            return true;
    }
    return false;
}

// The typed numbers are checked whichever kind reads them; the lists, only the kind's own.
QString inputTextsProblem(EstimateKind kind, const EstimateInput &input)
{
    const QString label = QStringLiteral("число");
    for (const KindInput &typed : KindInputs) {
        // Lists and flags are passed over here. Lists have their own check below.
        if (typed.role != KindInput::Field || !typed.text)
            continue;
        if (const QString problem = textProblem(input.*typed.text, MaxNumberTextLength, label); !problem.isEmpty())
            return problem;
    }
    for (const KindInput &list : KindInputs) {
        if (list.isList() && list.readBy(kind) && !isListSetting(*list.option, input.*list.text))
            return QStringLiteral("нет такого значения списка: «%1»").arg(input.*list.text);
    }
    return {};
}

QString nameProblem(const QString &name)
{
    if (const QString problem = textProblem(name, MaxObjectNameLength, QStringLiteral("название объекта"));
        !problem.isEmpty())
        return problem;
    // Trimmed only for the test: a name of nothing but spaces is refused, any other is kept with
    // the spaces it has.
    if (TrimSpaces(name).isEmpty())
        return QStringLiteral("у объекта нет названия");
    return {};
}

QString beyondWordsProblem(const QString &price)
{
    return QStringLiteral("цена %1 больше, чем смета может записать словами").arg(price);
}

QString objectLabel(int index, const JobObject &object)
{
    // Both values are given to one arg call, so a «%1» or «%2» inside the object's name is left as
    // it is.
    return QStringLiteral("объект %1 («%2»), ").arg(QString::number(index + 1), object.name);
}

} // namespace

bool JobHeader::operator==(const JobHeader &other) const
{
    for (const JobHeaderText &text : JobHeaderTexts) {
        if (this->*text.field != other.*text.field)
            return false;
    }
    return date == other.date && unknownFields == other.unknownFields;
}

bool PricedKind::operator==(const PricedKind &other) const
{
    return included == other.included && sameInput(input, other.input) && price == other.price
           && unknownFields == other.unknownFields && unknownInputs == other.unknownInputs;
}

bool JobObject::operator==(const JobObject &other) const
{
    // Rows are compared kind by kind, and a kind without a price equals only another without one.
    return name == other.name && kinds == other.kinds && unknownFields == other.unknownFields
           && unknownKinds == other.unknownKinds;
}

namespace {

// Copies the fields kind reads from one input onto another.
void copyKindFields(EstimateKind kind, const EstimateInput &from, EstimateInput &to)
{
    for (const KindInput &field : KindInputs) {
        if (field.readBy(kind))
            field.copy(from, to);
    }
}

} // namespace

EstimateInput ColumnInput(EstimateKind kind, const EstimateInput &input)
{
    // Starts from a default input, so the fields this kind does not read hold their defaults
    // whatever the caller had in them.
    EstimateInput column;
    copyKindFields(kind, input, column);
    return column;
}

EstimateInput ObjectInput(const JobObject &object, EstimateInput input)
{
    // Where two kinds read the same field, the later one in EveryKind decides. Fields that none of
    // the object's kinds reads stay as the caller passed them.
    for (EstimateKind kind : EveryKind) {
        if (const std::optional<PricedKind> &priced = object.kinds[KindIndex(kind)])
            copyKindFields(kind, priced->input, input);
    }
    return input;
}

PricedKind PricedKindOf(EstimateKind kind, const EstimateInput &input, const QString &price)
{
    PricedKind priced;
    priced.input = ColumnInput(kind, input);
    priced.price = price;
    return priced;
}

std::optional<qint64> PriceKopecks(const QString &price, const QLocale &locale)
{
    const QStringView unit(PriceUnit);
    if (!price.endsWith(unit))
        return std::nullopt;
    // A view into price, without a copy, valid as long as price is.
    const QStringView money = QStringView(price).chopped(unit.size());
    const std::optional<qint64> kopecks = KopecksOfMoneyText(money, locale);
    // Only the one form FormatMoney gives: no «-0,00», no leading zeros.
    if (!kopecks || MoneyTextOfKopecks(*kopecks, locale) != money)
        return std::nullopt;
    return kopecks;
}

bool IsPricedAsNow(EstimateKind kind, const PricedKind &priced, const QLocale &locale)
{
    // Compares the texts as shown, so the answer depends on the locale as well as on the inputs.
    return CalcEstimate(kind, priced.input, locale).text == priced.price;
}

QString HeaderProblem(const JobHeader &header)
{
    for (const JobHeaderText &text : JobHeaderTexts) {
        const QString problem = textProblem(header.*text.field, MaxHeaderTextLength, QString::fromUtf16(text.label));
        if (!problem.isEmpty())
            return problem;
    }
    // An unset date passes, as an estimate may have none. Year 10000 is refused, because it would
    // need a fifth digit.
    if (!header.date.isNull()
        && (!header.date.isValid() || header.date.year() < FirstYear || header.date.year() > LastYear))
        return QStringLiteral("дата сметы вне календаря");
    return {};
}

QString PricedKindProblem(EstimateKind kind, const PricedKind &priced, const QLocale &locale)
{
    // Lengths and settings are checked before the calculation, so it runs only on inputs of known
    // form.
    if (const QString problem = inputTextsProblem(kind, priced.input); !problem.isEmpty())
        return kindLabel(kind) + problem;
    // Calculated only to see that the inputs can be priced. A stored price that differs from the
    // result is no problem, so an estimate saved with other prices still opens.
    const EstimateResult result = CalcEstimate(kind, priced.input, locale);
    if (!result.ok())
        return kindLabel(kind) + result.error->message;
    if (!PriceKopecks(priced.price, locale)) {
        // The stored text could not be read back although it is just what the calculation shows,
        // so its form is right and the sum is too large. Any other text is reported as badly
        // written.
        if (priced.price == result.text)
            return kindLabel(kind) + beyondWordsProblem(priced.price);
        // A price has no length check of its own, so it is cut here to keep the message short.
        return kindLabel(kind)
               + QStringLiteral("цена «%1» записана не так, как программа её показывает")
                     .arg(priced.price.left(MaxNumberTextLength));
    }
    return {};
}

QString ObjectProblem(const JobObject &object, const QLocale &locale)
{
    if (const QString problem = nameProblem(object.name); !problem.isEmpty())
        return problem;
    // The first problem found is returned. An object with no priced kinds passes.
    for (EstimateKind kind : EveryKind) {
        const std::optional<PricedKind> &priced = object.kinds[KindIndex(kind)];
        if (!priced)
            continue;
        if (const QString problem = PricedKindProblem(kind, *priced, locale); !problem.isEmpty())
            return problem;
    }
    return {};
}

namespace {

// Runs before the check, since typed numbers are checked whichever kind reads them: a leftover in
// a field that the row's kind does not use would otherwise refuse the row.
void keepColumnInputs(PricedKinds &kinds)
{
    for (EstimateKind kind : EveryKind) {
        if (std::optional<PricedKind> &priced = kinds[KindIndex(kind)])
            priced->input = ColumnInput(kind, priced->input);
    }
}

} // namespace

QString EstimateJob::setHeader(const JobHeader &header)
{
    QString problem = HeaderProblem(header);
    if (problem.isEmpty())
        m_header = header;
    return problem;
}

QString EstimateJob::add(JobObject object, const QLocale &locale)
{
    if (m_objects.size() >= MaxJobObjects)
        return QStringLiteral("в смете уже %1 объектов, больше в ней не поместить").arg(MaxJobObjects);
    keepColumnInputs(object.kinds);
    QString problem = ObjectProblem(object, locale);
    if (problem.isEmpty())
        m_objects.append(std::move(object));
    return problem;
}

QString EstimateJob::replaceRows(int index, PricedKinds kinds, const QLocale &locale)
{
    if (!holds(index))
        return QStringLiteral("такого объекта в смете нет");
    // The new rows go into a copy, which replaces the object only after the check. The name and
    // unknown fields come along unchanged.
    JobObject object = m_objects[index];
    keepColumnInputs(kinds);
    object.kinds = std::move(kinds);
    QString problem = ObjectProblem(object, locale);
    if (problem.isEmpty())
        m_objects[index] = std::move(object);
    return problem;
}

QString EstimateJob::updateRows(int index, const PricedKinds &pricedNow, const QLocale &locale)
{
    if (!holds(index))
        return QStringLiteral("такого объекта в смете нет");
    PricedKinds kinds = m_objects[index].kinds;
    for (EstimateKind kind : EveryKind) {
        std::optional<PricedKind> &kept = kinds[KindIndex(kind)];
        if (const std::optional<PricedKind> &now = pricedNow[KindIndex(kind)]) {
            // Read before the row is overwritten below. A row already there keeps its choice, and
            // a kind new to the object comes in included.
            const bool included = !kept || kept->included;
            kept = now;
            kept->included = included;
        }
    }
    // Kinds absent from pricedNow are passed on as they were, and the whole set is checked again.
    return replaceRows(index, std::move(kinds), locale);
}

QString EstimateJob::rename(int index, const QString &name)
{
    if (!holds(index))
        return QStringLiteral("такого объекта в смете нет");
    QString problem = nameProblem(name);
    if (problem.isEmpty())
        m_objects[index].name = name;
    return problem;
}

void EstimateJob::setIncluded(int index, EstimateKind kind, bool included)
{
    if (!holds(index))
        return;
    // Does nothing for a kind without a price. No check follows, because no rule depends on this
    // flag.
    if (std::optional<PricedKind> &priced = m_objects[index].kinds[KindIndex(kind)])
        priced->included = included;
}

void EstimateJob::remove(int index)
{
    if (holds(index))
        m_objects.removeAt(index);
}

bool EstimateJob::moveUp(int index)
{
    if (!holds(index) || index == 0)
        return false;
    m_objects.swapItemsAt(index, index - 1);
    return true;
}

bool EstimateJob::moveDown(int index)
{
    if (!holds(index) || index + 1 == m_objects.size())
        return false;
    m_objects.swapItemsAt(index, index + 1);
    return true;
}

Repricing EstimateJob::repriceAll(double kInf, const QLocale &locale)
{
    Repricing repricing;
    if (!IsUsableCoefficient(kInf)) {
        repricing.problem = CoefficientErrorMessage(DoubleToText(kInf, locale), locale);
        return repricing;
    }
    // All objects are priced in a copy, so one failure leaves the whole job with its old prices.
    QList<JobObject> repriced = m_objects;
    for (int index = 0; index < repriced.size(); ++index) {
        for (EstimateKind kind : EveryKind) {
            std::optional<PricedKind> &priced = repriced[index].kinds[KindIndex(kind)];
            if (!priced)
                continue;
            EstimateInput input = priced->input;
            input.kInf = kInf;
            const EstimateResult result = CalcEstimate(kind, input, locale);
            const std::optional<qint64> oldKopecks = PriceKopecks(priced->price, locale);
            Q_ASSERT(oldKopecks); // a stored price was checked when it was added
            const std::optional<qint64> newKopecks = result.ok() ? PriceKopecks(result.text, locale) : std::nullopt;
            // Two cases end here: the calculation failed, or it gave a sum that PriceKopecks does
            // not accept. The message below tells them apart.
            if (!newKopecks) {
                repricing.problem = objectLabel(index, repriced[index]) + kindLabel(kind)
                                    + (result.ok() ? beyondWordsProblem(result.text) : result.error->message);
                // Changes gathered from earlier rows are dropped, since none of them takes effect.
                repricing.changes.clear();
                return repricing;
            }
            // Only a price whose text differs is listed. Going from 1000,00 to 1250,50 records
            // 125050 - 100000 = 25050 kopecks, and a fall is negative.
            if (result.text != priced->price)
                repricing.changes.append({index, kind, priced->price, result.text, *newKopecks - *oldKopecks});
            // Stored even when the price stays the same, so that every row ends with the new
            // coefficient.
            priced->input = input;
            priced->price = result.text;
        }
    }
    m_objects = std::move(repriced);
    return repricing;
}

bool EstimateJob::pricedAsNow(double kInf, const QLocale &locale) const
{
    if (!IsUsableCoefficient(kInf)) // nothing to price with: repriceAll refuses
        return true;
    for (const JobObject &object : m_objects) {
        for (EstimateKind kind : EveryKind) {
            // A copy, because the coefficient is replaced only for the trial.
            std::optional<PricedKind> priced = object.kinds[KindIndex(kind)];
            if (!priced)
                continue;
            priced->input.kInf = kInf;
            // Prices are compared, not coefficients: a row saved with another coefficient still
            // passes if its price comes out the same. A job without rows passes too.
            if (!IsPricedAsNow(kind, *priced, locale))
                return false;
        }
    }
    return true;
}

QString DifferenceText(qint64 kopecks, const QLocale &locale)
{
    // Only a rise gets its sign here: 25050 starts with a plus, while zero and a fall are shown as
    // MoneyTextOfKopecks writes them.
    return (kopecks > 0 ? QStringLiteral("+") : QString()) + MoneyTextOfKopecks(kopecks, locale)
           + QString::fromUtf16(PriceUnit);
}

bool EstimateJob::operator==(const EstimateJob &other) const
{
    // The order of the objects counts, so moving one makes the job differ from its saved copy.
    return m_header == other.m_header && m_objects == other.m_objects && m_unknownFields == other.m_unknownFields;
}
