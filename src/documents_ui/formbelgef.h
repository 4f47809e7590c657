#pragma once
#include "forms/formqueryf.h"

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

// "Belge Ayrıntısı": one document of the archive (TBL_BELGE) with its file.
class TFormBelgeF : public TFormQueryF
{
    Q_OBJECT
public:
    explicit TFormBelgeF(QWidget *parent = nullptr);

    QLineEdit *EditKOD;
    QToolButton *ButtonVarsayilanKod;
    QLineEdit *EditDOSYA_ADI;
    QLabel *LabelICERIK;
    QPushButton *ButtonDosyaYukle;

    // Loads a file into the open row: content, name, type, the description when empty, and the
    // conversions of pictures the user agrees to. Throws VemoError (the row unchanged) when the file
    // cannot be read or a picture to convert is not one.
    void DosyaYukle(const QString &path);
    // A scanned page (JPEG) into the open row under the given file name.
    void TaranmisSayfaYukle(const QByteArray &jpeg, const QString &dosyaAdi);
    // "Dosya Yükle": asks for a file and loads it.
    void DosyaYukleSor();
    // The code of the key the database will give the new row.
    void VarsayilanKod();

    void FormShow() override;

    // The open-file dialog of "Dosya Yükle"; tests replace it.
    static std::function<QString(QWidget *)> &DosyaSecici();

protected:
    void YeniKayitVarsayilanlari() override { m_onerilenKod.clear(); }
    bool KayitKontrol() override;
    QString KayitIslemi() override;

private:
    void buildUi();
    void icerikGoster();
    QString m_onerilenKod; // the code "…" proposed for the new row
};
