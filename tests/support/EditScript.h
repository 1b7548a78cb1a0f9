#pragma once
#include "DazuvuzEntry.h"
#include "DialogResults.h"

#include <deque>
#include <functional>
#include <vector>

// Stands in for the edit dialog: records every working copy it is offered and answers from a
// script, each step changing the copy as the user would and saying OK or Cancel. Once the
// script is used up it says OK without a change.
struct EditScript {
    using Step = std::function<int(DazuvuzEntry&)>;

    std::deque<Step> steps;
    std::vector<DazuvuzEntry> offered;

    int operator()(DazuvuzEntry& workingCopy) {
        offered.push_back(workingCopy);
        if (steps.empty())
            return IDOK;
        const Step step = steps.front();
        steps.pop_front();
        return step(workingCopy);
    }

    static int AcceptUnchanged(DazuvuzEntry&) { return IDOK; }
    static int Cancel(DazuvuzEntry&) { return IDCANCEL; }
};
