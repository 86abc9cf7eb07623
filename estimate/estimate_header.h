#pragma once

#include <QString>

// What heads the смета: the job's own lines (number, contract, object,
// customer) and the firm's (designer, signatures), as the user types them.
struct EstimateHeader {
    QString number;
    QString object; // enterprise, building or structure, design stage, phase, kind of works
    QString designer;
    QString customer;
    QString head;
    QString chiefEngineer;
    QString compiler;
    QString contract = {}; // what the estimate is appended to: the contract's or agreement's number and date, as typed
};
