#pragma once
#include "forms/formorj.h"

#include <QImage>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TResimAlani;
class TTarayici;

// "Tara": one page from a scanner or camera through SANE, with the device and its source, resolution
// and colour mode, the picture on the page "Bild" and what happened on the page "Log". "Aktar" hands
// the picture (empty when nothing was scanned) to the caller.
class TFormScanWiaF : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormScanWiaF(QWidget *parent = nullptr);
    ~TFormScanWiaF() override;

    QComboBox *ComboCihaz;
    QComboBox *ComboKaynak;
    QComboBox *ComboCozunurluk;
    QComboBox *ComboKip;
    QTabWidget *PageControl;
    TResimAlani *imgImage;
    QPlainTextEdit *memLog;
    QPushButton *ButtonTara;
    QPushButton *ButtonGo;
    QPushButton *ButtonAktar;
    QPushButton *ButtonVazgec;

    // The devices, read again; the chosen one first when it is among them. False (after the message)
    // when there is none or SANE fails.
    bool CihazlariYukle();
    // Scans one page with the chosen settings; false (after the message) when it could not.
    bool Tara();
    QImage Resim() const;

    // Finds the devices and shows the form modally: the picture taken with "Aktar" (possibly empty),
    // nothing after "Vazgeç" or when no device is there (after the message).
    static std::optional<QImage> ResimAl(QWidget *parent);
    // How the form is shown modally; tests replace it to drive the form.
    static std::function<int(TFormScanWiaF &)> &Gosterici();

    // The device chosen with "Kamera veya Tarayıcı Seç", kept per user; empty for the first one.
    static QString VarsayilanCihaz();
    static void VarsayilanCihazYaz(const QString &ad);

private:
    void buildUi();
    void cihazDegisti();
    void log(const QString &line = QString());
    void ayrac();
    std::unique_ptr<TTarayici> m_tarayici;
};
