#include "ByteLimitedEdit.h"

#include "FixedText.h"
#include "PlainTextLines.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>

namespace {
// The text as it is stored: UTF-8, each line break a carriage return and a line feed.
QByteArray StoredForm(QStringView text) {
    QByteArray stored = text.toUtf8();
    stored.replace('\n', "\r\n");
    return stored;
}

// Where after differs from before: the one stretch that an edit put in (or took out).
struct Insertion {
    qsizetype start = 0;
    qsizetype length = 0;
};

Insertion FindInsertion(QStringView before, QStringView after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {prefix, after.size() - suffix - prefix};
}

// How many characters of the insertion in after can stay within maxBytes with the rest of
// after, cut where FitUtf8 cuts (never inside a character, nor between a break's two bytes).
qsizetype FittingLength(QStringView after, Insertion insertion, std::size_t maxBytes) {
    const std::size_t rest =
        static_cast<std::size_t>(StoredForm(after.first(insertion.start)).size() +
                                 StoredForm(after.sliced(insertion.start + insertion.length)).size());
    if (rest >= maxBytes)
        return 0;
    const QByteArray inserted = StoredForm(after.sliced(insertion.start, insertion.length));
    std::string_view fitted = FitUtf8(
        std::string_view(inserted.constData(), static_cast<std::size_t>(inserted.size())), maxBytes - rest);
    if (!fitted.empty() && fitted.back() == '\r' &&
        fitted.size() < static_cast<std::size_t>(inserted.size()) &&
        inserted[static_cast<qsizetype>(fitted.size())] == '\n')
        fitted.remove_suffix(1);
    QString kept = QString::fromUtf8(fitted.data(), static_cast<qsizetype>(fitted.size()));
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return kept.size();
}

bool Fits(QStringView text, std::size_t maxBytes) {
    return static_cast<std::size_t>(StoredForm(text).size()) <= maxBytes;
}

// A one-line edit takes a validator: this one cuts the text it is given, then lets the edit's
// own validator (if any) judge what is left.
class ByteLimitValidator final : public QValidator {
public:
    ByteLimitValidator(QLineEdit* edit, std::size_t maxBytes)
        : QValidator(edit), next(edit->validator()), maxBytes(maxBytes), accepted(edit->text()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted = text; });
    }

    State validate(QString& input, int& position) const override {
        if (!Fits(input, maxBytes)) {
            const Insertion insertion = FindInsertion(accepted, input);
            const qsizetype kept = FittingLength(input, insertion, maxBytes);
            input.remove(insertion.start + kept, insertion.length - kept);
            position = static_cast<int>(insertion.start + kept);
        }
        return next ? next->validate(input, position) : Acceptable;
    }

private:
    QPointer<const QValidator> next;
    std::size_t maxBytes;
    QString accepted; // the edit's text as it stands, before the change being judged
};

// A plain text edit has no validator: what an edit put in beyond the bound is taken out again at
// once, before anything else reads the text, in the same undo step.
class PlainTextByteLimit final : public QObject {
public:
    PlainTextByteLimit(QPlainTextEdit* edit, std::size_t maxBytes)
        : QObject(edit), document(edit->document()), maxBytes(maxBytes), accepted(PlainTextLines(*document)) {
        connect(document, &QTextDocument::contentsChanged, this, [this] { Follow(); });
    }

private:
    void Follow() {
        if (cutting)
            return;
        const QString after = PlainTextLines(*document);
        if (!Fits(after, maxBytes))
            CutBeyond(after);
        accepted = PlainTextLines(*document);
    }

    void CutBeyond(const QString& after) {
        const Insertion insertion = FindInsertion(accepted, after);
        const qsizetype kept = FittingLength(after, insertion, maxBytes);
        QTextCursor cursor(document);
        cursor.setPosition(static_cast<int>(insertion.start + kept));
        cursor.setPosition(static_cast<int>(insertion.start + insertion.length), QTextCursor::KeepAnchor);
        cutting = true;
        cursor.joinPreviousEditBlock();
        cursor.removeSelectedText();
        cursor.endEditBlock();
        cutting = false;
    }

    QTextDocument* document;
    std::size_t maxBytes;
    QString accepted; // the text before the change being followed
    bool cutting = false;
};
} // namespace

void LimitEditBytes(QLineEdit* edit, std::size_t maxBytes) {
    edit->setValidator(new ByteLimitValidator(edit, maxBytes));
}

void LimitEditBytes(QPlainTextEdit* edit, std::size_t maxBytes) {
    new PlainTextByteLimit(edit, maxBytes);
}
