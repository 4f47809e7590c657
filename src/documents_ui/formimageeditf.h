#pragma once
#include "documents/resim.h"
#include "forms/formorj.h"

#include <functional>

class QFileSystemWatcher;
class QMenu;
class QToolBar;
class TResimAlani;

// "Resim İşlemleri": the editor of one picture column, embedded into a panel of its record form. The
// picture comes from a file, the clipboard, a scanner or camera, or the desktop's image editor; the
// host loads the column into it on show and stores it on save (documents/resimsaklama.h).
class TFormImageEditF : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormImageEditF(QWidget *parent = nullptr);
    ~TFormImageEditF() override;

    TResimAlani *Image1;
    QToolBar *ToolBar;
    QMenu *PopupMenu;

    QAction *ActionResimDosyadanAc;
    QAction *ActionResimYapistir;
    QAction *ActionResimKopyala;
    QAction *ActionResimDegistir;
    QAction *ActionResimTaraWia;
    QAction *ActionResimTaraTwain;
    QAction *ActionResimSigdir;
    QAction *ActionResimSil;
    QAction *ActionResimGoster;
    QAction *ActionTarayiciSec;

    // Puts the editor into a host's panel as a plain widget.
    static TFormImageEditF *EmbedForm(QWidget *panel);

    // The picture as shown; Degisti tells a change since SetResim.
    const TResim &Resim() const { return m_resim; }
    void SetResim(const TResim &resim);
    bool Degisti() const { return m_degisti; }
    // A new picture, as the actions give one (a change).
    void ResimDegistir(const TResim &resim);
    // Read-only: the actions that change the picture are off.
    void SetReadOnly(bool readOnly);

    // Loads a picture file; the message is shown and false returned when it is not one.
    bool DosyadanAc(const QString &path);
    void Yapistir();
    void Kopyala();
    // Hands a copy to the desktop's image editor; what is saved there comes back into the picture.
    bool DisaridaDuzenle();
    void Tara();
    void Sigdir();
    void Sil();
    void TarayiciSec();

    // The open-picture dialog; tests replace it.
    static std::function<QString(QWidget *)> &DosyaSecici();
    // Choosing among the devices' names; tests replace it. Empty: nothing chosen.
    static std::function<QString(QWidget *, const QStringList &)> &CihazSecici();

private:
    void buildUi();
    void disaridanOku(const QString &path);
    void updateActions();
    TResim m_resim;
    bool m_degisti = false;
    bool m_readOnly = false;
    QFileSystemWatcher *m_izleyici = nullptr;
};
