#pragma once
#include <QString>
#include <QStringList>

// A Windows profile file: "[Section]" headers and "Key=Value" lines. Section and key names compare
// without regard to letter case, as Windows does; writing keeps every other line of the file as it was.
class TIniFile
{
public:
    // Reads the file when it exists (encoding by its byte-order mark, UTF-8 without one).
    explicit TIniFile(const QString &fileName);
    // The same over contents already at hand; `fileName` is where UpdateFile writes them.
    TIniFile(const QString &fileName, const QByteArray &contents);

    const QString &FileName() const { return m_fileName; }
    bool ValueExists(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The default also stands for a value that is not a whole number.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    // What UpdateFile writes: UTF-8, CR LF.
    QByteArray Contents() const;
    // Writes the file; throws VemoError when it cannot be written.
    void UpdateFile() const;

private:
    qsizetype sectionLine(const QString &section) const;     // -1 when absent
    qsizetype sectionEnd(qsizetype headerLine) const;        // first line after the section
    qsizetype keyLine(const QString &section, const QString &key) const;

    QString m_fileName;
    QStringList m_lines;
};
