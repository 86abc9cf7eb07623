#include "linked_menu_windows.h"

#include "estimate_document_dialog.h"
#include "help_window.h"

namespace {

void runEstimateDocument(const ShownEstimates &estimates, QWidget *parent)
{
    EstimateDocumentDialog dialog(estimates, parent);
    dialog.exec();
}

} // namespace

MenuWindows LinkedMenuWindows()
{
    return {ShowReferenceHelp, runEstimateDocument};
}
