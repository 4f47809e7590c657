#pragma once
#include "forms/formorj.h"
#include "messaging/toplumesaj.h"

#include <QElapsedTimer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TDataGrid;
class TDateTimeEdit;
class TSMSGateway;

// "Toplu Mesaj Gönderme": the rows a list screen shows, turned into personal text messages from one
// template and sent in batches through the company's SMS provider. Nothing is written to the database.
class TFormTopluMesajF : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormTopluMesajF(QWidget *parent = nullptr);

    // The screen over a list's grid, shown modally: the phone and name fields preselected, the template
    // filled ("Toplu SMS" of the user list and of the employee register).
    static void Ac(QWidget *parent, TDataGrid *kaynak, const QString &telefonAlani, const QString &adAlani,
                   const QString &sablon);

    // The grid whose rows become messages; AlanYukle offers its columns as phone and name fields.
    TDataGrid *SourceView = nullptr;
    void AlanYukle();
    void SetTelefonAlani(const QString &alan);
    void SetAliciAdiAlani(const QString &alan);
    void SetSablon(const QString &metin);

    QComboBox *EditTelefonAlani;
    QComboBox *EditAliciAdi;
    QComboBox *EditOrijinator;
    QComboBox *EditImzaYeri;
    QComboBox *EditImza;
    QComboBox *EditMesajTuru;
    TDateTimeEdit *EditGonderimZamani;
    QCheckBox *cbTekrar;
    QCheckBox *cbGecersiz;
    QPlainTextEdit *MemoMesaj;
    QGroupBox *GroupMesaj;
    QLineEdit *EditKontorNormal, *EditKontorOrijinator, *EditAlacak, *EditBorc;
    TDataGrid *Grid;
    QMenu *MenuAlanEkle;

    QAction *ActionHazirla;
    QAction *ActionGonder;
    QAction *ActionAlanEkle;
    QAction *ActionTumunuSec;
    QAction *ActionHicbiriniSecme;
    QAction *ActionSec;
    QAction *ActionSecme;

    const QList<TMesajSatiri> &QMesajList() const { return m_liste; }
    bool Islemdeyim() const { return m_islemde; }

    void Hazirla();
    void Gonder();
    void BakiyeYenile();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *ayarlarKur();
    QWidget *bakiyeKur();
    void durumlariGuncelle(); // what the message type and the signature position enable
    void sablonDegisti();
    bool durdurulduMu();
    bool calisaniDurdur(); // a press during a run stops it: true when there was one
    void alanEkle(const QString &alan);
    void hepsiniIsaretle(int sec);
    void seciliIsaretle(int sec);
    void satirIsaretDegistir(int satir);
    void listeyiGoster();
    std::unique_ptr<TSMSGateway> gatewayYap() const;
    TMesajKaynagi kaynak() const;

    QList<TMesajSatiri> m_liste;
    bool m_islemde = false;
    QElapsedTimer m_olaySaati; // when pending input was last let through during a run
    bool m_bakiyeSoruldu = false;
};
