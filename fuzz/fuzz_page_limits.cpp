// The check of a reference page against the window's limits, over any
// bytes read as the window would decode them: no crash, no hang, and a page
// of more bytes than allowed never fits. A page fitted to its budget, with
// objects answered as their names happen to fall, keeps within the limits
// it fitted: fitting it again breaks no run, and it fits as the page did.
#include "page_limits.h"

#include <QHash>
#include <QString>
#include <cstdlib>

namespace {

ObjectAnswer answerFor(const QString &name)
{
    switch (qHash(name) % 3) {
    case 0:
        return ObjectAnswer::AsText;
    case 1:
        return ObjectAnswer::BudgetSpent;
    default:
        return ObjectAnswer::Shown;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &page : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
        const PageFit fit = FitOfPage(bytes.size(), page);
        if (fit == PageFit::TooLarge)
            std::abort(); // the fuzzer's inputs are far smaller than a page may be
        if (FitOfPage(PageLimits::MaxPageBytes + 1, page) != PageFit::TooLarge)
            std::abort();
        const FittedPage fitted = FitPage(page, 3, [](PageObject, const QString &name) { return answerFor(name); });
        const FittedPage again =
            FitPage(fitted.html, 3, [](PageObject, const QString &) { return ObjectAnswer::Shown; });
        if (again.runsBroken || again.cut)
            std::abort();
        if (fit == PageFit::Fits && FitOfPage(fitted.html.size(), fitted.html) != PageFit::Fits)
            std::abort();
    }
    return 0;
}
