#pragma once
#include "ListBoxLines.h"

#include <string>
#include <vector>

// A list box without a window: lines in the order they were added, one selection that
// moves with the lines and is lost with its own line.
class FakeListBox final : public ListBoxLines {
public:
    int AddString(const std::string& line) override {
        lines.push_back(line);
        return static_cast<int>(lines.size()) - 1;
    }
    void DeleteString(int index) override {
        lines.erase(lines.begin() + index);
        if (selected == index)
            selected = -1;
        else if (selected > index)
            --selected;
    }
    void ResetContent() override {
        lines.clear();
        selected = -1;
    }
    int GetCount() const override { return static_cast<int>(lines.size()); }
    int GetCurSel() const override { return selected; }
    std::string GetText(int index) const override { return lines.at(static_cast<std::size_t>(index)); }

    void Select(const std::string& line) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line)
                selected = static_cast<int>(i);
        }
    }

    std::vector<std::string> lines;
    int selected = -1;
};
