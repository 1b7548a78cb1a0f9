#pragma once
#include <QString>

class QTextDocument;

// A multi-line edit's text, its lines joined with "\n", each character at its place in the
// document. Unlike toPlainText this keeps no-break spaces.
QString PlainTextLines(const QTextDocument& document);
