/*
 * Turns an EstimateJob into JSON bytes and back, and carries those bytes from and to a file.
 * Reading checks the format and version first, then descends from the top object through the
 * header, the objects and their kinds, handing each finished part to the job, which checks its
 * content. The readers below the top share one problem string: the first failure fills it, later
 * reads through Members then give nothing, and ParseEstimateFile turns it into a notice. Members
 * nobody asked for travel with the job and are laid down first on writing, so the known ones win.
 */
#include "estimate_file.h"

#include "estimate_rules.h"
#include "kind_inputs.h"
#include "numeric_text.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QSet>
#include <cmath>

namespace {

// The reader and the writer share these keys. Changing one changes both, and files saved before
// would then be refused, since each of these members is required.
const QString FormatKey = QStringLiteral("format");
const QString VersionKey = QStringLiteral("version");
const QString HeaderKey = QStringLiteral("header");
const QString DateKey = QStringLiteral("date");
const QString ObjectsKey = QStringLiteral("objects");
const QString NameKey = QStringLiteral("name");
const QString SystemsKey = QStringLiteral("systems");
const QString IncludedKey = QStringLiteral("included");
const QString InputsKey = QStringLiteral("inputs");
const QString CoefficientKey = QStringLiteral("coefficient");
const QString CoefficientTextKey = QStringLiteral("coefficientText");
const QString PriceKey = QStringLiteral("price");

// Whole megabytes for the messages: 4194304 / 1048576 gives 4. The division drops a remainder, so
// a limit that is not a whole number of megabytes would be shown too low.
const qint64 MegabytesInLimit = MaxEstimateFileBytes / (1024 * 1024);

// The key of a kind inside «systems». It is part of the file format, while messages use KindName.
// The empty string after the switch is reached only by a value outside the three cases.
QString kindKey(EstimateKind kind)
{
    switch (kind) {
    case EstimateKind::AUPS:
        return QStringLiteral("AUPS");
    case EstimateKind::SO:
        return QStringLiteral("SO");
    case EstimateKind::OS:
        return QStringLiteral("OS");
    }
    return {};
}

// A kind's inputs that a file keeps among its inputs: all but the
// coefficient, which it keeps beside them.
bool keptInInputs(const KindInput &input, EstimateKind kind)
{
    // An input without a fileKey stops here, so the reader and the writer may build a key from any
    // input that passes.
    return input.fileKey && input.readBy(kind);
}

// The known members of one JSON object, each of its type, and the rest kept
// as they are. The first problem met stops the reading.
class Members
{
public:
    // The text in where is put before a message as it stands, so it brings its own closing
    // separator. The problem string is borrowed, must outlive this reader, and is shared with
    // nested readers so that a failure in one stops the others.
    Members(const QJsonObject &object, const QString &where, QString *problem)
        : m_object(object), m_where(where), m_problem(problem)
    {
    }

    // Nothing means the reading has failed, now or earlier, and the problem is already set. An
    // empty text is a value, not a failure.
    std::optional<QString> text(const QString &key)
    {
        const std::optional<QJsonValue> value = member(key, QJsonValue::String, u"текстом");
        return value ? std::optional(value->toString()) : std::nullopt;
    }
    std::optional<bool> flag(const QString &key)
    {
        const std::optional<QJsonValue> value = member(key, QJsonValue::Bool, u"true или false");
        return value ? std::optional(value->toBool()) : std::nullopt;
    }
    // JSON has one number type, so a whole number arrives as a double too. Callers that need a
    // whole one check it themselves.
    std::optional<double> number(const QString &key)
    {
        const std::optional<QJsonValue> value = member(key, QJsonValue::Double, u"числом");
        return value ? std::optional(value->toDouble()) : std::nullopt;
    }
    std::optional<QJsonObject> object(const QString &key)
    {
        const std::optional<QJsonValue> value = member(key, QJsonValue::Object, u"объектом в фигурных скобках");
        return value ? std::optional(value->toObject()) : std::nullopt;
    }
    std::optional<QJsonArray> array(const QString &key)
    {
        const std::optional<QJsonValue> value = member(key, QJsonValue::Array, u"списком в квадратных скобках");
        return value ? std::optional(value->toArray()) : std::nullopt;
    }

    // Whether the object has key at all.
    bool has(const QString &key) const { return m_object.contains(key); }

    // A problem of a member's value: «объект 2, АУПС: поле «area» …».
    void fail(const QString &key, const QString &what)
    {
        // The first problem stays: a caller may go on and report another, but the user is told the
        // one met first.
        if (m_problem->isEmpty())
            *m_problem = QStringLiteral("%1поле «%2» %3").arg(m_where, key, what);
    }
    bool failed() const { return !m_problem->isEmpty(); }

    // Every member not read.
    QJsonObject rest() const
    {
        // Call it after the last read, since a known key not yet asked for would be taken for an
        // unknown one. Calling has() does not count as reading.
        QJsonObject rest = m_object;
        for (const QString &key : m_read)
            rest.remove(key);
        return rest;
    }

private:
    std::optional<QJsonValue> member(const QString &key, QJsonValue::Type type, const char16_t *what)
    {
        // After a failure every read gives nothing, which lets a caller read several members in a
        // row and test failed() once at the end.
        if (failed())
            return std::nullopt;
        m_read.insert(key);
        const QJsonValue value = m_object.value(key);
        // Only an absent key is undefined. A key written as null is present and falls to the type
        // check below.
        if (value.isUndefined()) {
            *m_problem = QStringLiteral("%1нет поля «%2»").arg(m_where, key);
            return std::nullopt;
        }
        if (value.type() != type) {
            // With «price» written as 5 the message ends in «поле «price» должно быть текстом».
            fail(key, QStringLiteral("должно быть ") + QString::fromUtf16(what));
            return std::nullopt;
        }
        return value;
    }

    QJsonObject m_object;
    QString m_where;
    // Not owned. Empty means that nothing has failed so far.
    QString *m_problem;
    // The keys asked for, which rest() takes away from a copy of the object.
    QSet<QString> m_read;
};

QString objectWhere(qsizetype index)
{
    // Indexes count from 0 and messages from 1, so index 1 reads «объект 2, ».
    return QStringLiteral("объект %1, ").arg(index + 1);
}

QString kindWhere(qsizetype index, EstimateKind kind)
{
    return objectWhere(index) + KindName(kind) + QStringLiteral(", ");
}

// Reads the shape only: text lengths and line breaks are checked later by EstimateJob::setHeader.
std::optional<JobHeader> readHeader(const QJsonObject &json, QString *problem)
{
    Members members(json, QStringLiteral("заголовок: "), problem);
    JobHeader header;
    for (const JobHeaderText &text : JobHeaderTexts) {
        if (const std::optional<QString> value = members.text(QLatin1String(text.key)))
            header.*text.field = *value;
    }
    const std::optional<QString> date = members.text(DateKey);
    // An empty date leaves header.date null, which headerJson writes as an empty text again.
    if (date && !date->isEmpty()) {
        header.date = QDate::fromString(*date, Qt::ISODate);
        // Comparing with the text written back refuses a date that parses but is spelled
        // otherwise, so saving never changes how a date is written.
        if (!header.date.isValid() || header.date.toString(Qt::ISODate) != *date)
            members.fail(DateKey, QStringLiteral("должно быть датой в виде ГГГГ-ММ-ДД или пустым"));
    }
    if (members.failed())
        return std::nullopt;
    header.unknownFields = members.rest();
    return header;
}

// A list's setting is written as its number, 1 to its last.
void readListSetting(Members &inputs, const KindInput &list, EstimateInput &input)
{
    const QString key = QLatin1String(list.fileKey);
    const std::optional<double> setting = inputs.number(key);
    if (!setting)
        return;
    const int last = list.option->lastSetting();
    // The range is checked on the double, before the conversion to int below, which would be
    // undefined for a number too large for int. With a last setting of 3, the values 0, 2.5 and 4
    // are refused.
    if (*setting != std::floor(*setting) || *setting < OptionRule::FirstSetting || *setting > last) {
        inputs.fail(key,
                    QStringLiteral("должно быть целым числом от %1 до %2").arg(OptionRule::FirstSetting).arg(last));
        return;
    }
    // Kept as plain digits, 2 becoming «2», because the job compares a setting with exactly that
    // text.
    input.*list.text = QString::number(int(*setting));
}

void readInputs(Members &inputs, EstimateKind kind, EstimateInput &input)
{
    // An input that this kind does not read is never asked for, so if the file has it, it ends
    // among the unknown inputs and is written back.
    for (const KindInput &kept : KindInputs) {
        if (!keptInInputs(kept, kind))
            continue;
        const QString key = QLatin1String(kept.fileKey);
        // Lists are tested first: they have a text pointer too, and the next branch would demand a
        // text where the file holds a number.
        if (kept.isList()) {
            readListSetting(inputs, kept, input);
        } else if (kept.text) {
            if (const std::optional<QString> text = inputs.text(key))
                input.*kept.text = *text;
        } else if (const std::optional<bool> flag = inputs.flag(key)) {
            input.*kept.flag = *flag;
        }
    }
}

// The coefficient is kept as a number; its text, as the window showed it,
// must say the same.
void readCoefficient(Members &members, EstimateInput &input, const QLocale &locale)
{
    // Both members are read before either is tested, and a missing one has already set the
    // problem.
    const std::optional<double> kInf = members.number(CoefficientKey);
    const std::optional<QString> shown = members.text(CoefficientTextKey);
    if (!kInf || !shown)
        return;
    input.kInf = *kInf;
    // The length is checked before parsing, so an overlong text counts as unreadable and does not
    // match a readable coefficient.
    const std::optional<double> shownValue =
        shown->size() <= MaxNumberTextLength ? ParseNumber(*shown, locale) : std::nullopt;
    // The number goes through its text form and back as well, so whatever that form does to a
    // value happens on both sides. Comparing with the raw number could refuse a file this program
    // wrote.
    if (shownValue != ParseNumber(DoubleToText(*kInf, locale), locale))
        members.fail(CoefficientTextKey,
                     QStringLiteral("не совпадает с коэффициентом %1").arg(DoubleToText(*kInf, locale)));
}

std::optional<PricedKind> readKind(const QJsonObject &json, qsizetype index, EstimateKind kind, const QLocale &locale,
                                   QString *problem)
{
    Members members(json, kindWhere(index, kind), problem);
    PricedKind priced;
    // The fallbacks here and for the price serve only to carry on after a failure. The result is
    // then dropped at the failed() test.
    priced.included = members.flag(IncludedKey).value_or(false);
    if (const std::optional<QJsonObject> inputsJson = members.object(InputsKey)) {
        // This nested reader writes to the same problem string, so members.failed() below also
        // sees what went wrong among the inputs.
        Members inputs(*inputsJson, kindWhere(index, kind) + QStringLiteral("исходные данные: "), problem);
        readInputs(inputs, kind, priced.input);
        priced.unknownInputs = inputs.rest();
    }
    readCoefficient(members, priced.input, locale);
    // The price is taken as text and not calculated again. EstimateJob::add checks its form later.
    priced.price = members.text(PriceKey).value_or(QString());
    if (members.failed())
        return std::nullopt;
    priced.unknownFields = members.rest();
    return priced;
}

std::optional<JobObject> readObject(const QJsonValue &value, qsizetype index, const QLocale &locale, QString *problem)
{
    if (!value.isObject()) {
        *problem = QStringLiteral("объект %1 записан не объектом в фигурных скобках").arg(index + 1);
        return std::nullopt;
    }
    Members members(value.toObject(), objectWhere(index), problem);
    JobObject object;
    object.name = members.text(NameKey).value_or(QString());
    const std::optional<QJsonObject> systemsJson = members.object(SystemsKey);
    // Without «systems» there is nothing to build the nested reader from, and the problem is
    // already set.
    if (!systemsJson)
        return std::nullopt;
    Members systems(*systemsJson, objectWhere(index) + QStringLiteral("системы: "), problem);
    for (EstimateKind kind : EveryKind) {
        // A kind may be absent, meaning the object has no such row. Asking for it without this
        // test would report a missing field.
        if (!systems.has(kindKey(kind)))
            continue;
        if (const std::optional<QJsonObject> kindJson = systems.object(kindKey(kind)))
            object.kinds[KindIndex(kind)] = readKind(*kindJson, index, kind, locale, problem);
    }
    // Covers the object, its systems and every kind read above, because all of them report to one
    // problem string.
    if (members.failed())
        return std::nullopt;
    // What is left under «systems» are kinds with other keys, kept whole and put back by
    // objectJson.
    object.unknownKinds = systems.rest();
    object.unknownFields = members.rest();
    return object;
}

bool readObjects(const QJsonArray &objects, EstimateJob &job, const QLocale &locale, QString *problem)
{
    // Tested before any object is read, so the message can give the full count. EstimateJob::add
    // has the same limit but would only say that the job is full.
    if (objects.size() > MaxJobObjects) {
        *problem = QStringLiteral("объектов в смете %1, а программа открывает сметы не больше чем из %2")
                       .arg(objects.size())
                       .arg(MaxJobObjects);
        return false;
    }
    for (qsizetype index = 0; index < objects.size(); ++index) {
        std::optional<JobObject> object = readObject(objects[index], index, locale, problem);
        if (!object)
            return false;
        // The job checks names, inputs and prices itself and adds in file order, so the objects
        // keep their places.
        if (const QString invalid = job.add(std::move(*object), locale); !invalid.isEmpty()) {
            *problem = objectWhere(index) + invalid;
            // The job does not know which element it was given, so the number is put in front
            // here.
            return false;
        }
    }
    return true;
}

// The job in a file of format's version, or why not.
std::optional<EstimateJob> readJob(Members &top, const QLocale &locale, QString *problem)
{
    EstimateJob job;
    const std::optional<QJsonObject> headerJson = top.object(HeaderKey);
    const std::optional<JobHeader> header = headerJson ? readHeader(*headerJson, problem) : std::nullopt;
    if (!header)
        return std::nullopt;
    // readHeader has checked types and the date's spelling. The job now checks the content, and
    // its refusal also counts as damage.
    if (const QString invalid = job.setHeader(*header); !invalid.isEmpty()) {
        *problem = QStringLiteral("заголовок: ") + invalid;
        return std::nullopt;
    }
    const std::optional<QJsonArray> objects = top.array(ObjectsKey);
    if (!objects || !readObjects(*objects, job, locale, problem))
        return std::nullopt;
    // Must follow the reads of the header and the objects, or both would be kept as unknown
    // fields. The format and version were read from the same Members by formatNotice.
    job.setUnknownFields(top.rest());
    return job;
}

QJsonObject headerJson(const JobHeader &header)
{
    // Starting from the unknown fields lets each insert below replace a member of the same name,
    // so a known field always has its current value.
    QJsonObject json = header.unknownFields;
    for (const JobHeaderText &text : JobHeaderTexts)
        json.insert(QLatin1String(text.key), header.*text.field);
    json.insert(DateKey, header.date.isNull() ? QString() : header.date.toString(Qt::ISODate));
    return json;
}

QJsonObject kindJson(EstimateKind kind, const PricedKind &priced, const QLocale &locale)
{
    QJsonObject inputs = priced.unknownInputs;
    for (const KindInput &kept : KindInputs) {
        if (!keptInInputs(kept, kind))
            continue;
        const QString key = QLatin1String(kept.fileKey);
        // Held as text but written as a number, which is what readListSetting expects: «2» becomes
        // 2. The job has checked that the text is one of the list's settings, so the conversion
        // succeeds.
        if (kept.isList())
            inputs.insert(key, (priced.input.*kept.text).toInt());
        else if (kept.text)
            inputs.insert(key, priced.input.*kept.text);
        else
            inputs.insert(key, priced.input.*kept.flag);
    }
    QJsonObject json = priced.unknownFields;
    json.insert(IncludedKey, priced.included);
    json.insert(InputsKey, inputs);
    json.insert(CoefficientKey, priced.input.kInf);
    // Written from the same number under the caller's locale, and compared with it by
    // readCoefficient when the file is opened.
    json.insert(CoefficientTextKey, DoubleToText(priced.input.kInf, locale));
    json.insert(PriceKey, priced.price);
    return json;
}

QJsonObject objectJson(const JobObject &object, const QLocale &locale)
{
    QJsonObject systems = object.unknownKinds;
    for (EstimateKind kind : EveryKind) {
        // A kind without a price is left out rather than written as null, since readObject takes
        // absence for «no such row» and would refuse null.
        if (const std::optional<PricedKind> &priced = object.kinds[KindIndex(kind)])
            systems.insert(kindKey(kind), kindJson(kind, *priced, locale));
    }
    QJsonObject json = object.unknownFields;
    json.insert(NameKey, object.name);
    json.insert(SystemsKey, systems);
    return json;
}

QJsonDocument jobDocument(const EstimateJob &job, const QLocale &locale)
{
    QJsonArray objects;
    for (const JobObject &object : job.objects())
        objects.append(objectJson(object, locale));
    // QJsonObject keeps its keys sorted, so the order of the inserts does not show in the file. It
    // only decides which value stays under a repeated key.
    QJsonObject json = job.unknownFields();
    json.insert(FormatKey, QLatin1String(EstimateFormatName));
    json.insert(VersionKey, EstimateFormatVersion);
    json.insert(HeaderKey, headerJson(job.header()));
    json.insert(ObjectsKey, objects);
    return QJsonDocument(json);
}

QString notEstimateNotice(const QString &shownName)
{
    return QStringLiteral("Файл %1 не является файлом сметы.").arg(shownName);
}

QString damagedNotice(const QString &shownName, const QString &problem)
{
    // The full stop is added here, so problem texts are written without one.
    return QStringLiteral("Смета в файле %1 повреждена: %2.").arg(shownName, problem);
}

// The format's name and version, before anything else is read: a file of
// another program, or of a later version, says so rather than what it lacks.
QString formatNotice(Members &top, const QString &shownName)
{
    // A missing or non-text format gives nothing, which is unequal to the name as well. The
    // problem set on the way is not shown, as the caller returns this notice instead.
    if (top.text(FormatKey) != QLatin1String(EstimateFormatName))
        return notEstimateNotice(shownName);
    const std::optional<double> version = top.number(VersionKey);
    const bool whole = version && *version == std::floor(*version);
    // For format version 1, a file with 2 is from a later program, while 0, 1.5 or a missing
    // version is damaged. The whole flag also guards the dereference, being false when there is no
    // version.
    if (whole && *version > EstimateFormatVersion)
        return QStringLiteral("Файл %1 создан более новой версией программы: в нём смета версии %2, а эта "
                              "версия программы открывает сметы версии %3. Обновите программу.")
            .arg(shownName, QString::number(*version), QString::number(EstimateFormatVersion));
    if (!whole || *version != EstimateFormatVersion)
        return damagedNotice(
            shownName, QStringLiteral("поле «version» должно быть целым числом от 1 до %1").arg(EstimateFormatVersion));
    return {};
}

} // namespace

EstimateFileRead ReadEstimateFile(const QString &path, const QLocale &locale)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    switch (OpenRegularFile(file)) {
    case RegularFileOpen::Opened:
        break;
    case RegularFileOpen::Missing:
        return {std::nullopt, QStringLiteral("Файл %1 не найден.").arg(shown)};
    case RegularFileOpen::NotRegular:
        return {std::nullopt, QStringLiteral("%1 не является обычным файлом.").arg(shown)};
    case RegularFileOpen::Unreadable:
        return {std::nullopt, QStringLiteral("Файл %1 не удаётся прочитать.").arg(shown)};
    }
    // One byte over the limit is asked for, so a file of exactly 4194304 bytes passes and a larger
    // one is recognised without being read in full.
    const QByteArray bytes = file.read(MaxEstimateFileBytes + 1);
    // A failed read can still return some bytes, so the error is tested before they are measured
    // or parsed.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("Файл %1 не удаётся прочитать.").arg(shown)};
    if (bytes.size() > MaxEstimateFileBytes)
        return {
            std::nullopt,
            QStringLiteral("Файл %1 больше %2 МБ: это не файл сметы.").arg(shown, QString::number(MegabytesInLimit))};
    return ParseEstimateFile(bytes, shown, locale);
}

EstimateFileRead ParseEstimateFile(const QByteArray &bytes, const QString &shownName, const QLocale &locale)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, QStringLiteral("Файл %1 повреждён или не является файлом сметы: ошибка записи JSON "
                                             "около байта %2.")
                                  .arg(shownName, QString::number(error.offset))};
    // An array at the top is valid JSON, but no estimate.
    if (!document.isObject())
        return {std::nullopt, notEstimateNotice(shownName)};
    QString problem;
    // One reader serves both formatNotice and readJob, so that the format and version count as
    // read when the rest is collected.
    Members top(document.object(), QString(), &problem);
    if (const QString notice = formatNotice(top, shownName); !notice.isEmpty())
        return {std::nullopt, notice};
    std::optional<EstimateJob> job = readJob(top, locale, &problem);
    if (!job)
        return {std::nullopt, damagedNotice(shownName, problem)};
    // Written back, a file must open again: numbers a later version wrote
    // may take more room in the form this one writes them.
    if (!EstimateFileBytes(*job, locale))
        return {std::nullopt,
                damagedNotice(shownName,
                              QStringLiteral("записанная заново, она заняла бы больше %1 МБ").arg(MegabytesInLimit))};
    return {std::move(job), {}};
}

std::optional<QByteArray> EstimateFileBytes(const EstimateJob &job, const QLocale &locale)
{
    const QJsonDocument document = jobDocument(job, locale);
    QByteArray bytes = document.toJson(QJsonDocument::Indented);
    // The limit itself is allowed, just as in ReadEstimateFile, which refuses only more than that.
    if (bytes.size() <= MaxEstimateFileBytes)
        return bytes;
    bytes = document.toJson(QJsonDocument::Compact);
    if (bytes.size() <= MaxEstimateFileBytes)
        return bytes;
    return std::nullopt;
}

bool WriteEstimateFile(const QString &path, const EstimateJob &job, QString *whyNot, const QLocale &locale)
{
    // The bytes are made before the path is touched, so a job that is too large leaves the
    // existing file alone.
    const std::optional<QByteArray> bytes = EstimateFileBytes(job, locale);
    if (!bytes) {
        if (whyNot)
            *whyNot = QStringLiteral("смета заняла бы больше %1 МБ").arg(MegabytesInLimit);
        return false;
    }
    return WriteWholeFile(path, *bytes, whyNot);
}
