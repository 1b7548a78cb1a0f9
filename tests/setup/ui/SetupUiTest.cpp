#include "AccessibleControls.h"
#include "BackgroundPicture.h"
#include "CErrorDlg.h"
#include "CInstallDirDlg.h"
#include "CInstallProgressDlg.h"
#include "CSetupAboutDlg.h"
#include "CSetupApp.h"
#include "CSetupDlg.h"
#include "CSuccessDlg.h"
#include "FocusChain.h"
#include "IconPixels.h"
#include "InstallerHarness.h"
#include "NoTextCut.h"
#include "SetupResources.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

TEST(SetupTemplates, AreSound) {
    for (const DialogTemplate* dialog : SetupTemplates()) {
        SCOPED_TRACE(dialog->id);
        const std::vector<std::string> problems = CheckTemplate(*dialog);
        // The message is only built when the check fails, and then the list is not empty, so
        // front() is valid.
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST(SetupTemplates, TheStartDialogsIconAndTheBackgroundsCursorAreTheirPictures) {
    const QString folder = QStringLiteral(SETUP_ICONS);
    CSetupDlg start(nullptr);
    start.Create();
    ExpectIconShowsFiles(start.windowIcon(), folder + "/128-32.xpm", folder + "/128-16.xpm");
    CSetupBackgroundWnd background(QSize(640, 480));
    // Both sides are converted to one format because QImage counts images of different formats as
    // unequal.
    EXPECT_EQ(background.cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(folder + "/129-cursor.xpm").convertToFormat(QImage::Format_ARGB32));
}

TEST(SetupTemplates, EveryDialogShowsItsTextsWhole) {
    InstallerHarness h;
    CSetupDlg start(nullptr);
    start.Create();
    ExpectNoTextCut(start);
    CSetupAboutDlg about(nullptr);
    about.Create();
    ExpectNoTextCut(about);
    CInstallProgressDlg progress(h.files, &h.prompts, nullptr);
    progress.Create();
    progress.SetStepLine("Retrieving installation directory ...");
    progress.SetFileLine("Copying file DAZUVUZ.EXE ...");
    ExpectNoTextCut(progress);
    CSuccessDlg success(nullptr);
    success.Create();
    ExpectNoTextCut(success);
    CErrorDlg error(nullptr);
    error.Create();
    ExpectNoTextCut(error);
    char path[200] = "C:\\Program Files\\Ruvello";
    CInstallDirDlg directory(path, nullptr);
    directory.Create();
    ExpectNoTextCut(directory);
}

TEST(Background, GradientRowsFromTheDrawnPicture) {
    struct Row {
        int height;
        std::vector<std::pair<int, int>> rowBlue;
    };
    // The values agree with 255 - y * 255 / height in whole numbers. For height 480, row 2 gives
    // 510 / 480 = 1 and so 254, and row 479 gives 254 and so 1; for height 600, row 2 gives 510 /
    // 600 = 0 and stays at 255.
    const Row rows[] = {
        {480, {{0, 255}, {1, 255}, {2, 254}, {240, 128}, {479, 1}}},
        {600, {{0, 255}, {2, 255}, {300, 128}, {599, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        CSetupBackgroundWnd background(QSize(640, row.height));
        const QImage picture = background.Picture().toImage();
        for (const auto& [y, blue] : row.rowBlue) {
            EXPECT_EQ(BackgroundBlue(y, row.height), blue) << y;
            // Formula and drawn picture are held against the same number. The sampled rows reach
            // down to the middle and then skip to the very last, clear of the banner near the
            // bottom edge.
            EXPECT_EQ(picture.pixelColor(5, y), QColor(0, 0, blue)) << y;
        }
    }
    // The length counts blanks too, among them the trailing ones that hold the visible text away
    // from the right edge.
    EXPECT_EQ(BackgroundBanner().size(), 82u);
}

TEST(Background, BannerEndsAtTheRightEdgeOneLineAboveTheBottom) {
    CSetupBackgroundWnd background(QSize(1024, 768));
    const QImage picture = background.Picture().toImage();
    const int lineHeight = QFontMetrics(QApplication::font()).height();
    const QColor yellow(200, 200, 0);
    int rightmost = -1;
    int lowest = -1;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            // Only pixels of exactly the banner's colour count; edge pixels blended with the blue
            // are passed over.
            if (picture.pixelColor(x, y) == yellow) {
                rightmost = std::max(rightmost, x);
                lowest = std::max(lowest, y);
            }
        }
    }
    // Must stop the test here, since -1 would satisfy both upper limits below.
    ASSERT_GE(rightmost, 0) << "banner drawn";
    // Keeps the last 12 * 3 = 36 columns, from 988 on, free of visible text.
    EXPECT_LT(rightmost, 1024 - 12 * 3) << "its trailing blanks reach the edge";
    EXPECT_LT(lowest, 768 - lineHeight);
}

// Also run at double scale: the picture then has twice the rows, one colour each.
TEST(Background, DrawnAtTheScreensRealPixels) {
    const QSize screen(1200, 240); // wide enough that the banner leaves the left edge free
    CSetupBackgroundWnd background(screen);
    const qreal ratio = background.devicePixelRatioF();
    const QImage picture = background.Picture().toImage();
    // At a ratio of 2 the 1200 x 240 window gets a picture of 2400 x 480 pixels, so the gradient
    // is computed for 480 rows and row 2 is 254.
    EXPECT_EQ(picture.size(), (QSizeF(screen) * ratio).toSize());
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    // Stops at the first wrong row instead of reporting hundreds.
    for (int y = 0; y < picture.height(); ++y)
        ASSERT_EQ(picture.pixelColor(1, y), QColor(0, 0, BackgroundBlue(y, picture.height()))) << y;
}

// The caption the template gives is the one shown, from the dialog's making on.
TEST(SetupDlg, TheStartDialogIsTitledByItsTemplate) {
    CSetupDlg start(nullptr);
    EXPECT_EQ(start.windowTitle().toStdString(), "Ruvello Setup");
    EXPECT_EQ(std::string(SetupTemplate().caption), "Ruvello Setup");
}

TEST(SetupAccessibility, EveryIconIsTheProgramIcon) {
    int icons = 0;
    for (const DialogTemplate* dialogTemplate : SetupTemplates()) {
        CDialog dialog(*dialogTemplate, nullptr);
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (QAccessible::queryAccessibleInterface(label)->role() != QAccessible::Graphic)
                continue;
            EXPECT_EQ(AccessibleName(label), "Program icon") << dialogTemplate->id;
            ++icons;
        }
    }
    EXPECT_EQ(icons, 9);
}

TEST(SetupDlg, AMinimizedStartDialogComesBackAndOffersNoCommands) {
    CSetupDlg start(nullptr);
    const Qt::WindowFlags flags = start.windowFlags();
    for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint}) {
        EXPECT_FALSE(flags.testFlag(hint)) << hint;
    }
    bool restored = false;
    // DoModal does not return until the dialog ends, so this is queued beforehand and runs once
    // its event loop has started.
    QTimer::singleShot(0, [&] {
        start.showMinimized();
        // Waits up to two seconds for the dialog to restore itself, processing events meanwhile;
        // the result is kept for the check after DoModal.
        restored = QTest::qWaitFor([&] { return !start.isMinimized() && start.isVisible(); }, 2000);
        start.close(); // ignored, as the window manager's close is
        EXPECT_TRUE(start.isVisible());
        // Escape still works after the ignored close, and it is what ends DoModal with IDCANCEL.
        QTest::keyClick(&start, Qt::Key_Escape);
    });
    EXPECT_EQ(start.DoModal(), IDCANCEL);
    EXPECT_TRUE(restored);
}

TEST(InstallDirDlg, TakesAtMost199BytesWhenTheEditLosesTheFocus) {
    // The dialog writes its result back into this caller's buffer, which holds 199 characters and
    // the terminator.
    char path[200] = "C:\\Program Files\\Ruvello";
    CInstallDirDlg dialog(path, nullptr);
    QTimer::singleShot(0, [&] {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(dialog.GetDlgItemText(IDC_PATH), "C:\\Program Files\\Ruvello");
        EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(IDOK)) << "focus starts on Continue";
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_PATH));
        edit->setFocus();
        // 3 + 250 = 253 characters, more than the buffer can take.
        edit->setText(QString("C:\\") + QString(250, QChar('x')));
        // Return in the edit triggers the default button, which ends the dialog with IDOK.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // 3 + 196 = 199 characters are kept, which leaves the 200th byte for the terminator.
    EXPECT_EQ(std::string(path), "C:\\" + std::string(196, 'x'));
}

// The path keeps 199 bytes: typing stops there, at a whole character, so the edit shows the
// path that will be used.
TEST(InstallDirDlg, TypingStopsAt199Bytes) {
    char path[200] = "";
    std::string shown;
    CInstallDirDlg dialog(path, nullptr);
    QTimer::singleShot(0, [&] {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_PATH));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("C:\\"));
        for (int i = 0; i < 120; ++i)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(QChar(0xFC)), Qt::NoModifier);
        QTest::keyClicks(edit, QStringLiteral("x"));
        shown = dialog.GetDlgItemText(IDC_PATH);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    std::string expected = "C:\\";
    for (int i = 0; i < 98; ++i)
        expected += "\xC3\xBC";
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(std::string(path), expected);
}

namespace {
// Answers each modal dialog of the sequence as it opens, by clicking the button with the given
// id in the dialog of that kind.
class ModalAnswerer : public QObject {
public:
    std::vector<std::string> seen;
    // Returns the id of the button to click. It has to be set before the first dialog opens, since
    // calling an empty std::function throws.
    std::function<int(CDialog&)> answer;

    ModalAnswerer() {
        // The timer keeps firing inside the dialogs' own event loops, so it reaches them while the
        // code that opened them is blocked.
        timer.setInterval(20);
        connect(&timer, &QTimer::timeout, this, [this] { Poll(); });
        timer.start();
    }

private:
    void Poll() {
        // Gives null when no modal widget is open or when it is of another class.
        auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        // Skipping the last dialog keeps it from being answered twice while it is still closing.
        if (!dialog || dialog == last || !dialog->isVisible())
            return;
        // Noted before the callback and the click, so a tick during either does not take the
        // dialog again.
        last = dialog;
        seen.push_back(dialog->windowTitle().toStdString());
        const int id = answer(*dialog);
        // The id must be that of a button in this dialog.
        qobject_cast<QAbstractButton*>(dialog->GetDlgItem(id))->click();
    }

    QTimer timer;
    // Only compared and never dereferenced, so it may outlive the dialog it points to.
    CDialog* last = nullptr;
};
} // namespace

TEST(SetupSequence, InstallsIntoANewDirectoryWithScriptedAnswers) {
    InstallerHarness h;
    h.prompts.answers = {IDYES, IDNO}; // create the directory; no autostart copy
    ModalAnswerer answerer;
    // Starts away from the origin, so a success dialog that never opened cannot pass for one
    // placed at 0, 0.
    QPoint successPosition(-1, -1);
    answerer.answer = [&](CDialog& dialog) {
        if (dialog.Template().id == IDD_SUCCESS)
            successPosition = dialog.pos();
        // 1 is IDOK and 2 is IDCANCEL, here and in the tests below.
        return 1;
    };
    CSetupApp app(h.files, &h.prompts);
    // The whole sequence runs inside this call, so everything can be checked as soon as it
    // returns.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(answerer.seen,
              (std::vector<std::string>{"Ruvello Setup", "Installation directory", "Success"}));
    EXPECT_EQ(h.prompts.Texts(), (std::vector<std::string>{
                                     "Destination directory does not exist! Should it be created?\n\nThat is "
                                     "the folder /C/Program Files/Ruvello.",
                                     "Should setup put a copy of the program to the autostart folder?",
                                     "The installation was successful. You should now add Ruvello to your "
                                     "autostart group.\nIt will then "
                                     "start automatically every time you log on."}));
    EXPECT_EQ(h.files.ReadFile("C:\\Program Files\\Ruvello\\Dazuvuz.exe"), "program");
    EXPECT_EQ(h.files.ReadFile("C:\\Program Files\\Ruvello\\Readme.txt"), "manual");
    EXPECT_EQ(successPosition, QPoint(0, 0));
}

TEST(SetupSequence, CancelInTheDirectoryDialogEndsWithTheErrorDialog) {
    InstallerHarness h;
    ModalAnswerer answerer;
    // Cancels only the directory dialog; the start and error dialogs get OK.
    answerer.answer = [](CDialog& dialog) { return dialog.Template().id == IDD_INSTALL_DIR ? 2 : 1; };
    CSetupApp app(h.files, &h.prompts);
    app.InitInstance();
    EXPECT_EQ(answerer.seen, (std::vector<std::string>{"Ruvello Setup", "Installation directory", "Error"}));
    // A cancelled choice leads to the error dialog without any message box in between.
    EXPECT_TRUE(h.prompts.boxes.empty());
}

TEST(SetupSequence, CancelAtTheStartEndsSilently) {
    InstallerHarness h;
    ModalAnswerer answerer;
    answerer.answer = [](CDialog&) { return 2; };
    CSetupApp app(h.files, &h.prompts);
    app.InitInstance();
    // No error dialog follows here, unlike after a cancel in the directory dialog.
    EXPECT_EQ(answerer.seen, std::vector<std::string>{"Ruvello Setup"});
    EXPECT_TRUE(h.files.created.empty());
}

TEST(SetupSequence, UnreadableUserNameGoesStraightToTheErrorDialog) {
    InstallerHarness h;
    h.files.failUserName = true;
    ModalAnswerer answerer;
    answerer.answer = [](CDialog&) { return 1; };
    CSetupApp app(h.files, &h.prompts);
    app.InitInstance();
    EXPECT_EQ(answerer.seen, (std::vector<std::string>{"Ruvello Setup", "Error"}));
    EXPECT_TRUE(h.prompts.boxes.empty());
}

TEST(SetupSequence, AStartFolderWithoutADrivePathIsNamedInABoxBeforeTheErrorDialog) {
    InstallerHarness h;
    h.files.unnamableCurrentDirectory = "/home/anna/dl/set\\up";
    ModalAnswerer answerer;
    answerer.answer = [](CDialog&) { return 1; };
    CSetupApp app(h.files, &h.prompts);
    app.InitInstance();
    EXPECT_EQ(answerer.seen, (std::vector<std::string>{"Ruvello Setup", "Error"}));
    ASSERT_EQ(h.prompts.boxes.size(), 1u);
    // Only the beginning is compared; the installer tests check the whole text.
    EXPECT_TRUE(
        h.prompts.boxes[0].text.starts_with("Setup cannot install from the folder\n/home/anna/dl/set\\up\n"));
    EXPECT_TRUE(h.files.created.empty());
}

TEST(SetupAccessibility, DialogsTabInTemplateOrderAndNameEveryControl) {
    CSetupDlg start(nullptr);
    start.Create();
    ExpectTabOrderAndNames(start, start.GetDlgItem(IDOK));
    char path[200] = "C:\\Program Files\\Ruvello";
    CInstallDirDlg directory(path, nullptr);
    directory.Create();
    ExpectTabOrderAndNames(directory, directory.GetDlgItem(IDOK));
}

// One table per dialog of what a screen reader finds: role, name (the text shown, or a field's
// label), description and the label a field is labelled by.
TEST(SetupAccessibility, EveryControlIsNamedByWhatItShowsOrByItsLabel) {
    using R = QAccessible::Role;
    CSetupDlg start(nullptr);
    start.Create();
    const AccessibleControl startControls[] = {
        {IDC_PROMPT, R::StaticText,
         "Installation of Ruvello:\nPress Start for installation or Cancel to abort."},
        {IDOK, R::Button, "Start"},
        {IDCANCEL, R::Button, "Cancel"},
        {IDC_SETUP_ABOUT, R::Button, "About"},
    };
    ExpectAccessibleControls(start, startControls);
    // A window is named once it is shown (Qt 6.11 names none before), as a screen reader meets it.
    start.show();
    EXPECT_EQ(AccessibleName(&start), "Ruvello Setup");

    char path[200] = "C:\\Program Files\\Ruvello";
    CInstallDirDlg directory(path, nullptr);
    directory.Create();
    const char* const prompt =
        "Ruvello will be installed to the following directory. You can alter the path if you "
        "wish to install the software into another directory.";
    const AccessibleControl directoryControls[] = {
        {IDC_PATH, R::EditableText, prompt, "", prompt},
        {IDOK, R::Button, "Continue installation"},
        {IDCANCEL, R::Button, "Cancel"},
    };
    ExpectAccessibleControls(directory, directoryControls);
    ExpectEveryTextRequestAnswers(directory.GetDlgItem(IDC_PATH));
    // One run of attributes covers the whole path, so it is read whole.
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(directory.GetDlgItem(IDC_PATH))->textInterface();
    int startOffset = -1;
    int endOffset = -1;
    text->attributes(0, &startOffset, &endOffset);
    EXPECT_EQ(text->text(startOffset, endOffset), "C:\\Program Files\\Ruvello");

    CSuccessDlg success(nullptr);
    success.Create();
    const AccessibleControl successControls[] = {{IDOK, R::Button, "OK"}};
    ExpectAccessibleControls(success, successControls);
    CErrorDlg error(nullptr);
    error.Create();
    ExpectAccessibleControls(error, successControls);
    CSetupAboutDlg about(nullptr);
    about.Create();
    ExpectAccessibleControls(about, successControls);
}

// The bar is named, and its lines describe it as they change, so a reader that announces the
// bar's progress has the step at hand.
TEST(SetupAccessibility, TheProgressBarIsNamedAndDescribedByItsLines) {
    using R = QAccessible::Role;
    InstallerHarness h;
    CInstallProgressDlg progress(h.files, &h.prompts, nullptr);
    progress.Create();
    progress.ShowLines();
    progress.SetStepLine("Copying files to destination ...");
    progress.SetFileLine("Copying file DAZUVUZ.EXE ...");
    progress.SetPos(40);
    // The bar's description is the step line and the file line joined by a blank.
    const AccessibleControl controls[] = {
        {IDC_PROGRESS_BAR, R::ProgressBar, "Installation progress",
         "Copying files to destination ... Copying file DAZUVUZ.EXE ..."},
        {IDC_STEP_LINE, R::StaticText, "Copying files to destination ..."},
        {IDC_FILE_LINE, R::StaticText, "Copying file DAZUVUZ.EXE ..."},
        {IDC_THIRD_LINE, R::StaticText, ""},
    };
    ExpectAccessibleControls(progress, controls);
    EXPECT_EQ(AccessibleText(progress.GetDlgItem(IDC_PROGRESS_BAR), QAccessible::Value), "40");
    // With the file line empty, the joining blank has to go too.
    progress.SetFileLine("");
    EXPECT_EQ(AccessibleText(progress.GetDlgItem(IDC_PROGRESS_BAR), QAccessible::Description),
              "Copying files to destination ...");
}

// The full-screen background is named by its banner and never takes the focus.
TEST(SetupAccessibility, TheBackgroundIsNamedAndTakesNoFocus) {
    CSetupDlg start(nullptr);
    start.Create();
    // Shown and active first, so that there is a window the background could take the focus from.
    start.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&start));
    CSetupBackgroundWnd background(QSize(640, 480));
    background.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&background));
    EXPECT_EQ(AccessibleName(&background), "Setup Utility Version 1.0 (C) 1997-98 Ruvello by Brannik");
    // What a window system is told: not to give it the focus, neither when it is shown nor
    // when asked. (Qt's offscreen platform activates every window it shows.)
    EXPECT_TRUE(background.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(background.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(background.focusPolicy(), Qt::NoFocus);
    // Puts the start dialog back in front, as showing the background may have activated that
    // instead.
    start.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&start));
    background.activateWindow();
    // A wrong change of activation would arrive as an event, so it gets time to do so before the
    // check.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &start) << "asked to, it still does not take the focus";
}
