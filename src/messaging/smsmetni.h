#pragma once
#include <QString>

// The texts every SMS provider gets: the message folded to the letters all of them carry, and the
// recipient's number in the form each protocol family expects.

// Apostrophes become blanks, square brackets round ones, and the Turkish letters their plain Latin
// forms (Ç→C, ı→i, ...); everything else is kept.
QString MesajDuzenle(const QString &gelenMesaj);

// The digits of the number; a Turkish mobile number in any usual writing becomes "0090" and its ten
// digits (05321234567, 5321234567, +90 532 123 45 67, 905321234567); other lengths pass unchanged.
QString GsmNoTemel(const QString &gelenNumara);
// Mobildev: the base form without a leading "00" (90 and the ten digits).
QString GsmNoMobildev(const QString &gelenNumara);
// The MobilSms and Dershane families: the ten digits starting with 5.
QString GsmNoOnHaneli(const QString &gelenNumara);
// The display form: the ten digits grouped 3-3-2-2 ("532 123 45 67"), else the digits as they are.
QString GsmNoFormatla(const QString &numara);
