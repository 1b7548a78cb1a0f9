#pragma once
#include "DialogTemplate.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a screen reader says for a field (an edit or a list box), which shows no text of its
// own: the static that labels it, as the template lays them out, since in these templates the
// label may come after its field. The label is the nearest static on the field's row to its
// left, or else one just above it. A range in parentheses at the label's end and a static just
// to the field's right on its row ("days after selected time (0 <= time <= 366, ...)") describe
// the field. Statics without text in the template (filled in later) label nothing.
struct FieldLabel {
    std::size_t field; // indexes into the template's controls
    std::size_t label;
    std::string name;        // the label's text without its range and closing colon
    std::string description; // the range, then the text to the right; may be empty
};

std::vector<FieldLabel> FieldLabels(const DialogTemplate& dialog);

// A label's text as the name of its field, and the range it ends with:
// "Day (1 <= day <= 31):" gives "Day" and "(1 <= day <= 31)".
struct LabelParts {
    std::string name;
    std::string range;
};
LabelParts SplitLabel(std::string_view text);
