#include "builtin_reference.h"

#include "base_prices.h"
#include "calculation_text.h"
#include "numeric_text.h"

namespace {

const EstimateKind Kinds[] = {EstimateKind::AUPS, EstimateKind::SO, EstimateKind::OS};

QString cell(const QString &text)
{
    return QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
}

} // namespace

QString BuiltInReferenceHtml(const QString &note)
{
    QString html = QStringLiteral("<html><body><h2>") + ReferenceTitle.toHtmlEscaped() + QStringLiteral("</h2>");
    if (!note.isEmpty())
        html += QStringLiteral("<p><i>") + note.toHtmlEscaped() + QStringLiteral("</i></p>");
    html += QStringLiteral("<p>Базовая цена проектной документации, тыс. руб., по площади объекта.</p>"
                           "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
                           "<tr><th>Площадь, м²</th><th>АУПС</th><th>СОУЭ</th><th>ОС</th></tr>");
    int band = 0;
    for (const BasePriceRow &row : BasePriceRows()) {
        html += QStringLiteral("<tr>") + cell(BandText(++band));
        for (EstimateKind kind : Kinds)
            html += cell(DoubleToText(RowPrice(row, kind)));
        html += QStringLiteral("</tr>");
    }
    const BasePriceRow &top = BasePriceRows().back();
    html += QStringLiteral("<tr>") + cell(BandText(BasePrice::AboveTable));
    for (EstimateKind kind : Kinds) {
        html += cell(QStringLiteral("%1 + %2 за каждую полную 1000 м² сверх %3")
                         .arg(DoubleToText(RowPrice(top, kind)), DoubleToText(IncrementPerThousandAboveTable(kind)),
                              DoubleToText(top.upperBound)));
    }
    html += QStringLiteral("</tr></table></body></html>");
    return html;
}
