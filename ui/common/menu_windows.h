#pragma once

#include "estimate_document.h"
#include "estimate_job.h"

#include <QPointer>

class QWidget;

// The main window's estimate columns, as the estimate window reads them and
// has them calculated again, and the job it holds, whose objects the
// estimate window lists.
class EstimateColumns
{
public:
    // Each kind's last estimate, with what changed in the window since, by
    // the rule that marks the price there as out of date.
    virtual ShownEstimates shown() const = 0;
    // Calculates each column whose price is out of date, in the window's
    // order, as its «Расчет» button does; stops at the first input error,
    // whose notice and focus are the button's.
    virtual void calculateOutOfDate() = 0;
    // The inputs and price of each column whose price is current and above
    // zero, as an object keeps them; none for the others.
    virtual PricedKinds currentColumns() const = 0;
    // Puts the object's inputs into the window's fields, options and lists;
    // its columns then show whether their prices still hold.
    virtual void showObjectInputs(const JobObject &object) = 0;
    // The coefficient the window prices with now.
    virtual double coefficient() const = 0;
    // The job, as its file would hold it; a job set is marked unsaved until
    // it is saved.
    virtual const EstimateJob &job() const = 0;
    virtual void setJob(const EstimateJob &job) = 0;

protected:
    ~EstimateColumns() = default;
};

// The windows the menus open: the reference book and the estimate. They,
// and the printing they offer, live in the windows module, which the
// program loads when one of them is first asked for, so that starting the
// program pays for neither.
struct MenuWindows {
    // Shows the reference book for its owner, opening it into `open` the
    // first time and bringing it to the front afterwards.
    void (*showReference)(QWidget *owner, QPointer<QWidget> &open);
    // The estimate window over `parent`, until the user closes it.
    void (*runEstimateDocument)(EstimateColumns &columns, QWidget *parent);
};

// What the windows module exports, and what it answers to: only a program
// of the same build, since the two share these types.
inline constexpr char WindowsModuleEntry[] = "velonara_menu_windows";
using WindowsModuleEntryFunction = const MenuWindows *(*)(const char *build);
inline constexpr char WindowsModuleBuild[] = VELONARA_WINDOWS_MODULE_BUILD;
