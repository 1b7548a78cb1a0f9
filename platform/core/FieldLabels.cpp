/*
 * Pairs fields with the statics around them purely by position and size. For each field,
 * FieldLabels gets a label from LabelOf, cuts its text with SplitLabel and adds what DescriptionOf
 * finds. Results refer to controls by index, so they hold only while the template's control order
 * stays the same.
 */
#include "FieldLabels.h"

#include <limits>
#include <optional>

namespace {
// How far below its label a field may start, and how far beside a field the text that
// describes it may start, in dialog units.
constexpr int kMaxGapBelowLabel = 12;
constexpr int kMaxGapToDescription = 8;

bool IsField(const ControlTemplate& control) {
    return control.kind == ControlKind::Edit || control.kind == ControlKind::ListBox;
}

bool IsText(const ControlTemplate& control) {
    return control.kind == ControlKind::Static && !control.text.empty() &&
           !(control.style & ControlStyle::Hidden);
}

// Touching edges do not overlap: a control at y 10 with height 8 shares no row with one at y 18.
// SameColumn treats x the same way.
bool SameRow(const ControlTemplate& a, const ControlTemplate& b) {
    return a.y < b.y + b.height && b.y < a.y + a.height;
}

bool SameColumn(const ControlTemplate& a, const ControlTemplate& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

// Keeps the nearest text to the left and the nearest above in one pass. A left one wins at
// whatever distance, because only the gap above is limited. On equal gaps the earlier control
// stays.
std::optional<std::size_t> LabelOf(const DialogTemplate& dialog, const ControlTemplate& field) {
    std::optional<std::size_t> left;
    std::optional<std::size_t> above;
    int nearestLeft = std::numeric_limits<int>::max();
    int nearestAbove = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const ControlTemplate& text = dialog.controls[i];
        if (!IsText(text))
            continue;
        // A field at x 60 and a text at x 10 with width 40 give a gap of 10; a negative gap means
        // the text reaches past the field's left edge, and it is passed over.
        const int gapLeft = field.x - (text.x + text.width);
        if (SameRow(text, field) && gapLeft >= 0 && gapLeft < nearestLeft) {
            nearestLeft = gapLeft;
            left = i;
        }
        const int gapAbove = field.y - (text.y + text.height);
        if (SameColumn(text, field) && gapAbove >= 0 && gapAbove <= kMaxGapBelowLabel &&
            gapAbove < nearestAbove) {
            nearestAbove = gapAbove;
            above = i;
        }
    }
    return left ? left : above;
}

// The limit keeps distant text on the same row from being taken: a gap of 8 still counts, 9 does
// not.
std::optional<std::size_t> DescriptionOf(const DialogTemplate& dialog, const ControlTemplate& field) {
    std::optional<std::size_t> right;
    int nearest = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const ControlTemplate& text = dialog.controls[i];
        const int gap = text.x - (field.x + field.width);
        if (IsText(text) && SameRow(text, field) && gap >= 0 && gap <= kMaxGapToDescription &&
            gap < nearest) {
            nearest = gap;
            right = i;
        }
    }
    return right;
}
} // namespace

LabelParts SplitLabel(std::string_view text) {
    text = Trimmed(text);
    // The colon goes first, since the range is recognised only when ")" is the last character.
    if (!text.empty() && text.back() == ':')
        text = Trimmed(text.substr(0, text.size() - 1));
    LabelParts parts{std::string(text), {}};
    const auto open = text.rfind('(');
    // The last "(" starts the range, so "A (b) (c)" gives "A (b)" and "(c)". A label that is all
    // parentheses, such as "(c)", stays the name, which would otherwise be empty.
    if (!text.empty() && text.back() == ')' && open != std::string_view::npos && open > 0) {
        parts.name = std::string(Trimmed(text.substr(0, open)));
        parts.range = std::string(text.substr(open));
    }
    return parts;
}

std::vector<FieldLabel> FieldLabels(const DialogTemplate& dialog) {
    std::vector<FieldLabel> labels;
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const ControlTemplate& field = dialog.controls[i];
        if (!IsField(field))
            continue;
        const std::optional<std::size_t> label = LabelOf(dialog, field);
        // A field without a label gets no entry, even when text to its right could describe it.
        if (!label)
            continue;
        LabelParts parts = SplitLabel(dialog.controls[*label].text);
        std::string description = parts.range;
        if (const std::optional<std::size_t> right = DescriptionOf(dialog, field)) {
            if (!description.empty())
                description += ' ';
            description += std::string(Trimmed(dialog.controls[*right].text));
        }
        labels.push_back({i, *label, std::move(parts.name), std::move(description)});
    }
    return labels;
}
