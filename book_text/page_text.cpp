/*
 * Turns a page's markup into plain text for reading and searching. PageTextOf walks the tags,
 * sending text to the title or the body and breaking lines at block elements, while SearchForm
 * folds letters so that different spellings compare equal.
 */
#include "page_text.h"

#include "html_tokens.h"

#include <algorithm>

namespace {

// Elements whose content a page does not show.
bool hidesContent(QStringView tag)
{
    return tag.compare(u"script", Qt::CaseInsensitive) == 0 || tag.compare(u"style", Qt::CaseInsensitive) == 0
           || tag.compare(u"title", Qt::CaseInsensitive) == 0 || tag.compare(u"head", Qt::CaseInsensitive) == 0;
}

} // namespace

bool BreaksLine(QStringView tag)
{
    static const char16_t *const blocks[] = {u"p",  u"br", u"div", u"tr",    u"td", u"th", u"li", u"h1", u"h2", u"h3",
                                             u"h4", u"h5", u"h6",  u"table", u"ul", u"ol", u"dt", u"dd", u"pre"};
    for (const char16_t *block : blocks) {
        if (tag.compare(QStringView(block), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

PageText PageTextOf(QStringView html)
{
    PageText page;
    QString *into = &page.body;
    // How many hiding elements are open. Title text is still taken inside a hidden head, because
    // takeText looks at the title first.
    int hiding = 0;
    HtmlTokenizer reader(html);
    HtmlTag tag;
    const auto takeText = [&] {
        const QString run = DecodeHtmlEntities(reader.text());
        if (into == &page.title)
            page.title += run;
        else if (hiding == 0)
            page.body += run;
    };
    while (reader.next(tag)) {
        // The reader's text is what stood before this tag, so it must be taken before the tag
        // changes the state.
        takeText();
        if (tag.name == QLatin1String("title"))
            into = tag.closing ? &page.body : &page.title;
        if (hidesContent(tag.name))
            hiding = std::max(0, hiding + (tag.closing ? -1 : 1));
        else if (BreaksLine(tag.name) && hiding == 0 && !page.body.isEmpty() && !page.body.endsWith(u'\n'))
            page.body += u'\n';
    }
    // What follows the last tag.
    takeText();
    page.title = page.title.simplified();
    page.body = page.body.trimmed();
    return page;
}

// Works character by character, so the result is as long as text and a position found in one holds
// in the other. Ё and ё both become е, and a no-break space a plain one.
QString SearchForm(QStringView text)
{
    QString form(text.size(), Qt::Uninitialized);
    QChar *out = form.data();
    for (const QChar c : text) {
        QChar lower = c.toLower();
        if (lower == u'ё')
            lower = u'е';
        else if (lower == QChar::Nbsp)
            lower = u' ';
        *out++ = lower;
    }
    return form;
}
