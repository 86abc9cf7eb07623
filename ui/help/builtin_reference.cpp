/*
 * Builds a small help book in memory from the program's price rows, option rules and captions, so
 * that its figures come from the same data as the estimates. Helper functions write HTML for each
 * page, and two more write the contents and the index as sitemap lists. BuiltInBook gathers all of
 * it once, in its constructor, and then answers reads by object path; the style sheet alone is
 * made at each read. Paths tie the parts together: the page map, the links, the contents and the
 * index use the same constants and pageOf(), so a path is changed in one place.
 */
#include "builtin_reference.h"

#include "base_prices.h"
#include "calculation_text.h"
#include "coefficient_store.h"
#include "estimate_rules.h"
#include "help_book.h"
#include "look.h"
#include "numeric_text.h"
#include "option_captions.h"
#include "page_text.h"
#include "texts.h"

#include <QDir>
#include <QGuiApplication>
#include <QMap>
#include <QPalette>

namespace {

// The path starts with a slash and points to a string literal, so copies of the struct may share
// it freely.
struct KindPage {
    const char *path;
    QString name;
    QString fullName;
};

// The single place that ties a kind to its page. A new kind needs a case here, or its page, links
// and index entries have no path.
KindPage pageOf(EstimateKind kind)
{
    switch (kind) {
    case EstimateKind::AUPS:
        return {"/aups.htm", KindName(kind), QStringLiteral("автоматическая установка пожарной сигнализации")};
    case EstimateKind::SO:
        return {"/soue.htm", KindName(kind), QStringLiteral("система оповещения и управления эвакуацией")};
    case EstimateKind::OS:
        return {"/os.htm", KindName(kind), QStringLiteral("охранная сигнализация")};
    }
    // Only for a value outside the cases above: the path is then null and both names are empty.
    return {};
}

// Object paths with their leading slash, the form in which read() receives them; links and sitemap
// entries drop the slash with mid(1).
const QString StartPage = QStringLiteral("/index.htm");
const QString CalculationPage = QStringLiteral("/calculation.htm");
const QString CoefficientPage = QStringLiteral("/coefficient.htm");
const QString CalculationTitle = QStringLiteral("Как рассчитывается цена");
const QString StyleSheetPath = QStringLiteral("/reference.css");

// Made as each page is shown, so that its links take the colour scheme of
// the moment: the scheme's link colour, lighter where it would not read on
// the page's dark background, as a dark scheme's default dark blue would not.
QByteArray styleSheet()
{
    const QPalette scheme = QGuiApplication::palette();
    const QColor link = ReadableOn(scheme.color(QPalette::Link), scheme.color(QPalette::Base));
    // QColor::name() gives the #rrggbb form, which CSS accepts as it stands.
    return QStringLiteral("a { color: %1; }\n").arg(link.name()).toUtf8();
}

// The program's own captions keep their spacing, double blanks too.
QString cell(const QString &text)
{
    // Joined with + and not with arg(), so a percent sign followed by a digit in the text stays as
    // it is. The text must be plain, since it is escaped here; ready HTML such as a link would
    // show its tags.
    return QStringLiteral("<td style=\"white-space: pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</td>");
}

// The title is plain text and is escaped here; the body is taken as ready HTML, so its makers must
// have escaped whatever they put into it.
QString page(const QString &title, const QString &body)
{
    // One arg() call with all the values fills the places in a single pass, so a "%1" that happens
    // to stand in the body is not replaced. Chained calls would replace it.
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<link rel=\"stylesheet\" type=\"text/css\" href=\"%3\"></head>"
                          "<body><h2>%1</h2>%2</body></html>")
        .arg(title.toHtmlEscaped(), body, StyleSheetPath.mid(1));
}

// Takes an object path and plain text. Without its slash the path is a relative address, which
// works because all pages lie at the book's root: "/os.htm" becomes "os.htm".
QString link(const QString &path, const QString &text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(path.mid(1), text.toHtmlEscaped());
}

// Returns plain text, not HTML; both callers pass it through cell(), which escapes it.
QString aboveTableText(EstimateKind kind)
{
    // The last row is taken as the one with the largest areas, so the table must not be empty and
    // must go in rising order.
    const BasePriceRow &top = BasePriceRows().back();
    return QStringLiteral("%1 + %2 за каждую полную 1000 м² сверх %3")
        .arg(DoubleToText(RowPrice(top, kind)), DoubleToText(IncrementPerThousandAboveTable(kind)),
             DoubleToText(top.upperBound));
}

// Each option of a kind, as the main window names it, with its factor: a
// list's settings each, but those that leave the price as it is.
QList<std::pair<QString, double>> optionsOf(EstimateKind kind)
{
    QList<std::pair<QString, double>> options;
    for (const OptionRule &rule : EstimateOptions) {
        if (rule.kind != kind)
            continue;
        // An option that is not a list has a single factor and gets its row whatever that factor
        // is; the check against 1 below is for list settings only.
        if (!rule.isList()) {
            options.append({OptionCaption(rule.option), rule.factor});
            continue;
        }
        for (int setting = OptionRule::FirstSetting; setting <= rule.lastSetting(); ++setting) {
            // An exact comparison suits factors written as 1 in the rules. A computed factor a
            // hair away from 1 would pass and get a row of its own.
            if (rule.factorOfSetting(setting) != 1.0)
                options.append({SettingCaption(rule.option, setting), rule.factorOfSetting(setting)});
        }
    }
    return options;
}

// Each table's header row is a <thead>: a screen reader tells a cell with
// its column's header, and a printed table repeats it on every sheet.
QString allPricesPage(const QString &note)
{
    QString body;
    // The note arrives as plain text and is escaped; an empty one leaves no blank paragraph above
    // the table.
    if (!note.isEmpty())
        body += QStringLiteral("<p><i>") + note.toHtmlEscaped() + QStringLiteral("</i></p>");
    body += QStringLiteral("<p>Базовая цена проектной документации, тыс. руб., по площади объекта.</p>"
                           "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><thead><tr><th>Площадь, м²</th>");
    // The header, the price rows and the last row all go through EveryKind in the same order,
    // which keeps each price under its own kind.
    for (EstimateKind kind : EveryKind)
        body += QStringLiteral("<th>") + link(QLatin1String(pageOf(kind).path), pageOf(kind).name)
                + QStringLiteral("</th>");
    body += QStringLiteral("</tr></thead>");
    // BandText() numbers the bands from 1 in the order of the rows, hence the increment before
    // use: the first row asks for band 1, the second for band 2.
    int band = 0;
    for (const BasePriceRow &row : BasePriceRows()) {
        body += QStringLiteral("<tr>") + cell(BandText(++band));
        for (EstimateKind kind : EveryKind)
            body += cell(DoubleToText(RowPrice(row, kind)));
        body += QStringLiteral("</tr>");
    }
    // One more row follows the table's own, for areas beyond its last bound; it holds a rule for
    // reaching the price instead of a figure.
    body += QStringLiteral("<tr>") + cell(BandText(BasePrice::AboveTable));
    for (EstimateKind kind : EveryKind)
        body += cell(aboveTableText(kind));
    // The links are HTML already and go in unescaped; link() has escaped their captions.
    body += QStringLiteral("</tr></table><p>Как из базовой цены получается цена: %1. Коэффициент инфляции: %2.</p>")
                .arg(link(CalculationPage, CalculationTitle), link(CoefficientPage, Texts::CoefficientTitle));
    return page(ReferenceTitle, body);
}

QString kindPage(EstimateKind kind)
{
    const KindPage about = pageOf(kind);
    QString body = QStringLiteral("<p>%1: %2.</p>").arg(about.name.toHtmlEscaped(), about.fullName.toHtmlEscaped());
    // Only this kind adds the areas of raised floors and suspended ceilings to the protected area;
    // the example in calculationPage() relies on the same rule.
    body +=
        kind == EstimateKind::AUPS
            ? QStringLiteral("<p>Цена берётся по защищаемой площади вместе с площадью фальшполов и фальшпотолков.</p>")
            : QStringLiteral("<p>Цена берётся по защищаемой площади объекта.</p>");
    body += QStringLiteral("<h3>Базовая цена</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
                           "<thead><tr><th>Площадь, м²</th><th>Цена, тыс. руб.</th></tr></thead>");
    int band = 0;
    for (const BasePriceRow &row : BasePriceRows())
        body += QStringLiteral("<tr>") + cell(BandText(++band)) + cell(DoubleToText(RowPrice(row, kind)))
                + QStringLiteral("</tr>");
    body += QStringLiteral("<tr>") + cell(BandText(BasePrice::AboveTable)) + cell(aboveTableText(kind))
            + QStringLiteral("</tr></table><p>Площадь %1 м² даёт базовую цену 0.</p>")
                  .arg(BandText(BasePrice::BelowTable).toHtmlEscaped());
    body += QStringLiteral("<h3>Параметры</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
                           "<thead><tr><th>Параметр</th><th>Коэффициент</th></tr></thead>");
    // Each factor carries a multiplication sign, which sets it apart from the sum that is added
    // for modes below.
    for (const auto &[name, factor] : optionsOf(kind))
        body += QStringLiteral("<tr>") + cell(name) + cell(QStringLiteral("× ") + DoubleToText(factor))
                + QStringLiteral("</tr>");
    // The addition for modes is an amount in thousands of roubles joined to the base price, not a
    // factor, so optionsOf() does not yield it and its row is written separately.
    if (kind == EstimateKind::OS) {
        body += QStringLiteral("<tr>") + cell(Texts::SeveralModes)
                + cell(QStringLiteral("+ %1 тыс. руб. за каждый режим (объект) к базовой цене")
                           .arg(DoubleToText(AdditionPerMode)))
                + QStringLiteral("</tr>");
    }
    body += QStringLiteral("</table><p>Коэффициенты перемножаются. Дальше: %1.</p>")
                .arg(link(CalculationPage, CalculationTitle));
    return page(about.name, body);
}

QString calculationPage()
{
    // The constants of the formula are filled in from the estimate rules, so a changed constant
    // shows here by itself; the order of the factors is fixed in the text.
    QString body = QStringLiteral("<p>Цена = базовая цена × коэффициенты параметров (для ОС ещё + %1 тыс. руб. за "
                                  "каждый режим) × %2 × %3 × Коэф.инфляции × %4 руб.</p>")
                       .arg(DoubleToText(AdditionPerMode), DoubleToText(CommonFactorFirst),
                            DoubleToText(CommonFactorSecond), DoubleToText(RublesPerThousand));
    body += QStringLiteral("<p>Базовая цена берётся по диапазону площади из таблицы (%1); площадь на верхней границе "
                           "диапазона относится к этому диапазону. Итог округляется до копеек.</p>")
                .arg(link(StartPage, ReferenceTitle));
    // By the rule on this kind's page, 1500 m² protected and 600 m² of raised floors and suspended
    // ceilings are priced as 2100 m² together. Fields not set here keep their defaults.
    EstimateInput input;
    input.areaText = QStringLiteral("1500");
    input.platformsText = QStringLiteral("600");
    input.impulse = true;
    input.manualDetectors = true;
    // A coefficient of 1 leaves the price unchanged and keeps the example independent of the value
    // the user has saved.
    input.kInf = 1;
    // The example is calculated, not written out, so its amounts follow the tables and rules when
    // those change.
    const EstimateResult example = CalcEstimate(EstimateKind::AUPS, input);
    body += QStringLiteral("<h3>Пример</h3><p>АУПС: защищаемая площадь %1 м², фальшполы и фальшпотолки %2 м², "
                           "отмечены «%3» и «%4», коэффициент инфляции %5.</p><p>")
                .arg(input.areaText, input.platformsText, OptionCaption(EstimateOption::Impulse).toHtmlEscaped(),
                     OptionCaption(EstimateOption::ManualDetectors).toHtmlEscaped(), DoubleToText(input.kInf));
    // Each line is escaped before the join; escaping the joined text would turn the line breaks
    // into visible tags.
    QStringList lines;
    for (const QString &line : CalculationLines(example))
        lines << line.toHtmlEscaped();
    body += lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    return page(CalculationTitle, body);
}

QString coefficientPage()
{
    // The saved file's path depends on the machine and may hold an ampersand or a percent sign: it
    // is escaped, and the single arg() call leaves any place mark inside it alone. The path is
    // read when the book is made and stays as it was then.
    const QString body =
        QStringLiteral("<p>Каждая цена умножается на коэффициент инфляции. Он хранится одной строкой, например "
                       "1,25, в файле %1; у этой программы это %2.</p>"
                       "<p>Изменить его: меню «%3» → «%4», ввести новое значение и нажать «%5». Значение сохраняется в "
                       "файле и действует для всех следующих расчётов, в том числе после перезапуска. Закрытие окна "
                       "«%6» без «%5» ничего не меняет.</p>"
                       "<p>Если файла нет или его первая строка не число, коэффициент равен 0 и все цены равны 0, пока "
                       "значение не задано; надпись с коэффициентом в главном окне тогда выделена и объясняет, "
                       "что случилось.</p>")
            .arg(QLatin1String(CoefficientFileName),
                 QDir::toNativeSeparators(CoefficientStore().savePath()).toHtmlEscaped(),
                 Texts::FileMenu.toHtmlEscaped(), Texts::CoefficientMenuItem.toHtmlEscaped(),
                 Texts::Apply.toHtmlEscaped(), Texts::CoefficientTitle.toHtmlEscaped());
    return page(Texts::CoefficientTitle, body);
}

// The list item is left open, as HTML allows: the next item or the end of the list closes it. A
// list written straight after an entry therefore becomes its sublist.
QString sitemapEntry(const QString &name, const QString &path)
{
    return QStringLiteral("<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
                          "<param name=\"Local\" value=\"%2\"></object>\n")
        .arg(name.toHtmlEscaped(), path.mid(1));
}

QString contentsFile()
{
    QString contents = QStringLiteral("<html><body><ul>\n") + sitemapEntry(QStringLiteral("Базовые цены"), StartPage)
                       + QStringLiteral("<ul>\n");
    // These entries fall into the list opened after the base prices entry, so the kinds appear as
    // children of the start page; the two entries after it return to the top level.
    for (EstimateKind kind : EveryKind)
        contents += sitemapEntry(pageOf(kind).name, QLatin1String(pageOf(kind).path));
    contents += QStringLiteral("</ul>\n") + sitemapEntry(CalculationTitle, CalculationPage)
                + sitemapEntry(Texts::CoefficientTitle, CoefficientPage) + QStringLiteral("</ul></body></html>\n");
    return contents;
}

// The index: the kinds by their short and full names, every option by the
// window's caption, and the terms of the reference's pages, each leading to
// the page that tells of it; in alphabetical order, ё as е.
QString indexFile()
{
    // Pairs of a keyword and the path of its page. Nothing removes duplicates, so the same caption
    // used by two kinds gives two entries.
    QList<std::pair<QString, QString>> keywords;
    for (EstimateKind kind : EveryKind) {
        const KindPage about = pageOf(kind);
        keywords.append({about.name, QLatin1String(about.path)});
        keywords.append({about.fullName, QLatin1String(about.path)});
    }
    // A list option is entered once, by its own caption, and not by each of its settings as in the
    // table of factors.
    for (const OptionRule &rule : EstimateOptions)
        keywords.append({OptionCaption(rule.option), QLatin1String(pageOf(rule.kind).path)});
    const QString osPage = QLatin1String(pageOf(EstimateKind::OS).path);
    const QString aupsPage = QLatin1String(pageOf(EstimateKind::AUPS).path);
    keywords.append({Texts::SeveralModes, osPage});
    keywords.append({Texts::ModesCount, osPage});
    keywords.append({QStringLiteral("площадь фальшполов"), aupsPage});
    keywords.append({QStringLiteral("площадь фальшпотолков"), aupsPage});
    keywords.append({QStringLiteral("защищаемая площадь"), StartPage});
    keywords.append({QStringLiteral("базовая цена"), StartPage});
    keywords.append({QStringLiteral("таблица базовых цен"), StartPage});
    keywords.append({QStringLiteral("коэффициент инфляции"), CoefficientPage});
    keywords.append({QLatin1String(CoefficientFileName), CoefficientPage});
    keywords.append({QStringLiteral("расчёт цены"), CalculationPage});
    keywords.append({QStringLiteral("пример расчёта"), CalculationPage});
    keywords.append({QStringLiteral("коэффициенты параметров"), CalculationPage});
    // The stable sort keeps keywords with equal search forms in the order they were added: kinds
    // first, then options, then the terms.
    std::stable_sort(keywords.begin(), keywords.end(),
                     [](const auto &a, const auto &b) { return SearchForm(a.first) < SearchForm(b.first); });
    QString index = QStringLiteral("<html><body><ul>\n");
    for (const auto &[name, path] : keywords)
        index += sitemapEntry(name, path);
    return index + QStringLiteral("</ul></body></html>\n");
}

using Pages = QMap<QString, QByteArray>;

// Holds every page as UTF-8 bytes under its object path. Nothing changes after construction, so a
// different note or changed texts need a new book.
class BuiltInBook : public HelpBook
{
public:
    explicit BuiltInBook(const QString &note) : m_contents(contentsFile().toUtf8()), m_index(indexFile().toUtf8())
    {
        // Only the start page carries the note; the other pages do not depend on it.
        m_pages.insert(StartPage, allPricesPage(note).toUtf8());
        for (EstimateKind kind : EveryKind)
            m_pages.insert(QLatin1String(pageOf(kind).path), kindPage(kind).toUtf8());
        m_pages.insert(CalculationPage, calculationPage().toUtf8());
        m_pages.insert(CoefficientPage, coefficientPage().toUtf8());
    }

    QString title() const override { return ReferenceTitle; }
    QString defaultTopic() const override { return StartPage; }
    // Agrees with toUtf8() in the constructor and with the charset named in each page's head; all
    // three have to change together.
    QByteArray fallbackCharset() const override { return "UTF-8"; }
    std::optional<QByteArray> read(const QString &objectPath) override
    {
        // The style sheet is not in the page map, which also keeps it out of the search, since
        // that goes through the map's keys.
        if (objectPath == StyleSheetPath)
            return styleSheet();
        // Paths must match exactly, with slash and case. An unknown one gives no value, which
        // differs from a page that is empty.
        const auto found = m_pages.constFind(objectPath);
        return found == m_pages.cend() ? std::nullopt : std::optional<QByteArray>(*found);
    }
    std::optional<QByteArray> contents() override { return m_contents; }
    std::optional<QByteArray> index() override { return m_index; }
    std::function<SearchSource()> searchSourceOpener() const override
    {
        // The opener and the reader it hands out capture the page map by value, so they stay valid
        // after the book is gone. Qt shares the data between the copies, so the pages' bytes are
        // not duplicated.
        return [pages = m_pages] {
            SearchSource source;
            source.pages = pages.keys();
            source.readPage = [pages](const QString &path, qsizetype *byteCount) -> std::optional<QString> {
                // Unlike read(), an unknown path gives an empty text and a count of 0, not a
                // missing value. The count is in bytes of UTF-8, which for Russian text exceeds
                // the number of characters, and its pointer must not be null.
                const QByteArray bytes = pages.value(path);
                *byteCount = bytes.size();
                return QString::fromUtf8(bytes);
            };
            return source;
        };
    }

private:
    // QMap keeps its keys sorted, so the search receives the pages in order of path, not in order
    // of the contents.
    Pages m_pages;
    QByteArray m_contents;
    QByteArray m_index;
};

} // namespace

// Each call builds all the pages anew, and the caller owns the result. The note is passed as plain
// text, since it is escaped on the way into the page.
std::unique_ptr<HelpBook> BuiltInReferenceBook(const QString &note)
{
    return std::make_unique<BuiltInBook>(note);
}
