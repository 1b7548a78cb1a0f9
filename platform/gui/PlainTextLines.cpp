/*
 * Joins the texts of a document's blocks in order.
 */
#include "PlainTextLines.h"

#include <QTextBlock>
#include <QTextDocument>

QString PlainTextLines(const QTextDocument& document) {
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Testing the block rather than text keeps leading empty lines.
        if (block != document.begin())
            text += QLatin1Char('\n');
        text += block.text();
    }
    return text;
}
