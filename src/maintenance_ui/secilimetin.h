#pragma once
#include <QPlainTextEdit>
#include <QTextCursor>

// The text selected in an editor with "\n" line breaks (a selection gives Unicode paragraph separators).
inline QString SeciliMetin(const QPlainTextEdit *editor)
{
    QString secim = editor->textCursor().selectedText();
    return secim.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
}
