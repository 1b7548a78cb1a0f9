#include "CShowDazuvuzDlg.h"
#include "DazuvuzResources.h"
#include "EntryMaker.h"
#include "FakeClock.h"
#include "FixedText.h"
#include "Prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

TEST(ShowDazuvuzDlg, ShowsNameTextScheduleAndARunningClock) {
    FakeClock clock(CTime(2026, 3, 1, 23, 59, 59));
    DazuvuzEntry entry = MakeEntry("Tea %s %n", 2026, 3, 1, 7, 5);
    CopyToFixed(entry.text, "Line one\r\nLine <b>two</b>");
    entry.repeatMinutes = 2;
    CShowDazuvuzDlg dialog(entry, clock, nullptr);

    std::string clockBefore, clockAfter;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Tea %s %n");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_MESSAGE_TEXT), "Line one\nLine <b>two</b>");
        EXPECT_EQ(dialog.Item<QLabel>(IDC_MESSAGE_TEXT)->textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SCHEDULE),
                  "This message was supposed to be seen first on 01.03.2026 at 07:05. It will be repeated "
                  "every  2 minutes.");
        clockBefore = dialog.GetDlgItemText(IDC_CLOCK);
        clock.Advance(2);
        QTest::qWait(700);
        clockAfter = dialog.GetDlgItemText(IDC_CLOCK);
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    dialog.DoModal();
    EXPECT_EQ(clockBefore, "Current Time: 23:59:59");
    EXPECT_EQ(clockAfter, "Current Time: 00:00:01");
}

TEST(ShowDazuvuzDlg, EnterEndsItWithOk) {
    FakeClock clock;
    DazuvuzEntry entry = MakeEntry(std::string(199, 'n'));
    CShowDazuvuzDlg dialog(entry, clock, nullptr);
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.windowTitle().size(), 199);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

namespace {
// One auto-repeat of a held key as the window system delivers it: a release and a press at
// the same moment, flagged as a repeat or, when the window system could not tell, not.
void SendRepeat(QWindow* window, Qt::Key key, const QString& text, bool flagged, ulong moment) {
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent event(type, key, Qt::NoModifier, text, flagged);
        event.setTimestamp(moment);
        QCoreApplication::sendEvent(window, &event);
    }
}
} // namespace

// The pop-up takes the focus by itself: the auto-repeat of a key that is still down (the
// Return that closed the previous pop-up, or a key held in another program) once closed
// every later pop-up before it was drawn. Only a fresh press may close it.
TEST(ShowDazuvuzDlg, AKeyStillHeldDownDoesNotCloseIt) {
    struct Row {
        const char* name;
        Qt::Key key;
        const char* text;
    };
    const Row rows[] = {
        {"Return", Qt::Key_Return, "\r"},
        {"Enter", Qt::Key_Enter, "\r"},
        {"Escape", Qt::Key_Escape, "\x1b"},
        {"Space on the OK button", Qt::Key_Space, " "},
    };
    for (const Row& row : rows) {
        for (bool flagged : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (flagged ? ", flagged as a repeat" : ", not flagged"));
            FakeClock clock;
            DazuvuzEntry entry = MakeEntry("Held");
            CShowDazuvuzDlg dialog(entry, clock, nullptr);
            bool openAfterRepeats = false;
            QTimer::singleShot(0, [&] {
                QWindow* window = dialog.windowHandle();
                ASSERT_NE(window, nullptr);
                for (ulong moment : {4000000000ul, 4000000040ul, 4000000080ul})
                    SendRepeat(window, row.key, QString::fromLatin1(row.text), flagged, moment);
                QApplication::processEvents();
                openAfterRepeats = dialog.isVisible();
                // A fresh press and release, as a user gives them, some time after the last repeat.
                QTest::qWait(20);
                QTest::keyClick(window, Qt::Key_Return);
            });
            // Never hang when the fresh press is lost.
            QTimer::singleShot(5000, &dialog, [&] { dialog.EndDialog(-1); });
            const int result = dialog.DoModal();
            EXPECT_TRUE(openAfterRepeats);
            EXPECT_EQ(result, IDOK);
        }
    }
}
