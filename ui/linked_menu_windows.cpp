/*
 * Supplies the functions that open the help window and the estimate dialog, which blocks until it
 * closes.
 */
#include "linked_menu_windows.h"

#include "estimate_document_dialog.h"
#include "help_window.h"

namespace {

void runEstimateDocument(EstimateColumns &columns, QWidget *parent)
{
    EstimateDocumentDialog dialog(columns, parent);
    dialog.exec();
}

} // namespace

MenuWindows LinkedMenuWindows()
{
    return {ShowReferenceHelp, runEstimateDocument};
}
