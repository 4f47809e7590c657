#pragma once
#include "data/dbparams.h"

#include <QString>

// Microsoft Data Link files (.UDL) and SQL Server (OLE DB) connection strings. Files of this kind are
// kept by users, so they are read and written in their own format even where this system cannot
// connect to SQL Server.

// The text of a data link file, decoded by its byte-order mark; a null string when it cannot be read.
QString ReadDataLinkText(const QString &fileName);
// The same for the file's contents at hand (UTF-8 without a byte-order mark); never null.
QString DataLinkText(const QByteArray &contents);

// The value of `key` (exact letter case, e.g. "Initial Catalog") in a connection string or the text of
// a data link file, or of `alternativeKey` when the first is absent: up to the next ";" or line break,
// trimmed, or a value in quotes up to its closing quote. Only a key at the start of a line or after a
// ";" counts, never text inside another value. `initial` when neither key is there.
QString DataLinkValue(const QString &text, const QString &key, const QString &alternativeKey,
                      const QString &initial);

// The database and server names of a data link file; "<Bilinmiyor>" for a name not found.
void AdoCnnParametreBul(const QString &udlFile, QString &DBName, QString &ServerName);
// The same with the product abbreviation "TAV" for a name not found, as the program's own file uses.
void TavUdlParametreBul(const QString &udlFile, QString &DBName, QString &ServerName);

// A value as a connection string carries it: in quotes when it holds ";", quotes or a line break or
// begins or ends with a blank, so that no value can add keys of its own and each reads back whole.
QString ConnectionStringValue(const QString &value);

// The third line of a data link file, in the Windows or the SQL Server authentication form.
QString DataLinkConnectionString(bool WinAuth, const QString &HostName, const QString &Password,
                                 const QString &UserName, const QString &DbName);

// The contents of a data link file: "[oledb]", the comment line and the connection string, UTF-16LE
// with a byte-order mark and CR LF.
QByteArray DataLinkFileContents(const TDBParams &params);
// Writes them; a file holding a password is made readable by its owner only. Throws VemoError when
// it cannot be written.
void WriteDataLinkFile(const QString &fileName, const TDBParams &params);

// Fills the connection parameters from a data link file: server type "MSSQL", the names as
// TavUdlParametreBul finds them, the authentication, user and password of the string.
void ReadDataLinkFile(const QString &fileName, TDBParams &params);
// The same from the text of such a file (a null text: the file could not be read).
void DataLinkParams(const QString &text, TDBParams &params);

// The installed SQL Server native-client provider ("SQLNCLI11", "SQLNCLI10", "SQLNCLI"), empty when
// none is installed (always on systems without the Windows registry).
QString SqlNativeClientProvider();

// The OLE DB connection string of the connection parameters. A password "WINDOWS" (any case) also
// means Windows authentication; UseStdCnnString 1 forces the standard SQLOLEDB form.
QString AdoConnectString(bool WinAuth, const QString &HostName, int UseStdCnnString, const QString &Password,
                         const QString &UserName, const QString &DbName);
// The same for a given native-client provider (empty: none installed).
QString AdoConnectStringFor(const QString &nativeProvider, bool WinAuth, const QString &HostName,
                            int UseStdCnnString, const QString &Password, const QString &UserName,
                            const QString &DbName);
