/*
 * Builds list lines from entries and reads the name back out. Cutting at the last tab keeps a name
 * such as "a\tb" whole; a line without a tab is returned unchanged.
 */
#include "ListLine.h"

#include "DazuvuzTexts.h"

std::string FormatListLine(const DazuvuzEntry& entry) {
    std::string line(entry.name);
    line += entry.active ? kActiveMark : kInactiveMark;
    return line;
}

std::string NameOfListLine(const std::string& line) {
    const auto tab = line.rfind('\t');
    return tab == std::string::npos ? line : line.substr(0, tab);
}

void FillList(const DazuvuzState& state, ListBoxLines& list) {
    if (state.globalError)
        return;
    for (int i = 0; i < state.table.count; ++i)
        list.AddString(FormatListLine(state.table.entries[i]));
}
