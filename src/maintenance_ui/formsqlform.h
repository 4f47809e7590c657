#pragma once
#include "forms/formorj.h"

#include <memory>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class TDataGrid;
class TSqlKonsolu;

// "SQL Destek Penceresi": the administrator's SQL editor over the program's connection, with the result
// in an editable grid, a message log, the script runner, the tables and columns on the editor's menu
// and the ready-made maintenance scripts.
class TFormSQLForm : public TFormOrj
{
    Q_OBJECT
public:
    explicit TFormSQLForm(QWidget *parent = nullptr);
    ~TFormSQLForm() override;

    QTabWidget *PageControl;
    QPlainTextEdit *MemoSQL;
    QPlainTextEdit *MemoLog;
    TDataGrid *GridSQL;
    QLabel *LabelDurum;
    QMenu *PopupObjects;
    QMenu *PopupHazirScript;

    QAction *Calistir;
    QAction *ActionRunScript;
    QAction *ActionHazirScript;
    QAction *Yazdir;
    QAction *ActionExceleAktar;

    void SQLCalistir();
    void ScriptCalistir();
    void HazirScriptYaz(int sira); // the entry of HazirScriptler() at that place
    void GridYazdir();

    TSqlKonsolu &Konsol() { return *m_konsol; }

private:
    QString secimYaDaMetin() const;
    void log(const QString &satir);
    void durum(const QString &metin);
    void nesneMenusunuKur();
    void metinEkle(const QString &metin);
    void sonucuGoster();

    std::unique_ptr<TSqlKonsolu> m_konsol;
};
