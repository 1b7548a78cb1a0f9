/*
 * Drives the message edit dialog as a user would, by keys, clicks, pastes and input method
 * commits, and checks what ends up in the DazuvuzEntry behind it. RunDialog opens the dialog
 * modally and calls the test's lambda from inside its event loop; the lambda closes the dialog,
 * and the entry is checked once DoModal has returned. The dialog gets a pointer to the caller's
 * entry and writes a field there when it loses the focus, so the order in which the lambdas move
 * the focus matters. The tables in the last two tests pin down the byte limits of name and text,
 * comparing what is shown with what is stored.
 */
#include "CEditDazuvuzDlg.h"
#include "DazuvuzResources.h"
#include "EntryMaker.h"
#include "FixedText.h"
#include "Prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <tuple>

namespace {
// Runs the dialog on entry; user() acts on the open dialog and must end it.
int RunDialog(DazuvuzEntry& entry, const std::function<void(CEditDazuvuzDlg&)>& user, int tooltips = 1) {
    CEditDazuvuzDlg dialog(&entry, tooltips, nullptr);
    // DoModal blocks, so the user's part is queued first and runs once the dialog's event loop
    // turns. Capturing by reference is fine because DoModal returns before these locals go.
    QTimer::singleShot(0, [&] {
        dialog.activateWindow();
        // Without an active window QApplication::focusWidget() is null and the key clicks have no
        // target. This is an EXPECT because an ASSERT would leave the lambda before user() could
        // end the dialog, and DoModal would keep waiting.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        user(dialog);
    });
    return dialog.DoModal();
}

void TypeInto(CEditDazuvuzDlg& dialog, int id, const QString& text) {
    QWidget* edit = dialog.GetDlgItem(id);
    // Taking the focus makes the field left behind write its value, so a run of TypeInto calls
    // stores each field but the last on the way.
    edit->setFocus();
    // The id must name a one-line or a multi-line edit; the second cast is used without a check.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->clear();
    else
        qobject_cast<QPlainTextEdit*>(edit)->clear();
    // UCS-4 yields whole code points, so a character beyond 16 bits goes out as one key event and
    // not as two surrogate halves.
    for (const uint character : text.toUcs4()) {
        // A line break belongs in the multi-line text alone: Return in a one-line field ends the
        // dialog with OK.
        if (character == '\n')
            QTest::keyClick(edit, Qt::Key_Return);
        else if (character < 0x100)
            QTest::keyClicks(edit, QString(QChar(character)));
        else // a key of a keyboard layout beyond Latin-1: its event carries the text
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                                Qt::NoModifier);
    }
}

// Each character of text as an input method hands it over (as CJK text is typed).
void CommitEach(QWidget* edit, const QString& text) {
    // Neither clears the field nor moves the focus; the caller does both beforehand, by a TypeInto
    // with an empty string.
    for (const uint character : text.toUcs4()) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUcs4(&character, 1));
        QApplication::sendEvent(edit, &commit);
    }
}

// Both buffers whole, their bytes behind the NUL included, and every field.
bool SameBytesAndFields(const DazuvuzEntry& a, const DazuvuzEntry& b) {
    // A field added to DazuvuzEntry has to be added here too, or a change to it goes unnoticed.
    // Comparing the whole struct by memcmp instead would also compare padding bytes.
    const auto fields = [](const DazuvuzEntry& e) {
        return std::tuple(e.day, e.month, e.year, e.minute, e.hour, e.showDays, e.repeatMinutes,
                          e.lastShownTime.GetTime(), e.active, e.armed, e.everyDay, e.awaitingRepeat);
    };
    return std::memcmp(a.name, b.name, sizeof a.name) == 0 &&
           std::memcmp(a.text, b.text, sizeof a.text) == 0 && fields(a) == fields(b);
}

void PressOk(CEditDazuvuzDlg& dialog) {
    // click() leaves the focus where it is, so a field just edited still has it when OK is handled
    // and must be read all the same.
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDOK))->click();
}
} // namespace

TEST(EditDazuvuzDlg, OkWithoutChangesLeavesTheEntryByteIdentical) {
    DazuvuzEntry entry = MakeEntry("Name");
    // The break is stored as CR LF but the edit shows a bare LF, so the text stays identical only
    // if reading it back restores the CR.
    CopyToFixed(entry.text, "Two\r\nlines");
    const DazuvuzEntry before = entry;
    const int result = RunDialog(entry, [](CEditDazuvuzDlg& dialog) {
        EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDOK)) << "focus starts on OK";
        // Walk through every field with Tab, then press OK.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        PressOk(dialog);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(SameBytesAndFields(entry, before));
}

TEST(EditDazuvuzDlg, NegativeNumbersAreShownUnsignedAndReadBackAsTheyWere) {
    DazuvuzEntry entry = MakeEntry("Name");
    entry.minute = -5;
    entry.showDays = -1;
    const int result = RunDialog(entry, [](CEditDazuvuzDlg& dialog) {
        // The 32-bit pattern shown as unsigned: 4294967296 - 5 = 4294967291, and for -1 it is
        // 4294967295.
        EXPECT_EQ(dialog.GetDlgItemText(IDC_MINUTE), "4294967291");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SHOW_DAYS), "4294967295");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_HOUR), "10");
        // Leaving the fields by Tab has the dialog read the long unsigned texts back, which must
        // wrap to -5 and -1 again.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        PressOk(dialog);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(entry.minute, -5);
    EXPECT_EQ(entry.showDays, -1);
}

TEST(EditDazuvuzDlg, FieldsAreReadAsTheyLoseTheFocus) {
    DazuvuzEntry entry = MakeEntry("Name");
    const int result = RunDialog(entry, [](CEditDazuvuzDlg& dialog) {
        // Leaves the month empty; when the next call takes the focus away, the empty field is read
        // as 0.
        TypeInto(dialog, IDC_MONTH, "");
        // A typed minus sign is accepted as well, although a stored -5 would be shown as
        // 4294967291.
        TypeInto(dialog, IDC_MINUTE, "-5");
        TypeInto(dialog, IDC_TEXT, "first\nsecond");
        TypeInto(dialog, IDC_DAY, "17");
        QTest::keyClick(dialog.GetDlgItem(IDC_DAY), Qt::Key_Return); // Enter with the day still focused
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(entry.month, 0);
    EXPECT_EQ(entry.minute, -5);
    EXPECT_STREQ(entry.text, "first\r\nsecond");
    EXPECT_EQ(entry.day, 17);
}

TEST(EditDazuvuzDlg, CancelStillLeavesTheEditsInTheWorkingCopy) {
    DazuvuzEntry entry = MakeEntry("Name");
    const int result = RunDialog(entry, [](CEditDazuvuzDlg& dialog) {
        // The year is in the entry even though the dialog ends with IDCANCEL. A caller that wants
        // Cancel to discard the edits must pass a copy and take it over only on IDOK.
        TypeInto(dialog, IDC_YEAR, "2030");
        QTest::keyClick(dialog.GetDlgItem(IDC_YEAR), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(entry.year, 2030);
}

TEST(EditDazuvuzDlg, LongNameIsCutTo199Bytes) {
    DazuvuzEntry entry = MakeEntry("Name");
    RunDialog(entry, [](CEditDazuvuzDlg& dialog) {
        // 150 + 30 + 20 = 200 single bytes and a two-byte letter make 202. A limit of 199 drops
        // that letter and the last c.
        dialog.SetDlgItemText(IDC_NAME, std::string(150, 'a') + std::string(30, 'b') + std::string(20, 'c') +
                                            "\xC3\xBC");
        dialog.GetDlgItem(IDC_NAME)->setFocus();
        PressOk(dialog);
    });
    EXPECT_EQ(std::strlen(entry.name), 199u);
    // The c's start at offset 150 + 30 = 180, and 199 - 180 = 19 of them are left.
    EXPECT_EQ(std::string(entry.name).substr(180), std::string(19, 'c'));
}

TEST(EditDazuvuzDlg, EveryDayHidesTheDateRowsAndKeepsTheirValues) {
    DazuvuzEntry entry = MakeEntry("Name", 2026, 5, 9);
    entry.everyDay = 1;
    RunDialog(entry, [](CEditDazuvuzDlg& dialog) {
        EXPECT_TRUE(dialog.GetDlgItem(IDC_DAY)->isHidden());
        EXPECT_TRUE(dialog.GetDlgItem(IDC_SHOW_DAYS)->isHidden());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_EVERY_DAY_NOTE)->isHidden());
        EXPECT_EQ(dialog.GetDlgItemText(IDC_EVERY_DAY_NOTE),
                  "Configuration of date is not\nneccessary when dazuvuz\nshould be shown every day.");
        auto* everyDay = qobject_cast<QCheckBox*>(dialog.GetDlgItem(IDC_EVERY_DAY));
        // The first click turns every day off and brings the date rows back with the 9 they held;
        // the second turns it on again, which is why the entry ends with everyDay 1 and its day
        // untouched.
        everyDay->click();
        EXPECT_FALSE(dialog.GetDlgItem(IDC_DAY)->isHidden());
        EXPECT_TRUE(dialog.GetDlgItem(IDC_EVERY_DAY_NOTE)->isHidden());
        EXPECT_EQ(dialog.GetDlgItemText(IDC_DAY), "9");
        everyDay->click();
        EXPECT_TRUE(dialog.GetDlgItem(IDC_DAY)->isHidden());
        PressOk(dialog);
    });
    EXPECT_EQ(entry.everyDay, 1);
    EXPECT_EQ(entry.day, 9);
}

TEST(EditDazuvuzDlg, TooltipsOffKeepsTheToolsRegistered) {
    DazuvuzEntry entry = MakeEntry("Name");
    RunDialog(
        entry,
        [](CEditDazuvuzDlg& dialog) {
            // The dialog was opened with tooltips 0, so no tip is set on the widget, but its text
            // must be known already: Activate(true) alone brings it up, with no new registration.
            EXPECT_TRUE(dialog.GetDlgItem(IDC_NAME)->toolTip().isEmpty());
            dialog.ToolTips().Activate(true);
            EXPECT_EQ(dialog.GetDlgItem(IDC_NAME)->toolTip(), "Identifier of message");
            PressOk(dialog);
        },
        0);
}

TEST(EditDazuvuzDlg, AValueTypedAndTakenBackIsWhatTheCopyHolds) {
    DazuvuzEntry entry = MakeEntry("Dazuvuz 1");
    CopyToFixed(entry.text, "This is message 1.");
    const int result = RunDialog(entry, [](CEditDazuvuzDlg& dialog) {
        // Replaces the text by select-all and typing, unlike TypeInto, which clears by a call and
        // sets the focus itself. Here the focus moves by Tab alone, as it does for a user.
        const auto retype = [](const QString& text) {
            QWidget* field = QApplication::focusWidget();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, text);
        };
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        };
        key(Qt::Key_Tab); // OK -> Cancel
        key(Qt::Key_Tab); // -> name
        ASSERT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_NAME));
        retype(QStringLiteral("Beta"));
        key(Qt::Key_Tab); // -> text: the name "Beta" is written
        ASSERT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_TEXT));
        retype(QStringLiteral("Other text"));
        key(Qt::Key_Tab, Qt::ShiftModifier); // back to the name: "Other text" is written
        // By now the entry holds "Beta" and "Other text". Typing the original values again must
        // overwrite them, even though the fields then show just what the dialog opened with.
        retype(QStringLiteral("Dazuvuz 1"));
        key(Qt::Key_Tab);
        retype(QStringLiteral("This is message 1."));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(IDC_NAME));
        // The name has the focus here, and Return both stores it and ends the dialog with OK.
        key(Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(entry.name, "Dazuvuz 1");
    EXPECT_STREQ(entry.text, "This is message 1.");
}

TEST(EditDazuvuzDlg, ATypedNoBreakSpaceStaysOne) {
    DazuvuzEntry entry = MakeEntry("Name");
    const QString noBreak(QChar(0x00A0));
    RunDialog(entry, [&](CEditDazuvuzDlg& dialog) {
        TypeInto(dialog, IDC_NAME, QStringLiteral("10") + noBreak + QStringLiteral("km"));
        // QTextDocument::toPlainText() turns U+00A0 into an ordinary space, so a text read that
        // way would fail here. The expected bytes C2 A0 are its UTF-8 form, and the break must
        // still become CR LF beside it.
        TypeInto(dialog, IDC_TEXT,
                 QStringLiteral("Run 10") + noBreak + QStringLiteral("km\nthen") + noBreak +
                     QStringLiteral("rest"));
        PressOk(dialog);
    });
    EXPECT_STREQ(entry.name, "10\xC2\xA0km");
    EXPECT_STREQ(entry.text, "Run 10\xC2\xA0km\r\nthen\xC2\xA0rest");
}

namespace {
QString Repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// What the dialog shows in a field when it ends.
std::string ShownAtOk(DazuvuzEntry& entry, int id, const std::function<void(CEditDazuvuzDlg&)>& user) {
    std::string shown;
    RunDialog(entry, [&](CEditDazuvuzDlg& dialog) {
        user(dialog);
        // Read before OK, while the dialog still exists; it is a local of RunDialog and gone once
        // that returns. The entry, on the other hand, is checked afterwards.
        shown = dialog.GetDlgItemText(id);
        PressOk(dialog);
    });
    return shown;
}
} // namespace

// The name keeps 199 bytes and the text 999 (a line break taking two, CR LF): typing stops
// there at a whole character, so what the fields show is what is stored.
TEST(EditDazuvuzDlg, TypingStopsWhereTheFieldsAreFull) {
    const QString kanji = QString::fromUtf8("\xE6\xBC\xA2"); // 3 bytes
    const QString acute = QString::fromUtf8("\xCC\x81");     // 2 bytes, a combining mark
    const QString alpha = QString::fromUtf8("\xCE\xB1");     // 2 bytes
    enum How { Keys, InputMethod };
    struct Row {
        const char* name;
        int id;
        How how;
        QString typed;
        // Shown and stored differ just where a break was accepted: LF in the field, CR LF in the
        // entry.
        std::string shown;
        std::string stored;
    };
    const std::string kanji333 = Repeated(kanji, 333).toStdString();
    // Text, 999 bytes: 333 kanji * 3 = 999; "a" and 499 Greek letters make 1 + 998 = 999; 997
    // letters and a CR LF are 999, so the b is refused. After 998 letters a break or a two-byte
    // letter would make 1000 and is refused, yet the single byte typed next still fits. Name, 199
    // bytes: "e" and 99 marks make 1 + 198 = 199.
    const Row rows[] = {
        {"400 kanji in the text", IDC_TEXT, InputMethod, Repeated(kanji, 400), kanji333, kanji333},
        {"Greek letters in the text", IDC_TEXT, Keys, "a" + Repeated(alpha, 600),
         "a" + Repeated(alpha, 499).toStdString(), "a" + Repeated(alpha, 499).toStdString()},
        {"a break that just fits", IDC_TEXT, Keys, QString(997, QLatin1Char('a')) + "\nb",
         std::string(997, 'a') + "\n", std::string(997, 'a') + "\r\n"},
        {"a break one byte short", IDC_TEXT, Keys, QString(998, QLatin1Char('a')) + "\nb",
         std::string(998, 'a') + "b", std::string(998, 'a') + "b"},
        {"a two-byte letter one byte short", IDC_TEXT, Keys, QString(998, QLatin1Char('a')) + alpha + "x",
         std::string(998, 'a') + "x", std::string(998, 'a') + "x"},
        {"combining marks in the name", IDC_NAME, Keys, "e" + Repeated(acute, 150),
         "e" + Repeated(acute, 99).toStdString(), "e" + Repeated(acute, 99).toStdString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DazuvuzEntry entry = MakeEntry("Name");
        const std::string shown = ShownAtOk(entry, row.id, [&](CEditDazuvuzDlg& dialog) {
            if (row.how == Keys) {
                TypeInto(dialog, row.id, row.typed);
            } else {
                // An empty text sends no key: this call just focuses and empties the field before
                // the commits.
                TypeInto(dialog, row.id, QString());
                CommitEach(dialog.GetDlgItem(row.id), row.typed);
            }
        });
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(std::string(row.id == IDC_NAME ? entry.name : entry.text), row.stored);
    }
}

// A paste that does not fit keeps what fits of it, in its place; undo takes all of it back.
TEST(EditDazuvuzDlg, APasteIsCutToWhatTheFieldKeeps) {
    const QString kanji = QString::fromUtf8("\xE6\xBC\xA2");
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, two UTF-16 units
    const QString acute = QString::fromUtf8("\xCC\x81");
    struct Row {
        const char* name;
        int id;
        QString pasted;
        std::string shown;
    };
    // "AB" already takes 2 bytes, which leaves 997 of the text: 332 kanji are 996, 249 four-byte
    // characters are 996, and 995 letters with CR LF are 997, so the y is lost. In the name 197
    // are left: "i" and 98 marks make 197. The unused byte in the first two rows shows that no
    // character is split.
    const Row rows[] = {
        {"text", IDC_TEXT, Repeated(kanji, 400), "A" + Repeated(kanji, 332).toStdString() + "B"},
        {"text of characters beyond 16 bits", IDC_TEXT, Repeated(smile, 300),
         "A" + Repeated(smile, 249).toStdString() + "B"},
        {"text with a break at the end", IDC_TEXT, QString(995, QLatin1Char('x')) + "\ny",
         "A" + std::string(995, 'x') + "\nB"},
        {"name", IDC_NAME, "i" + Repeated(acute, 150), "Ai" + Repeated(acute, 98).toStdString() + "B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DazuvuzEntry entry = MakeEntry("Name");
        const std::string shown = ShownAtOk(entry, row.id, [&](CEditDazuvuzDlg& dialog) {
            QWidget* field = dialog.GetDlgItem(row.id);
            TypeInto(dialog, row.id, QStringLiteral("AB"));
            // The caret now stands between A and B, so the excess has to be cut from the pasted
            // part; cutting the end of the whole text would lose the B.
            QTest::keyClick(field, Qt::Key_Left);
            QApplication::clipboard()->setText(row.pasted);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            // The multi-line edit takes the paste and its cut back as one step (a one-line
            // edit keeps no undo steps across a text its validator changed).
            if (row.id == IDC_TEXT) {
                // One undo must give "AB" again, with neither the paste nor its cut left over. The
                // paste is then repeated, so the checks below see the same final state for both
                // kinds of field.
                QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(dialog.GetDlgItemText(row.id), "AB");
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            }
        });
        EXPECT_EQ(shown, row.shown);
        const std::string stored = row.id == IDC_NAME ? entry.name : entry.text;
        std::string expectedStored = row.shown;
        // No row shows more than one break, so turning the first LF into CR LF is enough to get
        // the stored form.
        if (const auto at = expectedStored.find('\n'); at != std::string::npos)
            expectedStored.insert(at, "\r");
        EXPECT_EQ(stored, expectedStored);
    }
}
