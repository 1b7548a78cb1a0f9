#pragma once

// Gives every QLineEdit of the program an accessible interface of ours instead of Qt's. Qt 6.4's
// answer to a screen reader's request for the word or sentence at the end of a field
// (QAccessibleTextInterface::textAtOffset at the text's length) never returns, and its line
// edits report empty runs of text attributes, so readers that walk the runs drop the last
// character. Ours answers every text request at every offset at once, with one attribute run
// over the whole text; all else is as Qt's: role, states, name from the label, value, caret,
// selection and editing. Call after the QApplication exists; calls after the first do nothing.
void InstallAccessibleText();
