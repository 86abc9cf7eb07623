/*
 * Checks the limits set on a page's size, nesting and work, and the rewriting of a page that is
 * let through. The rows of the table-driven tests are built from the limit constants themselves,
 * so they sit exactly on a limit or just past it and move with it when it changes. FitOfPage only
 * judges a page, while FitPage returns changed HTML and asks a callback about the objects it
 * meets. The last test covers the shortening of long names for messages.
 */
#include "page_limits.h"

#include <QTest>

using namespace PageLimits;

namespace {

// Decodes the markup as UTF-8 before repeating it, so a count is in whole pieces of markup, not in
// characters.
QString times(const char *markup, qsizetype count)
{
    return QString::fromUtf8(markup).repeated(count);
}

} // namespace

class TestPageLimits : public QObject
{
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<PageFit>("fit");

        // Five times the nesting limit: if a construct that should close itself were counted as
        // left open, its row would go far past the limit instead of fitting.
        const qsizetype many = MaxElementNesting * 5;
        QTest::newRow("plain page") << "<html><head><title>t</title></head><body><p>Цены</p></body></html>"
                                    << PageFit::Fits;
        QTest::newRow("paragraphs without end tags") << times("<p>x", many) << PageFit::Fits;
        QTest::newRow("list items without end tags") << "<ul>" + times("<li>x", many) << PageFit::Fits;
        // Each repeat holds two cells, so half of MaxCellWork repeats comes to the cell limit, or
        // one below it when the limit is odd.
        QTest::newRow("rows and cells without end tags")
            << "<table>" + times("<tr><td>a<td>b", MaxCellWork / 2) << PageFit::Fits;
        QTest::newRow("empty elements") << times("<br><img src=a.png><hr><meta>", many) << PageFit::Fits;
        QTest::newRow("elements closed at once") << times("<b/><span class=a />", many) << PageFit::Fits;
        QTest::newRow("closed elements") << times("<b>x</b>", many) << PageFit::Fits;
        // The i elements alone fill the allowed depth, so a stray end tag that added even one
        // level would tip this row over.
        QTest::newRow("end tags never opened")
            << times("</b>", many) + times("<i>", MaxElementNesting) << PageFit::Fits;
        QTest::newRow("tags in a comment") << "<!--" + times("<b>", many) + "-->" << PageFit::Fits;
        QTest::newRow("tags in quoted attribute values")
            << "<a title=\"" + times("<b>", many) + "\" alt='" + times("<i>", many) + "'>x</a>" << PageFit::Fits;
        QTest::newRow("scripts and style sheets")
            << times("<script>if (a > b) c();</script><style>ul > li { margin: 0 }</style>", many) << PageFit::Fits;
        // The end tag of the div must close the b elements inside it too. If it closed only the
        // div, they would stay open and the i elements would bring the depth to twice
        // MaxElementNesting - 2.
        QTest::newRow("an end tag closes what is inside it")
            << times("<div>", 1) + times("<b>", MaxElementNesting - 2) + "</div>" + times("<i>", MaxElementNesting - 2)
            << PageFit::Fits;

        QTest::newRow("deepest elements allowed") << times("<b>", MaxElementNesting) << PageFit::Fits;
        QTest::newRow("elements one deeper") << times("<b>", MaxElementNesting + 1) << PageFit::TooComplex;
        QTest::newRow("unknown elements one deeper") << times("<x-y>", MaxElementNesting + 1) << PageFit::TooComplex;
        // Unlike br, img, hr and meta above, these are expected to count as open elements although
        // HTML gives them no end tag.
        QTest::newRow("elements the parser does not close itself")
            << times("<link><input><col>", MaxElementNesting) << PageFit::TooComplex;
        QTest::newRow("deepest tables allowed") << times("<table><tr><td>", MaxTableNesting) << PageFit::Fits;
        QTest::newRow("tables one deeper") << times("<table><tr><td>", MaxTableNesting + 1) << PageFit::TooComplex;
        QTest::newRow("tables in capitals") << times("<TABLE><TR><TD>", MaxTableNesting + 1) << PageFit::TooComplex;
        QTest::newRow("tables spelt with character references")
            << times("<t&#97;ble><t&#x72;><td>", MaxTableNesting + 1) << PageFit::TooComplex;
        // One repeat more than the table limit, yet it fits: rows and cells without a table tag of
        // their own add no table level.
        QTest::newRow("tables implied by rows") << times("<tr><td><div>", MaxTableNesting + 1) << PageFit::Fits;
        // The > inside the quoted class must not end the tag early, and attributes must not hide a
        // table from the count.
        QTest::newRow("tables inside unclosed attributes")
            << times("<table border=1><tr class=\"a>b\"><td width='5'>", MaxTableNesting + 1) << PageFit::TooComplex;

        // An element costs its depth, so a branch of n nested elements costs 1 + 2 + ... + n = n(n
        // + 1) / 2; three deep that is 6. The branch stays one level under the depth limit and
        // closes all it opens, so only the summed work can refuse the page.
        const qsizetype deepBranch = MaxElementNesting - 1;
        const qint64 branchWork = qint64(deepBranch) * (deepBranch + 1) / 2;
        const QString branch = times("<b>", deepBranch) + times("</b>", deepBranch);
        // The division rounds down to the most whole branches that fit. With a limit of 20 and a
        // branch of 6, three branches cost 18 and fit; a fourth makes 24 and does not.
        QTest::newRow("deep branches within the work") << branch.repeated(MaxNestingWork / branchWork) << PageFit::Fits;
        QTest::newRow("deep branches beyond the work")
            << branch.repeated(MaxNestingWork / branchWork + 1) << PageFit::TooComplex;

        const QString nested = times("<table><tr><td>", MaxTableNesting) + times("</table>", MaxTableNesting);
        // A cell costs twice as much with each table level: 1 + 2 + 4 = 7 for three levels, which
        // is 2^3 - 1. The tables are closed again, so repeats add work but no depth. The shift is
        // done in 64 bits to leave room for a deeper limit.
        const qint64 nestedWork = (qint64(1) << MaxTableNesting) - 1;
        QTest::newRow("nested tables within the cell work")
            << nested.repeated(MaxCellWork / nestedWork) << PageFit::Fits;
        QTest::newRow("nested tables beyond the cell work")
            << nested.repeated(MaxCellWork / nestedWork + 1) << PageFit::TooComplex;
        // The two spans multiply to MaxCellWork at most, so a single cell may use up the whole
        // allowance.
        QTest::newRow("spans within the cell work")
            << QString("<table><tr><td colspan=%1 rowspan=\"2\">x").arg(MaxCellWork / 2) << PageFit::Fits;
        QTest::newRow("columns beyond the cell work")
            << QString("<table><tr><td colspan=%1>x").arg(MaxCellWork + 1) << PageFit::TooComplex;
        QTest::newRow("rows beyond the cell work")
            << QString("<table><tr><td rowspan='%1'>x").arg(MaxCellWork + 1) << PageFit::TooComplex;
        // The first colspan alone would be too much; the row fits only if the repeated attribute
        // replaces it.
        QTest::newRow("the last span counts")
            << QString("<table><tr><td colspan=%1 colspan=1>x").arg(MaxCellWork + 1) << PageFit::Fits;
        // Every cell is small and closed at once, so this row is refused for the sum over the
        // page, not for a single cell or for depth.
        QTest::newRow("cells beyond the work")
            << "<table>" + times("<tr><td>x</td></tr>", MaxCellWork + 1) << PageFit::TooComplex;
    }

    // The size is given in UTF-8 bytes, apart from the decoded text: a Cyrillic letter is one
    // character in the string but two bytes.
    void pages()
    {
        QFETCH(QString, html);
        QFETCH(PageFit, fit);
        QCOMPARE(FitOfPage(html.toUtf8().size(), html), fit);
    }

    void sizes_data()
    {
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<PageFit>("fit");
        QTest::newRow("largest allowed") << MaxPageBytes << PageFit::Fits;
        QTest::newRow("one byte larger") << MaxPageBytes + 1 << PageFit::TooLarge;
    }

    void sizes()
    {
        QFETCH(qsizetype, bytes);
        QFETCH(PageFit, fit);
        // Plain ASCII without markup: one byte a character, so the text agrees with the size given
        // and nothing but the size can refuse it.
        const QString page(bytes, u'x');
        QCOMPARE(FitOfPage(bytes, page), fit);
    }

    // An empty spentOn means the budget never runs out. The asked column lists the callback's
    // calls in order, each as the kind and the name.
    void fittedPages_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("maxPictures");
        QTest::addColumn<QString>("spentOn"); // the object whose answer is BudgetSpent
        QTest::addColumn<QString>("fitted");
        QTest::addColumn<QStringList>("asked");
        // Exactly as long as a run may be, so a single further character needs a break before it.
        const QString run(MaxUnbrokenRun, u'я');
        const QString zw(QChar(0x200b));
        QTest::newRow("a run one longer") << "<p>" + run + "я</p>" << 10 << ""
                                          << "<p>" + run + zw + "я</p>" << QStringList();
        // Tags such as b do not end a run: the count goes on across the end tag, and the break
        // lands right before the letter that is one too many.
        QTest::newRow("a run across inline tags") << "<b>" + run + "</b>я" << 10 << ""
                                                  << "<b>" + run + "</b>" + zw + "я" << QStringList();
        QTest::newRow("runs end at spaces and lines")
            << run + " " + run + "<br>" + run << 10 << "" << run + " " + run + "<br>" + run << QStringList();
        // A reference counts as one character: the run is one short, the first reference fills it
        // and the break goes before the second. It also shows that a no-break space does not end a
        // run.
        QTest::newRow("a reference is never split")
            << run.chopped(1) + "&amp;&nbsp;" << 10 << "" << run.chopped(1) + "&amp;" + zw + "&nbsp;" << QStringList();
        QTest::newRow("style sheets and scripts are left whole")
            << "<style>" + run + run + "</style><script>" + run + run + "</script>" << 10 << ""
            << "<style>" + run + run + "</style><script>" + run + run + "</script>" << QStringList();
        // Only the first picture is asked about. The second gives way to its alternative text,
        // escaped so that it cannot turn into a tag, and the third has no text and leaves nothing.
        QTest::newRow("pictures beyond the count show their text")
            << "<img src=a.png alt=A><img src=b.png alt='<b>'><img src=c.png>" << 1 << ""
            << "<img src=a.png alt=A>&lt;b&gt;" << QStringList({"picture a.png"});
        QTest::newRow("objects asked in the page's order")
            << "<body background=back.png><link rel=stylesheet href=s.css><!-- <img src=no.png> --><img src=a.png>"
            << 10 << ""
            << "<body background=back.png><link rel=stylesheet href=s.css><!-- <img src=no.png> --><img src=a.png>"
            << QStringList({"background back.png", "style sheet s.css", "picture a.png"});
        // The object that ends the budget is still asked about, then the page stops right before
        // its tag; the open paragraph gets no end tag.
        QTest::newRow("cut before the object the budget is spent on")
            << "<p>one<img src=a.png></p><p>two<img src=b.png></p><p>three</p>" << 10 << "b.png"
            << "<p>one<img src=a.png></p><p>two" << QStringList({"picture a.png", "picture b.png"});
        QTest::newRow("a picture answered as text") << "<img src=big.png alt=\"Схема\">" << 10 << ""
                                                    << "Схема" << QStringList({"picture big.png"});
        // The name is decoded before the callback sees it, while the text goes into the page with
        // its references kept, as it is HTML there.
        QTest::newRow("a picture's text and name with references")
            << "<img src=\"big&#46;png\" alt=\"A &amp; B\">" << 10 << ""
            << "A &amp; B" << QStringList({"picture big.png"});
    }

    void fittedPages()
    {
        QFETCH(QString, html);
        QFETCH(int, maxPictures);
        QFETCH(QString, spentOn);
        QFETCH(QString, fitted);
        QFETCH(QStringList, asked);
        QStringList seen;
        const FittedPage page = FitPage(html, maxPictures, [&](PageObject kind, const QString &name) {
            // Indexed by the value of the kind, so the order here must follow that of PageObject.
            const char *kinds[] = {"picture", "background", "style sheet"};
            seen << QString::fromLatin1(kinds[int(kind)]) + u' ' + name;
            // The call is recorded before it is answered, so the object that spends the budget is
            // in the list too.
            if (name == spentOn)
                return ObjectAnswer::BudgetSpent;
            return name == QLatin1String("big.png") ? ObjectAnswer::AsText : ObjectAnswer::Shown;
        });
        QCOMPARE(page.html, fitted);
        QCOMPARE(seen, asked);
        // Both flags are worked out from the row: a zero-width space in the expected page means a
        // broken run, and a spentOn name means a cut. A row whose own input holds such a space, or
        // whose spentOn is never asked about, would expect the wrong flag.
        QCOMPARE(page.runsBroken, fitted.contains(QChar(0x200b)));
        QCOMPARE(page.cut, !spentOn.isEmpty());
    }

    void quotedNamesLoseTheirMiddle()
    {
        QCOMPARE(QuotedName(QStringLiteral("prices.htm")), QStringLiteral("prices.htm"));
        // 304 characters with the ending. The result must be exactly MaxQuotedName long, the
        // ellipsis included, and keep the extension, which tells the reader what kind of file it
        // is.
        const QString name = QString(300, u'a') + QStringLiteral(".htm");
        const QString quoted = QuotedName(name);
        QCOMPARE(quoted.size(), MaxQuotedName);
        QVERIFY(quoted.startsWith(u'a') && quoted.contains(u'…') && quoted.endsWith(QStringLiteral(".htm")));
    }
};

QTEST_APPLESS_MAIN(TestPageLimits)
#include "test_page_limits.moc"
