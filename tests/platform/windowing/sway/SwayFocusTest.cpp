#include "SwayFocus.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace {
constexpr qint64 kOurs = 4242;
constexpr qint64 kOthers = 777;

// A window of sway's tree, as get_tree lists it.
std::string Window(qint64 id, qint64 pid, const char* name, bool focused) {
    return R"({"id":)" + std::to_string(id) + R"(,"type":"floating_con","pid":)" + std::to_string(pid) +
           R"(,"name":")" + name + R"(","focused":)" + (focused ? "true" : "false") +
           R"(,"nodes":[],"floating_nodes":[]})";
}

// sway's tree: one output with one workspace holding the full-screen window and the floating
// ones, and the scratchpad's hidden workspace with its windows.
std::string Tree(const std::string& fullScreen, const std::string& floating, const std::string& putAway = {},
                 bool workspaceFocused = false) {
    return R"({"id":1,"type":"root","name":"root","nodes":[)"
           R"({"id":2,"type":"output","name":"__i3","nodes":[{"id":3,"type":"workspace","name":"__i3_scratch",)"
           R"("nodes":[],"floating_nodes":[)" +
           putAway +
           R"(]}]},)"
           R"({"id":4,"type":"output","name":"HEADLESS-1","nodes":[{"id":5,"type":"workspace","name":"1",)"
           R"("focused":)" +
           (workspaceFocused ? "true" : "false") + R"(,"nodes":[)" + fullScreen + R"(],"floating_nodes":[)" +
           floating + R"(]}]}]})";
}
} // namespace

// A dialog of ours that sway shows over a full-screen window: given the focus only where sway
// has left it on another window of ours, and only once sway shows the dialog.
TEST(SwayFocus, HandsTheProgramsFocusOnToItsNewDialog) {
    struct Row {
        const char* name;
        std::string tree;
        SwayFocusStep::What what;
        qint64 id;
    };
    const Row rows[] = {
        {"the focus on our full-screen window: to the dialog",
         Tree(Window(10, kOurs, "Setup.exe", true), Window(11, kOurs, "Ruvello Setup", false)),
         SwayFocusStep::Focus, 11},
        {"not shown yet", Tree(Window(10, kOurs, "Setup.exe", true), ""), SwayFocusStep::Wait, -1},
        {"only another program's window of that title",
         Tree(Window(10, kOurs, "Setup.exe", true), Window(11, kOthers, "Ruvello Setup", false)),
         SwayFocusStep::Wait, -1},
        {"put away in the scratchpad",
         Tree(Window(10, kOurs, "Setup.exe", true), "", Window(11, kOurs, "Ruvello Setup", false)),
         SwayFocusStep::Wait, -1},
        {"the dialog has it already",
         Tree(Window(10, kOurs, "Setup.exe", false), Window(11, kOurs, "Ruvello Setup", true)),
         SwayFocusStep::Leave, -1},
        {"another program's window has it",
         Tree(Window(10, kOthers, "Terminal", true), Window(11, kOurs, "Ruvello Setup", false)),
         SwayFocusStep::Leave, -1},
        {"no window has it",
         Tree(Window(10, kOurs, "Setup.exe", false), Window(11, kOurs, "Ruvello Setup", false), "", true),
         SwayFocusStep::Leave, -1},
        {"no tree at all", "", SwayFocusStep::Wait, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SwayFocusStep step = FocusStepFor(row.tree, kOurs, QStringLiteral("Ruvello Setup"));
        EXPECT_EQ(step.what, row.what);
        if (row.what == SwayFocusStep::Focus) {
            EXPECT_EQ(step.id, row.id);
        }
    }
}
