#pragma once
#include "data/dbparams.h"

#include <QString>

class TIniFile;

// The connection files TAV.ini (enciphered values, section "Connection") and TAV.UDL (a data link).
//
// Where they are kept: the program folder, or, for a user whose program folder is not writable, the
// user's configuration folder (QStandardPaths::AppConfigLocation). When the configuration folder holds
// a connection file, that folder is the one in use and the program folder is not looked at; otherwise
// the program folder is. Within the folder in use TAV.ini wins over TAV.UDL. File names compare without
// regard to letter case.

enum class TConnectionFileKind { None, Ini, Udl };

struct TConnectionFile
{
    TConnectionFileKind Kind = TConnectionFileKind::None;
    QString Path; // the existing file; empty for None
};

// Folder names end with "/".
QString UserConfigDir();
// The existing file of that name in the folder, whatever its letter case; empty when there is none.
QString FindFileNoCase(const QString &dir, const QString &name);
// The connection file in use, by the rules above.
TConnectionFile FindConnectionFile(const QString &progDir, const QString &userDir = UserConfigDir());
// The folder a new connection file is written to: the folder in use when it is writable, otherwise
// the user's configuration folder.
QString ConnectionFileSaveDir(const QString &progDir, const QString &userDir = UserConfigDir());

// TAV.ini. Reading throws VemoError when an enciphered key is missing or does not decipher.
void ReadTavIni(const QString &fileName, TDBParams &params, const QString &passPhrase);
void WriteTavIni(const QString &fileName, const TDBParams &params, const QString &passPhrase);
// The same on the file's profile at hand; writing sets the keys and leaves the file to the caller.
void ReadTavIni(const TIniFile &ini, TDBParams &params, const QString &passPhrase);
void WriteTavIni(TIniFile &ini, const TDBParams &params, const QString &passPhrase);

// A settings file by its extension: ".INI" (any case) the profile keys, anything else a data link.
void SaveConnectionFile(const QString &fileName, const TDBParams &params, const QString &passPhrase);

// Fills the parameters from the connection file in use (the pass phrase is the installation's);
// returns which kind of file was read. None leaves the parameters as they were.
TConnectionFileKind ReadConnectionParams(const QString &progDir, TDBParams &params,
                                         const QString &userDir = UserConfigDir());
