#pragma once
#include <QString>

// The naming rules of a document's file: how a loaded file names its row and how a stored row names
// the copy that is opened for viewing.

// The file name without its folder, every blank turned into "_".
QString BelgeDosyaAdi(const QString &path);
// The extension of a file name in upper case with its dot (".PDF"); empty without one.
QString BelgeUzantisi(const QString &dosyaAdi);
// The description a loaded file suggests: its name without the extension, "_" turned back into blanks.
QString BelgeAciklamasi(const QString &dosyaAdi);
// A document's code made from its key: ten digits with leading zeros.
QString BelgeKodu(qint64 ref);
// A final ".BMP" of the name (any case) becomes ".JPG".
QString BmpAdiniJpgYap(const QString &dosyaAdi);
// The extension a temporary copy of a stored document gets, in lower case with its dot: the stored
// type, else the name's; only letters and digits, at most ten. The stored name itself never reaches the
// file system.
QString GoruntulemeUzantisi(const QString &dosyaAdi, const QString &uzanti);
// A type the desktop would run rather than show (programs, scripts, launchers, installers): such a
// document is not handed to the desktop at all.
bool CalistirilabilirTur(const QString &uzanti);
