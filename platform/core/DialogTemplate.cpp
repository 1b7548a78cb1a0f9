/*
 * Looks up a control by id and checks a template's layout, each in one pass over the controls in
 * template order.
 */
#include "DialogTemplate.h"

#include <set>

const ControlTemplate* DialogTemplate::Find(int controlId) const {
    for (const ControlTemplate& control : controls) {
        if (control.id == controlId)
            return &control;
    }
    return nullptr;
}

std::vector<std::string> CheckTemplate(const DialogTemplate& dialog) {
    std::vector<std::string> problems;
    std::set<int> seen;
    const std::string where = "dialog " + std::to_string(dialog.id) + ": ";
    for (const ControlTemplate& control : dialog.controls) {
        const std::string name =
            "control " + std::to_string(control.id) + " \"" + std::string(control.text) + "\"";
        // IDC_STATIC may repeat. insert reports false from an id's second use on, so three uses
        // give two problems.
        if (control.id != IDC_STATIC && !seen.insert(control.id).second)
            problems.push_back(where + name + " uses an id twice");
        // Touching the edge is allowed: x 150 with width 50 fits a width of 200.
        if (control.x < 0 || control.y < 0 || control.x + control.width > dialog.width ||
            control.y + control.height > dialog.height)
            problems.push_back(where + name + " lies outside the dialog");
    }
    return problems;
}
