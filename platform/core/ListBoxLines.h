#pragma once
#include <string>

// The calls of a single-selection list box that code without a window makes: its lines by
// index in the box's own order, and which one is selected.
class ListBoxLines {
public:
    virtual ~ListBoxLines() = default;
    virtual int AddString(const std::string& line) = 0; // returns the line's index
    virtual void DeleteString(int index) = 0;
    virtual void ResetContent() = 0;
    virtual int GetCount() const = 0;
    virtual int GetCurSel() const = 0; // -1 when no line is selected
    virtual std::string GetText(int index) const = 0;
};
