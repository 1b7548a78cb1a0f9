#pragma once
#include <cstddef>

class QLineEdit;
class QPlainTextEdit;

// Keeps an edit's text within what its field can keep: at most maxBytes of UTF-8, a line break
// of a multi-line edit taking two (carriage return, line feed, as the text is stored). Whatever
// is typed, pasted, dropped or set that would go beyond is cut at the last whole character that
// fits, so the edit shows what will be stored; what stood there before stays.
void LimitEditBytes(QLineEdit* edit, std::size_t maxBytes);
void LimitEditBytes(QPlainTextEdit* edit, std::size_t maxBytes);
