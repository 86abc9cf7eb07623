/*
 * Supplies the menu windows by direct calls; the estimate dialog lives on the stack until its exec
 * returns.
 */
#include "menu_windows_linked_in.h"

#include "estimate_document_dialog.h"
#include "help_window.h"

namespace {

void runEstimateDocument(EstimateColumns &columns, QWidget *parent)
{
    EstimateDocumentDialog dialog(columns, parent);
    dialog.exec();
}

} // namespace

MenuWindows LinkedInMenuWindows()
{
    return {ShowReferenceHelp, runEstimateDocument};
}
