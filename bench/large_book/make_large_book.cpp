// Writes the project of a reference book of so many pages into a folder, as
// a Russian book is made: every file in windows-1251, as its language (0x419
// Russian) says, and each page saying so. Each page is a table of prices and
// a few paragraphs; the contents have one folder per hundred pages, and the
// index a keyword per page.
//
//     make_large_book FOLDER PAGES
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <cstdio>

namespace {

QString paragraphs()
{
    const QString paragraph = QStringLiteral(
        "<p>Стоимость проектирования определяется по площади объекта и параметрам системы. Емкость линии и число "
        "извещателей учитываются в таблице. Ёлочная гирлянда не входит.</p>\n");
    return paragraph.repeated(12);
}

QString rows()
{
    QString rows;
    // The price is 600 plus 113 per band, written after the comma: 0,713 for band 1 and 0,2182 for
    // band 14. The last column is the band written twice, 0,11 to 0,1414.
    for (int band = 1; band <= 14; ++band)
        rows +=
            QStringLiteral("<tr><td>до %1000</td><td>0,%2</td><td>0,%1%1</td></tr>\n").arg(band).arg(600 + band * 113);
    return rows;
}

// The number goes in first, then both long texts in one call: arg with several strings replaces
// them in a single pass, so a per cent sign inside paragraphs or rows is not taken for a place
// marker.
QString page(int number, const QString &paragraphs, const QString &rows)
{
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
                          "<title>Страница %1</title></head><body>\n<h1>Страница %1: цены раздела</h1>\n%2"
                          "<table border=\"1\"><tr><th>Площадь, м&sup2;</th><th>Цена</th><th>Коэффициент</th></tr>\n"
                          "%3</table>\n<p>Ключ страницы: метка%1.</p></body></html>\n")
        .arg(number)
        .arg(paragraphs, rows);
}

// One item of the contents or the index. Without local it is a heading that names no page. Both
// values go into quoted attributes unescaped, so neither may hold a double quote.
QString entry(const QString &name, const QString &local = {})
{
    QString line = QStringLiteral("<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">").arg(name);
    if (!local.isEmpty())
        line += QStringLiteral("<param name=\"Local\" value=\"%1\">").arg(local);
    return line + QStringLiteral("</object>\n");
}

bool write(const QString &path, const QString &text)
{
    QStringEncoder windows1251("windows-1251");
    const QByteArray bytes = windows1251.encode(text);
    QFile file(path);
    // The text is encoded and checked before the file is opened, because opening for writing
    // empties it: an encoding Qt does not offer, or a character it cannot hold, leaves an older
    // file as it was.
    if (!windows1251.isValid() || windows1251.hasError() || !file.open(QIODevice::WriteOnly)
        || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_large_book: could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // A wrong count of arguments gives 0, and so does text that is not a number; these and
    // negative counts end in the usage line with code 2. Later failures return 1.
    const int pages = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (pages <= 0) {
        std::fprintf(stderr, "usage: make_large_book FOLDER PAGES\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    // Built once, since every page carries the same paragraphs and table.
    const QString text = paragraphs();
    const QString table = rows();
    QString files;
    QString contents = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                      "charset=windows-1251\"></head><body>\n<ul>\n");
    QString index = contents;
    for (int number = 0; number < pages; ++number) {
        const QString name = QStringLiteral("p%1.htm").arg(number);
        if (!write(folder.filePath(name), page(number, text, table)))
            return 1;
        // Pages 0, 100, 200 and so on open a folder and close the one before it; 250 pages make
        // three folders, the last with 50 pages.
        if (number % 100 == 0)
            contents += (number > 0 ? QStringLiteral("</ul>\n") : QString())
                        + entry(QStringLiteral("Раздел %1").arg(number)) + QStringLiteral("<ul>\n");
        files += name + u'\n';
        contents += entry(QStringLiteral("Страница %1").arg(number), name);
        index += entry(QStringLiteral("метка%1").arg(number), name);
    }
    // Closes the last folder and then the outer list. pages is above 0, so page 0 has opened a
    // folder by now.
    contents += QStringLiteral("</ul>\n</ul>\n</body></html>\n");
    index += QStringLiteral("</ul>\n</body></html>\n");
    const QString project =
        QStringLiteral("[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=LargeBook.chm\nContents file=toc.hhc\n"
                       "Index file=index.hhk\nDefault topic=p0.htm\nDisplay compile progress=No\n"
                       "Language=0x419 Russian\nTitle=Большой справочник: %1 страниц\n\n[FILES]\n%2")
            .arg(pages)
            .arg(files);
    // The project comes last, and only once the contents and index it names have been written.
    return write(folder.filePath("toc.hhc"), contents) && write(folder.filePath("index.hhk"), index)
                   && write(folder.filePath("large.hhp"), project)
               ? 0
               : 1;
}
