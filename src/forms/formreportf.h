#pragma once
#include "formorj.h"

#include <memory>

class QFormLayout;
class QMenu;
class QPushButton;
class QToolButton;
class TImageComboBox;
class TKurumVeriKaynagi;
class TRapor;

// The base of the report forms: the report kind, the criteria a derived form adds below it, "&Göster"
// and "&Kapat", the design button, "SQL Göster", and named filter settings kept in the database (the
// criteria's values by component name). A derived form lists its kinds (RaporTurleriniTanimla), adds its
// criteria with stable object names, and implements Goster (calling the base first) and Tasarla.
class TFormReportF : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormReportF(QWidget *parent = nullptr);
    ~TFormReportF() override;

    struct TRaporTuru
    {
        QString Aciklama;
        QVariant Deger;
        int Tag = 0;
    };
    // The report kinds of the form; the label shows their count: "Rapor Türü (7)".
    void RaporTurleriniTanimla(const QList<TRaporTuru> &turler);

    QLabel *LabelRaporTur;
    TImageComboBox *EditRaporTur;
    QToolButton *ButtonTasarla;
    QFormLayout *KriterLayout; // the report kind's row, then the derived form's criteria
    QWidget *PanelAlt;
    QPushButton *ButtonGoster;
    QPushButton *ButtonKapat;

    QAction *ActionGoster;
    QAction *ActionYazdir;
    QAction *ActionVazgec;
    QAction *ActionTasarla;
    QAction *ActionSQLGoster;
    QAction *ActionAyarKaydet;
    QAction *ActionAyarYukle;
    QMenu *MenuAyarKaydet;
    QMenu *MenuAyarYukle;

    // The company row ("Kurum" unless the form names it otherwise); null when it could not be read.
    const TKurumVeriKaynagi *Kurum() const { return m_kurum.get(); }
    void KurumKaynaginiAc(const QString &ad = QStringLiteral("Kurum"));

    // "&Göster": moves the focus to the button so that the criterion being typed is committed. A
    // derived form calls this first, then builds and previews its report.
    virtual void Goster();
    // The design button (Ctrl+T); nothing in the base.
    virtual void Tasarla() {}
    // The SQL of the form's queries as "SQL Göster" shows them: component name and text, in order.
    virtual QList<QPair<QString, QString>> SorguMetinleri() const { return {}; }
    void SQLGoster();

    // The filter settings: the criteria as text, one "name = value" line per component, and back.
    QString AyarMetni() const;
    void AyarMetniUygula(const QString &metin);
    // The two sub-menus built afresh from the stored settings (the context menu does it each time).
    void FiltreMenuleriniKur();
    // Saves the criteria under a name asked for (a new one for ref -1, else the setting `ref`); false
    // when nothing was saved.
    bool FiltreKaydet(int ref, const QString &eskiAd = QString());
    void FiltreYukle(int ref);
    // The name under which the form's settings are kept: its object name in upper case.
    QString AyarFormAdi() const;

    // On a page, criteria changed since the page opened, the report was last shown or the settings
    // were last saved or loaded: work a close would lose. A report form shown as a dialog is asked
    // nothing: it is closed on purpose.
    bool DegisiklikVar() const override;

protected:
    // The answer "Kaydet": the criteria saved as filter settings under a new name.
    bool DegisiklikleriKaydet() override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void dugmeleriSonaAl();
    QString m_kayitliAyar; // the criteria as last shown, saved or loaded
    std::unique_ptr<TKurumVeriKaynagi> m_kurum;
    bool m_siraKuruldu = false;
};
