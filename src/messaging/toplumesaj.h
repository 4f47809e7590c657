#pragma once
#include "data/query.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class TSMSGateway;

// One row of the bulk message list.
struct TMesajSatiri
{
    QVariant REF; // the source row's key when the source has a "REF" field
    int SIRA = 0;
    int SEC = 0;
    QString ADI;
    QString GSM1; // display form of the number
    QString GSM2;
    QString MESAJ;
    QString SONUC; // what became of the message in the last send
};

// The rows a bulk message is made from: the fields (names and types) and the rows in the order they
// are shown. A field's value reads as the lists show it (FieldValueText).
struct TMesajKaynagi
{
    QList<TField> Alanlar;
    QList<QVector<QVariant>> Satirlar;

    int AlanNo(const QString &alan) const; // case-insensitive; -1 when the source has no such field
};

enum TImzaYeri { iyYok = 0, iyBasa = 1, iySona = 2 };

struct THazirlamaAyari
{
    QString TelefonAlani;
    QString AliciAdiAlani; // empty: none
    QString Sablon;
    QString Imza;          // used when ImzaYeri is not iyYok and the text is not empty
    TImzaYeri ImzaYeri = iyYok;
    bool TekrarlarEklenmesin = true;
    bool GecersizEklenmesin = true;
};

// The template with every "[$FIELD]" whose (trimmed, upper-cased) name is a field of the row replaced
// by the field's text; other placeholders and a "[$" without "]" stay as they are. Text taken from a
// field is not searched again.
QString YerTutuculariDoldur(const QString &sablon, const TMesajKaynagi &kaynak, const QVector<QVariant> &satir);

// Appends a row per source row to `liste` ("Mesajları Hazırla"); SIRA counts from 1 in every run.
// `devam` is asked before each row; false stops the run there, the rows appended so far stay.
void MesajlariHazirla(const TMesajKaynagi &kaynak, const THazirlamaAyari &ayar, QList<TMesajSatiri> &liste,
                      const std::function<bool()> &devam = {});

// The limits of the sender name of a "Orijinatörlü SMS"; the Turkish message of the first broken one,
// empty when the name is fine.
QString OrijinatorHatasi(const QString &orijinator);

// "Mesajları Gönder": the checked rows go in batches of PaketBoyu, each batch after its own login.
// Progress texts and the stop go through the callbacks, so a screen keeps its hands on the loop.
class TTopluGonderim
{
public:
    std::function<std::unique_ptr<TSMSGateway>()> GatewayYap;
    QString Kullanici, Sifre, Orijinator;
    QDateTime GonderimZamani;
    int PaketBoyu = 250;
    std::function<bool()> Devam;                     // asked before each row
    std::function<void(const QString &)> Ilerleme;   // "Mesajlar hazırlanıyor: ..." and the like
    std::function<void(int adet)> PaketGonderildi;   // after each accepted batch

    // Sends and returns the number of messages handed to the provider. A provider error is thrown
    // after the rows of the failed batch got it as their SONUC; accepted batches stay sent.
    int Gonder(QList<TMesajSatiri> &liste);
    bool Durduruldu() const { return m_durduruldu; }

private:
    void paketGonder(TSMSGateway &g, QList<TMesajSatiri> &liste, const QList<int> &paket);
    int m_toplam = 0;
    bool m_durduruldu = false;
};
