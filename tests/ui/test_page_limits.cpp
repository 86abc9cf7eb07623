#include "page_limits.h"

#include <QTest>

using namespace PageLimits;

namespace {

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

        const qsizetype many = MaxElementNesting * 5;
        QTest::newRow("plain page") << "<html><head><title>t</title></head><body><p>Цены</p></body></html>"
                                    << PageFit::Fits;
        QTest::newRow("paragraphs without end tags") << times("<p>x", many) << PageFit::Fits;
        QTest::newRow("list items without end tags") << "<ul>" + times("<li>x", many) << PageFit::Fits;
        QTest::newRow("rows and cells without end tags")
            << "<table>" + times("<tr><td>a<td>b", MaxCellWork / 2) << PageFit::Fits;
        QTest::newRow("empty elements") << times("<br><img src=a.png><hr><meta>", many) << PageFit::Fits;
        QTest::newRow("elements closed at once") << times("<b/><span class=a />", many) << PageFit::Fits;
        QTest::newRow("closed elements") << times("<b>x</b>", many) << PageFit::Fits;
        QTest::newRow("end tags never opened") << times("</b>", many) + times("<i>", MaxElementNesting)
                                               << PageFit::Fits;
        QTest::newRow("tags in a comment") << "<!--" + times("<b>", many) + "-->" << PageFit::Fits;
        QTest::newRow("tags in quoted attribute values")
            << "<a title=\"" + times("<b>", many) + "\" alt='" + times("<i>", many) + "'>x</a>" << PageFit::Fits;
        QTest::newRow("scripts and style sheets")
            << times("<script>if (a > b) c();</script><style>ul > li { margin: 0 }</style>", many) << PageFit::Fits;
        QTest::newRow("an end tag closes what is inside it")
            << times("<div>", 1) + times("<b>", MaxElementNesting - 2) + "</div>" +
                   times("<i>", MaxElementNesting - 2)
            << PageFit::Fits;

        QTest::newRow("deepest elements allowed") << times("<b>", MaxElementNesting) << PageFit::Fits;
        QTest::newRow("elements one deeper") << times("<b>", MaxElementNesting + 1) << PageFit::TooComplex;
        QTest::newRow("unknown elements one deeper") << times("<x-y>", MaxElementNesting + 1) << PageFit::TooComplex;
        QTest::newRow("elements the parser does not close itself")
            << times("<link><input><col>", MaxElementNesting) << PageFit::TooComplex;
        QTest::newRow("deepest tables allowed") << times("<table><tr><td>", MaxTableNesting) << PageFit::Fits;
        QTest::newRow("tables one deeper") << times("<table><tr><td>", MaxTableNesting + 1) << PageFit::TooComplex;
        QTest::newRow("tables in capitals") << times("<TABLE><TR><TD>", MaxTableNesting + 1) << PageFit::TooComplex;
        QTest::newRow("tables spelt with character references")
            << times("<t&#97;ble><t&#x72;><td>", MaxTableNesting + 1) << PageFit::TooComplex;
        QTest::newRow("tables implied by rows") << times("<tr><td><div>", MaxTableNesting + 1) << PageFit::Fits;
        QTest::newRow("tables inside unclosed attributes")
            << times("<table border=1><tr class=\"a>b\"><td width='5'>", MaxTableNesting + 1)
            << PageFit::TooComplex;

        const qsizetype deepBranch = MaxElementNesting - 1;
        const qint64 branchWork = qint64(deepBranch) * (deepBranch + 1) / 2;
        const QString branch = times("<b>", deepBranch) + times("</b>", deepBranch);
        QTest::newRow("deep branches within the work") << branch.repeated(MaxNestingWork / branchWork)
                                                       << PageFit::Fits;
        QTest::newRow("deep branches beyond the work") << branch.repeated(MaxNestingWork / branchWork + 1)
                                                       << PageFit::TooComplex;

        const QString nested = times("<table><tr><td>", MaxTableNesting) + times("</table>", MaxTableNesting);
        const qint64 nestedWork = (qint64(1) << MaxTableNesting) - 1;
        QTest::newRow("nested tables within the cell work") << nested.repeated(MaxCellWork / nestedWork)
                                                            << PageFit::Fits;
        QTest::newRow("nested tables beyond the cell work") << nested.repeated(MaxCellWork / nestedWork + 1)
                                                            << PageFit::TooComplex;
        QTest::newRow("spans within the cell work")
            << QString("<table><tr><td colspan=%1 rowspan=\"2\">x").arg(MaxCellWork / 2) << PageFit::Fits;
        QTest::newRow("columns beyond the cell work")
            << QString("<table><tr><td colspan=%1>x").arg(MaxCellWork + 1) << PageFit::TooComplex;
        QTest::newRow("rows beyond the cell work")
            << QString("<table><tr><td rowspan='%1'>x").arg(MaxCellWork + 1) << PageFit::TooComplex;
        QTest::newRow("the last span counts")
            << QString("<table><tr><td colspan=%1 colspan=1>x").arg(MaxCellWork + 1) << PageFit::Fits;
        QTest::newRow("cells beyond the work") << "<table>" + times("<tr><td>x</td></tr>", MaxCellWork + 1)
                                               << PageFit::TooComplex;
    }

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
        const QString page(bytes, u'x');
        QCOMPARE(FitOfPage(bytes, page), fit);
    }
};

QTEST_APPLESS_MAIN(TestPageLimits)
#include "test_page_limits.moc"
