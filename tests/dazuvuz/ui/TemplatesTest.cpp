#include "CAboutDlg.h"
#include "CEditDazuvuzDlg.h"
#include "CShowDazuvuzDlg.h"
#include "DialogTemplate.h"
#include "IconPixels.h"
#include "MainDialogFixture.h"
#include "NoTextCut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

TEST(Templates, AreSound) {
    for (const DialogTemplate* dialog : DazuvuzTemplates()) {
        SCOPED_TRACE(dialog->id);
        const std::vector<std::string> problems = CheckTemplate(*dialog);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST(Templates, TheWindowAndTheIconControlShowTheProgramsIcon) {
    MainDialogFixture main;
    main.Open();
    const QString folder = QStringLiteral(DAZUVUZ_ICONS);
    ExpectIconShowsFiles(main.dialog->windowIcon(), folder + "/128-32.xpm", folder + "/128-16.xpm");
    CAboutDlg about(main.dialog.get());
    about.Create();
    bool found = false;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        if (label->pixmap().isNull())
            continue;
        found = true;
        EXPECT_EQ(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  QImage(folder + "/128-32.xpm").convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_TRUE(found) << "the about dialog shows the icon";
}

// Building each dialog reaches every control id its code uses; a wrong id aborts.
TEST(Templates, EveryDialogBuildsAndShowsItsTextsWhole) {
    MainDialogFixture main;
    main.StoreEntries({MakeEntry("a")});
    main.Open();
    ExpectNoTextCut(*main.dialog);

    DazuvuzEntry entry = MakeEntry(std::string(199, 'W'));
    CEditDazuvuzDlg edit(&entry, 1, main.dialog.get());
    edit.Create();
    ExpectNoTextCut(edit);

    CShowDazuvuzDlg show(entry, main.clock, main.dialog.get());
    show.Create();
    ExpectNoTextCut(show);

    CAboutDlg about(main.dialog.get());
    about.Create();
    ExpectNoTextCut(about);
}

TEST(Templates, GroupBoxesTabStopAndMessageTextLookAsTheTemplatesSay) {
    MainDialogFixture main;
    main.Open();
    // The tab stop sits at 230 of the list's 275 units, in the unit the list itself was placed in.
    const CListBox& list = main.dialog->List();
    EXPECT_NEAR(list.TabStop(), list.width() * 230.0 / 275.0, 2.0);

    DazuvuzEntry entry = MakeEntry("a");
    CEditDazuvuzDlg edit(&entry, 1, main.dialog.get());
    edit.Create();
    QStringList titles;
    for (const QGroupBox* box : edit.findChildren<QGroupBox*>()) {
        if (!box->title().isEmpty())
            titles << box->title();
    }
    titles.sort();
    EXPECT_EQ(titles, QStringList({QStringLiteral(" Date "), QStringLiteral(" Time ")}));

    // The title interrupts the frame's top line; left of it the line is drawn.
    for (QGroupBox* box : edit.findChildren<QGroupBox*>()) {
        if (box->title() != QStringLiteral(" Date "))
            continue;
        const QImage picture = box->grab().toImage();
        const double scale = picture.devicePixelRatio();
        const QRgb background = picture.pixel(picture.width() / 2, picture.height() / 2);
        int line = 0; // the frame's top line, as found left of the title
        while (line < picture.height() && picture.pixel(2, line) == background)
            ++line;
        EXPECT_LT(line, box->fontMetrics().height() * scale)
            << "the frame starts beside the title, not below it";
        // Along that line the frame's colour stops where the title starts and comes back after
        // it: the gap is as wide as the title, blanks included.
        const QRgb frame = picture.pixel(2, line);
        int titleStart = 2;
        while (titleStart < picture.width() && picture.pixel(titleStart, line) == frame)
            ++titleStart;
        int titleEnd = titleStart;
        while (titleEnd < picture.width() && picture.pixel(titleEnd, line) != frame)
            ++titleEnd;
        EXPECT_LT(titleEnd, picture.width() - 2) << "the line goes on right of the title";
        EXPECT_NEAR((titleEnd - titleStart) / scale,
                    box->fontMetrics().horizontalAdvance(QStringLiteral(" Date ")), 3)
            << "the gap is the title with its blanks";
    }

    CShowDazuvuzDlg show(entry, main.clock, main.dialog.get());
    show.Create();
    const Qt::Alignment alignment = show.Item<QLabel>(IDC_MESSAGE_TEXT)->alignment();
    EXPECT_TRUE(alignment.testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(alignment.testFlag(Qt::AlignTop));
}

// The About box's lines, top to bottom, word for word; the copyright line comes from the
// catalogue, the others from the template.
TEST(Templates, TheAboutBoxSaysWhoMadeTheProgram) {
    CAboutDlg about(nullptr);
    about.Create();
    std::vector<std::pair<int, std::string>> lines;
    for (const QLabel* label : about.findChildren<QLabel*>())
        if (label->pixmap().isNull())
            lines.emplace_back(label->geometry().top(), label->text().toStdString());
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> texts;
    for (const auto& line : lines)
        texts.push_back(line.second);
    EXPECT_EQ(texts, (std::vector<std::string>{"Ruvello", "Version 1.0", "(C) 1997-98 Ruvello by Brannik",
                                               "For more information see README.TXT."}));
}
