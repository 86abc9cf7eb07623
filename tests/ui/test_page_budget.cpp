// The help window's page keeps within one budget for the whole page: each
// object read and decoded once, pictures and pixels, bytes asked and time
// bounded, long runs of text broken, long names refused or shortened, and
// found words marked up to a limit. The book is a stand-in in memory whose
// every read takes as long as the test says on a clock of the test's own.
#include "book_browser.h"
#include "book_layout.h"
#include "help_book.h"
#include "page_limits.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextBlock>

namespace {

// Keeps objects in a hash and logs what the page asks of them, so tests can compare the exact
// reads and their order. The contents, the index and the search source are left empty, because the
// tests here work through read() alone.
class StandInBook : public HelpBook
{
public:
    QHash<QString, QByteArray> objects; // by path, "/page.htm"
    QStringList asked;                  // every read, in order
    // Moves forward in read() and nowhere else, so the outcome of a time limit does not depend on
    // how fast the machine is. Tests hand it to the page as the clock passed to setBudget().
    qint64 now = 0;                     // the test's clock, in milliseconds
    qint64 millisecondsPerRead = 0;

    QString title() const override { return QStringLiteral("Книга"); }
    QString defaultTopic() const override { return QStringLiteral("/index.htm"); }
    QByteArray fallbackCharset() const override { return "utf-8"; }
    std::optional<QByteArray> read(const QString &objectPath) override
    {
        // The request is logged and its time charged before the lookup, so an object the book
        // lacks still counts as a read and still costs time.
        asked << objectPath;
        now += millisecondsPerRead;
        const auto object = objects.constFind(objectPath);
        if (object == objects.constEnd())
            return std::nullopt;
        return *object;
    }
    std::optional<QByteArray> contents() override { return std::nullopt; }
    std::optional<QByteArray> index() override { return std::nullopt; }
    std::function<SearchSource()> searchSourceOpener() const override
    {
        return [] { return SearchSource(); };
    }
};

QByteArray png(int side, QColor colour = Qt::darkGreen)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// The body is joined with + and not put in by arg(), so percent signs in it, such as the %62 of an
// encoded name, reach the page unchanged. The declared charset matches toUtf8(), which the
// Cyrillic text depends on.
QByteArray page(const QString &body)
{
    return (QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + body
            + QStringLiteral("</body></html>"))
        .toUtf8();
}

// The sizes of the pictures the page shows, in its order.
QList<QSize> pictureSizes(QTextDocument *document)
{
    QList<QSize> sizes;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QUrl name(format.toImageFormat().name());
                // Asking the document for a picture it does not hold can make it load one, so
                // tests that count reads after this call also cover such loads. A resource that is
                // no image gives an empty size, not a missing entry.
                sizes << document->resource(QTextDocument::ImageResource, name).value<QImage>().size();
            }
        }
    }
    return sizes;
}

// Counts UTF-16 units between places where a line may break. A zero-width space or ordinary white
// space sets the run back to 0, while a no-break space lengthens it: "ab cd" gives 2, but with a
// no-break space in the middle it gives 5.
qsizetype longestRun(const QString &text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        const bool breaks = c == QChar(0x200b) || (c.isSpace() && c != QChar::Nbsp);
        run = breaks ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

class TestPageBudget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so no log, clock
    // or budget carries over from one row to the next.
    void init()
    {
        m_book = std::make_unique<StandInBook>();
        m_page = std::make_unique<BookBrowser>(nullptr);
        m_page->resize(600, 400);
        m_page->setBook(m_book.get());
    }

    void cleanup()
    {
        // The page goes first because it was given a bare pointer to the book, and the clock
        // lambdas passed to setBudget() read m_book as well.
        m_page.reset();
        m_book.reset();
    }

    // The names differ in query, fragment, letter case, dot segments and percent encoding, yet all
    // lead to /big.png. The loop adds 40 pairs and the line after it two more, hence 82 pictures
    // from a single read.
    void aPictureIsOneObjectWhateverNamesIt()
    {
        m_book->objects["/big.png"] = png(64);
        QString body;
        for (int i = 0; i < 40; ++i)
            body += QStringLiteral("<img src=\"big.png?%1\"><img src=\"BIG.png#%1\">").arg(i);
        body += QStringLiteral("<img src=\"./pictures/../big.png\"><img src=\"%62ig.png\">");
        show(body);
        QCOMPARE(pictureSizes(m_page->document()), QList<QSize>(82, QSize(64, 64)));
        QCOMPARE(m_book->asked, QStringList({"/index.htm", "/big.png"}));
        m_page->grab(); // drawn from the same picture
        QCOMPARE(m_book->asked.size(), 2);
    }

    void picturesBeyondThePageShowTheirText_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("text");
        const QString five =
            QStringLiteral("<img src=a.png alt=\"первый\"><img src=b.png alt=\"второй\"><img src=c.png alt=\"третий\">"
                           "<img src=d.png alt=\"четвёртый\"><img src=e.png alt=\"<пятый & последний>\">");
        // Each picture is 32 by 32, or 1024 pixels, so 3072 pixels hold three and the fourth would
        // need 4096. The last alternative text has angle brackets and an ampersand, which must
        // appear as plain characters and not be taken for markup.
        QTest::newRow("pixels") << 100 << qint64(3 * 32 * 32) << five << 3 << "четвёртый<пятый & последний>";
        QTest::newRow("pictures") << 2 << qint64(1000000) << five << 2 << "третийчетвёртый<пятый & последний>";
        // The limit counts appearances, not objects: a.png is shown three times, and the other two
        // places show their text, giving the word twice in a row.
        QTest::newRow("one object, many pictures")
            << 3 << qint64(1000000) << QStringLiteral("<img src=a.png alt=\"один\">").repeated(5) << 3 << "одинодин";
        // Five pictures of 1024 pixels use up both limits exactly, which is still allowed. With an
        // empty expected text the check by contains() passes for any page, so the check for the
        // note is what decides this row.
        QTest::newRow("within both") << 5 << qint64(5 * 32 * 32) << five << 5 << "";
    }

    void picturesBeyondThePageShowTheirText()
    {
        QFETCH(int, pictures);
        QFETCH(qint64, pixels);
        QFETCH(QString, body);
        QFETCH(int, shown);
        QFETCH(QString, text);
        for (const char *name : {"/a.png", "/b.png", "/c.png", "/d.png", "/e.png"})
            m_book->objects[name] = png(32);
        PageBudget budget;
        budget.pictures = pictures;
        budget.pixels = pixels;
        m_page->setBudget(budget, [this] { return m_book->now; });
        show(QStringLiteral("<p>") + body + QStringLiteral("</p>"));
        QCOMPARE(pictureSizes(m_page->document()).size(), shown);
        const QString plain = m_page->toPlainText();
        QVERIFY2(plain.contains(text), qPrintable(plain));
        QCOMPARE(plain.contains(PageNotes::PicturesAsText), !text.isEmpty());
    }

    void longRunsOfTextAreBroken_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("broken");
        const QString word(PageLimits::MaxUnbrokenRun * 5, u'я');
        QTest::newRow("one word") << "<p>" + word + "</p>" << true;
        // No element holds more than three letters, but together they make 5000 without a space,
        // so a run has to be counted across element borders.
        QTest::newRow("across inline elements") << "<p>" + QStringLiteral("<b>яяя</b><i>яя</i>").repeated(1000) << true;
        QTest::newRow("no-break spaces") << "<p>" + QStringLiteral("я&nbsp;").repeated(1500) << true;
        // A reference counts as the one character it stands for: each repeat adds two characters
        // to the run, 3000 in all.
        QTest::newRow("character references") << "<p>" + QStringLiteral("&#1103;&amp;").repeated(1500) << true;
        QTest::newRow("an alternative text") << "<p><img src=none.png alt=\"" + word + "\"></p>" << true;
        QTest::newRow("words") << "<p>" + QStringLiteral("Цена за 1000 м² ").repeated(2000) << false;
        // The cells have no space between them in the source, yet each is a block of its own, so a
        // run is five characters long and nothing needs breaking.
        QTest::newRow("short cells") << "<table><tr>" + QStringLiteral("<td>7,256</td>").repeated(1000) << false;
    }

    void longRunsOfTextAreBroken()
    {
        QFETCH(QString, body);
        QFETCH(bool, broken);
        PageBudget budget;
        budget.pictures = 0; // every picture as its text
        m_page->setBudget(budget, [this] { return m_book->now; });
        show(body);
        const QString plain = m_page->toPlainText();
        QVERIFY2(longestRun(plain) <= PageLimits::MaxUnbrokenRun, qPrintable(QString::number(longestRun(plain))));
        QCOMPARE(plain.contains(PageNotes::RunsBroken), broken);
        // Text that needed no break must not gain zero-width spaces.
        QCOMPARE(plain.contains(QChar(0x200b)), broken);
    }

    void longNamesAreRefusedAndShortened_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("asked");
        const QString longest(MaxObjectPathBytes - 5, u'a'); // with "/" and ".htm", as long as a name can be
        QTest::newRow("longer than any name") << longest + "b"
                                              << " в справочнике быть не может" << false;
        // Each letter takes two bytes in UTF-8, so the letters alone nearly fill or fill the limit
        // and the slash and ".htm" pass it, though the count of characters is only about half. The
        // limit is therefore on bytes.
        QTest::newRow("longer in UTF-8") << QString(MaxObjectPathBytes / 2, u'я') << " в справочнике быть не может"
                                         << false;
        QTest::newRow("as long as a name can be") << longest << " в справочнике нет." << true;
    }

    void longNamesAreRefusedAndShortened()
    {
        QFETCH(QString, target);
        QFETCH(QString, notice);
        QFETCH(bool, asked);
        show(QStringLiteral("<p><a href=\"%1.htm#%2\">link</a></p>").arg(target, QString(4000, u'f')));
        // Forgets the read of the page itself, so the log shows only what following the link asks
        // for.
        m_book->asked.clear();
        emit m_page->anchorClicked(QUrl(target + ".htm"));
        QCOMPARE(m_book->asked.contains("/" + target + ".htm"), asked);
        const QString plain = m_page->toPlainText();
        QVERIFY2(plain.contains(notice), qPrintable(plain));
        // Takes what stands between the first opening quotation mark and the next closing one. The
        // shortened name must be exactly MaxQuotedName long with the ellipsis counted in, and keep
        // both its start and its ending.
        const QString quoted = plain.section(u'«', 1).section(u'»', 0, 0);
        QCOMPARE(quoted.size(), PageLimits::MaxQuotedName);
        QVERIFY(quoted.startsWith(target.left(10)) && quoted.contains(u'…') && quoted.endsWith(".htm"));
    }

    void aPagesBytesAndTimeAreBudgeted_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("millisecondsPerRead");
        QTest::addColumn<int>("reads"); // the page and the objects read until its budget ran out
        QTest::newRow("fat objects") << qint64(3 * 100 * 1024) << qint64(0) << 4;
        // Five reads take 5 * (1 + MaxPageMilliseconds / 5), which is more than the limit even
        // after the division rounds down. The page is the first of them, so the fourth picture's
        // read is the one that passes it.
        QTest::newRow("slow reads") << PageBudget().bytes << 1 + PageLimits::MaxPageMilliseconds / 5 << 5;
    }

    // Each object is fat or slow, not one over a limit of its own; together
    // they would hold the window up.
    void aPagesBytesAndTimeAreBudgeted()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, millisecondsPerRead);
        QFETCH(int, reads);
        PageBudget budget;
        budget.bytes = bytes;
        m_page->setBudget(budget, [this] { return m_book->now; });
        m_book->millisecondsPerRead = millisecondsPerRead;
        QString body = QStringLiteral("<p>Начало</p>");
        for (int i = 0; i < 50; ++i) {
            const QString name = QStringLiteral("fat%1.png").arg(i);
            // These bytes are not a picture that can be decoded; they count by their size alone.
            m_book->objects["/" + name] = QByteArray(100 * 1024, 'x');
            body += QStringLiteral("<p>Строка %1 <img src=\"%2\"></p>").arg(i).arg(name);
        }
        show(body + QStringLiteral("<p>Конец</p>"));
        QCOMPARE(m_book->asked.size(), reads);
        const QString plain = m_page->toPlainText();
        QVERIFY2(plain.startsWith(QStringLiteral("Начало")) && plain.contains(PageNotes::LeftOut), qPrintable(plain));
        QVERIFY(!plain.contains(QStringLiteral("Конец")));
        // cut just before the object that spent it
        QVERIFY(plain.contains(QStringLiteral("Строка %1 ").arg(reads - 2)));
        QVERIFY(!plain.contains(QStringLiteral("Строка %1 ").arg(reads - 1)));
        m_page->grab();
        // Drawing the page must not start reading the left-out objects again.
        QCOMPARE(m_book->asked.size(), reads);
    }

    // Backgrounds spend the same byte budget, so reading stops after the page and three of them.
    // Unlike a picture in the text, a background left out does not cut the page: the last
    // paragraph stays and the note follows it.
    void objectsStyleSheetsNameAreBudgetedToo()
    {
        PageBudget budget;
        budget.bytes = 3 * 100 * 1024;
        m_page->setBudget(budget, [this] { return m_book->now; });
        QString style = QStringLiteral("<style>");
        QString body;
        for (int i = 0; i < 20; ++i) {
            m_book->objects[QStringLiteral("/back%1.png").arg(i)] = QByteArray(100 * 1024, 'x');
            style += QStringLiteral(".c%1 { background-image: url(back%1.png) }\n").arg(i);
            body += QStringLiteral("<p class=c%1>Абзац %1</p>").arg(i);
        }
        show(style + QStringLiteral("</style>") + body);
        QCOMPARE(m_book->asked.size(), 4);
        const QString plain = m_page->toPlainText();
        QVERIFY2(plain.contains(QStringLiteral("Абзац 19")) && plain.endsWith(PageNotes::LeftOut), qPrintable(plain));
    }

    void foundWordsAreMarkedUpToTheLimit()
    {
        const int found = PageLimits::MaxMarkedHits * 3;
        show(QStringLiteral("<p>") + QStringLiteral("Цена ").repeated(found) + QStringLiteral("</p>"));
        m_page->markWords({QStringLiteral("цена")});
        QCOMPARE(m_page->markCount(), PageLimits::MaxMarkedHits);
        QCOMPARE(m_page->foundCount(), found);
        m_page->moveCursor(QTextCursor::Start);
        QVERIFY(m_page->goToMark(true)); // from the other end: the last mark
        // Each repeat is five characters with its space, so word n, counted from 0, starts at n *
        // 5. Going back from the start wraps to the last marked word, not to the last one found.
        QCOMPARE(m_page->textCursor().selectionStart(), (PageLimits::MaxMarkedHits - 1) * 5);
    }

    void notesOnThePageAreNotSearched()
    {
        PageBudget budget;
        budget.pictures = 0;
        m_page->setBudget(budget, [this] { return m_book->now; });
        show(QStringLiteral("<p>Рисунок: <img src=a.png alt=\"[рисунок]\"></p>"));
        QVERIFY(m_page->toPlainText().contains(PageNotes::PicturesAsText));
        m_page->markWords({QStringLiteral("рисунков")});
        // The page's own text has no such form of the word, so a hit could come only from text the
        // browser added.
        QCOMPARE(m_page->foundCount(), 0);
        m_page->markWords({QStringLiteral("рисунок")});
        // One hit is in the paragraph and the other in the alternative text, which counts as the
        // page's text although it stands in for a picture.
        QCOMPARE(m_page->foundCount(), 2);
    }

private:
    // Loads the page at once, so the budget and the objects it names have to be set before the
    // call. The page is the first entry in the book's log.
    void show(const QString &body)
    {
        m_book->objects["/index.htm"] = page(body);
        m_page->setSource(BookUrl(QStringLiteral("/index.htm")), QTextDocument::HtmlResource);
    }

    // Declared before the page so that, if cleanup() has not run, the page is still destroyed
    // first.
    std::unique_ptr<StandInBook> m_book;
    std::unique_ptr<BookBrowser> m_page;
};

QTEST_MAIN(TestPageBudget)
#include "test_page_budget.moc"
