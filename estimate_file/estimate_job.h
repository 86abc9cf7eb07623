#pragma once

#include "base_prices.h"
#include "estimate_header.h"
#include "estimate_input.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QString>
#include <array>
#include <optional>

// An estimate of several objects: the job one смета is made for, which the
// estimate window edits, its document lists and its file keeps. Every
// change goes through a check, so whatever a job holds can be saved and
// opened again; nothing here prices an object unless asked to.

// A job of a campus or a chain of shops is tens of objects; a thousand is
// far beyond any смета printed, and keeps a file within its size limit.
inline constexpr int MaxJobObjects = 1000;
// Longer than any address with a building's name.
inline constexpr qsizetype MaxObjectNameLength = 500;
// As the estimate window's remembered header lines are bounded.
inline constexpr qsizetype MaxHeaderTextLength = 1000;
// A number typed is a few characters; a hundred allows any padding a
// pasted figure brings.
inline constexpr qsizetype MaxNumberTextLength = 100;

// The header as the job keeps it: with the estimate's date, and the fields
// of a later version written back.
struct JobHeader : EstimateHeader {
    QDate date;                // null: none
    QJsonObject unknownFields; // a later version's, written back as they came

    bool operator==(const JobHeader &other) const;
    bool operator!=(const JobHeader &other) const { return !(*this == other); }
};

// The header's texts, with the name each has in the file and in a notice.
struct JobHeaderText {
    const char *key;
    const char16_t *label;
    QString EstimateHeader::*field;
};
inline constexpr std::array<JobHeaderText, 8> JobHeaderTexts{{
    {"number", u"номер сметы", &EstimateHeader::number},
    {"contract", u"договор", &EstimateHeader::contract},
    {"object", u"наименование объекта проектирования", &EstimateHeader::object},
    {"designer", u"наименование проектной организации", &EstimateHeader::designer},
    {"customer", u"наименование заказчика", &EstimateHeader::customer},
    {"head", u"руководитель проектной организации", &EstimateHeader::head},
    {"chiefEngineer", u"главный инженер проекта", &EstimateHeader::chiefEngineer},
    {"compiler", u"составитель", &EstimateHeader::compiler},
}};

// One kind of one object as the main window's column held it at its last
// «Расчет»: its inputs and the price it showed.
struct PricedKind {
    bool included = true; // ticked for the document
    EstimateInput input;  // only the fields the kind reads; kInf is the coefficient it was priced with
    QString price;        // as shown: «637,20 руб.»
    QJsonObject unknownFields;
    QJsonObject unknownInputs;

    bool operator==(const PricedKind &other) const;
    bool operator!=(const PricedKind &other) const { return !(*this == other); }
};

// By EstimateKind; none for a kind not priced for the object.
using PricedKinds = std::array<std::optional<PricedKind>, EveryKind.size()>;

struct JobObject {
    QString name; // «Корпус 2, ул. Мира, 12»
    PricedKinds kinds;
    QJsonObject unknownFields;
    QJsonObject unknownKinds; // kinds of a later version

    bool operator==(const JobObject &other) const;
    bool operator!=(const JobObject &other) const { return !(*this == other); }
};

// The fields of input that kind reads, the others left empty: what its
// column holds.
EstimateInput ColumnInput(EstimateKind kind, const EstimateInput &input);

// The object's inputs in place of those in input: the fields each of its
// priced kinds reads, the others as they were.
EstimateInput ObjectInput(const JobObject &object, EstimateInput input);

// The column's inputs and the price they gave, as an object keeps them.
PricedKind PricedKindOf(EstimateKind kind, const EstimateInput &input, const QString &price);

// The kopecks of a price as CalcEstimate shows it («3670,27 руб.»); nothing
// for any other text or beyond what an amount in words writes out.
std::optional<qint64> PriceKopecks(const QString &price, const QLocale &locale = QLocale());

// Whether the current rules price the kind's inputs, with the coefficient
// it was priced with, as it was.
bool IsPricedAsNow(EstimateKind kind, const PricedKind &priced, const QLocale &locale = QLocale());

// Why a header, an object or one of its kinds cannot be kept; empty when it
// can. A kind's inputs must be such as the window prices (the estimate's own
// checks of typed text), its price a price's text, its texts one line each
// within their lengths. The price need not be what the inputs give now.
QString HeaderProblem(const JobHeader &header);
QString PricedKindProblem(EstimateKind kind, const PricedKind &priced, const QLocale &locale = QLocale());
QString ObjectProblem(const JobObject &object, const QLocale &locale = QLocale());

// A price that «Пересчитать все» changed.
struct PriceChange {
    int object;
    EstimateKind kind;
    QString oldPrice;
    QString newPrice;
    qint64 differenceKopecks; // new less old
};

// A change of price as the estimate window lists it beside the prices, in
// their form: «+1159,30 руб.», «-12,00 руб.».
QString DifferenceText(qint64 kopecks, const QLocale &locale = QLocale());

struct Repricing {
    QString problem; // why nothing was priced again; empty when it was
    QList<PriceChange> changes;
};

class EstimateJob
{
public:
    const JobHeader &header() const { return m_header; }
    const QList<JobObject> &objects() const { return m_objects; }
    QJsonObject unknownFields() const { return m_unknownFields; }
    void setUnknownFields(const QJsonObject &fields) { m_unknownFields = fields; }

    // Each returns why it did not change the job, or empty when it did. An
    // object's kinds keep only the inputs each kind reads.
    QString setHeader(const JobHeader &header);
    QString add(JobObject object, const QLocale &locale = QLocale());
    QString replaceRows(int index, PricedKinds kinds, const QLocale &locale = QLocale());
    // The kinds priced now take the place of the object's own of those kinds,
    // each keeping whether it was ticked (a kind new to it is ticked); its
    // kinds not priced now stay as they were.
    QString updateRows(int index, const PricedKinds &pricedNow, const QLocale &locale = QLocale());
    QString rename(int index, const QString &name);
    void setIncluded(int index, EstimateKind kind, bool included);
    void remove(int index);
    // Whether the object moved: not past either end.
    bool moveUp(int index);
    bool moveDown(int index);

    // Prices every kind of every object again with kInf and the current
    // rules, or, when any cannot be priced, changes nothing and says which.
    Repricing repriceAll(double kInf, const QLocale &locale = QLocale());
    // Whether every price is what kInf and the current rules give its
    // inputs, or kInf prices nothing: what repriceAll would leave as it is.
    bool pricedAsNow(double kInf, const QLocale &locale = QLocale()) const;

    bool operator==(const EstimateJob &other) const;
    bool operator!=(const EstimateJob &other) const { return !(*this == other); }

private:
    bool holds(int index) const { return index >= 0 && index < m_objects.size(); }

    JobHeader m_header;
    QList<JobObject> m_objects;
    QJsonObject m_unknownFields;
};
