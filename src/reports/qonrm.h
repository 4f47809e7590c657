#pragma once
#include "rapor.h"
#include "raporfonksiyonlari.h"

#include <QDateTime>
#include <QVariant>

#include <memory>

class QObject;
class TQonDM;
class TQuery;

// The report module: how designs are kept in TBL_RPTDSGN, which design of a report prints (its
// default row, else its built-in design), the "original" row that mirrors the built-in design of the
// installed program, and the report functions the designs call (it is their function set).
//
// Stored designs are our XML documents. A DESIGN value that does not begin with "<?xml" (empty, or a
// design of another engine) is no design: the report keeps the one it has, and nothing is said. A value
// that is XML but cannot be read raises VemoError naming the stored row, the object and the expression;
// the report keeps its design and the row is left as it is.
class TQonRM : public TRaporFonksiyonlari
{
public:
    explicit TQonRM(TQonDM &dm);
    ~TQonRM() override;
    TQonRM(const TQonRM &) = delete;
    TQonRM &operator=(const TQonRM &) = delete;

    const QString FieldNameAdi = QStringLiteral("ADI");
    const QString FieldNameVarsayilan = QStringLiteral("VARSAYILAN");
    const QString FieldNameOrijinal = QStringLiteral("ORIJINAL");
    const QString FieldNameRaporID = QStringLiteral("RAPOR_ID");
    const QString FieldNameDesign = QStringLiteral("DESIGN");

    // The program file's modification time, read at start-up: the stored originals are as new as it.
    QDateTime ProgramZamani;
    // The working report of the design list: an empty A4 page with 10 mm margins.
    TRapor GenelRapor;

    // True when the field of the current row holds a design and it was loaded into the report.
    static bool LoadReportFromBlobField(const TQuery &q, const QString &alan, TRapor &rapor);
    // Writes the report's design into the field when its row is being edited or inserted; false otherwise.
    static bool SaveReportToBlobField(TQuery &q, const QString &alan, const TRapor &rapor);

    // Refreshes the stored original of the report id from the report's built-in design (when
    // orijinalKaydet, and only while the report shows its built-in design: tag 0), then loads the id's
    // default design, if it has one, and sets the tag to its key. Database errors of the refresh are raised.
    void LoadDefaultDesign(int ReportNo, TRapor &rapor, bool orijinalKaydet = true);
    // Loads the design of the row with that key when it holds one and sets the tag to the key;
    // false (the report unchanged) when there is no such row or it holds no design.
    bool LoadDesignByRef(int RecRef, TRapor &rapor);
    // The whole design of one report into another; the target keeps its tag.
    static void CopyReport(const TRapor &kaynak, TRapor &hedef);
    // Replaces the text of the report's text object of that name; false when it has none.
    static bool SetFRMemo(TRapor &rapor, const QString &MemoName, const QString &StrValue);
    // "Orijinal Tasarım (#<id>)".
    static QString ReportOriginalName(int ReportNo);
    // Gives every report object of the form (its TRapor children) this module's report functions; a
    // report without a description gets its component name as description.
    void UserFonksiyonYukle(QObject *form) const;

    // The report functions as a designer lists them: name, declaration and description, all under
    // the category FonksiyonKategorisi.
    struct TKullaniciFonksiyonu
    {
        QString Ad;
        QString Bildirim;
        QString Aciklama;
    };
    static inline const QString FonksiyonKategorisi = QStringLiteral("Qonvera");
    static const QList<TKullaniciFonksiyonu> &KullaniciFonksiyonlari();

private:
    // The original row of the id rewritten from the report's design unless it is as new as the
    // program file.
    void orijinalYenile(int ReportNo, const TRapor &rapor);
    // The rows of a report id with a flag column (VARSAYILAN, ORIJINAL) set, by key; with the table's rules.
    std::unique_ptr<TQuery> bayrakliSatirlar(int ReportNo, const QString &bayrak);
    // Loads the design of the current row of q, naming the row when it cannot be read.
    bool satirdanYukle(const TQuery &q, TRapor &rapor) const;

    TQonDM &m_dm;
};
