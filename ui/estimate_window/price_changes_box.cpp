/*
 * Shows a modal box with a sentence counting the changed prices, a read-only table of them and a
 * close button. The table is built in full from the job and the changes before the box opens, and
 * nothing is passed back to the caller.
 */
#include "price_changes_box.h"

#include "controls.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QSize BoxSize(640, 360);

// The header labels and each row's texts are listed in this order and indexed by it, so a new
// column must be added in all three places. Columns from OldColumn on are right-aligned.
enum Column { ObjectColumn, KindColumn, OldColumn, NewColumn, DifferenceColumn, ColumnCount };

QTableWidget *changesTable(QWidget *parent, const EstimateJob &job, const QList<PriceChange> &changes)
{
    auto *table = new QTableWidget(int(changes.size()), ColumnCount, parent);
    table->setObjectName(QStringLiteral("tblPriceChanges"));
    table->setAccessibleName(QStringLiteral("Изменившиеся цены"));
    table->setHorizontalHeaderLabels({QStringLiteral("Объект"), QStringLiteral("Система"), QStringLiteral("Было"),
                                      QStringLiteral("Стало"), QStringLiteral("Разница")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    for (int row = 0; row < changes.size(); ++row) {
        const PriceChange &change = changes[row];
        const QStringList texts{job.objects().value(change.object).name, KindName(change.kind), change.oldPrice,
                                change.newPrice, DifferenceText(change.differenceKopecks)};
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            if (column >= OldColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item.
            table->setItem(row, column, item);
        }
    }
    // Widths are measured from the cells, so this follows the filling; the object column then
    // takes whatever width is left.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setSectionResizeMode(ObjectColumn, QHeaderView::Stretch);
    return table;
}

} // namespace

void ShowPriceChanges(QWidget *parent, const EstimateJob &job, const QList<PriceChange> &changes)
{
    // The box lives on the stack and its widgets are its children, so they are deleted with it
    // when the function returns.
    QDialog box(parent);
    box.setObjectName(QStringLiteral("priceChanges"));
    box.setWindowTitle(QStringLiteral("Цены пересчитаны"));
    auto *said = new QLabel(
        QStringLiteral("По нынешним правилам и коэффициенту изменились цены строк сметы: %1.").arg(changes.size()),
        &box);
    said->setWordWrap(true);
    QPushButton *close = MakeButton(&box, "cmdClose", QStringLiteral("Закрыть"));
    QObject::connect(close, &QPushButton::clicked, &box, &QDialog::accept);
    // Enter closes the box too.
    close->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(&box);
    layout->addWidget(said);
    // The stretch of 1 gives the table the extra height when the box grows.
    layout->addWidget(changesTable(&box, job, changes), 1);
    layout->addLayout(buttons);
    box.resize(BoxSize);
    // Blocks until the box is closed, so the references to the job and the changes need to last
    // only for this call.
    box.exec();
}
