#include "inifile.h"

#include "core/privatefile.h"
#include "core/verror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// A mark that an editor wrote twice is no part of the first line either: kept, it would hide the first
// section from reading, while the file saved again (in UTF-8, whose decoder takes one mark off) would
// show it.
QString decodeByByteOrderMark(const QByteArray &bytes)
{
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == QChar::ByteOrderMark)
        ++marks;
    return text.mid(marks);
}

// Empty for a file that does not exist or cannot be read.
QByteArray fileContents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isSectionHeader(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    return t.mid(1, t.size() - 2).trimmed();
}

bool isComment(const QString &line)
{
    return line.trimmed().startsWith(u';');
}

QString lineKey(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

// The value after "=", blanks removed and one pair of enclosing quotes taken off.
QString lineValue(const QString &line)
{
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : TIniFile(fileName, fileContents(fileName)) {}

TIniFile::TIniFile(const QString &fileName, const QByteArray &contents) : m_fileName(fileName)
{
    QString text = decodeByByteOrderMark(contents);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    if (!m_lines.isEmpty() && m_lines.back().isEmpty())
        m_lines.removeLast();
}

qsizetype TIniFile::sectionLine(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (isSectionHeader(m_lines[i]) && sectionName(m_lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype TIniFile::sectionEnd(qsizetype headerLine) const
{
    qsizetype i = headerLine + 1;
    while (i < m_lines.size() && !isSectionHeader(m_lines[i]))
        ++i;
    return i;
}

qsizetype TIniFile::keyLine(const QString &section, const QString &key) const
{
    const qsizetype header = sectionLine(section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (!isComment(m_lines[i]) && lineKey(m_lines[i]).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return keyLine(section, key) >= 0;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype i = keyLine(section, key);
    return i < 0 ? defaultValue : lineValue(m_lines[i]);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    const int value = ReadString(section, key, QString()).toInt(&ok);
    return ok ? value : defaultValue;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString line = key + u'=' + value;
    const qsizetype existing = keyLine(section, key);
    if (existing >= 0) {
        m_lines[existing] = line;
        return;
    }
    qsizetype header = sectionLine(section);
    if (header < 0) {
        m_lines.append(u'[' + section + u']');
        header = m_lines.size() - 1;
    }
    // After the last non-blank line of the section, so that a blank line before the next one stays.
    qsizetype at = sectionEnd(header);
    while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

QByteArray TIniFile::Contents() const
{
    QByteArray bytes;
    for (const QString &line : m_lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

void TIniFile::UpdateFile() const
{
    // The connection file holds the server's password: private from its first byte, also when an
    // older file of wider permissions is replaced.
    const QString folder = QFileInfo(m_fileName).absolutePath();
    QSaveFile file(m_fileName);
    const QByteArray bytes = Contents();
    bool opened = false;
    WithPrivateFileMask(folder, [&] { opened = file.open(QIODevice::WriteOnly); });
    if (!opened || !file.setPermissions(PrivateFilePermissions(folder)) || file.write(bytes) != bytes.size()
        || !file.commit())
        throw VemoError(QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(m_fileName, file.errorString()));
}
