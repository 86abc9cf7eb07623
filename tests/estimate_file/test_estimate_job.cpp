/*
 * Checks how an estimate job takes in, refuses, edits, reorders and reprices its objects. The
 * helpers build priced objects from the shared fixtures, and the tests put them into a job and
 * read it back through objects(). A method that can refuse answers with the problem as text, and
 * an empty text means it succeeded. Several tests copy the job or an object first and compare
 * afterwards, so a change made halfway fails as surely as a wrong message. Rows with an error vary
 * one thing in otherwise valid data, so the message can be tied to its cause.
 */
#include "job_fixtures.h"

#include "amount_in_words.h"
#include "estimate_job.h"
#include "estimate_rules.h"

#include <QTest>
#include <functional>

namespace {

using ObjectChange = std::function<void(JobObject &)>;

// Returns a reference into the object, so a test row changes the kind in place. The optional is
// not tested first: the object must hold an AUPS kind, as campusBuilding() does.
PricedKind &aups(JobObject &object)
{
    return *object.kinds[KindIndex(EstimateKind::AUPS)];
}

// Fills fields that different kinds read, all in one input, so a test can see which kind keeps
// which. The coefficient 1.5 matters too: later tests ask whether prices hold at 1.5 and reprice
// from it.
JobObject campusBuilding()
{
    EstimateInput input = TypedInput(QStringLiteral("1200"), 1.5);
    input.impulse = true;
    input.warningTypeText = QStringLiteral("3");
    input.modesCountText = QStringLiteral("4");
    input.severalModes = true;
    return ObjectPriced(QStringLiteral("Корпус 2, ул. Мира, 12"), input);
}

// Keeps the job's order, so comparing the result checks positions as well as names.
QStringList names(const EstimateJob &job)
{
    QStringList names;
    for (const JobObject &object : job.objects())
        names << object.name;
    return names;
}

// Ignores what add() answers, so a refused object shows only as a name missing from the job.
EstimateJob jobOf(const QStringList &names)
{
    EstimateJob job;
    for (const QString &name : names)
        job.add(ObjectPriced(name, TypedInput(QStringLiteral("100"), 1.0)), Russian);
    return job;
}

} // namespace

// Lets a test data column hold the function. The macro specializes a Qt template, so it stands
// outside the unnamed namespace and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(ObjectChange)

class TestEstimateJob : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests, so code that uses the default locale reads
    // and writes numbers as the calls given Russian do.
    void initTestCase() { QLocale::setDefault(Russian); }

    // A kind keeps what its column holds: a field another kind reads is left
    // empty, so that it neither reaches the file nor makes two objects differ.
    void columnKeepsItsOwnFields()
    {
        // One input went to every kind: AUPS must keep the area and the impulse flag but drop the
        // modes count, while OS does the reverse with the modes count and the flag.
        const JobObject object = campusBuilding();
        const EstimateInput &aupsInput = object.kinds[KindIndex(EstimateKind::AUPS)]->input;
        QCOMPARE(aupsInput.areaText, QStringLiteral("1200"));
        QVERIFY(aupsInput.impulse);
        QCOMPARE(aupsInput.warningTypeText, QString());
        QCOMPARE(aupsInput.modesCountText, QString());
        QVERIFY(!aupsInput.severalModes);
        const EstimateInput &os = object.kinds[KindIndex(EstimateKind::OS)]->input;
        QCOMPARE(os.modesCountText, QStringLiteral("4"));
        QVERIFY(os.severalModes);
        QVERIFY(!os.impulse);
        QCOMPARE(os.platformsText, QString());
        // The coefficient stays with the kind's own input, which is what lets a stored price be
        // calculated again later without the window.
        QCOMPARE(os.kInf, 1.5);
    }

    // Each row spoils a valid campusBuilding() in one way. The problem column holds only the
    // beginning of the expected message, and inRows tells whether the fault sits in the kinds,
    // where replaceRows() can meet it too.
    void objectRefused_data()
    {
        QTest::addColumn<ObjectChange>("change");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("inRows"); // not in the name
        // The text is captured by value because the change runs in objectRefused(), after this
        // function has returned.
        const auto area = [](const QString &text) {
            return ObjectChange([text](JobObject &object) { aups(object).input.areaText = text; });
        };
        QTest::newRow("blank name") << ObjectChange([](JobObject &object) { object.name = QStringLiteral("  "); })
                                    << "у объекта нет названия" << false;
        // One past the limit: 500 characters are still accepted, as longestNameKept() shows.
        QTest::newRow("name of 501 characters")
            << ObjectChange([](JobObject &object) { object.name = QString(501, u'д'); })
            << "название объекта длиннее 500 знаков" << false;
        QTest::newRow("name of two lines")
            << ObjectChange([](JobObject &object) { object.name = QStringLiteral("Корпус\nвторой"); })
            << "название объекта не умещается в одну строку" << false;
        // 0xd83d is the first half of a surrogate pair. Without its second half it is not valid
        // UTF-16, and the name is refused with the same words as a line break.
        QTest::newRow("half a surrogate pair")
            << ObjectChange([](JobObject &object) { object.name = QString(QChar(0xd83d)); })
            << "название объекта не умещается в одну строку" << false;
        QTest::newRow("area not a number") << area(QStringLiteral("сто")) << "АУПС: Ошибка ввода данных в поле" << true;
        QTest::newRow("area NaN") << area(QStringLiteral("NaN")) << "АУПС: Ошибка ввода данных в поле" << true;
        // Written like a number, but above the largest double, about 1.8e308, so it has no finite
        // value.
        QTest::newRow("area 1e309") << area(QStringLiteral("1e309")) << "АУПС: Ошибка ввода данных в поле" << true;
        // PricedNow() makes the price from the same input, so input and price agree and only the
        // size of the price is left to refuse. 1e300 itself is still a finite double.
        QTest::newRow("price beyond words as the rules give it") << ObjectChange([](JobObject &object) {
            aups(object) = PricedNow(EstimateKind::AUPS, TypedInput(QStringLiteral("1e300"), 1.0));
        }) << "АУПС: цена " << true;
        // A hundred spaces and a 5 make 101 characters. The value alone would be a plain 5, so the
        // row shows that the spaces count towards the length.
        QTest::newRow("area of 101 characters")
            << area(QString(100, u' ') + u'5') << "АУПС: число длиннее 100 знаков" << true;
        // Spoils SO rather than AUPS, so the message must name the kind at fault as well as quote
        // the value.
        QTest::newRow("list setting past the list") << ObjectChange([](JobObject &object) {
            object.kinds[KindIndex(EstimateKind::SO)]->input.warningTypeText = QStringLiteral("6");
        }) << "СОУЭ: нет такого значения списка: «6»"
                                                    << true;
        // 40000 is above 32767, the largest signed 16-bit number, though it would fit an unsigned
        // one.
        QTest::newRow("modes count beyond 16 bits") << ObjectChange([](JobObject &object) {
            object.kinds[KindIndex(EstimateKind::OS)]->input.modesCountText = QStringLiteral("40000");
        }) << "ОС: Ошибка ввода данных в поле 'Количество режимов"
                                                    << true;
        QTest::newRow("negative coefficient") << ObjectChange([](JobObject &object) { aups(object).input.kInf = -1; })
                                              << "АУПС: С коэффициентом инфляции -1 цену не рассчитать" << true;
        QTest::newRow("price without its unit")
            << ObjectChange([](JobObject &object) { aups(object).price = QStringLiteral("637,20"); })
            << "АУПС: цена «637,20» записана не так" << true;
        // Right unit and a readable amount, but kopecks need two digits: 637,20 and not 637,2.
        QTest::newRow("price of one decimal")
            << ObjectChange([](JobObject &object) { aups(object).price = QStringLiteral("637,2 руб."); })
            << "АУПС: цена «637,2 руб.» записана не так" << true;
        // Decimals and unit are in order here, so the sign before a zero amount is the only thing
        // refused.
        QTest::newRow("price of minus zero")
            << ObjectChange([](JobObject &object) { aups(object).price = QStringLiteral("-0,00 руб."); })
            << "АУПС: цена «-0,00 руб.» записана не так" << true;
        QTest::newRow("price beyond words") << ObjectChange([](JobObject &object) {
            aups(object).price = MoneyTextOfKopecks(MaxKopecksInWords, Russian) + QStringLiteral("0 руб.");
        }) << "АУПС: цена" << true;
    }

    // What the window or a file brings is checked as the window checks
    // typed text, and the job stays as it was.
    void objectRefused()
    {
        QFETCH(ObjectChange, change);
        QFETCH(QString, problem);
        QFETCH(bool, inRows);
        // The job already holds one object, which gives replaceRows() an index to aim at and would
        // show any damage done by a refused call.
        EstimateJob job = jobOf({QStringLiteral("Первый")});
        const EstimateJob before = job;
        JobObject object = campusBuilding();
        change(object);
        const QString added = job.add(object, Russian);
        QVERIFY2(added.startsWith(problem), qPrintable(added));
        // replaceRows() takes the kinds without a name, so a row with a bad name has nothing to be
        // refused for here.
        if (inRows) {
            const QString replaced = job.replaceRows(0, object.kinds, Russian);
            QVERIFY2(replaced.startsWith(problem), qPrintable(replaced));
        }
        // One comparison covers both calls, since neither may leave a trace.
        QCOMPARE(job, before);
    }

    // A price kept as saved need not be what the rules give now.
    void oldPriceKept()
    {
        EstimateJob job;
        JobObject object = campusBuilding();
        // Well formed, so add() accepts it; it merely differs from what the rules give for this
        // input.
        aups(object).price = QStringLiteral("1,00 руб.");
        QCOMPARE(job.add(object, Russian), QString());
        QVERIFY(!IsPricedAsNow(EstimateKind::AUPS, aups(object), Russian));
        QVERIFY(IsPricedAsNow(EstimateKind::SO, *object.kinds[KindIndex(EstimateKind::SO)], Russian));
        QCOMPARE(job.objects()[0].kinds[KindIndex(EstimateKind::AUPS)]->price, QStringLiteral("1,00 руб."));
        // One stale kind is enough for the whole job to answer no, even though SO has just passed
        // on its own.
        QVERIFY(!job.pricedAsNow(1.5, Russian)); // with the coefficient it was priced with
        QVERIFY(job.pricedAsNow(0, Russian));    // no coefficient: nothing to price again with
    }

    void longestNameKept()
    {
        EstimateJob job;
        JobObject object = campusBuilding();
        // The emoji takes two UTF-16 units, and the length is counted in units: 499 + 2 = 501 is
        // refused, while 498 + 2 = 500 below is accepted.
        object.name = QString(MaxObjectNameLength - 1, u'д') + QStringLiteral("😀");
        QCOMPARE(job.add(object, Russian), QStringLiteral("название объекта длиннее 500 знаков"));
        object.name = QString(MaxObjectNameLength - 2, u'д') + QStringLiteral("😀");
        QCOMPARE(job.add(object, Russian), QString());
    }

    void atMostAThousandObjects()
    {
        EstimateJob job;
        const JobObject object = campusBuilding();
        // The same object goes in each time, so this also shows that equal names and contents are
        // allowed in one job.
        for (int i = 0; i < MaxJobObjects; ++i)
            QCOMPARE(job.add(object, Russian), QString());
        QCOMPARE(job.add(object, Russian), QStringLiteral("в смете уже 1000 объектов, больше в ней не поместить"));
        QCOMPARE(job.objects().size(), MaxJobObjects);
    }

    // An empty problem marks a header that must be accepted.
    void headerRefused_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("problem");
        QTest::newRow("longest line") << QString(1000, u'з') << QDate(2025, 3, 14) << QString();
        // A null date is allowed, unlike a date out of range.
        QTest::newRow("no date") << QStringLiteral("ООО «Заказчик»") << QDate() << QString();
        QTest::newRow("line too long") << QString(1001, u'з') << QDate()
                                       << "наименование заказчика длиннее 1000 знаков";
        QTest::newRow("tab") << QStringLiteral("ООО\t«Заказчик»") << QDate()
                             << "наименование заказчика не умещается в одну строку или содержит управляющие знаки";
        // QDate itself takes the year 10000 as valid, so the refusal has to come from the header's
        // own check.
        QTest::newRow("year of five digits") << QString() << QDate(10000, 1, 1) << "дата сметы вне календаря";
    }

    void headerRefused()
    {
        QFETCH(QString, customer);
        QFETCH(QDate, date);
        QFETCH(QString, problem);
        EstimateJob job;
        JobHeader header;
        header.number = QStringLiteral("17");
        header.customer = customer;
        header.date = date;
        QCOMPARE(job.setHeader(header), problem);
        // An accepted header is stored as given; after a refusal the job's header must not equal
        // the one offered.
        QCOMPARE(job.header() == header, problem.isEmpty());
    }

    // Indexes count from zero. A move that cannot be made answers false and leaves the order
    // alone.
    void moves_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("middle up") << 1 << true << true << QStringList{"Б", "А", "В"};
        QTest::newRow("middle down") << 1 << false << true << QStringList{"А", "В", "Б"};
        QTest::newRow("first up") << 0 << true << false << QStringList{"А", "Б", "В"};
        QTest::newRow("last down") << 2 << false << false << QStringList{"А", "Б", "В"};
        // Three objects end at index 2. Index 3 names none of them, even though the place above it
        // exists.
        QTest::newRow("none") << 3 << true << false << QStringList{"А", "Б", "В"};
    }

    void moves()
    {
        QFETCH(int, index);
        QFETCH(bool, up);
        QFETCH(bool, moved);
        QFETCH(QStringList, order);
        EstimateJob job = jobOf({"А", "Б", "В"});
        QCOMPARE(up ? job.moveUp(index) : job.moveDown(index), moved);
        QCOMPARE(names(job), order);
    }

    void editsOneObject()
    {
        EstimateJob job = jobOf({"А", "Б", "В"});
        job.remove(1);
        // Two objects are left by now, so index 5 names nothing and the call must change nothing.
        job.remove(5);
        QCOMPARE(names(job), (QStringList{"А", "В"}));
        QCOMPARE(job.rename(1, QStringLiteral("Склад")), QString());
        // A refused rename keeps the earlier name, which the next comparison confirms.
        QCOMPARE(job.rename(1, QStringLiteral(" ")), QStringLiteral("у объекта нет названия"));
        QCOMPARE(names(job), (QStringList{"А", "Склад"}));

        // Index 1 is now the object that began as the third. Clearing its tick must not touch the
        // same kind in object 0.
        job.setIncluded(1, EstimateKind::SO, false);
        QVERIFY(!job.objects()[1].kinds[KindIndex(EstimateKind::SO)]->included);
        QVERIFY(job.objects()[0].kinds[KindIndex(EstimateKind::SO)]->included);

        const JobObject building = campusBuilding();
        // A copy, so that building keeps its clean kinds to compare with after the rows are
        // altered.
        PricedKinds rows = building.kinds;
        rows[KindIndex(EstimateKind::OS)].reset();
        // AUPS does not read this field. replaceRows() must empty it as add() does, or the
        // comparison with the untouched kind below would fail.
        rows[KindIndex(EstimateKind::AUPS)]->input.modesCountText = QStringLiteral("не из этой колонки");
        QCOMPARE(job.replaceRows(1, rows, Russian), QString());
        QCOMPARE(job.objects()[1].name, QStringLiteral("Склад"));
        QCOMPARE(job.objects()[1].kinds[KindIndex(EstimateKind::AUPS)], building.kinds[KindIndex(EstimateKind::AUPS)]);
        // replaceRows() takes the rows as the whole content: a kind missing from them leaves the
        // object. updateRows() keeps such a kind instead.
        QVERIFY(!job.objects()[1].kinds[KindIndex(EstimateKind::OS)]);
        QCOMPARE(job.replaceRows(2, rows, Russian), QStringLiteral("такого объекта в смете нет"));
    }

    // «Обновить из окна расчета»: the kinds priced now replace the object's,
    // ticked as they were; a kind new to it comes ticked, and one not priced
    // now stays as it was.
    void updatedFromPricesNow()
    {
        EstimateJob job;
        // AUPS and OS here against AUPS and SO in the prices now cover all three cases: a kind in
        // both, one only in the object and one only in the new prices.
        QCOMPARE(job.add(ObjectPriced(QStringLiteral("Склад"), TypedInput(QStringLiteral("100"), 1.0),
                                      {EstimateKind::AUPS, EstimateKind::OS}),
                         Russian),
                 QString());
        job.setIncluded(0, EstimateKind::AUPS, false);
        // A copy and not a reference, because updateRows() changes the object it would refer to.
        const JobObject before = job.objects()[0];
        const JobObject now = ObjectPriced(QStringLiteral("Окно расчета"), TypedInput(QStringLiteral("700"), 1.0),
                                           {EstimateKind::AUPS, EstimateKind::SO});
        QCOMPARE(job.updateRows(0, now.kinds, Russian), QString());
        const JobObject &updated = job.objects()[0];
        QCOMPARE(updated.name, before.name);
        PricedKind aupsNow = *now.kinds[KindIndex(EstimateKind::AUPS)];
        // The expected kind has the new input and price but the old tick, which was cleared above.
        aupsNow.included = false;
        QCOMPARE(updated.kinds[KindIndex(EstimateKind::AUPS)], std::optional<PricedKind>(aupsNow));
        QCOMPARE(updated.kinds[KindIndex(EstimateKind::SO)], now.kinds[KindIndex(EstimateKind::SO)]);
        QVERIFY(updated.kinds[KindIndex(EstimateKind::SO)]->included);
        QCOMPARE(updated.kinds[KindIndex(EstimateKind::OS)], before.kinds[KindIndex(EstimateKind::OS)]);
        QCOMPARE(job.updateRows(1, now.kinds, Russian), QStringLiteral("такого объекта в смете нет"));
    }

    void differenceText_data()
    {
        QTest::addColumn<qint64>("kopecks");
        QTest::addColumn<QString>("text");
        QTest::newRow("dearer") << qint64(115930) << QStringLiteral("+1159,30 руб.");
        QTest::newRow("cheaper") << qint64(-1200) << QStringLiteral("-12,00 руб.");
        QTest::newRow("a kopeck") << qint64(1) << QStringLiteral("+0,01 руб.");
        // Too large for 32 bits, and the roubles are written without separators between thousands:
        // 123456789012 kopecks give 1234567890,12.
        QTest::newRow("beyond a million") << qint64(-123456789012) << QStringLiteral("-1234567890,12 руб.");
    }
    // In the form of the prices it stands beside, with a sign.
    void differenceText()
    {
        QFETCH(qint64, kopecks);
        QFETCH(QString, text);
        QCOMPARE(DifferenceText(kopecks, Russian), text);
    }

    // Everything is priced at 1.5 first, so that coefficient changes nothing. Any other changes
    // five prices: three kinds of the campus building and two of the shop.
    void repricedWithNewCoefficient_data()
    {
        QTest::addColumn<double>("kInf");
        QTest::addColumn<int>("changes");
        QTest::newRow("same coefficient") << 1.5 << 0;
        QTest::newRow("coefficient raised") << 2.0 << 5;
        QTest::newRow("coefficient lowered") << 1.2 << 5;
    }

    // «Пересчитать все»: each price made again, each that changed reported
    // with its old and new text and their difference in kopecks.
    void repricedWithNewCoefficient()
    {
        QFETCH(double, kInf);
        QFETCH(int, changes);
        EstimateJob job;
        QCOMPARE(job.add(campusBuilding(), Russian), QString());
        JobObject shop = ObjectPriced(QStringLiteral("Магазин"), TypedInput(QStringLiteral("80"), 1.5),
                                      {EstimateKind::AUPS, EstimateKind::SO});
        // An unticked kind is repriced all the same: it is one of the five changes, and it must
        // still be unticked at the end.
        job.setIncluded(0, EstimateKind::OS, false);
        QCOMPARE(job.add(shop, Russian), QString());
        const EstimateJob before = job;

        // pricedAsNow() must foretell the result: true exactly when repricing would report no
        // change.
        QCOMPARE(job.pricedAsNow(kInf, Russian), changes == 0);
        const Repricing repricing = job.repriceAll(kInf, Russian);
        QCOMPARE(repricing.problem, QString());
        QCOMPARE(repricing.changes.size(), changes);
        QVERIFY(job.pricedAsNow(kInf, Russian));
        for (const PriceChange &change : repricing.changes) {
            // A change points at its kind by object index and kind, so the old price is looked up
            // in the copy made before repricing.
            const PricedKind &old = *before.objects()[change.object].kinds[KindIndex(change.kind)];
            EstimateInput input = old.input;
            // The expected price is worked out apart from the job, from the old input with only
            // the coefficient replaced.
            input.kInf = kInf;
            const QString expected = CalcEstimate(change.kind, input, Russian).text;
            QCOMPARE(change.oldPrice, old.price);
            QCOMPARE(change.newPrice, expected);
            QCOMPARE(change.differenceKopecks, *PriceKopecks(expected, Russian) - *PriceKopecks(old.price, Russian));
            // Raising the coefficient to 2.0 must make each difference positive, and lowering it
            // to 1.2 must not. At 1.5 the loop has nothing to go through.
            QCOMPARE(kInf > 1.5, change.differenceKopecks > 0);
        }
        // Goes through the kinds themselves and not the reported changes, so a kind that was
        // skipped without a report is found too.
        for (int index = 0; index < job.objects().size(); ++index) {
            for (EstimateKind kind : EveryKind) {
                const std::optional<PricedKind> &priced = job.objects()[index].kinds[KindIndex(kind)];
                // Repricing adds no kinds: the shop had no OS and must not gain one.
                QCOMPARE(bool(priced), bool(before.objects()[index].kinds[KindIndex(kind)]));
                if (!priced)
                    continue;
                QCOMPARE(priced->input.kInf, kInf);
                QVERIFY(IsPricedAsNow(kind, *priced, Russian));
                QCOMPARE(priced->included, before.objects()[index].kinds[KindIndex(kind)]->included);
            }
        }
    }

    void oldPriceRepriced()
    {
        EstimateJob job;
        JobObject object = campusBuilding();
        aups(object).price = QStringLiteral("1,00 руб.");
        job.add(object, Russian);
        // The coefficient is the one already used, so the other kinds come out the same and only
        // the stale AUPS price is reported.
        const Repricing repricing = job.repriceAll(1.5, Russian);
        QCOMPARE(repricing.changes.size(), 1);
        QCOMPARE(repricing.changes[0].oldPrice, QStringLiteral("1,00 руб."));
        QCOMPARE(repricing.changes[0].newPrice, campusBuilding().kinds[KindIndex(EstimateKind::AUPS)]->price);
    }

    void repricingRefused_data()
    {
        QTest::addColumn<double>("kInf");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("problem");
        // repriceAll() refuses zero, whereas pricedAsNow() takes it to mean that there is nothing
        // to price again with.
        QTest::newRow("no coefficient") << 0.0 << "100"
                                        << "С коэффициентом инфляции 0 цену не рассчитать";
        QTest::newRow("coefficient beyond the limit") << 2e6 << "100"
                                                      << "С коэффициентом инфляции 2000000 цену не рассчитать";
        // The coefficient 1e6 is itself accepted, unlike 2e6 above; the price it gives for the
        // huge area is what fails. The message counts objects from one, so index 1 is called
        // object 2.
        QTest::newRow("price beyond words") << 1e6 << "1e12"
                                            << "объект 2 («Огромный»), АУПС: цена";
    }

    // Nothing is priced again unless everything can be.
    void repricingRefused()
    {
        QFETCH(double, kInf);
        QFETCH(QString, area);
        QFETCH(QString, problem);
        EstimateJob job = jobOf({QStringLiteral("Первый")});
        // At coefficient 1.0 even the area 1e12 gives a price that add() accepts, so the refusal
        // can come only from repricing.
        QCOMPARE(job.add(ObjectPriced(QStringLiteral("Огромный"), TypedInput(area, 1.0)), Russian), QString());
        const EstimateJob before = job;
        const Repricing repricing = job.repriceAll(kInf, Russian);
        QVERIFY2(repricing.problem.startsWith(problem), qPrintable(repricing.problem));
        QVERIFY(repricing.changes.isEmpty());
        // In the last row the first object could be repriced without trouble, so equality shows
        // that its new price was not kept when the second one failed.
        QCOMPARE(job, before);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestEstimateJob)
#include "test_estimate_job.moc"
