#pragma once
#include <QSet>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSize>

class QAction;
class TRaporTasarimi;
class QKeySequence;
class QLabel;
class QPrinter;
class QPushButton;
class TQuery;

// The base of every screen: window position and size per user, Enter as the next-field key, zoom,
// a progress box, printing an image of the form, the data sets it opened and the user's screen rights.
class TFormOrj : public QDialog
{
    Q_OBJECT
public:
    explicit TFormOrj(QWidget *parent = nullptr);
    ~TFormOrj() override;

    // The class name: the key of the window layout and of the screen rights.
    QString FormName() const;

    bool EnterAsTab = true;

    void ShowProgressMessage(const QString &messageStr);
    void ShowProgressMessage(const QString &messageStr, int delayMs);
    void HideProgressMessage();
    QLabel *ProgressLabel() const { return m_progressLabel; }

    void OpenDataSet(TQuery &ds);
    void CloseDataSet(TQuery &ds);
    void CloseAllDataSets();

    // Renders the form onto the printer (a PDF file or a real printer), scaled into the page.
    void FormuYazdir(QPrinter &printer);
    // "Formu Yazdır": a picture of the form in the report preview (print, PDF, exports); without a
    // preview, straight to a printer (or PDF) the user picks.
    void FormuYazdirDialog();

    // Moves the focus to the next field (Enter as Tab).
    void FocusNextField() { focusNextChild(); }

    // Scales fonts and size by 110/100 (zoomIn) or 100/110.
    void Zoom(bool zoomIn);
    double ZoomFactor() const { return m_zoom; }

    // The user's screen rights for this form's actions; runs at the first show unless the form ran it
    // during its creation.
    void FormYetkiYukle();
    // False for an action the screen rights turned off (or all guarded ones when the rights could not
    // be read): a form that enables actions as its state changes asks this first.
    bool Yetkili(const QAction *a) const;

    // Work a close would lose (something typed that a save would store, a voucher built and not
    // written); none in the base.
    virtual bool DegisiklikVar() const { return false; }
    // Asked before the form's page or the program closes: the form ends what it holds open (asking
    // about unsaved work) and says whether it may go. False keeps everything open.
    virtual bool Kapanabilir();
    // Escape and "Kapat": the unsaved work is asked about first, as the record forms do.
    void reject() override;
    // After Kapanabilir said no: true when the form only cannot close yet (a batch stopping below the
    // event loop) and closes itself (QDialog::finished) as soon as it can.
    virtual bool KapanisErtelendi() const { return false; }

    // Window layout under "Software/Qonvera/tav/FormLayout/<form>" (Top, Left, Width, Height, WindowState).
    void RestoreLayout();
    void SaveLayout() const;

protected:
    // Stores the unsaved work; false (having said why) when it could not, and the form stays.
    virtual bool DegisiklikleriKaydet() { return false; }
    enum class TKapanis { Birak, Kaydedildi, Kal };
    // With unsaved work: "<caption>: kaydedilmemiş değişiklikler var. Kaydedilsin mi?" — saved, let
    // go, or stay. Without: let go.
    TKapanis DegisiklikleriSor();
    // A named action of the form (the rights find it by its name) with its hint and shortcut.
    QAction *AddAction(const char *name, const QString &text, const QString &hint, const QKeySequence &key = {},
                       Qt::ShortcutContext context = Qt::WindowShortcut);
    // A push button that triggers the action and follows its enabled state; named `name`, with the
    // action's text and hint. Its parent is `parent`, or the form.
    QPushButton *AddButton(const char *name, QAction *action, QWidget *parent = nullptr);

    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void done(int r) override;

private:
    bool m_firstShow = true;
    bool m_kapaniyor = false; // closed (done): nothing left to ask about
    bool m_rightsApplied = false;
    QSet<QString> m_yetkisiz; // names of the actions the rights turned off
    bool m_layoutSaved = false;
    double m_zoom = 1.0;
    QDialog *m_progress = nullptr;
    QLabel *m_progressLabel = nullptr;
    QList<TQuery *> m_dataSets;
};

// The report "Formu Yazdır" shows: the form's caption over its picture ("RESIM" of the source
// "Form"), fitted to one page turned the way the picture is.
TRaporTasarimi FormResmiTasarimi(const QString &baslik, QSize resimBoyutu);
