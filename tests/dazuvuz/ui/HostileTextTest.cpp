/*
 * Two main dialogs work in turn on one file in a temporary folder. The first fills it through its
 * Add button, with a scripted runner in place of the edit dialog; the second loads it afresh. Each
 * loaded entry is then compared with the string it came from, found through its list line, shown,
 * and edited without a change. Both dialogs share the prompt recorder, which must still be empty
 * after each.
 */
#include "CEditDazuvuzDlg.h"
#include "CShowDazuvuzDlg.h"
#include "ConfFileProfileStore.h"
#include "FixedText.h"
#include "ListLine.h"
#include "MainDialogFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {
const std::string kHostileNames[] = {
    "%s%s%s%n%n",
    "tab\tin the name",
    "right-to-left \xE2\x80\x8F\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
    "four bytes \xF0\x9F\x98\x80\xF0\x9F\x8E\x89",
    std::string("invalid \xFF\xFE bytes \xC3", 17),
    "<b>not bold</b> & \"quoted\"",
};
} // namespace

// Names and texts that could trip formatting, parsing or display pass through the whole
// round: add, save, load in a new dialog, list line, display dialog and an unchanged edit.
TEST(HostileText, SurvivesEveryStation) {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("Dazuvuz.conf")).toStdString();
    RecordingPrompts prompts;
    FakeClock clock;
    {
        // This store and dialog end with the block, before the file is opened again below, so the
        // second dialog can get the entries only from the file.
        ConfFileProfileStore store(path);
        CMainDlg dialog(store, prompts, clock);
        dialog.Create();
        int next = 0;
        // Runs once for each click on Add, so next keeps step with the click loop; one extra call
        // would read past the array. Returning IDOK accepts the entry as filled in here.
        dialog.SetEditRunner([&](DazuvuzEntry& entry, int) -> int {
            CopyToFixed(entry.name, kHostileNames[next]);
            CopyToFixed(entry.text, kHostileNames[next] + "\r\nsecond line %n");
            ++next;
            return IDOK;
        });
        for (std::size_t i = 0; i < std::size(kHostileNames); ++i)
            qobject_cast<QPushButton*>(dialog.GetDlgItem(IDC_ADD))->click();
        ASSERT_EQ(dialog.State().table.count, static_cast<int>(std::size(kHostileNames)));
    }
    EXPECT_TRUE(prompts.boxes.empty());

    ConfFileProfileStore store(path);
    CMainDlg reloaded(store, prompts, clock);
    reloaded.Create();
    EXPECT_TRUE(prompts.boxes.empty());
    const DazuvuzTable& table = reloaded.State().table;
    // Must hold before the loop, which uses the table's index for kHostileNames too. The table
    // keeps the order of adding, while the list is sorted, so the row has to be searched for.
    ASSERT_EQ(table.count, static_cast<int>(std::size(kHostileNames)));
    for (int i = 0; i < table.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(table.entries[i].name), kHostileNames[i]);
        EXPECT_EQ(std::string(table.entries[i].text), kHostileNames[i] + "\r\nsecond line %n");
        // Its line selects it again, byte for byte.
        int row = -1;
        for (int line = 0; line < reloaded.List().GetCount(); ++line) {
            if (reloaded.List().GetText(line) == FormatListLine(table.entries[i]))
                row = line;
        }
        ASSERT_NE(row, -1);
        reloaded.List().SetCurSel(row);
        EXPECT_EQ(reloaded.FindSelectedEntry(), i);

        CShowDazuvuzDlg show(table.entries[i], clock, &reloaded);
        show.Create();
        // Decoding replaces bytes that are not valid UTF-8, so the title is compared in decoded
        // form and not byte by byte.
        EXPECT_EQ(show.windowTitle(), QString::fromUtf8(table.entries[i].name));

        DazuvuzEntry working = table.entries[i];
        CEditDazuvuzDlg edit(&working, 1, &reloaded);
        // Queued before DoModal, which blocks until the dialog ends; the steps run inside its
        // loop.
        QTimer::singleShot(0, [&] {
            edit.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&edit));
            edit.GetDlgItem(IDC_NAME)->setFocus();
            edit.GetDlgItem(IDC_TEXT)->setFocus();
            qobject_cast<QPushButton*>(edit.GetDlgItem(IDOK))->click();
        });
        EXPECT_EQ(edit.DoModal(), IDOK);
        // Compares the whole buffers, so the bytes after the terminating zero must be unchanged
        // too.
        EXPECT_EQ(std::memcmp(working.name, table.entries[i].name, sizeof working.name), 0);
        EXPECT_EQ(std::memcmp(working.text, table.entries[i].text, sizeof working.text), 0);
    }
}
