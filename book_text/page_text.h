#pragma once

#include <QString>
#include <QStringView>

// What search reads of a page: its title and the text it shows, without
// markup. The body text is what the help window's document holds, closely
// enough for the hits counted here to be the hits highlighted there.
struct PageText {
    QString title;
    QString body;
};

PageText PageTextOf(QStringView html);

// Whether an element (its name in lower case) starts a line of its own.
bool BreaksLine(QStringView tag);

// Text in the form search compares: lower case, ё as е, no-break spaces as
// spaces. Each character stays one character, so that places found in the
// form are places in the text.
QString SearchForm(QStringView text);
