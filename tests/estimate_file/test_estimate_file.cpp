/*
 * Checks that an estimate job survives being saved and opened, and that a file the program cannot
 * accept gives a notice and no job. The campus function builds a sample job and goodFile turns it
 * into bytes; edited changes a single value in those bytes, which is how most of the bad inputs
 * are made. ParseEstimateFile is tested on bytes alone, while ReadEstimateFile and
 * WriteEstimateFile are tested on real paths, including links, pipes and a full disk. Data
 * functions supply the rows, and the notices are compared as the Russian texts the user sees.
 */
#include "job_fixtures.h"

#include "estimate_file.h"
#include "file_bytes.h"
#include "full_disk.h"
#include "system_files.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A campus of three objects, one kind of one left out of the document.
EstimateJob campus(const QLocale &locale, const QString &decimalArea)
{
    EstimateJob job;
    job.setHeader(CampusHeader());

    // The first object has all three kinds, so its inputs cover fields of each; the expected texts
    // in fileReads and the paths used with edited depend on these values.
    EstimateInput first = TypedInput(decimalArea, 1.5);
    first.impulse = true;
    first.linearDetectors = true;
    first.platformsText = QStringLiteral("40");
    first.warningTypeText = QStringLiteral("4");
    first.evacuationZones = true;
    first.protectionLinesText = QStringLiteral("3");
    first.modesCountText = QStringLiteral("3");
    first.severalModes = true;
    EstimateInput second = TypedInput(QStringLiteral("80"), 1.5);
    second.noEvacuationProject = true;
    // The blanks around the number are deliberate input: the text is kept as typed, so the round
    // trip has to bring them back as well.
    EstimateInput third = TypedInput(QStringLiteral("  25000 "), 2.25);
    third.manualDetectors = true;
    for (const JobObject &object :
         {ObjectPriced(QStringLiteral("Корпус 1, ул. Мира, 12"), first),
          ObjectPriced(QStringLiteral("Магазин № 3"), second, {EstimateKind::SO}),
          ObjectPriced(QStringLiteral("Склад"), third, {EstimateKind::AUPS, EstimateKind::OS})}) {
        // The list's elements are const, so each object is copied before its prices are changed.
        JobObject local = object;
        for (EstimateKind kind : EveryKind) {
            // A kind the object was not given is an empty optional: the second object has only SO
            // and the third lacks it.
            if (local.kinds[KindIndex(kind)])
                local.kinds[KindIndex(kind)]->price =
                    CalcEstimate(kind, local.kinds[KindIndex(kind)]->input, locale).text;
        }
        const QString problem = job.add(local, locale);
        // QVERIFY returns without a value and so cannot be used in a function that returns a job.
        // A fixture that does not fit the rules stops the whole run, since every later result
        // would mislead.
        if (!problem.isEmpty())
            qFatal("%s", qPrintable(problem));
    }
    // Done after the objects are added, as it addresses object 0 by its place. roundTrip and
    // fileReads look for this one switched-off kind.
    job.setIncluded(0, EstimateKind::SO, false);
    return job;
}

// Bytes that do not parse, or whose top level is not an object, give an empty object, so a
// comparison fails instead of the helper.
QJsonObject jsonOf(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// Qt writes the members in alphabetical order, indented by four spaces. The rows that replace
// pieces of text in these bytes count on that form.
QByteArray bytesOf(const QJsonObject &json)
{
    return QJsonDocument(json).toJson();
}

// The value at a path of keys and array places, "objects/0/name"; an
// undefined value removes the member.
QJsonValue withValueAt(const QJsonValue &node, QStringList path, const QJsonValue &value)
{
    // The end of the path: the new value takes the place of whatever stood here.
    if (path.isEmpty())
        return value;
    const QString step = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const int index = step.toInt();
        // JSON values are copies, so the changed element has to be put back at each level on the
        // way up. For "objects/0/name" the name is set in a copy of the object, that copy in the
        // array, and the array in the top object. The index must exist already.
        array[index] = withValueAt(array[index], path, value);
        return array;
    }
    // A node that is missing turns into an empty object here, so a path may also name members that
    // the file does not have yet.
    QJsonObject object = node.toObject();
    // Removal is decided one step before the end, because only the parent object can drop a
    // member.
    if (path.isEmpty() && value.isUndefined())
        object.remove(step);
    else
        object[step] = withValueAt(object.value(step), path, value);
    return object;
}

QByteArray goodFile()
{
    // Built afresh on every call, so a test may change its copy freely. The dereference expects
    // the sample job to be small enough to be written.
    return *EstimateFileBytes(campus(Russian, QStringLiteral("1200,5")), Russian);
}

QByteArray edited(const QString &path, const QJsonValue &value)
{
    // Always starts from goodFile, so one call makes one change and two calls cannot be combined.
    // The path is split at slashes, which means a key containing one cannot be reached.
    return bytesOf(withValueAt(jsonOf(goodFile()), path.split(u'/'), value).toObject());
}

QByteArray withObjects(int count)
{
    // Repeats the first object as it is, so the objects are valid one by one and only their number
    // can be refused.
    QJsonObject json = jsonOf(goodFile());
    const QJsonValue object = json.value(QStringLiteral("objects")).toArray().first();
    QJsonArray objects;
    for (int i = 0; i < count; ++i)
        objects.append(object);
    json[QStringLiteral("objects")] = objects;
    return bytesOf(json);
}

QByteArray nested(int depth)
{
    // The format and version are right and the brackets balance, so depth alone is what the reader
    // can object to. A depth of 2 gives "deep":[[]].
    return QByteArray("{\"format\":\"velonara-estimate\",\"version\":1,\"deep\":") + QByteArray(depth, '[')
           + QByteArray(depth, ']') + "}";
}

} // namespace

class TestEstimateFile : public QObject
{
    Q_OBJECT

private slots:
    // Any QLocale made without a language is Russian from here on, whatever the machine is set to,
    // so results do not depend on where the tests run.
    void initTestCase() { QLocale::setDefault(Russian); }

    void roundTrip_data()
    {
        // Each row passes one locale to both the save and the opening. The area is given as the
        // user would type it, and Russian has to take both the comma and the dot.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("area");
        QTest::newRow("Russian") << Russian << "1200,5";
        QTest::newRow("Russian, typed with a dot") << Russian << "1200.5";
        QTest::newRow("C") << QLocale::c() << "1200.5";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "1200,5";
    }

    // Saved and opened again, a job of several objects is the same job,
    // and saved again the same bytes.
    void roundTrip()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, area);
        const QTemporaryDir dir;
        // A Cyrillic file name checks the path handling along with the content.
        const QString path = dir.filePath(QStringLiteral("кампус.smeta"));
        const EstimateJob job = campus(locale, area);
        QString whyNot;
        QVERIFY2(WriteEstimateFile(path, job, &whyNot, locale), qPrintable(whyNot));
        const QByteArray saved = readBytes(path);
        // Pins the start of the file: the format comes first, and the layout is one a person can
        // read.
        QVERIFY(saved.startsWith("{\n    \"format\": \"velonara-estimate\",\n"));

        const EstimateFileRead read = ReadEstimateFile(path, locale);
        QVERIFY2(read.job, qPrintable(read.notice));
        // A job and a notice exclude each other, so a good file must leave the notice empty.
        QCOMPARE(read.notice, QString());
        QCOMPARE(*read.job, job);
        QCOMPARE(read.job->objects().size(), 3);
        QVERIFY(!read.job->objects()[0].kinds[KindIndex(EstimateKind::SO)]->included);

        // Saves the job that was read over the file it came from. Equal bytes show that nothing
        // was lost, reordered or reformatted on the way.
        QVERIFY(WriteEstimateFile(path, *read.job, &whyNot, locale));
        QCOMPARE(readBytes(path), saved);
    }

    // The file says what it holds in words a reader of it understands.
    void fileReads()
    {
        const QJsonObject json = jsonOf(goodFile());
        QCOMPARE(json.value("version").toInt(), 1);
        QCOMPARE(json.value("header").toObject().value("date").toString(), QStringLiteral("2025-03-14"));
        const QJsonObject aups =
            json.value("objects").toArray()[0].toObject().value("systems").toObject().value("AUPS").toObject();
        // The whole object is compared, so an input of another kind written here, such as
        // warningType, would fail too. Numbers typed by the user stay texts, exactly as typed, and
        // the flags are booleans.
        QCOMPARE(aups.value("inputs").toObject(), QJsonObject({{"area", "1200,5"},
                                                               {"platforms", "40"},
                                                               {"impulse", true},
                                                               {"manualDetectors", false},
                                                               {"linearDetectors", true}}));
        // The coefficient is stored twice, as a number and as the text typed. The reader checks
        // one against the other, as the rows on coefficientText show.
        QCOMPARE(aups.value("coefficient").toDouble(), 1.5);
        QCOMPARE(aups.value("coefficientText").toString(), QStringLiteral("1,5"));
        QVERIFY(aups.value("price").toString().endsWith(QStringLiteral(" руб.")));
        const QJsonObject so =
            json.value("objects").toArray()[0].toObject().value("systems").toObject().value("SO").toObject();
        // The input held the text "4", but a choice from a list is written as a number.
        QCOMPARE(so.value("inputs").toObject().value("warningType"), QJsonValue(4));
        QCOMPARE(so.value("included"), QJsonValue(false));
    }

    // Opening never prices again: a price the rules now make otherwise stays.
    void oldPriceKeptOnOpening()
    {
        EstimateJob job = campus(Russian, QStringLiteral("100"));
        PricedKinds rows = job.objects()[0].kinds;
        // Changes the price and leaves the inputs alone, so the file holds a price that its own
        // inputs would no longer give.
        rows[KindIndex(EstimateKind::AUPS)]->price = QStringLiteral("1,00 руб.");
        QCOMPARE(job.replaceRows(0, rows, Russian), QString());
        const EstimateFileRead read = ParseEstimateFile(*EstimateFileBytes(job, Russian), QStringLiteral("a.smeta"));
        QVERIFY2(read.job, qPrintable(read.notice));
        const PricedKind &aups = *read.job->objects()[0].kinds[KindIndex(EstimateKind::AUPS)];
        QCOMPARE(aups.price, QStringLiteral("1,00 руб."));
        // Confirms that the price really differs from a fresh one. Without this the check above
        // could pass even if opening had priced the object again.
        QVERIFY(!IsPricedAsNow(EstimateKind::AUPS, aups, Russian));
    }

    void unknownFieldsKept_data()
    {
        // One row for each level at which an unknown member can stand, from the top of the file
        // down to the inputs. The last row uses a known name in the wrong place: impulse is an
        // input of AUPS, written here under SO.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("top") << "application" << QJsonValue(QJsonObject{{"name", "Велонара"}, {"build", 7}});
        QTest::newRow("header") << "header/approvedBy" << QJsonValue("В. В. Васильев");
        QTest::newRow("object") << "objects/1/note" << QJsonValue(QJsonArray{1, "два", QJsonValue::Null});
        QTest::newRow("a later kind") << "objects/0/systems/CCTV" << QJsonValue(QJsonObject{{"cameras", 12}});
        QTest::newRow("kind") << "objects/2/systems/OS/discount" << QJsonValue(0.25);
        QTest::newRow("inputs") << "objects/0/systems/AUPS/inputs/ceilingHeight" << QJsonValue("4,5");
        QTest::newRow("another kind's input") << "objects/0/systems/SO/inputs/impulse" << QJsonValue(true);
    }

    // A later version's fields are kept and written back where they were.
    void unknownFieldsKept()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        const QByteArray bytes = edited(path, value);
        const EstimateFileRead read = ParseEstimateFile(bytes, QStringLiteral("новее.smeta"), Russian);
        QVERIFY2(read.job, qPrintable(read.notice));
        // Unknown members take part in the comparison of jobs, so a job that carries them is not
        // equal to one without.
        QVERIFY(*read.job != campus(Russian, QStringLiteral("1200,5")));
        const QJsonObject written = jsonOf(*EstimateFileBytes(*read.job, Russian));
        // Compared as JSON objects rather than bytes, because edited sorts the members and the
        // order of keys carries no meaning.
        QCOMPARE(written, jsonOf(bytes));
    }

    void hostileContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("notice");
        // These are beginnings of notices, completed row by row. The JSON one stops before the
        // byte number, which is why hostileContent compares only the start.
        const QString damaged = QStringLiteral("Смета в файле чужая.smeta повреждена: ");
        const QString notJson = QStringLiteral("Файл чужая.smeta повреждён или не является файлом сметы: ошибка "
                                               "записи JSON около байта");
        const QString notEstimate = QStringLiteral("Файл чужая.smeta не является файлом сметы.");
        const QString aups = QStringLiteral("objects/0/systems/AUPS/");

        // A whole number above 1 is taken for a file from a later program and gets its own advice;
        // the rows after it, with a text, a fraction, 0 or no version, count as damage.
        QTest::newRow("newer version") << edited("version", 2)
                                       << "Файл чужая.smeta создан более новой версией программы: в нём смета "
                                          "версии 2, а эта версия программы открывает сметы версии 1. Обновите "
                                          "программу.";
        const QString badVersion = damaged + "поле «version» должно быть целым числом от 1 до 1.";
        QTest::newRow("version as text") << edited("version", "1") << badVersion;
        QTest::newRow("version between") << edited("version", 1.5) << badVersion;
        QTest::newRow("version 0") << edited("version", 0) << badVersion;
        QTest::newRow("no version") << edited("version", QJsonValue::Undefined) << badVersion;
        QTest::newRow("another format") << edited("format", "velonara-coefficient") << notEstimate;
        QTest::newRow("no format") << edited("format", QJsonValue::Undefined) << notEstimate;
        QTest::newRow("an array") << QByteArray("[{\"format\": \"velonara-estimate\"}]") << notEstimate;
        // Qt's parser takes only an object or an array at the top level, so a bare number is
        // already a JSON error, while the array in the row above parses and fails on the format.
        QTest::newRow("a number") << QByteArray("1") << notJson;
        QTest::newRow("empty") << QByteArray() << notJson;
        QTest::newRow("truncated") << goodFile().left(goodFile().size() / 2) << notJson;
        QTest::newRow("garbage after") << goodFile() + "}" << notJson;
        QByteArray latin1 = goodFile();
        // The byte E0 opens a sequence of three bytes in UTF-8, but the closing quote follows it,
        // so the text cannot be decoded.
        latin1.replace(QStringLiteral("Склад").toUtf8(), QByteArray("Sklad \xe0"));
        QTest::newRow("not UTF-8") << latin1 << notJson;
        // 1e309 is beyond the largest double, about 1.8e308, so it cannot be passed in as a value.
        // A 7 is put in its place first and then replaced in the text.
        QTest::newRow("1e309 as a number")
            << QByteArray(edited(aups + "coefficient", 7).replace(": 7,", ": 1e309,")) << notJson;
        QTest::newRow("nested deeper than JSON allows") << nested(5000) << notJson;

        QTest::newRow("no header") << edited("header", QJsonValue::Undefined) << damaged + "нет поля «header».";
        QTest::newRow("objects not a list")
            << edited("objects", QJsonObject()) << damaged + "поле «objects» должно быть списком в квадратных скобках.";
        // Notices count objects from 1 and paths from 0, so objects/1 is reported as «объект 2».
        QTest::newRow("object not an object")
            << edited("objects/1", "Склад") << damaged + "объект 2 записан не объектом в фигурных скобках.";
        QTest::newRow("name a number") << edited("objects/0/name", 5)
                                       << damaged + "объект 1, поле «name» должно быть текстом.";
        QTest::newRow("systems a list") << edited("objects/0/systems", QJsonArray())
                                        << damaged
                                               + "объект 1, поле «systems» должно быть объектом в фигурных скобках.";
        QTest::newRow("included as text") << edited(aups + "included", "да")
                                          << damaged + "объект 1, АУПС, поле «included» должно быть true или false.";
        QTest::newRow("area a number") << edited(aups + "inputs/area", 1200)
                                       << damaged + "объект 1, АУПС, исходные данные: поле «area» должно быть текстом.";
        QTest::newRow("flag missing") << edited(aups + "inputs/impulse", QJsonValue::Undefined)
                                      << damaged + "объект 1, АУПС, исходные данные: нет поля «impulse».";
        QTest::newRow("no price") << edited(aups + "price", QJsonValue::Undefined)
                                  << damaged + "объект 1, АУПС, нет поля «price».";
        QTest::newRow("price malformed") << edited(aups + "price", "1 000,00 руб.")
                                         << damaged
                                                + "объект 1, АУПС: цена «1 000,00 руб.» записана не так, как "
                                                  "программа её показывает.";
        const QString badArea = damaged
                                + "объект 1, АУПС: Ошибка ввода данных в поле 'Защищаемая установкой пожарной "
                                  "сигнализации площадь объекта'.";
        // Text that some number parsers accept: NaN is no usable area, and 1e309 overflows a
        // double. Both must be refused like any other bad input, with the name of the field.
        QTest::newRow("area NaN") << edited(aups + "inputs/area", "NaN") << badArea;
        QTest::newRow("area 1e309") << edited(aups + "inputs/area", "1e309") << badArea;
        // In Russian the comma is the decimal mark, so this text, which reads as 1000.5 in
        // English, is not a number there.
        QTest::newRow("platforms typed in another locale") << edited(aups + "inputs/platforms", "1,000.5")
                                                           << damaged
                                                                  + "объект 1, АУПС: Ошибка ввода данных в поле "
                                                                    "'Площадь технологических площадок, "
                                                                    "фальполов, фальшпотолков'.";
        // Number and text must change together, or the mismatch tested in the next row would be
        // reported instead of the range. Since edited makes only one change, the number is
        // replaced in the bytes; indexOf finds the first match, which is AUPS of object 1 because
        // the keys are sorted.
        QByteArray hugeCoefficient = edited(aups + "coefficientText", "1e+300");
        const QByteArray coefficient = "\"coefficient\": 1.5,";
        hugeCoefficient.replace(hugeCoefficient.indexOf(coefficient), coefficient.size(), "\"coefficient\": 1e300,");
        QTest::newRow("huge coefficient")
            << hugeCoefficient
            << damaged
                   + "объект 1, АУПС: С коэффициентом инфляции 1E+300 цену не рассчитать: коэффициент инфляции "
                     "должен быть больше 0 и не больше 1000000.";
        QTest::newRow("coefficient text differs")
            << edited(aups + "coefficientText", "2")
            << damaged + "объект 1, АУПС, поле «coefficientText» не совпадает с коэффициентом 1,5.";
        QTest::newRow("coefficient text 1e309") << edited(aups + "coefficientText", "1e309")
                                                << damaged
                                                       + "объект 1, АУПС, поле «coefficientText» не совпадает с "
                                                         "коэффициентом 1,5.";
        const QString badList =
            damaged + "объект 1, СОУЭ, исходные данные: поле «warningType» должно быть целым числом от 1 до 5.";
        // Far outside what an int can hold, so the range has to be checked on the double before
        // any conversion.
        QTest::newRow("list setting huge") << edited("objects/0/systems/SO/inputs/warningType", 1e300) << badList;
        QTest::newRow("list setting between") << edited("objects/0/systems/SO/inputs/warningType", 1.5) << badList;
        QTest::newRow("list setting as text") << edited("objects/0/systems/SO/inputs/warningType", "1")
                                              << damaged
                                                     + "объект 1, СОУЭ, исходные данные: поле «warningType» "
                                                       "должно быть числом.";
        // One more than the limit, like the 501 and 1001 characters in the rows below, so a limit
        // that moves by one is noticed.
        QTest::newRow("1001 objects") << withObjects(1001)
                                      << damaged
                                             + "объектов в смете 1001, а программа открывает сметы не больше чем "
                                               "из 1000.";
        QTest::newRow("name of 501 characters") << edited("objects/2/name", QString(501, u'я'))
                                                << damaged + "объект 3, название объекта длиннее 500 знаков.";
        QTest::newRow("name of two lines") << edited("objects/2/name", "Склад\r\nи гараж")
                                           << damaged
                                                  + "объект 3, название объекта не умещается в одну строку или "
                                                    "содержит управляющие знаки.";
        QTest::newRow("header line of 1001 characters")
            << edited("header/customer", QString(1001, u'я'))
            << damaged + "заголовок: наименование заказчика длиннее 1000 знаков.";
        // The shape is right but February has no 30th day; the next row has a real day in the
        // wrong shape. Both get the same notice.
        QTest::newRow("no such day") << edited("header/date", "2025-02-30")
                                     << damaged
                                            + "заголовок: поле «date» должно быть датой в виде ГГГГ-ММ-ДД или "
                                              "пустым.";
        QTest::newRow("date as printed") << edited("header/date", "14.03.2025")
                                         << damaged
                                                + "заголовок: поле «date» должно быть датой в виде ГГГГ-ММ-ДД "
                                                  "или пустым.";
    }

    // Whatever the file holds, the reader gives a notice that says what is
    // wrong with it, and no job.
    void hostileContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, notice);
        const EstimateFileRead read = ParseEstimateFile(bytes, QStringLiteral("чужая.smeta"), Russian);
        QVERIFY(!read.job);
        QVERIFY2(read.notice.startsWith(notice), qPrintable(read.notice));
    }

    void hostileFile_data()
    {
        // The place %1 is filled with the path in the test. An empty notice means that the file
        // must open.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notice");
        QTest::newRow("FIFO") << "fifo"
                              << "%1 не является обычным файлом.";
        QTest::newRow("link to a FIFO") << "link to fifo"
                                        << "%1 не является обычным файлом.";
        QTest::newRow("folder") << "folder"
                                << "%1 не является обычным файлом.";
        QTest::newRow("device") << "device"
                                << "%1 не является обычным файлом.";
        QTest::newRow("missing") << "missing"
                                 << "Файл %1 не найден.";
        QTest::newRow("link to nothing") << "dangling link"
                                         << "Файл %1 не найден.";
        QTest::newRow("4 MB and a byte") << "oversized"
                                         << "Файл %1 больше 4 МБ: это не файл сметы.";
        QTest::newRow("link to a good file") << "link" << QString();
        QTest::newRow("exactly 4 MB") << "largest" << QString();
    }

    // Only a regular file is read, never waited on, and never beyond the limit.
    void hostileFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, notice);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("смета.smeta"));
        const QString good = dir.filePath(QStringLiteral("good.smeta"));
        writeBytes(good, goodFile());
        // Declared outside the branches so that the pipe still exists when ReadEstimateFile runs
        // below.
        std::optional<FifoWithALine> fifo;
        if (!FifosInFolders && (kind == "fifo" || kind == "link to fifo" || kind == "device"))
            QSKIP("this system keeps no FIFO or device in a folder");
        if (!SymbolicLinks && kind.contains(QStringLiteral("link")))
            QSKIP("this system makes no symbolic link");
        if (kind == "fifo" || kind == "link to fifo") {
            // Either the pipe stands at the tested path itself, or it is named "pipe" and the
            // tested path links to it, so the reader must judge the target and not the link.
            const QString fifoPath = kind == "fifo" ? path : dir.filePath(QStringLiteral("pipe"));
            fifo.emplace(fifoPath);
            QVERIFY(fifo->ready());
            if (kind != "fifo")
                QVERIFY(QFile::link(fifoPath, path));
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("смета.smeta")));
        } else if (kind == "device") {
            // /dev/zero never ends, so a reader that went on until the end of the file would not
            // return.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == "dangling link") {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.smeta")), path));
        } else if (kind == "oversized" || kind == "largest") {
            QByteArray bytes = goodFile();
            // Blanks after the JSON are allowed, so padding changes the size and not the content.
            // One case ends exactly at MaxEstimateFileBytes and must open; the other is a single
            // byte longer and must not.
            bytes += QByteArray(MaxEstimateFileBytes - bytes.size() + (kind == "oversized" ? 1 : 0), ' ');
            writeBytes(path, bytes);
        } else if (kind == "link") {
            QVERIFY(QFile::link(good, path));
        }
        const EstimateFileRead read = ReadEstimateFile(path, Russian);
        // The notice shows the path with the system's own separators, so the expected text is
        // built the same way.
        QCOMPARE(read.notice, notice.isEmpty() ? QString() : notice.arg(QDir::toNativeSeparators(path)));
        QCOMPARE(bool(read.job), notice.isEmpty());
        if (read.job)
            QCOMPARE(*read.job, campus(Russian, QStringLiteral("1200,5")));
    }

    // The largest job the program holds, every text at its limit and of
    // characters that take the most bytes, is saved and opens again.
    void largestJobFits()
    {
        EstimateJob job;
        JobHeader header;
        // Goes through the table of header texts by pointer to member, so a text added to that
        // table is filled here too.
        for (const JobHeaderText &text : JobHeaderTexts)
            header.*text.field = QString(MaxHeaderTextLength, QChar(0x4e00));
        QCOMPARE(job.setHeader(header), QString());
        // Blanks followed by a 1 make a text of exactly MaxNumberTextLength characters that still
        // reads as the number 1, so the length is at its limit while the value stays valid.
        EstimateInput input = TypedInput(QString(MaxNumberTextLength - 1, u' ') + u'1', MaxCoefficient);
        input.platformsText = input.areaText;
        input.modesCountText = input.areaText;
        // U+4E00 takes three bytes in UTF-8 for one QChar. Characters beyond the basic plane take
        // four bytes but two QChars, so they would need less room for the same length.
        JobObject object = ObjectPriced(QString(MaxObjectNameLength, QChar(0x4e00)), input);
        // The same object is added over and over, so equal names within a job have to be accepted.
        for (int i = 0; i < MaxJobObjects; ++i)
            QCOMPARE(job.add(object, Russian), QString());
        const std::optional<QByteArray> bytes = EstimateFileBytes(job, Russian);
        QVERIFY(bytes);
        // Ties the limits together: raising the number of objects or the length of a text without
        // raising the file limit fails here, before a user saves a job that cannot be opened
        // again.
        QVERIFY(bytes->size() <= MaxEstimateFileBytes);
        const EstimateFileRead read = ParseEstimateFile(*bytes, QStringLiteral("большая.smeta"), Russian);
        QVERIFY2(read.job, qPrintable(read.notice));
        QCOMPARE(*read.job, job);
    }

    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << true << "на диске нет свободного места";
        QTest::newRow("no folder") << false << "такой папки нет";
    }

    void failedSaveKeepsOldFile()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        const QTemporaryDir dir;
        // The folder «нет» is never made, which is the whole setup of the second row.
        QString path = dir.filePath(QStringLiteral("нет/смета.smeta"));
        // Declared after dir and therefore destroyed before it, so the disk is let go before its
        // folder is removed.
        std::optional<FullDisk> disk;
        const QByteArray old = goodFile();
        if (fullDisk) {
            disk.emplace(dir.path());
            if (!disk->mounted())
                QSKIP("cannot mount a small tmpfs here (needs root and mount rights)");
            path = dir.filePath(QStringLiteral("смета.smeta"));
            // The old file has to be written before fill takes the remaining space.
            writeBytes(path, old);
            QVERIFY(disk->fill());
        }
        EstimateJob job = campus(Russian, QStringLiteral("1200,5"));
        // Grows the job from 3 objects to 53, so the new file needs far more room than the old one
        // and cannot fit into a little space left over.
        for (int i = 0; i < 50; ++i)
            job.add(job.objects().first(), Russian);
        QString whyNot;
        QVERIFY(!WriteEstimateFile(path, job, &whyNot, Russian));
        QCOMPARE(whyNot, reason);
        // Only the full disk has an earlier file to compare; in the other row there is no folder
        // that could hold one.
        if (fullDisk)
            QCOMPARE(readBytes(path), old);
    }
};

// Nothing here draws, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestEstimateFile)
#include "test_estimate_file.moc"
