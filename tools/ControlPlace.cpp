// control_place PROGRAM DIALOG CONTROL: where a control lies in its dialog template, for
// desktop tests that click it in the running program. PROGRAM is Dazuvuz or Setup, DIALOG and
// CONTROL the resource ids (DazuvuzResources.h, SetupResources.h). Prints one line in dialog
// units: x y width height dialog-width dialog-height. A control's share of the dialog's client
// area is the same in pixels at any font or scale, since the dialog and its controls are
// measured in the same units.
#include "DazuvuzResources.h"
#include "SetupResources.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const DialogTemplate* FindDialog(const char* program, int id) {
    const auto templates = std::strcmp(program, "Dazuvuz") == 0 ? DazuvuzTemplates()
                           : std::strcmp(program, "Setup") == 0 ? SetupTemplates()
                                                                : std::vector<const DialogTemplate*>{};
    for (const DialogTemplate* dialog : templates) {
        if (dialog->id == id)
            return dialog;
    }
    return nullptr;
}

bool ReadId(const char* text, int& id) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 65535)
        return false;
    id = static_cast<int>(value);
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    int dialogId = 0;
    int controlId = 0;
    if (argc != 4 || !ReadId(argv[2], dialogId) || !ReadId(argv[3], controlId)) {
        std::fprintf(stderr, "usage: %s Dazuvuz|Setup DIALOG-ID CONTROL-ID\n", argv[0]);
        return 2;
    }
    const DialogTemplate* dialog = FindDialog(argv[1], dialogId);
    if (!dialog) {
        std::fprintf(stderr, "%s has no dialog %d\n", argv[1], dialogId);
        return 1;
    }
    // A control id that names no single control (IDC_STATIC) has no one place.
    const ControlTemplate* control = controlId == IDC_STATIC ? nullptr : dialog->Find(controlId);
    if (!control) {
        std::fprintf(stderr, "dialog %d of %s has no control %d\n", dialogId, argv[1], controlId);
        return 1;
    }
    std::printf("%d %d %d %d %d %d\n", control->x, control->y, control->width, control->height, dialog->width,
                dialog->height);
    return 0;
}
