#pragma once
#include <QDialog>
#include <QPoint>

class QLabel;
class QLineEdit;
class QPushButton;

// The login form "Giriş". As the splash (IsAbout) it shows the title, version, product name and logo,
// does no database work and closes on a click. In normal mode it prepares the accounts on creation
// (the first run on an empty database, the MANAGER account) and checks the user code and password;
// its result is 1 after a successful login, 2 when cancelled.
class TFormLoginF : public QDialog
{
    Q_OBJECT
public:
    static constexpr int GirisBasarili = 1;
    static constexpr int Vazgecildi = 2;

    explicit TFormLoginF(bool isAbout, QWidget *parent = nullptr);

    bool IsAbout() const { return m_isAbout; }
    // Normal mode: whether the database is ready for a login (false when the first run could not
    // create it; the program then ends).
    bool Hazir() const { return m_hazir; }

    QLineEdit *EditUserCode;
    QLineEdit *EditPassword;
    QPushButton *ButtonGiris;
    QPushButton *ButtonVazgec;
    QLabel *LabelSurum;

    // The "Giriş" button: checks the boxes; stays in the form with a message when they are wrong.
    void GirisYap();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    // A MANAGER without a password is asked to set one; going on without it is audited.
    void yoneticiSifresiSor();
    void buildUi();
    void hazirla();

    bool m_isAbout;
    bool m_hazir = false;
    QPoint m_dragStart;
    bool m_dragged = false;
};
