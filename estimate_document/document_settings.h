#pragma once

#include "estimate_document.h"
#include "user_settings.h"

#include <QString>

// What the estimate window remembers for the next start: the firm's lines
// (the designer and the signatures; never the job's number, contract, object
// or customer), the folder last saved to and in which format.
struct RememberedValues {
    EstimateHeader header; // the firm's lines; the job's are neither read nor written
    QString folder;
    QString format; // the suffix of the format last saved in: «pdf», «odt» or «xlsx»
};

struct RememberedRead {
    RememberedValues values;
    // Why a file there was not read; empty when it was, or when there is none.
    // A file that was not read must not be written over either.
    QString problem;
};

// Reads only a plain file of bounded size, without waiting on it; a value
// that is not a text of bounded length is left out.
RememberedRead ReadRememberedValues(const QString &path = UserSettingsPath());

// Each header line is written only as long as it can be read back; a folder
// too long to be is not remembered. A file that could not be read, or has no
// room left for the values, is not written over: whyNot says why.
bool WriteRememberedValues(const RememberedValues &values, QString *whyNot, const QString &path = UserSettingsPath());
